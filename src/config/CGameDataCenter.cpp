/*
 * Owns the sixteen table loaders and offers one process-wide way to reach them.
 * CreateGameDataCenter constructs them all, publishes the pointer and then fills them through
 * LoadAll. Release closes every loader, withdraws the pointer and deletes the center, whose
 * destructor deletes the loaders. Interfaces obtained from the getters therefore must not be used
 * after Release.
 */
#include "config/CGameDataCenter.h"

#include "config/CAchieveLoader.h"
#include "config/CCommonRewardConfig.h"
#include "config/CFightDataLoader.h"
#include "config/CFubenBaoLoader.h"
#include "config/CFubenGiftLoader.h"
#include "config/CGoodDataLoader.h"
#include "config/CLivenessLoader.h"
#include "config/CLoadingTipsLoader.h"
#include "config/CMapGiftLoader.h"
#include "config/CNewGuidLoad.h"
#include "config/CPkConfigLoader.h"
#include "config/CRegisterConfigLoader.h"
#include "config/CShopConfigLoader.h"
#include "config/CStarGiftLoader.h"
#include "config/CWayMapLoader.h"
#include "config/CWayPointLoader.h"

namespace
{
// Null before CreateGameDataCenter runs and again after the published center is released, so
// callers of GetGameDataCenter must allow for null.
CGameDataCenter* g_pGameDataCenter = nullptr;
}

CGameDataCenter* CreateGameDataCenter()
{
    auto* center = new CGameDataCenter();
    // Published before loading, so code that runs during LoadAll can already reach the center. It
    // may find later tables still empty; the loading tips, for example, come last.
    g_pGameDataCenter = center;
    center->LoadAll();
    return center;
}

CGameDataCenter* GetGameDataCenter()
{
    return g_pGameDataCenter;
}

// Constructed in this order: fight, goods, way map, way point, common reward, register,
// achieve, liveness, PK, Fuben gift, guide, shop, star gift, map gift, Fuben bomb, tips.
CGameDataCenter::CGameDataCenter()
    : m_pFight(new CFightDataLoader()), m_pGoods(new CGoodDataLoader()), m_pWayMap(new CWayMapLoader()),
      m_pWayPoint(new CWayPointLoader()), m_pCommonReward(new CCommonRewardConfig()),
      m_pRegister(new CRegisterConfigLoader()), m_pAchieve(new CAchieveLoader()),
      m_pLiveness(new CLivenessLoader()), m_pPk(new CPkConfigLoader()), m_pFubenGift(new CFubenGiftLoader()),
      m_pNewGuid(new CNewGuidLoad()), m_pShop(new CShopConfigLoader()), m_pStarGift(new CStarGiftLoader()),
      m_pMapGift(new CMapGiftLoader()), m_pFubenBao(new CFubenBaoLoader()),
      m_pLoadingTips(new CLoadingTipsLoader())
{
}

void CGameDataCenter::LoadAll()
{
    // Star gifts load first; the others follow in the order of construction.
    ITableLoader* order[] = {m_pStarGift, m_pFight,        m_pGoods,     m_pWayMap,
                             m_pWayPoint, m_pCommonReward, m_pRegister,  m_pAchieve,
                             m_pLiveness, m_pPk,           m_pFubenGift, m_pNewGuid,
                             m_pShop,     m_pMapGift,      m_pFubenBao,  m_pLoadingTips};
    // Starting afresh keeps a second LoadAll from listing each file twice.
    m_loadOrder.clear();
    for (ITableLoader* loader : order)
    {
        // The file name comes from the CTableLoader side of the object, hence the cross-cast. It
        // is recorded before the load, so a table that cannot be read is still listed.
        if (auto* table = dynamic_cast<CTableLoader*>(loader))
            m_loadOrder.push_back(table->GetTableFile());
        loader->LoadConfig(); // a missing table leaves its loader empty
    }
}

// Does not close the loaders itself: Release does that first, and as the destructor is protected,
// outside code has to go through Release.
CGameDataCenter::~CGameDataCenter()
{
    delete m_pFight;
    delete m_pGoods;
    delete m_pWayMap;
    delete m_pWayPoint;
    delete m_pCommonReward;
    delete m_pRegister;
    delete m_pAchieve;
    delete m_pLiveness;
    delete m_pPk;
    delete m_pFubenGift;
    delete m_pNewGuid;
    delete m_pShop;
    delete m_pStarGift;
    delete m_pMapGift;
    delete m_pFubenBao;
    delete m_pLoadingTips;
}

void CGameDataCenter::Release()
{
    // Closing follows the load order except that PK moves up to second place.
    ITableLoader* order[] = {m_pStarGift, m_pPk,       m_pFight,        m_pGoods,
                             m_pWayMap,   m_pWayPoint, m_pCommonReward, m_pRegister,
                             m_pAchieve,  m_pLiveness, m_pFubenGift,    m_pNewGuid,
                             m_pShop,     m_pMapGift,  m_pFubenBao,     m_pLoadingTips};
    // Every loader is closed before any is deleted, so none is destroyed while still attached to
    // the script loader.
    for (ITableLoader* loader : order)
        loader->Close();
    // Releasing an older center must not withdraw a newer one that has since been published.
    if (g_pGameDataCenter == this)
        g_pGameDataCenter = nullptr;
    // The object is gone after this, so no member may be touched below it.
    delete this;
}

// Like the getters below, this returns a pointer that the center still owns and the caller must
// not delete. It is not null while the center lives, because the constructor creates every loader,
// even one whose table later fails to load.
IFightDataLoader* CGameDataCenter::GetFightDataLoader()
{
    return m_pFight;
}
IGoodDataLoader* CGameDataCenter::GetGoodDataLoader()
{
    return m_pGoods;
}
IWayPointLoader* CGameDataCenter::GetWayPointLoader()
{
    return m_pWayPoint;
}
IWayMapLoader* CGameDataCenter::GetWayMapLoader()
{
    return m_pWayMap;
}
ICommonRewardConfig* CGameDataCenter::GetCommonRewardConfig()
{
    return m_pCommonReward;
}
IAchieveLoader* CGameDataCenter::GetAchieveLoader()
{
    return m_pAchieve;
}
IRegisterConfigLoader* CGameDataCenter::GetRegisterConfig()
{
    return m_pRegister;
}
ILivenessLoader* CGameDataCenter::GetLivenessLoader()
{
    return m_pLiveness;
}
IPkConfigLoader* CGameDataCenter::GetPkConfigLoader()
{
    return m_pPk;
}
IFubenGiftLoader* CGameDataCenter::GetFubenGiftLoader()
{
    return m_pFubenGift;
}
INewGuidLoad* CGameDataCenter::GetNewGuidLoader()
{
    return m_pNewGuid;
}
IShopConfigLoader* CGameDataCenter::GetShopConfigLoader()
{
    return m_pShop;
}
IStarGiftLoader* CGameDataCenter::GetStarGiftLoader()
{
    return m_pStarGift;
}
IMapGiftLoader* CGameDataCenter::GetMapGiftLoader()
{
    return m_pMapGift;
}
IFubenBaoLoader* CGameDataCenter::GetFubenBaoLoader()
{
    return m_pFubenBao;
}
ILoadingTipsLoader* CGameDataCenter::GetLoadingTipsLoader()
{
    return m_pLoadingTips;
}
