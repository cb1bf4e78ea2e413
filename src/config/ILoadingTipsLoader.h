#pragma once

#include "config/ITableLoaders.h"

#include <string>

// The tips of the loading screen ("LoadingTips.csv").
class ILoadingTipsLoader : public ITableLoader
{
public:
    // One tip at random (the only one when there is one); empty when there is none.
    virtual std::string GetRandomTips() = 0;
    virtual void Clear() = 0;

protected:
    ~ILoadingTipsLoader() override = default;
};
