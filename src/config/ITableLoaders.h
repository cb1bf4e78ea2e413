#pragma once

// The loader interfaces of the tables held by the game data center. Each table's own
// lookups join its interface as the table is built.
class ITableLoader
{
public:
    // Reads the table through the script loader; false leaves the loader empty.
    virtual bool LoadConfig() = 0;
    // Frees the rows.
    virtual void Close() = 0;

protected:
    virtual ~ITableLoader() = default;
};

// Declared with their records in config/<interface name>.h.
class IFightDataLoader;
class IGoodDataLoader;
class IWayPointLoader;
class IWayMapLoader;
class ICommonRewardConfig;
class IAchieveLoader;
class IRegisterConfigLoader;
class ILivenessLoader;
class IPkConfigLoader;
class IFubenGiftLoader;
class INewGuidLoad;
class IShopConfigLoader;
class IStarGiftLoader;
class IMapGiftLoader;
class IFubenBaoLoader;
class ILoadingTipsLoader;
