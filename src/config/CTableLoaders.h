#pragma once

#include "config/CTableLoader.h"
#include "config/ITableLoaders.h"

// A loader whose table is read but whose rows are not kept yet: its lookups arrive with the
// screens and rules that use the table.
template <class Interface> class TPendingLoader : public Interface, public CTableLoader
{
public:
    explicit TPendingLoader(const char* tableFile) : CTableLoader(tableFile) {}
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetRowCount() const { return m_nRows; }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { m_nRows = 0; }

private:
    int m_nRows = 0;
};

#define SN_PENDING_LOADER(Class, Interface, File)                                                            \
    class Class : public TPendingLoader<Interface>                                                           \
    {                                                                                                        \
    public:                                                                                                  \
        Class() : TPendingLoader<Interface>(File) {}                                                         \
    };

SN_PENDING_LOADER(CGoodDataLoader, IGoodDataLoader, "GoodConfig.csv")
SN_PENDING_LOADER(CWayPointLoader, IWayPointLoader, "PointConfig.csv")
SN_PENDING_LOADER(CWayMapLoader, IWayMapLoader, "MapConfig.csv")
SN_PENDING_LOADER(CCommonRewardConfig, ICommonRewardConfig, "CommonRewards.csv")
SN_PENDING_LOADER(CAchieveLoader, IAchieveLoader, "AchieveConfig.csv")
SN_PENDING_LOADER(CRegisterConfigLoader, IRegisterConfigLoader, "Register.csv")
SN_PENDING_LOADER(CLivenessLoader, ILivenessLoader, "LivinessConfig.csv")
SN_PENDING_LOADER(CPkConfigLoader, IPkConfigLoader, "PKConfig.csv")
SN_PENDING_LOADER(CFubenGiftLoader, IFubenGiftLoader, "FubenGift.csv")
SN_PENDING_LOADER(CNewGuidLoad, INewGuidLoad, "NewGuidConfig.csv")
SN_PENDING_LOADER(CShopConfigLoader, IShopConfigLoader, "ShopConfig.csv")
SN_PENDING_LOADER(CStarGiftLoader, IStarGiftLoader, "StarGift.csv")
SN_PENDING_LOADER(CMapGiftLoader, IMapGiftLoader, "PassMapGiftConfig.csv")
SN_PENDING_LOADER(CFubenBaoLoader, IFubenBaoLoader, "FubenZhadan.csv")
SN_PENDING_LOADER(CLoadingTipsLoader, ILoadingTipsLoader, "LoadingTips.csv")

#undef SN_PENDING_LOADER

#include "config/ICSVIterator.h"

template <class Interface> bool TPendingLoader<Interface>::OnTable(ICSVIterator& table)
{
    m_nRows = table.Size() > 3 ? table.Size() - 3 : 0;
    return true;
}
