#pragma once

#include "config/IGameDataCenter.h"

#include <string>
#include <vector>

class CFightDataLoader;
class CGoodDataLoader;
class CWayPointLoader;
class CWayMapLoader;
class CCommonRewardConfig;
class CAchieveLoader;
class CRegisterConfigLoader;
class CLivenessLoader;
class CPkConfigLoader;
class CFubenGiftLoader;
class CNewGuidLoad;
class CShopConfigLoader;
class CStarGiftLoader;
class CMapGiftLoader;
class CFubenBaoLoader;
class CLoadingTipsLoader;

class CGameDataCenter : public IGameDataCenter
{
public:
    CGameDataCenter();

    void Release() override;
    IFightDataLoader* GetFightDataLoader() override;
    IGoodDataLoader* GetGoodDataLoader() override;
    IWayPointLoader* GetWayPointLoader() override;
    IWayMapLoader* GetWayMapLoader() override;
    ICommonRewardConfig* GetCommonRewardConfig() override;
    IAchieveLoader* GetAchieveLoader() override;
    IRegisterConfigLoader* GetRegisterConfig() override;
    ILivenessLoader* GetLivenessLoader() override;
    IPkConfigLoader* GetPkConfigLoader() override;
    IFubenGiftLoader* GetFubenGiftLoader() override;
    INewGuidLoad* GetNewGuidLoader() override;
    IShopConfigLoader* GetShopConfigLoader() override;
    IStarGiftLoader* GetStarGiftLoader() override;
    IMapGiftLoader* GetMapGiftLoader() override;
    IFubenBaoLoader* GetFubenBaoLoader() override;
    ILoadingTipsLoader* GetLoadingTipsLoader() override;

    // Loads every table in the start-up order; a table that cannot be read leaves its loader
    // empty and the rest go on.
    void LoadAll();
    // Table files in the order LoadAll read them (for tests and tools).
    const std::vector<std::string>& GetLoadOrder() const { return m_loadOrder; }

protected:
    ~CGameDataCenter() override;

private:
    CFightDataLoader* m_pFight;
    CGoodDataLoader* m_pGoods;
    CWayMapLoader* m_pWayMap;
    CWayPointLoader* m_pWayPoint;
    CCommonRewardConfig* m_pCommonReward;
    CRegisterConfigLoader* m_pRegister;
    CAchieveLoader* m_pAchieve;
    CLivenessLoader* m_pLiveness;
    CPkConfigLoader* m_pPk;
    CFubenGiftLoader* m_pFubenGift;
    CNewGuidLoad* m_pNewGuid;
    CShopConfigLoader* m_pShop;
    CStarGiftLoader* m_pStarGift;
    CMapGiftLoader* m_pMapGift;
    CFubenBaoLoader* m_pFubenBao;
    CLoadingTipsLoader* m_pLoadingTips;
    std::vector<std::string> m_loadOrder;
};

// Creates the data center, loads every table and sets the process-wide pointer; always
// succeeds.
CGameDataCenter* CreateGameDataCenter();
CGameDataCenter* GetGameDataCenter();
