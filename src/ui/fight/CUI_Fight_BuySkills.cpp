/*
 * Sells one unit of a goods item for diamonds. OnShowPre takes the goods id from its argument
 * bytes and fills the labels from the goods table; OnClickBuy looks the same id up again, takes
 * the price from the bag and adds the unit. The diamond count is redrawn after a purchase and
 * whenever a pack event reports diamonds in the bag. That event subscription starts at each show
 * and ends at hide, at free or in the destructor, whichever comes first.
 */
#include "ui/fight/CUI_Fight_BuySkills.h"

#include "config/IGoodDataLoader.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IAchieve.h"
#include "player/IPackPart.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/common/CUI_CommonRewardTips.h"
#include "ui/fight/ScreenKit.h"

#include <cstring>

namespace
{
constexpr int kDiamonds = 1001;

void SetText(eng::Widget* widget, const std::string& text)
{
    // A null widget fails both casts, so a layout without the label is simply passed over.
    if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
    else if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
}

void SetVisible(eng::Node* node, bool visible)
{
    if (node)
        node->SetVisible(visible);
}
} // namespace

CUI_Fight_BuySkills::CUI_Fight_BuySkills() : CUIBase(kName, std::string(kName) + ".json") {}

CUI_Fight_BuySkills::~CUI_Fight_BuySkills()
{
    Listen(false);
}

bool CUI_Fight_BuySkills::OnLoadWiget()
{
    // The resting place is noted before any show animation moves the root; OnShowPre hands it to
    // RiseFromBelow.
    m_home = GetRootNode() ? GetRootNode()->GetPosition() : eng::Vec2{};
    if (eng::Widget* buy = GetNode("Bt_Buy"))
        buy->SetClickCallback([this](eng::Widget*) { OnClickBuy(); });
    if (eng::Widget* cancel = GetNode("Bt_Cancel"))
        cancel->SetClickCallback([this](eng::Widget*) { Hide(); });
    return true;
}

bool CUI_Fight_BuySkills::OnShowPre(void* args, int length)
{
    // Cleared first, so a show with a missing or wrongly sized argument does not keep the goods of
    // the previous one. With id 0 OnClickBuy stops unless the goods table has an entry for 0.
    m_nGoodsId = 0;
    if (args && length == static_cast<int>(sizeof(int)))
        std::memcpy(&m_nGoodsId, args, sizeof(int));
    Listen(true);
    if (const sGoodData* goods = ScreenKit::GoodData(m_nGoodsId))
    {
        if (auto* icon = dynamic_cast<eng::ImageView*>(GetNode("Img_Icon")))
            icon->LoadTexture(goods->icon);
        SetText(GetNode("Label_Name"), goods->name);
        SetText(GetNode("Label_Desc"), goods->desc);
        SetText(GetNode("BMF_Price"), ScreenKit::Format("x %d", goods->diamondPrice.GetNum()));
        SetText(GetNode("BMF_Rmb"), ScreenKit::Format("%d", goods->rmbPrice.GetNum()));
    }
    SetVisible(GetNode("Img_ZuanshiIcon"), true);
    SetVisible(GetNode("Img_Rmb"), false);
    RefreshDiamonds();
    ScreenKit::PlayEffect("dialog");
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    ScreenKit::RiseFromBelow(GetRootNode(), m_home);
    return true;
}

bool CUI_Fight_BuySkills::OnHideEnd()
{
    Listen(false);
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Fight_BuySkills::OnFreeWiget()
{
    Listen(false);
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

void CUI_Fight_BuySkills::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int,
                                    char* context, int length)
{
    int change[4] = {0, 0, 0, 0};
    // The payload is read as four ints, and a shorter one is ignored. The first is the container
    // and the second the goods id: {CONTAINER_BAG, 1001, ...} redraws the count, {CONTAINER_BAG,
    // 1002, ...} does not.
    if (eventId != EVENT_PLAYER_PACK_CHANGED || srcType != EVENT_SRC_PLAYER || !context ||
        length < static_cast<int>(sizeof(change)))
        return;
    std::memcpy(change, context, sizeof(change));
    if (change[0] == CONTAINER_BAG && change[1] == kDiamonds)
        RefreshDiamonds();
}

void CUI_Fight_BuySkills::OnClickBuy()
{
    const sGoodData* goods = ScreenKit::GoodData(m_nGoodsId);
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    if (!goods || !bag)
        return;
    const int price = goods->diamondPrice.GetNum();
    // Owning exactly the price is enough: at price 30, 30 diamonds buy and 29 open the shop with
    // nothing taken.
    if (ScreenKit::GoodsCount(kDiamonds) < price)
    {
        ScreenKit::ShowWindow("UI_Common_BuyDimond");
        return;
    }
    // A free tool (price 0) takes nothing.
    if (price > 0 && !bag->RemoveGoods(kDiamonds, price))
        return;
    (void)bag->AddGoods(m_nGoodsId, 1);
    sCommonTips tips;
    tips.goods[m_nGoodsId] = 1;
    (void)CUI_CommonRewardTips::Present(tips);
    ScreenKit::RecordAchieve(ACHIEVE_BUY_SKILL);
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent("GoodsConsume", "BuySkills", goods->name);
    RefreshDiamonds();
}

void CUI_Fight_BuySkills::RefreshDiamonds()
{
    SetText(GetNode("BMF_Num"), ScreenKit::Format("%d", ScreenKit::GoodsCount(kDiamonds)));
}

void CUI_Fight_BuySkills::Listen(bool on)
{
    // Repeated calls with the same value do nothing, so the hide, free and destructor paths can
    // all call Listen(false) without unsubscribing twice.
    if (on == m_bListening)
        return;
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    if (!events)
    {
        // Without an event engine the flag stays false, so the next show tries to subscribe again.
        m_bListening = false;
        return;
    }
    auto* sink = static_cast<IEventExecuteSink*>(this);
    if (on)
        events->Subscibe(sink, EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER, 0, "关注玩家背包发生变化");
    else
        events->UnSubscibe(sink, EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER, 0);
    m_bListening = on;
}
