/*
 * Drives a developers' window whose buttons change a stored level id, open that fight, add goods,
 * save the player or call two host handlers. Clicks lead into methods that report through one
 * stored status text, and Refresh copies that text and the level id to the labels. The key
 * listener runs from OnCreate to OnRelease, so it does not depend on whether the widgets are
 * loaded. The two handlers are shared by the whole class and must be installed before the
 * background cycle can run.
 */
#include "ui/common/CUI_GM.h"

#ifdef SN_DEVELOPER_PANEL

#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/IFightDataLoader.h"
#include "core/IClientGlobal.h"
#include "engine/input/EventDispatcher.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "player/CEntitySystem.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/ILayoutBase.h"

#include <algorithm>
#include <functional>

namespace
{

// Null until SetLifecycleCalls installs them; kept outside the window because the setter is static
// and may run before a panel exists.
CUI_GM::LifecycleCall g_background = nullptr;
CUI_GM::LifecycleCall g_foreground = nullptr;

// Any missing link on the way gives null, so callers test a single pointer.
ISL_Player* MainPlayer()
{
    IClientGlobal* client = GetClientGlobal();
    CEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

sFightData* FindFight(int fightId)
{
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* data = client ? client->GetGameDataCenter() : nullptr;
    IFightDataLoader* fights = data ? data->GetFightDataLoader() : nullptr;
    return fights ? fights->GetFightData(fightId) : nullptr;
}

// Handles both label classes; a null or different widget fails both casts and is left alone, so a
// layout may omit a label.
void SetLabel(eng::Widget* widget, const std::string& text)
{
    if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
    else if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
}

} // namespace

CUI_GM::CUI_GM() : CUIBase(kName, "UI_GM.json") {}

void CUI_GM::SetLifecycleCalls(LifecycleCall background, LifecycleCall foreground)
{
    g_background = background;
    g_foreground = foreground;
}

// The lambda keeps a raw this, so OnRelease must remove the listener before the object dies.
bool CUI_GM::OnCreate()
{
    // Not tied to the panel's widgets: a hidden panel must still hear the key that opens it.
    m_nKeyListener = eng::EventDispatcher::Get().AddKeyReleaseListener(0,
                                                                       [this](int keyCode)
                                                                       {
                                                                           if (keyCode == kToggleKey)
                                                                               Toggle();
                                                                       });
    return true;
}

bool CUI_GM::OnRelease()
{
    // Zero stands for no listener, which makes a repeated release do nothing.
    if (m_nKeyListener)
    {
        eng::EventDispatcher::Get().RemoveListener(m_nKeyListener);
        m_nKeyListener = 0;
    }
    return true;
}

bool CUI_GM::OnLoadWiget()
{
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Bt_Close", [this] { Hide(); }},
        {"Bt_LevelMinus10", [this] { SetLevelId(m_nLevelId - 10); }},
        {"Bt_LevelMinus", [this] { SetLevelId(m_nLevelId - 1); }},
        {"Bt_LevelPlus", [this] { SetLevelId(m_nLevelId + 1); }},
        {"Bt_LevelPlus10", [this] { SetLevelId(m_nLevelId + 10); }},
        {"Bt_OpenLevel", [this] { OpenLevel(); }},
        {"Bt_AddGold", [this] { AddGoods(kGoldGoods, kGoldStep); }},
        {"Bt_AddDiamond", [this] { AddGoods(kDiamondGoods, kDiamondStep); }},
        {"Bt_AddPower", [this] { AddGoods(kPowerGoods, kPowerStep); }},
        {"Bt_Save", [this] { ForceSave(); }},
        {"Bt_Background", [this] { RunBackgroundCycle(); }},
    };
    for (const auto& button : buttons)
        if (eng::Widget* widget = GetNode(button.first))
        {
            // The callback outlives the local table, so it holds its own copy of the action.
            std::function<void()> action = button.second;
            widget->SetClickCallback([action](eng::Widget*) { action(); });
        }
    Refresh();
    return true;
}

bool CUI_GM::OnShowPre(void*, int)
{
    SetStatus("");
    Refresh();
    return true;
}

void CUI_GM::Toggle()
{
    if (IsVisable())
        Hide();
    else
        Show(nullptr, 0);
}

void CUI_GM::SetLevelId(int id)
{
    // From level 5, the minus 10 button asks for -5 and lands on 1; plus 10 then gives 11.
    m_nLevelId = std::clamp(id, kMinLevelId, kMaxLevelId);
    Refresh();
}

// The checks come before Hide, so a refused id leaves the panel open with its message readable.
bool CUI_GM::OpenLevel()
{
    sFightData* fight = FindFight(m_nLevelId);
    if (!fight)
    {
        SetStatus("没有关卡 " + std::to_string(m_nLevelId));
        return false;
    }
    if (!CFightLayout::HasFightUnitMaker(fight->fightClass))
    {
        SetStatus("关卡 " + std::to_string(m_nLevelId) + " 的类型 " + std::to_string(fight->fightClass) +
                  " 无法创建");
        return false;
    }
    ILayoutBase* layout = CLayoutMgr::getInstance()->GetLayout(CFightLayout::kName);
    if (!layout)
        return false;
    Hide();
    // A fight already on screen is left first, as its own exit would.
    if (layout->IsVisable())
        layout->Hide();
    // The id is passed as an address and a byte count, so it sits in a local that lives through
    // the call.
    int fightId = m_nLevelId;
    return layout->Show(&fightId, static_cast<int>(sizeof(fightId))) != 0;
}

bool CUI_GM::AddGoods(int goodsId, int amount)
{
    ISL_Player* player = MainPlayer();
    auto* pack = player ? dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK)) : nullptr;
    IContainer* bag = pack ? pack->GetContainer(CONTAINER_BAG) : nullptr;
    if (!bag || !bag->AddGoods(goodsId, amount))
    {
        SetStatus("添加失败");
        return false;
    }
    // Shows the bag's count after the add, not the amount added.
    SetStatus("物品 " + std::to_string(goodsId) + " 现有 " + std::to_string(bag->GetGoodsNum(goodsId)));
    return true;
}

bool CUI_GM::ForceSave()
{
    ISL_Player* player = MainPlayer();
    const bool saved = player && player->Save();
    SetStatus(saved ? "已保存" : "保存失败");
    return saved;
}

bool CUI_GM::RunBackgroundCycle()
{
    // Both are required up front: running only the first would leave the host without the matching
    // return to the foreground.
    if (!g_background || !g_foreground)
    {
        SetStatus("未接入前后台切换");
        return false;
    }
    g_background();
    g_foreground();
    SetStatus("已切到后台再回来");
    return true;
}

void CUI_GM::SetStatus(std::string text)
{
    m_status = std::move(text);
    SetLabel(GetNode("Lb_Status"), m_status);
}

void CUI_GM::Refresh()
{
    SetLabel(GetNode("Lb_LevelId"), std::to_string(m_nLevelId));
    SetLabel(GetNode("Lb_Status"), m_status);
}

#endif
