/*
 * Lays out granted goods in a pop-up and reveals them plainly or through an opening box. Present,
 * also called by the hook set in OnCreate, passes an sCommonTips to Show; OnShowPre turns it into
 * m_items, Fill writes them into the panel for that count and PlayStyle picks the movement and the
 * sound. m_items stays readable after the caller's data is gone.
 */
#include "ui/common/CUI_CommonRewardTips.h"

#include "config/CGameDataCenter.h"
#include "config/ICommonRewardConfig.h"
#include "config/IGoodDataLoader.h"
#include "core/IClientGlobal.h"
#include "engine/anim/Armature.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"

#include <algorithm>

namespace
{
constexpr const char* kArmature = "TeXiao_Tongyong_Baozha";

void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
    else if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
}

ICommonRewardConfig* Rewards()
{
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    return tables ? tables->GetCommonRewardConfig() : nullptr;
}
} // namespace

CUI_CommonRewardTips::CUI_CommonRewardTips() : CUIBase(kName, std::string(kName) + ".json") {}

CUI_CommonRewardTips::~CUI_CommonRewardTips() = default;

bool CUI_CommonRewardTips::Present(const sCommonTips& tips)
{
    CUIBase* window = CUIMgr::getInstance()->GetWnd(kName);
    // The copy lives until Show returns, which is enough because OnShowPre takes the items over by
    // value.
    sCommonTips copy = tips;
    return window && window->Show(&copy, static_cast<int>(sizeof(copy)));
}

bool CUI_CommonRewardTips::OnCreate()
{
    // The hook captures no window and finds it by name on each call. rewardId and style stay 0, so
    // the goods map is used and the plain style plays.
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->SetRewardTipsHook(
            [](const std::map<int, int>& goods)
            {
                sCommonTips tips;
                tips.goods = goods;
                (void)Present(tips);
            });
    return true;
}

bool CUI_CommonRewardTips::OnRelease()
{
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->SetRewardTipsHook(nullptr);
    return true;
}

bool CUI_CommonRewardTips::OnLoadWiget()
{
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([this](eng::Widget*) { Hide(); });
    if (eng::Widget* box = GetNode("Panel_Box"))
    {
        const eng::Size size = box->GetContentSize();
        m_pArmature = ScreenKit::AddArmature(box, kArmature, {size.width / 2, size.height / 2}, 0);
    }
    return true;
}

bool CUI_CommonRewardTips::OnFreeWiget()
{
    // The callback holds this window, so it is taken off in case the armature outlives this
    // reference.
    if (m_pArmature)
        m_pArmature->SetFrameEventCallback(nullptr);
    m_pArmature = nullptr;
    return true;
}

bool CUI_CommonRewardTips::OnShowPre(void* args, int length)
{
    m_items.clear();
    // The length serves as a type check: args is cast only when it matches the size of
    // sCommonTips. Otherwise the list stays empty.
    if (!args || length != static_cast<int>(sizeof(sCommonTips)))
        return true;
    const auto* tips = static_cast<const sCommonTips*>(args);
    if (tips->rewardId != 0)
    {
        std::vector<sRewardNodeInfo> nodes;
        if (ICommonRewardConfig* rewards = Rewards())
            rewards->GetRewardInfo(tips->rewardId, nodes);
        // The map also sorts by id: (1005, 1), (1000, 50), (1005, 3) becomes (1000, 50), (1005,
        // 1).
        std::map<int, int> merged;
        for (const sRewardNodeInfo& node : nodes)
            merged.emplace(node.goodsId, node.amount); // a repeated id keeps its first amount
        m_items.assign(merged.begin(), merged.end());
    }
    else
    {
        m_items.assign(tips->goods.begin(), tips->goods.end());
    }
    // Panels are named for counts 1 to 6; with 0 or 7 items nothing is filled in and GetShownItems
    // is empty.
    if (m_items.empty() || m_items.size() > static_cast<size_t>(kMaxItems))
    {
        m_items.clear();
        return true;
    }
    Fill();
    PlayStyle(tips->style);
    return true;
}

void CUI_CommonRewardTips::Fill()
{
    // An earlier show may have left the panel of another count visible.
    for (int i = 1; i <= kMaxItems; ++i)
        if (eng::Widget* panel = GetNode(ScreenKit::Format("Panel_Num_%d", i)))
            panel->SetVisible(false);
    // Panels count from 1, cells from 0: three items use Panel_Num_3 with Im_Item_0 to Im_Item_2.
    eng::Widget* panel = GetNode(ScreenKit::Format("Panel_Num_%d", static_cast<int>(m_items.size())));
    if (!panel)
        return;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        eng::Widget* cell = ScreenKit::Find(panel, ScreenKit::Format("Im_Item_%d", static_cast<int>(i)));
        if (!cell)
            continue;
        if (const sGoodData* goods = ScreenKit::GoodData(m_items[i].first))
            if (auto* icon = dynamic_cast<eng::ImageView*>(ScreenKit::Find(cell, "Im_Icon")))
                icon->LoadTexture(goods->icon);
        SetText(ScreenKit::Find(cell, "Bl_num"), ScreenKit::Format("x%d", m_items[i].second));
    }
    panel->SetVisible(true);
}

void CUI_CommonRewardTips::PlayStyle(int style)
{
    eng::Widget* content = GetNode("Panel");
    if (style == 1)
    {
        if (m_pArmature)
        {
            // Set before Play so that a "show" event cannot be missed. Panel is looked up again
            // when the event comes, so the callback keeps no widget pointer.
            m_pArmature->SetFrameEventCallback(
                [this](eng::Armature*, const std::string& event)
                {
                    if (event == "show")
                        if (eng::Widget* shown = GetNode("Panel"))
                            shown->SetVisible(true);
                });
            m_pArmature->StopAllActions();
            // Without the box's movement nothing would ever reveal the items.
            const bool playing = m_pArmature->Play("play_libao");
            if (content)
                content->SetVisible(!playing);
        }
        ScreenKit::PlayEffect("charm_star_burst");
        return;
    }
    // Needed after a gift-box show, which may have left the content hidden.
    if (content)
        content->SetVisible(true);
    if (m_pArmature)
        m_pArmature->Play("play_chang");
    ScreenKit::PlayEffect(kPlainEffect);
}
