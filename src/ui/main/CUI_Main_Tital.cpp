/*
 * Shows gold, diamonds, stamina and a stamina countdown, and opens the shop and settings windows
 * from its buttons. Each show reads the current amounts from the bag and then starts listening;
 * from there bag-change events move the numbers and a repeating timer rewrites the countdown. Gold
 * and diamonds go through rolling counters bound to their labels, while stamina is written
 * directly. Hiding, freeing and destroying the window all end the listening through the same
 * flag-guarded switch.
 */
#include "ui/main/CUI_Main_Tital.h"

#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "engine/anim/Armature.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "player/ICommonPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr unsigned int kClockTimer = 1;
constexpr int kGold = 1000;
constexpr int kDiamonds = 1001;
constexpr int kStamina = 1009;

// The widget's real type decides which SetString is called; null and other widget types fail both
// casts and are left alone.
void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

} // namespace

CUI_Main_Tital::CUI_Main_Tital() : CUIBase(kName, std::string(kName) + ".json") {}

CUI_Main_Tital::~CUI_Main_Tital()
{
    Listen(false);
}

// Whole hours are dropped: 3725 seconds leave 125 within the hour and give "02:05", and exactly
// 3600 gives "00:00". Zero or less gives the full text instead.
std::string CUI_Main_Tital::FormatPowerTime(int seconds)
{
    if (seconds <= 0)
        return "已满";
    int within = seconds % 3600;
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", within / 60, within % 60);
    return text;
}

bool CUI_Main_Tital::OnLoadWiget()
{
    static const char* const kIcons[3][2] = {
        {"Panel_jinbi", "UI_top_jinbi"}, {"Panel_zuanshi", "UI_top_zuanshi"}, {"Panel_tili", "UI_top_tili"}};
    for (const auto& icon : kIcons)
        if (eng::Widget* panel = GetNode(icon[0]))
        {
            eng::Size size = panel->GetContentSize();
            if (eng::Ptr<eng::Armature> armature =
                    ScreenKit::AddArmature(panel, icon[1], {size.width * 0.5f, size.height * 0.5f}, 1))
                armature->Play("play");
        }

    // The click handler copies the window pointer, which is sound because the names passed are
    // string literals that live as long as the program. A null window makes a button that only
    // plays its sound.
    auto attach = [this](const char* name, const char* window, bool sound)
    {
        if (eng::Widget* button = GetNode(name))
            button->SetClickCallback(
                [window, sound](eng::Widget*)
                {
                    if (sound)
                        ScreenKit::PlayEffect("button");
                    if (window)
                        ScreenKit::ShowWindow(window);
                });
    };
    attach("Bt_jinbi", nullptr, true);
    attach("Bt_zuanshi", "UI_Common_ShopCenter", true);
    attach("Bt_tili", "UI_Main_PowerShop", true);
    attach("Bt_Setting", "UI_Main_Setting", false);
    return true;
}

bool CUI_Main_Tital::OnFreeWiget()
{
    // Events and timer stop first, so neither can reach the counters once they are detached from
    // their labels.
    Listen(false);
    m_goldRoll.DettachWidget();
    m_diamondRoll.DettachWidget();
    return true;
}

bool CUI_Main_Tital::OnShowPre(void*, int)
{
    // The counters start at the present bag amounts, so the first change event rolls from what is
    // on display. This comes before Listen(true), which lets events in.
    m_goldRoll.AttachWidget(GetNode("Bl_jinbi"), ScreenKit::GoodsCount(kGold));
    m_diamondRoll.AttachWidget(GetNode("Bl_zuanshi"), ScreenKit::GoodsCount(kDiamonds));
    SetText(GetNode("BMF_PowerNum"), ScreenKit::Format("%d", ScreenKit::GoodsCount(kStamina)));
    UpdataPowerTime();
    Listen(true);
    return true;
}

bool CUI_Main_Tital::OnHidePre()
{
    Listen(false);
    return true;
}

eng::Vec2 CUI_Main_Tital::GetPowerPos()
{
    eng::Widget* icon = GetNode("Panel_tili");
    return icon ? ScreenKit::WorldCentre(icon) : eng::Vec2{};
}

void CUI_Main_Tital::UpdataPowerTime()
{
    // Without a player or a common part the time counts as 0, which shows the full text.
    ISL_Player* player = ScreenKit::Player();
    auto* common = player ? dynamic_cast<ICommonPart*>(player->GetPart(PLAYER_PART_COMMON)) : nullptr;
    SetText(GetNode("Bl_tili_time"), FormatPowerTime(common ? common->GetRevivePowerTime() : 0));
}

void CUI_Main_Tital::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char* context,
                               int length)
{
    // The payload is copied into a local array because a char pointer promises no int alignment.
    // Shorter payloads are rejected before the copy; longer ones are accepted and their tail is
    // ignored.
    int change[4] = {0, 0, 0, 0}; // container, goods, before, after
    if (eventId != EVENT_PLAYER_PACK_CHANGED || srcType != EVENT_SRC_PLAYER || !context ||
        length < static_cast<int>(sizeof(change)))
        return;
    std::memcpy(change, context, sizeof(change));
    // Other containers can hold the same goods ids, but the bar shows the bag alone.
    if (change[0] != CONTAINER_BAG)
        return;
    switch (change[1])
    {
    case kGold:
        m_goldRoll.Run2Value(change[3]);
        break;
    case kDiamonds:
        m_diamondRoll.Run2Value(change[3]);
        break;
    case kStamina:
        SetText(GetNode("BMF_PowerNum"), ScreenKit::Format("%d", change[3]));
        break;
    default:
        break;
    }
}

void CUI_Main_Tital::OnTimer(unsigned int timerId)
{
    if (timerId == kClockTimer)
        UpdataPowerTime();
}

// Subscription and timer go on and off as a pair. A call that asks for the present state does
// nothing, so showing twice does not subscribe twice and the several closing paths may overlap.
// Without a client the flag stays as it was.
void CUI_Main_Tital::Listen(bool on)
{
    IClientGlobal* client = GetClientGlobal();
    if (!client || on == m_bListening)
        return;
    m_bListening = on;
    IEventEngine* events = client->GetEventEngine();
    ITimerAxis* timers = client->GetTimerAxis();
    if (on)
    {
        if (events)
            events->Subscibe(this, EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER, 0, "title bar currencies");
        if (timers)
            timers->SetTimer(kClockTimer, 1000, this, ITimerAxis::kInfinite, "title bar stamina clock");
    }
    else
    {
        if (events)
            events->UnSubscibe(this, EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER, 0);
        if (timers)
            timers->KillTimer(kClockTimer, this);
    }
}
