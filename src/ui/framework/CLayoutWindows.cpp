/*
 * Holds the window tables of three layouts and the set that carries a layout's windows from
 * creation to deletion. CreateAll turns table rows into registered windows. After that LoadAll
 * reads their widgets at once, or PlaceAll only prepares a place for each and lets the window's
 * first Show read them. FreeAll drops the widgets but keeps the windows, so they can be loaded or
 * placed again, while ReleaseAll deletes the windows themselves. Rows marked false for
 * loadedByLayout are created and released here, but loading, placing and freeing pass them by.
 */
#include "ui/framework/CLayoutWindows.h"

#include "ui/common/CUI_Com_Exit.h"
#include "ui/common/CUI_Com_PayConfirm.h"
#include "ui/common/CUI_Common_Block.h"
#include "ui/common/CUI_CommonRewardTips.h"
#include "ui/common/CUI_Common_BuyDimond.h"
#include "ui/common/CUI_Common_NewPackage.h"
#include "ui/common/CUI_Common_ShopCenter.h"
#include "ui/framework/CUIBase.h"
#include "ui/fight/CUI_Fight_BuySkills.h"
#include "ui/fight/CUI_Fight_Chongpai.h"
#include "ui/fight/CUI_Fight_Daojv.h"
#include "ui/fight/CUI_Fight_ElementZhedang.h"
#include "ui/fight/CUI_Fight_Fail.h"
#include "ui/fight/CUI_Fight_FubenEnd.h"
#include "ui/fight/CUI_Fight_FubenHead.h"
#include "ui/fight/CUI_Fight_FubenLast.h"
#include "ui/fight/CUI_Fight_FubenTimeOut.h"
#include "ui/fight/CUI_Fight_Head.h"
#include "ui/fight/CUI_Fight_PassLevel.h"
#include "ui/fight/CUI_Fight_PkHead.h"
#include "ui/fight/CUI_Fight_PkWindows.h"
#include "ui/fight/CUI_Fight_Revive.h"
#include "ui/fight/CUI_Fight_StartTarget.h"
#include "ui/fight/CUI_Fight_TimeOut.h"
#include "ui/fight/CUI_Fight_UIZhedang.h"
#include "ui/framework/CUI_Loading.h"
#include "ui/guide/NewGuidWindows.h"
#include "ui/main/CUI_Lottery.h"
#include "ui/main/CUI_Main.h"
#include "ui/main/CUI_Main_Activity.h"
#include "ui/main/CUI_Main_ActivityFirstGift.h"
#include "ui/main/CUI_Main_ActivityGift.h"
#include "ui/main/CUI_Main_Fuben.h"
#include "ui/main/CUI_Main_PowerShop.h"
#include "ui/main/CUI_Main_Guanyu.h"
#include "ui/main/CUI_Main_HuoYueReward.h"
#include "ui/main/CUI_Main_Liveness.h"
#include "ui/main/CUI_Main_Pack.h"
#include "ui/main/CUI_Main_Register.h"
#include "ui/main/CUI_Main_Setting.h"
#include "ui/main/CUI_Main_StartGame.h"
#include "ui/main/CUI_Main_Stars.h"
#include "ui/main/CUI_PK_Entry.h"
#include "ui/main/CUI_Main_Tital.h"
#ifdef SN_DEVELOPER_PANEL
#include "ui/common/CUI_GM.h"
#endif

const std::vector<sLayoutWindow>& GetMainLayoutWindows()
{
    // Row order matters as well as z-order: windows with the same z-order are added in row order,
    // for example UI_Lottery before UI_PK_Start, both at 5. The rows at the end marked false are
    // skipped by Load and PlaceAll, so their 0 places nothing. The table is built on the first
    // call and stays valid for later ones.
    static const std::vector<sLayoutWindow> table = {
        {"UI_Main", 0, &MakeLayoutWindow<CUI_Main>},
        {"UI_Main_Tital", 20, &MakeLayoutWindow<CUI_Main_Tital>},
        {"UI_Lottery", 5, &MakeLayoutWindow<CUI_Lottery>},
        {"UI_PK_Start", 5, &MakeLayoutWindow<CUI_PK_Start>},
        {"UI_Main_StartGame", 10, &MakeLayoutWindow<CUI_Main_StartGame>},
        {"UI_Main_Pack", 10, &MakeLayoutWindow<CUI_Main_Pack>},
        {"UI_Main_WarScore", 10, &MakeLayoutWindow<CUI_Main_WarScore>},
        {"UI_PK_Challenge", 10, &MakeLayoutWindow<CUI_PK_Challenge>},
        {"UI_Main_Fuben", 10, &MakeLayoutWindow<CUI_Main_Fuben>},
        {"UI_Main_FubenLock", 10, &MakeLayoutWindow<CUI_Main_FubenLock>},
        {"UI_Pk_StartLock", 10, &MakeLayoutWindow<CUI_Pk_StartLock>},
        {"UI_Main_Setting", 20, &MakeLayoutWindow<CUI_Main_Setting>},
        {"UI_Main_Guanyu", 21, &MakeLayoutWindow<CUI_Main_Guanyu>},
        {"UI_Main_Activity", 21, &MakeLayoutWindow<CUI_Main_Activity>},
        {"UI_Main_HuoYueReward", 22, &MakeLayoutWindow<CUI_Main_HuoYueReward>},
        {"UI_Main_PowerShop", 30, &MakeLayoutWindow<CUI_Main_PowerShop>},
        {"UI_Main_Stars", 30, &MakeLayoutWindow<CUI_Main_Stars>},
        {"UI_Main_ActivityGift", 0, &MakeLayoutWindow<CUI_Main_ActivityGift>, false},
        {"UI_Main_Register", 0, &MakeLayoutWindow<CUI_Main_Register>, false},
        {"UI_Main_Activityliveness", 0, &MakeLayoutWindow<CUI_Main_Liveness>, false},
        {"UI_Main_ActivityFirstGift", 0, &MakeLayoutWindow<CUI_Main_ActivityFirstGift>, false},
    };
    return table;
}

// Every row is marked false, so on a set filled from this table LoadAll, PlaceAll and FreeAll do
// nothing. The set still owns these windows, and ReleaseAll deletes them.
const std::vector<sLayoutWindow>& GetFightLayoutWindows()
{
    // The fight units load these into their own layers (or give them their parents).
    static const std::vector<sLayoutWindow> table = {
        {"UI_Fight_Head", 0, &MakeLayoutWindow<CUI_Fight_Head>, false},
        {"UI_Fight_Daojv", 0, &MakeLayoutWindow<CUI_Fight_Daojv>, false},
        {"UI_Fight_StartTarget", 0, &MakeLayoutWindow<CUI_Fight_StartTarget>, false},
        {"UI_Fight_PassLevel", 0, &MakeLayoutWindow<CUI_Fight_PassLevel>, false},
        {"UI_Fight_Fail", 0, &MakeLayoutWindow<CUI_Fight_Fail>, false},
        {"UI_Fight_Revive", 0, &MakeLayoutWindow<CUI_Fight_Revive>, false},
        {"UI_Fight_TimeOut", 0, &MakeLayoutWindow<CUI_Fight_TimeOut>, false},
        {"UI_Fight_PkTimeOut", 0, &MakeLayoutWindow<CUI_Fight_PkTimeOut>, false},
        {"UI_Fight_BuySkills", 0, &MakeLayoutWindow<CUI_Fight_BuySkills>, false},
        {"UI_Fight_ElementZhedang", 0, &MakeLayoutWindow<CUI_Fight_ElementZhedang>, false},
        {"UI_Fight_UIZhedang", 0, &MakeLayoutWindow<CUI_Fight_UIZhedang>, false},
        {"UI_Fight_FubenHead", 0, &MakeLayoutWindow<CUI_Fight_FubenHead>, false},
        {"UI_Fight_FubenEnd", 0, &MakeLayoutWindow<CUI_Fight_FubenEnd>, false},
        {"UI_Fight_PkHead", 0, &MakeLayoutWindow<CUI_Fight_PkHead>, false},
        {"UI_Fight_PkStartTarget", 0, &MakeLayoutWindow<CUI_Fight_PkStartTarget>, false},
        {"UI_Fight_PkWin", 0, &MakeLayoutWindow<CUI_Fight_PkWin>, false},
        {"UI_Fight_PkLoss", 0, &MakeLayoutWindow<CUI_Fight_PkLoss>, false},
        {"UI_Fight_FubenTimeOut", 0, &MakeLayoutWindow<CUI_Fight_FubenTimeOut>, false},
        {"UI_Fight_FubenLast", 0, &MakeLayoutWindow<CUI_Fight_FubenLast>, false},
        {"UI_Fight_Chongpai", 0, &MakeLayoutWindow<CUI_Fight_Chongpai>, false},
        {"UI_Fight_FubenFail", 0, &MakeLayoutWindow<CUI_Fight_FubenFail>, false},
        {"UI_Fight_DaojvPK", 0, &MakeLayoutWindow<CUI_Fight_DaojvPK>, false},
    };
    return table;
}

const std::vector<sLayoutWindow>& GetCommonLayoutWindows()
{
    // The z-orders form tiers: the shop windows at 10 and 20, the windows at 100 above them, the
    // guide steps at 253 and the reward tips over those at 254. With SN_DEVELOPER_PANEL defined,
    // UI_GM takes the first row and every later window moves up one index in the set.
    static const std::vector<sLayoutWindow> table = {
#ifdef SN_DEVELOPER_PANEL
        {"UI_GM", 0, &MakeLayoutWindow<CUI_GM>},
#endif
        {"UI_Loading", 0, &MakeLayoutWindow<CUI_Loading>},
        {"UI_Common_ShopCenter", 10, &MakeLayoutWindow<CUI_Common_ShopCenter>},
        {"UI_Common_NewPackage", 10, &MakeLayoutWindow<CUI_Common_NewPackage>},
        {"UI_Common_BuyDimond", 20, &MakeLayoutWindow<CUI_Common_BuyDimond>},
        {"UI_Com_Exit", 100, &MakeLayoutWindow<CUI_Com_Exit>},
        {"UI_Com_PayConfirm", 100, &MakeLayoutWindow<CUI_Com_PayConfirm>},
        {"UI_Common_Block", 100, &MakeLayoutWindow<CUI_Common_Block>},
        {"UI_NewGuid_Fuben", 253, &MakeNewGuidFuben},
        {"UI_NewGuid_FubenDesc", 253, &MakeNewGuidFubenDesc},
        {"UI_NewGuid_PK", 253, &MakeNewGuidPK},
        {"UI_NewGuid_PKDesc", 253, &MakeNewGuidPKDesc},
        {"UI_CommonRewardTips", 254, &MakeLayoutWindow<CUI_CommonRewardTips>},
        {"UI_Common_ShopDimond", 0, &MakeLayoutWindow<CUI_Common_ShopDimond>, false},
        {"UI_Common_ShopGift", 0, &MakeLayoutWindow<CUI_Common_ShopGift>, false},
    };
    return table;
}

void CLayoutWindowSet::CreateAll(const std::vector<sLayoutWindow>& table)
{
    for (const sLayoutWindow& entry : table)
    {
        if (!entry.make)
            continue;
        // Only the maker, z-order and loadedByLayout of a row are used here. CUIBase::Create
        // registers the window under the name given to its constructor, so changing the name in a
        // row does not rename the window.
        CUIBase* window = entry.make();
        if (!window)
            continue;
        if (!window->Create())
        {
            // Create registers the window before its OnCreate can fail, so it needs Release, which
            // takes it out of CUIMgr and deletes it; a plain delete would leave a dangling entry.
            window->Release();
            continue;
        }
        // Windows that were skipped leave no gap, so an index into the set is not a row number. If
        // row 1 of a table fails, the window of row 2 sits at index 1.
        m_windows.push_back({window, entry.zOrder, entry.loadedByLayout, nullptr});
    }
}

// The set takes the window over whatever the result: after a false for a non-null window the
// pointer is already deleted and must not be used.
bool CLayoutWindowSet::Adopt(CUIBase* window, int zOrder)
{
    if (!window)
        return false;
    if (!window->Create())
    {
        window->Release();
        return false;
    }
    // Marked as loaded by the layout, so Load, PlaceAll and FreeAll treat it like a table row
    // marked true. It comes after the windows already in the set.
    m_windows.push_back({window, zOrder, true, nullptr});
    return true;
}

void CLayoutWindowSet::Load(int index, eng::Node* node)
{
    if (index < 0 || index >= Count() || !m_windows[index].loadedByLayout)
        return;
    sEntry& entry = m_windows[index];
    // The father is set before loading and stays set if the load fails, so a later Show can try
    // again in the same node. A window whose tree is loaded already keeps that tree where it is.
    entry.window->SetFather(node, entry.zOrder);
    entry.window->LoadWiget(node, entry.zOrder);
}

void CLayoutWindowSet::LoadAll(eng::Node* node)
{
    // Indexes run over the whole set; Load itself passes over the windows the layout does not
    // load.
    for (int i = 0; i < Count(); ++i)
        Load(i, node);
}

void CLayoutWindowSet::PlaceAll(eng::Node* node)
{
    if (!node)
        return;
    for (sEntry& entry : m_windows)
    {
        if (!entry.loadedByLayout)
            continue;
        // The holder is added now, while the widgets may come much later. If windows A and B share
        // z-order 10 and B is shown first, A still draws below B, because A's holder was added
        // first.
        entry.holder = eng::Node::Create();
        node->AddChild(entry.holder.Get(), entry.zOrder);
        // Show passes this father and z-order to LoadWiget when the window has no tree yet.
        entry.window->SetFather(entry.holder.Get(), entry.zOrder);
    }
}

void CLayoutWindowSet::FreeAll()
{
    for (sEntry& entry : m_windows)
    {
        if (!entry.loadedByLayout)
            continue;
        // The widgets go first, while the holder still exists; FreeWiget also hides a visible
        // window, so its hide hooks run. With the father then null, Show returns 0 until Load or
        // PlaceAll gives the window a new place.
        entry.window->FreeWiget();
        // The node the widgets went into goes with the layout's children.
        entry.window->SetFather(nullptr, entry.zOrder);
        entry.holder.Reset();
    }
}

void CLayoutWindowSet::ReleaseAll()
{
    // The member list is emptied before the first Release, so code run by a window's hooks finds
    // an empty set instead of deleted windows. A second call, such as the destructor's after an
    // explicit one, does nothing.
    std::vector<sEntry> windows;
    windows.swap(m_windows);
    // Reverse order releases the rows marked false at the end of the main and common tables before
    // the windows above them.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        it->window->Release();
}

bool CLayoutWindowSet::IsLoadedByLayout(int index) const
{
    // An index outside the set gives false, so callers may ask without checking Count() first.
    return index >= 0 && index < Count() && m_windows[index].loadedByLayout;
}
