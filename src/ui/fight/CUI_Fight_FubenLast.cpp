/*
 * Sells the gift pieces left on the board for diamonds and reports the decision to whoever opened
 * the window. OnShowPre takes the request, keeps its answer callback and works out the price; the
 * two buttons then lead to Answer with 1 or 0. While the window is up, it listens for changes of
 * the player's pack, so the diamond count stays right after a purchase. The stage waits for the
 * answer, so both buttons hide the window before they call it.
 */
#include "ui/fight/CUI_Fight_FubenLast.h"

#include "config/CIniReader.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "platform/IOssEngine.h"
#include "player/IPackPart.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"

#include <cstring>

namespace
{

void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}

} // namespace

CUI_Fight_FubenLast::CUI_Fight_FubenLast() : CUIBase(kName, std::string(kName) + ".json") {}

// The event engine was given this object as its sink, so it must be signed off before the object
// is gone.
CUI_Fight_FubenLast::~CUI_Fight_FubenLast()
{
    Subscribe(false);
}

bool CUI_Fight_FubenLast::OnLoadWiget()
{
    m_home = GetRootNode() ? GetRootNode()->GetPosition() : eng::Vec2{};
    if (eng::Widget* sure = GetNode("Bt_Sure"))
        sure->SetClickCallback([this](eng::Widget*) { OnSure(); });
    if (eng::Widget* cancel = GetNode("Bt_Cancel"))
        cancel->SetClickCallback(
            [this](eng::Widget*)
            {
                // Hidden first, because the answer may open the next window straight away.
                Hide();
                Answer(0);
            });
    return true;
}

bool CUI_Fight_FubenLast::OnFreeWiget()
{
    Subscribe(false);
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

// Does nothing if the wanted state is already reached, so hide, free and destructor can each call
// it. The flag changes only when an event engine was there to do the work.
void CUI_Fight_FubenLast::Subscribe(bool on)
{
    IEventEngine* events = Events();
    if (!events || on == m_bSubscribed)
        return;
    auto* sink = static_cast<IEventExecuteSink*>(this);
    if (on)
        events->Subscibe(sink, EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER, 0, "关注玩家背包发生变化");
    else
        events->UnSubscibe(sink, EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER, 0);
    m_bSubscribed = on;
}

bool CUI_Fight_FubenLast::OnShowPre(void* args, int length)
{
    // The argument is an untyped pointer, so its exact size is the one check before the cast. The
    // HUD takes a refused show as the end of the stage.
    if (!args || length != static_cast<int>(sizeof(sFubenLastHit)))
        return false; // a last hit is always asked with its request
    const sFubenLastHit& request = *static_cast<const sFubenLastHit*>(args);
    Subscribe(true);
    m_answer = request.answer;
    SetText(GetNode("BMF_LibaoNum1"), ScreenKit::Format("x%d", request.level1));
    SetText(GetNode("BMF_LibaoNum2"), ScreenKit::Format("x%d", request.level2));
    SetText(GetNode("BMF_LibaoNum3"), ScreenKit::Format("x%d", request.level3));
    IClientGlobal* client = GetClientGlobal();
    CIniReader* settings = client ? client->GetIniConfig("config.ini") : nullptr;
    if (!settings)
    {
        RefreshLabels();
        return true;
    }
    // In 64 bits: a damaged setting must not wrap the price into a cheap or negative one.
    long long price = static_cast<long long>(request.level1) *
                          settings->getInt("FIGHTSCENE", "FIGHTSCENE_FUBEN_LASDIMONDNUM", 5) +
                      static_cast<long long>(request.level2) *
                          settings->getInt("FIGHTSCENE", "FIGHTSCENE_FUBEN_LASDHIGHTGIFT", 5) +
                      static_cast<long long>(request.level3) *
                          settings->getInt("FIGHTSCENE", "FIGHTSCENE_FUBEN_LASDHIMOREHIGHT", 5);
    // Each level's count is multiplied by its own setting: with the default of 5, counts of 2, 1
    // and 3 cost 10 + 5 + 15 = 30. The sum is kept within 0 and the largest int, so the cast below
    // loses nothing.
    if (price < 0)
        price = 0;
    if (price > 2147483647LL)
        price = 2147483647LL;
    m_price = static_cast<int>(price);
    RefreshLabels();
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    ScreenKit::PlayEffect("dialog");
    ScreenKit::RiseFromBelow(GetRootNode(), m_home);
    return true;
}

void CUI_Fight_FubenLast::RefreshLabels()
{
    SetText(GetNode("BMF_Num"), ScreenKit::Format("%d", ScreenKit::GoodsCount(kDimondId)));
    SetText(GetNode("BMF_Price"), ScreenKit::Format("x %d", m_price.GetNum()));
}

void CUI_Fight_FubenLast::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int,
                                    char* context, int length)
{
    if (eventId != EVENT_PLAYER_PACK_CHANGED || srcType != EVENT_SRC_PLAYER)
        return;
    // The pack change carries the container, then the goods id.
    int goods = 0;
    // If the payload is too short, goods stays 0, which is not the diamond id, and the labels are
    // left alone.
    if (context && length >= static_cast<int>(2 * sizeof goods))
        std::memcpy(&goods, context + sizeof goods, sizeof goods);
    if (goods == kDimondId)
        RefreshLabels();
}

// Pays the price and hands over the answer 1. The price is read once, so the check and the removal
// use the same number.
void CUI_Fight_FubenLast::OnSure()
{
    const int price = m_price.GetNum();
    if (ScreenKit::GoodsCount(kDimondId) < price)
    {
        // With too few diamonds this window stays open and its answer stays pending. Once diamonds
        // arrive, the pack event refreshes the count and the button can be pressed again.
        ScreenKit::ShowWindow("UI_Common_BuyDimond");
        return;
    }
    IContainer* bag = ScreenKit::Container(CONTAINER_BAG);
    // A price of 0 counts as paid without touching the bag. Otherwise the bag has the last word,
    // even though the count was checked above.
    const bool paid = price == 0 || (bag && bag->RemoveGoods(kDimondId, price));
    RefreshLabels();
    // Gifts are only handed over for diamonds actually taken.
    if (!paid)
        return;
    if (price > 0)
        if (IOssEngine* oss = ScreenKit::Oss())
            oss->OssEvent("GoodsConsume", "lasthit", ScreenKit::Format("%dzuan", price));
    Hide();
    Answer(1);
}

// The callback is swapped out before it is called. A second press then finds nothing to call, and
// a callback that shows this window again can store a new answer without losing it.
void CUI_Fight_FubenLast::Answer(int result)
{
    std::function<void(int)> answer;
    answer.swap(m_answer);
    if (answer)
        answer(result);
}

bool CUI_Fight_FubenLast::OnHideEnd()
{
    // The labels need no updates while the window is hidden; OnShowPre subscribes again.
    Subscribe(false);
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}
