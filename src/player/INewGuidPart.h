#pragma once

#include "player/IEntityPart.h"

// The new-player guide's progress (part type 7). Until the guide table is read here, the
// part keeps its saved area as it was loaded.
class INewGuidPart : public IEntityPart
{
protected:
    ~INewGuidPart() override = default;
};
