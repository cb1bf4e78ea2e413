/*
 * Runs the head bar of a timed stage: a countdown, the combo bar with its gift buttons, and the
 * slots that count collected goods. Showing it resets the clock and subscribes to the events that
 * OnExecute handles. When time is up, control passes from OnTimer through OnStarPlayEnd to a
 * last-hit window if gifts remain, then OnGiftCallback flies those gifts to their slots and
 * OnShowGameOver opens the result. The board is reached through callbacks stored by SetBoard, each
 * checked before use because it may be empty.
 */
#include "ui/fight/CUI_Fight_FubenHead.h"

#include "config/CGameDataCenter.h"
#include "config/IFubenGiftLoader.h"
#include "config/IGoodDataLoader.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Button.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextAtlas.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/fight/CUI_Fight_FubenLast.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"

#include <algorithm>
#include <cstring>

namespace
{

// Holds the board's callbacks outside the window object, so they outlive a destroyed window and
// serve later ones until SetBoard replaces them.
sFubenBoard& Board()
{
    static sFubenBoard board;
    return board;
}

ITimerAxis* Timers()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetTimerAxis() : nullptr;
}

IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}

void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* atlas = dynamic_cast<eng::TextAtlas*>(widget))
        atlas->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

void Pulse(eng::Node* node)
{
    if (!node)
        return;
    // A pulse cut short could leave the node enlarged, so running actions are stopped and the
    // scale is reset first.
    node->StopAllActions();
    node->SetScale(1.0f);
    node->RunAction(
        eng::Sequence::Create(eng::ScaleTo::Create(0.5f, 1.5f), eng::ScaleTo::Create(0.5f, 1.0f)));
}

IFubenGiftLoader* Gifts()
{
    CGameDataCenter* data = GetGameDataCenter();
    return data ? data->GetFubenGiftLoader() : nullptr;
}

int MaxCombo()
{
    IFubenGiftLoader* gifts = Gifts();
    return gifts ? gifts->GetMaxTarget() : 0;
}

// The combo from which the gift table's rows reach reward level `level` (where that row
// starts); -1 when no row does.
int GiftStep(int level)
{
    IFubenGiftLoader* gifts = Gifts();
    if (!gifts)
        return -1;
    // Scans upward from combo 0, so the first match is the lowest. Comparing with >= lets a row of
    // a higher level count when a level has no row of its own.
    for (int combo = 0; combo <= gifts->GetMaxTarget(); ++combo)
        if (const sFubenGiftConfig* row = gifts->GetRewardInfo(combo); row && row->number >= level)
            return combo;
    return -1;
}

constexpr int kGlowTag = 0x474c;

// A lit gift button glows; a dark one has no glow.
void LightGift(eng::Widget* button, bool lit)
{
    button->SetBright(lit);
    // The tag finds a glow added by an earlier call, so repeated calls with the same state do not
    // stack a second one.
    eng::Node* glow = button->GetChildByTag(kGlowTag);
    if (lit && !glow)
    {
        const eng::Size size = button->GetContentSize();
        if (eng::Ptr<eng::Armature> light = ScreenKit::AddArmature(
                button, "TeXiao_fuben_liheguangxiao", {size.width * 0.5f, size.height * 0.5f}, -1))
        {
            light->SetTag(kGlowTag);
            light->Play("play");
        }
    }
    else if (!lit && glow)
        glow->RemoveFromParent();
}

} // namespace

CUI_Fight_FubenHead::CUI_Fight_FubenHead() : CUIBase(kName, std::string(kName) + ".json") {}

CUI_Fight_FubenHead::~CUI_Fight_FubenHead()
{
    // The event engine and the timers were given this object's pointer, so both must let go of it
    // before it is destroyed. After OnFreeWiget the flags make the first two calls return early.
    Subscribe(false);
    StopClock();
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kRewardTimer, this);
}

void CUI_Fight_FubenHead::SetBoard(sFubenBoard board)
{
    Board() = std::move(board);
}

bool CUI_Fight_FubenHead::OnLoadWiget()
{
    if (eng::Widget* pause = GetNode("Bt_TimeOut"))
        pause->SetClickCallback(
            [this](eng::Widget*)
            {
                // The clock then stands still until an EVENT_FIGHT_PAUSE with flag 0 arrives or
                // the bar is shown again.
                StopClock();
                ScreenKit::ShowWindow("UI_Fight_FubenTimeOut");
            });
    return true;
}

bool CUI_Fight_FubenHead::OnFreeWiget()
{
    Subscribe(false);
    StopClock();
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kRewardTimer, this);
    return true;
}

bool CUI_Fight_FubenHead::OnShowPre(void*, int)
{
    // Both fields must be reset before StartClock, which refuses to run when the stage is over or
    // no seconds are left.
    m_nSeconds = kStageSeconds;
    m_bOver = false;
    if (eng::Widget* shield = GetNode("Panel_Zhedang"))
    {
        shield->SetVisible(false);
        shield->SetTouchEnabled(false);
    }
    if (eng::Widget* time = GetNode("BMF_Time"))
        time->SetColor({255, 255, 255});
    ShowSeconds();
    ShowCombo(0);
    RefreshSlots();
    Subscribe(true);
    StartClock();
    return true;
}

bool CUI_Fight_FubenHead::OnHideEnd()
{
    Subscribe(false);
    StopClock();
    return true;
}

void CUI_Fight_FubenHead::Subscribe(bool on)
{
    IEventEngine* events = Events();
    // Filters out a second subscribe or unsubscribe. Without an event engine the flag keeps its
    // old value, so a later call can still do the work.
    if (!events || on == m_bSubscribed)
        return;
    auto* sink = static_cast<IEventExecuteSink*>(this);
    struct
    {
        unsigned short id;
        unsigned char src;
        const char* what;
    } const keys[] = {{EVENT_FIGHT_PAUSE, EVENT_SRC_FIGHT, "暂停"},
                      {EVENT_FIGHT_GIFT_OPENED, EVENT_SRC_FIGHT, "礼物盒消亡"},
                      {EVENT_PLAYER_PROP_CHANGED, EVENT_SRC_PLAYER, "玩家属性发生变化"}};
    for (const auto& key : keys)
    {
        if (on)
            events->Subscibe(sink, key.id, key.src, 0, key.what);
        else
            events->UnSubscibe(sink, key.id, key.src, 0);
    }
    m_bSubscribed = on;
}

void CUI_Fight_FubenHead::StartClock()
{
    // Stopping first leaves one clock timer however often this is called. The m_bOver test keeps a
    // late resume from reviving a finished stage.
    StopClock();
    if (m_bOver || m_nSeconds <= 0)
        return;
    if (ITimerAxis* timers = Timers())
        m_bClock = timers->SetTimer(kClockTimer, 1000, this, ITimerAxis::kInfinite, "Fuben clock");
}

void CUI_Fight_FubenHead::StopClock()
{
    if (!m_bClock)
        return;
    m_bClock = false;
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kClockTimer, this);
}

void CUI_Fight_FubenHead::ShowSeconds()
{
    SetText(GetNode("BMF_Time"), ScreenKit::Format(m_nSeconds < 10 ? "0%d" : "%d", m_nSeconds));
}

void CUI_Fight_FubenHead::OnTimer(unsigned int timerId)
{
    if (timerId == kRewardTimer)
    {
        OnRewardUI();
        return;
    }
    if (timerId != kClockTimer || m_nSeconds <= 0)
        return;
    --m_nSeconds;
    ShowSeconds();
    eng::Widget* time = GetNode("BMF_Time");
    // Testing for equality makes each warning come once on the way down: yellow at 20, red with a
    // sound at 10.
    if (m_nSeconds == 20 && time)
    {
        time->SetColor({255, 230, 0});
        Pulse(time);
    }
    else if (m_nSeconds == 10)
    {
        if (time)
        {
            time->SetColor({255, 40, 40});
            Pulse(time);
        }
        ScreenKit::PlayEffect("fuben_10s");
    }
    if (m_nSeconds > 0)
        return;
    // The clock is stopped and the stage marked over before the event goes out, so a handler that
    // sends a resume cannot start the clock again.
    StopClock();
    m_bOver = true;
    if (eng::Widget* shield = GetNode("Panel_Zhedang"))
    {
        shield->SetVisible(true);
        shield->SetTouchEnabled(true);
    }
    if (IEventEngine* events = Events())
        events->FireExecute(EVENT_FIGHT_TIME_UP, EVENT_SRC_FIGHT, 0, nullptr, 0);
    ScreenKit::PlayEffect("TimeOver");
    eng::Widget* panel = GetNode("Panel_Tutu");
    eng::Ptr<eng::Armature> tutu = ScreenKit::AddArmature(panel ? panel : GetRootNode(), "tutu_half",
                                                          ScreenKit::WorldCentre(nullptr), 10);
    if (tutu && panel)
        tutu->SetPosition({panel->GetContentSize().width / 2, panel->GetContentSize().height / 2});
    ScreenKit::PlayThen(tutu.Get(), "timeout", [this] { OnStarPlayEnd(); });
}

void CUI_Fight_FubenHead::OnStarPlayEnd()
{
    int g1 = 0;
    int g2 = 0;
    int g3 = 0;
    if (Board().countGifts)
        Board().countGifts(g1, g2, g3);
    if (g1 + g2 + g3 == 0)
    {
        OnShowGameOver();
        return;
    }
    sFubenLastHit request;
    request.level1 = g1;
    request.level2 = g2;
    request.level3 = g3;
    // The request lives in this stack frame, so the pointer given to Show is valid only during
    // that call; the answer comes back through the callback.
    request.answer = [this](int answer) { OnLastHit(answer); };
    CUIBase* last = CUIMgr::getInstance()->GetWnd("UI_Fight_FubenLast");
    if (!last || !last->Show(&request, static_cast<int>(sizeof request)))
        OnShowGameOver();
}

void CUI_Fight_FubenHead::OnLastHit(int answer)
{
    // An answer other than 1 goes straight to the result. With 1 the board plays its gifts out
    // first and then calls OnGiftCallback.
    if (answer != 1 || !Board().playGiftsOut)
    {
        OnShowGameOver();
        return;
    }
    Board().playGiftsOut([this] { OnGiftCallback(); });
}

void CUI_Fight_FubenHead::OnGiftCallback()
{
    std::vector<sFubenTakenGift> taken;
    if (Board().takeGifts)
        Board().takeGifts(taken);
    for (const sFubenTakenGift& gift : taken)
        FlyReward(gift.goodsId, gift.from);
    ITimerAxis* timers = Timers();
    // The flights take half a second, so a one-second timer opens the result after they have
    // landed. If the timer cannot be set the result opens at once, since nothing else here would
    // end the stage.
    if (!timers || !timers->SetTimer(kRewardTimer, 1000, this, ITimerAxis::kInfinite, "Fuben rewards shown"))
        OnShowGameOver();
}

void CUI_Fight_FubenHead::OnRewardUI()
{
    OnShowGameOver();
}

void CUI_Fight_FubenHead::OnShowGameOver()
{
    // The reward timer repeats without limit, so left running it would open the result again every
    // second.
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kRewardTimer, this);
    IContainer* gifts = ScreenKit::Container(CONTAINER_FUBEN_GIFTS);
    const bool collected = gifts && gifts->GetAllGoodsNum() > 0;
    ScreenKit::ShowWindow(collected ? "UI_Fight_FubenEnd" : "UI_Fight_FubenFail");
}

void CUI_Fight_FubenHead::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int,
                                    char* context, int length)
{
    if (srcType == EVENT_SRC_FIGHT && eventId == EVENT_FIGHT_PAUSE)
    {
        // Starts as 1 so that an event without a full int is not taken for a resume; a flag of 0
        // is what restarts the clock.
        int flag = 1;
        if (context && length >= static_cast<int>(sizeof flag))
            std::memcpy(&flag, context, sizeof flag);
        if (flag == 0)
            StartClock();
    }
    else if (srcType == EVENT_SRC_FIGHT && eventId == EVENT_FIGHT_GIFT_OPENED)
    {
        // Six ints are expected: the first two locate the cell and the fifth is the goods id. A
        // shorter payload is dropped.
        int data[6] = {};
        if (!context || length < static_cast<int>(sizeof data))
            return;
        std::memcpy(data, context, sizeof data);
        const eng::Vec2 from = Board().cellCentre ? Board().cellCentre(data[0], data[1]) : eng::Vec2{};
        FlyReward(data[4], from);
    }
    else if (srcType == EVENT_SRC_PLAYER && eventId == EVENT_PLAYER_PROP_CHANGED)
    {
        int data[3] = {};
        if (!context || length < static_cast<int>(sizeof data))
            return;
        std::memcpy(data, context, sizeof data);
        // data[1] is handed on as the combo before the change; ShowCombo reads the current one
        // from the player's property itself.
        if (data[0] == PROP_FUBEN_COMBO && data[1] != data[2])
            ShowCombo(data[1]);
    }
}

void CUI_Fight_FubenHead::ShowCombo(int previous)
{
    ISL_Player* player = ScreenKit::Player();
    const int combo = ScreenKit::GetProp(PROP_FUBEN_COMBO);
    int best = ScreenKit::GetProp(PROP_FUBEN_BEST_COMBO);
    if (combo > best && player)
    {
        player->SetNumProp(PROP_FUBEN_BEST_COMBO, combo, true);
        best = combo;
    }
    const int top = MaxCombo();
    // A combo of 5 with a top target of 20 gives 25 percent; a combo of 25 would give 125 and is
    // capped at 100. Without a gift table the top is 0, and the test avoids dividing by it.
    if (auto* bar = dynamic_cast<eng::LoadingBar*>(GetNode("LoadBar_Time")))
        bar->SetPercent(
            top > 0 ? std::min(100.0f, 100.0f * static_cast<float>(combo) / static_cast<float>(top)) : 0.0f);
    if (eng::Widget* panel = GetNode("Panel_ComboAction"))
        panel->SetVisible(combo > 0);
    SetText(GetNode("ALB_Combo"), ScreenKit::Format("%d", combo));
    SetText(GetNode("BMF_ComboHight"), ScreenKit::Format("%d", best));
    for (int level = 1; level <= 3; ++level)
        if (eng::Widget* gift = GetNode(ScreenKit::Format("Bt_Gift%d", level)))
        {
            const int step = GiftStep(level);
            LightGift(gift, step >= 0 && combo >= step);
        }
    // The display above is redrawn even when nothing changed, but a sound needs a real change. A
    // combo of 14 plays In_a_row11, the highest number used, and a fall to 0 plays the error
    // sound.
    if (combo == previous)
        return;
    if (combo > 0)
        ScreenKit::PlayEffect(ScreenKit::Format("In_a_row%d", std::min(combo, 11)));
    else
        ScreenKit::PlayEffect("In_a_rowError");
}

void CUI_Fight_FubenHead::RefreshSlots()
{
    for (int goods = 1000; goods <= 1006; ++goods)
        RefreshSlot(goods);
}

void CUI_Fight_FubenHead::RefreshSlot(int goodsId)
{
    eng::Widget* slot = GetNode(ScreenKit::Format("Img_%d", goodsId));
    if (!slot)
        return;
    IContainer* gifts = ScreenKit::Container(CONTAINER_FUBEN_GIFTS);
    SetText(ScreenKit::Find(slot, "BMF_Num"),
            ScreenKit::Format("%d", gifts ? gifts->GetGoodsNum(goodsId) : 0));
}

void CUI_Fight_FubenHead::FlyReward(int goodsId, eng::Vec2 from)
{
    eng::Widget* slot = GetNode(ScreenKit::Format("Img_%d", goodsId));
    const sGoodData* goods = ScreenKit::GoodData(goodsId);
    eng::Node* layer = Board().effectLayer ? Board().effectLayer() : nullptr;
    // Without a slot, goods data or a layer to fly on, the flight is skipped but the count is
    // still refreshed.
    if (!slot || !goods || !layer)
    {
        RefreshSlot(goodsId);
        return;
    }
    eng::Ptr<eng::Sprite> picture = eng::Sprite::CreateFromPicture(goods->icon);
    if (!picture)
    {
        RefreshSlot(goodsId);
        return;
    }
    picture->SetScale(0.5f);
    // The start and end are world points and must be converted to the layer's space, because the
    // picture becomes its child.
    picture->SetPosition(layer->ConvertToNodeSpace(from));
    layer->AddChild(picture);
    const eng::Vec2 to = layer->ConvertToNodeSpace(ScreenKit::WorldCentre(slot));
    eng::Sprite* flying = picture.Get();
    picture->RunAction(eng::Sequence::Create(
        eng::Parallel::Create(eng::MoveTo::Create(0.5f, to), eng::FadeOut::Create(0.5f)),
        eng::Call::Create(
            [this, flying, goodsId]
            {
                // The slot is refreshed on landing, so its number changes when the picture
                // arrives.
                flying->RemoveFromParent(true);
                RefreshSlot(goodsId);
            })));
}
