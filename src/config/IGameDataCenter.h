/*
 * Hands out the table loaders through one object, so callers reach each table by its getter and
 * then use that loader's own lookups. The return types are only forward-declared here, so a caller
 * also includes the header of the loader it calls. Pointers to the loaders must not be used after
 * Release().
 */
#pragma once

#include "config/ITableLoaders.h"

// Owner of every configuration table loaded at start-up.
class IGameDataCenter
{
public:
    virtual void Release() = 0; // closes every loader, clears the process-wide pointer, deletes
    virtual IFightDataLoader* GetFightDataLoader() = 0;
    virtual IGoodDataLoader* GetGoodDataLoader() = 0;
    virtual IWayPointLoader* GetWayPointLoader() = 0;
    virtual IWayMapLoader* GetWayMapLoader() = 0;
    virtual ICommonRewardConfig* GetCommonRewardConfig() = 0;
    virtual IAchieveLoader* GetAchieveLoader() = 0;
    virtual IRegisterConfigLoader* GetRegisterConfig() = 0;
    virtual ILivenessLoader* GetLivenessLoader() = 0;
    virtual IPkConfigLoader* GetPkConfigLoader() = 0;
    virtual IFubenGiftLoader* GetFubenGiftLoader() = 0;
    virtual INewGuidLoad* GetNewGuidLoader() = 0;
    virtual IShopConfigLoader* GetShopConfigLoader() = 0;
    virtual IStarGiftLoader* GetStarGiftLoader() = 0;
    virtual IMapGiftLoader* GetMapGiftLoader() = 0;
    virtual IFubenBaoLoader* GetFubenBaoLoader() = 0;
    virtual ILoadingTipsLoader* GetLoadingTipsLoader() = 0;

protected:
    // Protected, so deleting through this interface does not compile and Release() stays the way
    // to end it.
    virtual ~IGameDataCenter() = default;
};
