#pragma once

#include "config/ITableLoaders.h"

struct sFightData;

// The fight rows of "FightConfig.csv" by fight id.
class IFightDataLoader : public ITableLoader
{
public:
    // The record of that fight, or null. Records live until the process ends.
    virtual sFightData* GetFightData(int id) = 0;

protected:
    ~IFightDataLoader() override = default;
};
