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

// Declared with its records in config/IFightDataLoader.h.
class IFightDataLoader;
class IGoodDataLoader : public ITableLoader
{
};
class IWayPointLoader : public ITableLoader
{
};
class IWayMapLoader : public ITableLoader
{
};
class ICommonRewardConfig : public ITableLoader
{
};
class IAchieveLoader : public ITableLoader
{
};
class IRegisterConfigLoader : public ITableLoader
{
};
class ILivenessLoader : public ITableLoader
{
};
class IPkConfigLoader : public ITableLoader
{
};
class IFubenGiftLoader : public ITableLoader
{
};
class INewGuidLoad : public ITableLoader
{
};
class IShopConfigLoader : public ITableLoader
{
};
class IStarGiftLoader : public ITableLoader
{
};
class IMapGiftLoader : public ITableLoader
{
};
class IFubenBaoLoader : public ITableLoader
{
};
class ILoadingTipsLoader : public ITableLoader
{
};
