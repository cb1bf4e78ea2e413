/*
 * Offers extra steps against diamonds and reports the outcome through a callback. Each show takes
 * the callback and the price and subscribes to pack events, so the diamond count on screen follows
 * the bag until the window hides. Confirming either opens the diamond purchase window or pays,
 * adds the steps and records the revive. Payment and cancel both end in Finish, which hides the
 * window and passes on the result.
 */
#include "ui/fight/CUI_Fight_Revive.h"

#include "config/CIniReader.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IAchieve.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/WindowCallback.h"

#include <cstring>

namespace
{
constexpr int kDiamonds = 1001;
constexpr int kDefaultPrice = 20;
} // namespace

CUI_Fight_Revive::CUI_Fight_Revive() : CUIBase(kName, std::string(kName) + ".json") {}

CUI_Fight_Revive::~CUI_Fight_Revive()
{
    ListenToPack(false);
}

int CUI_Fight_Revive::GetPrice()
{
    IClientGlobal* client = GetClientGlobal();
    CIniReader* ini = client ? client->GetIniConfig("config.ini") : nullptr;
    return ini ? ini->getInt("FIGHTSCENE", "FIGHTSCENE_REVIVE_ZUANSHINUM", kDefaultPrice) : kDefaultPrice;
}

bool CUI_Fight_Revive::OnLoadWiget()
{
    // The resting place is read once at load, before any rise moves the root; read during a rise,
    // it would be a point below the real one.
    m_home = GetRootNode() ? GetRootNode()->GetPosition() : eng::Vec2{};
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([this](eng::Widget*) { OnClickSure(); });
    if (eng::Widget* cancel = GetNode("Bt_Cancel"))
        cancel->SetClickCallback([this](eng::Widget*) { Finish(0); });
    return true;
}

bool CUI_Fight_Revive::OnShowPre(void* args, int length)
{
    m_callback = sWndCallback::From(args, length);
    // The price is kept for the whole show, so the amount displayed is the amount charged.
    m_nPrice = GetPrice();
    ListenToPack(true);
    Refresh();
    ScreenKit::PlayEffect("dialog");
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    ScreenKit::RiseFromBelow(GetRootNode(), m_home);
    return true;
}

bool CUI_Fight_Revive::OnHideEnd()
{
    ListenToPack(false);
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

bool CUI_Fight_Revive::OnFreeWiget()
{
    ListenToPack(false);
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

void CUI_Fight_Revive::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char* context,
                                 int length)
{
    int change[4] = {0, 0, 0, 0};
    if (eventId != EVENT_PLAYER_PACK_CHANGED || srcType != EVENT_SRC_PLAYER || !context ||
        length < static_cast<int>(sizeof(change)))
        return;
    // The first int is the container, the second the goods id; a change to other goods or another
    // container needs no redraw.
    std::memcpy(change, context, sizeof(change));
    if (change[0] == CONTAINER_BAG && change[1] == kDiamonds)
        Refresh();
}

void CUI_Fight_Revive::OnClickSure()
{
    // With a price of 20, 19 diamonds lead to the purchase window and 20 go on to pay. This window
    // and its callback stay as they are, so the player can confirm again after buying.
    if (ScreenKit::GoodsCount(kDiamonds) < m_nPrice)
    {
        ScreenKit::ShowWindow("UI_Common_BuyDimond");
        return;
    }
    // Bag and player are both looked up before anything is taken, so no diamonds go without a
    // player to receive the steps.
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    ISL_Player* player = ScreenKit::Player();
    if (!bag || !player)
        return;
    // A price of 0 (a free revive in the settings) takes nothing.
    if (m_nPrice > 0 && !bag->RemoveGoods(kDiamonds, m_nPrice))
        return;
    player->AddNumProp(PROP_STEPS_LIMIT, kStepsAdded, true);
    ScreenKit::RecordAchieve(ACHIEVE_REVIVE);
    if (IOssEngine* oss = ScreenKit::Oss())
        oss->OssEvent("GoodsConsume", "revive", ScreenKit::Format("%dzuan", m_nPrice));
    Refresh();
    Finish(1);
}

void CUI_Fight_Revive::Finish(int result)
{
    std::function<void(int)> callback;
    // The swap empties the member before Hide, so a second Finish finds nothing to call, and a
    // callback that shows this window again does not lose its new one.
    callback.swap(m_callback);
    Hide();
    if (callback)
        callback(result);
}

void CUI_Fight_Revive::Refresh()
{
    if (auto* owned = dynamic_cast<eng::TextBMFont*>(GetNode("BMF_Num")))
        owned->SetString(ScreenKit::Format("%d", ScreenKit::GoodsCount(kDiamonds)));
    if (auto* price = dynamic_cast<eng::TextBMFont*>(GetNode("BMF_Price")))
        price->SetString(ScreenKit::Format("x %d", m_nPrice));
    // The steps the purchase adds, as it adds them.
    if (auto* offer = dynamic_cast<eng::Text*>(GetNode("Lb_Desc")))
        offer->SetString(ScreenKit::Format("再给你 %d 步，继续挑战！", kStepsAdded));
}

void CUI_Fight_Revive::ListenToPack(bool on)
{
    // The flag makes repeated calls harmless: hiding, freeing and the destructor each unsubscribe,
    // and only the first does any work.
    if (on == m_bListening)
        return;
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    if (!events)
    {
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
