#pragma once

#include "config/ITableLoaders.h"

// A gift paid once the player's stars reach a threshold ("StarGift.csv").
struct sStarGift
{
    int starnum = 0; // "starnum", the threshold
    int goodid = 0;  // "goodid"
    int goodnum = 0; // "goodnum"
};

class IStarGiftLoader : public ITableLoader
{
public:
    // The first row, in file order, whose threshold is above stars; null when none.
    virtual const sStarGift* GetNextInfo(int stars) = 0;
    virtual void Clear() = 0;

protected:
    ~IStarGiftLoader() override = default;
};
