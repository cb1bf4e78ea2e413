#pragma once

#include "config/ITableLoaders.h"

#include <vector>

// The gift offered for passing a map section ("PassMapGiftConfig.csv").
struct sMapGiftCinfig
{
    int MapId = 0;      // "MapId"
    int RewardId = 0;   // "RewardId", a reward of "CommonRewards.csv"
    int ActivityId = 0; // "ActivityId"
    int PayId = 0;      // "PayId"
};

class IMapGiftLoader : public ITableLoader
{
public:
    virtual int GetAllMapGift(std::vector<int>& out) = 0;        // empties out; map ids ascending
    virtual const sMapGiftCinfig* GetMapGiftData(int mapId) = 0; // null when missing
    virtual void Clear() = 0;

protected:
    ~IMapGiftLoader() override = default;
};
