/*
 * Drives the level HUD from the fight unit's data, the main player's props and fight events.
 * OnLoadWiget caches the widgets and subscribes, OnShowPre fills everything for a new fight, and
 * OnExecute then routes each event to a small refresh method. Score and steps are redrawn at once,
 * while target counts wait for a flying icon to land. The number of shown conditions, set by
 * InitCondition, bounds all later work on the target slots, so it must run before StartTargetFly
 * or a condition event. OnFreeWiget undoes the subscription and drops the cached pointers.
 */
#include "ui/fight/CUI_Fight_Head.h"

#include "board/CCoordTransform.h"
#include "board/ElementTypes.h"
#include "config/FightData.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "platform/IOssEngine.h"
#include "player/IMapPart.h"
#include "player/PlayerTypes.h"
#include "rules/CFightCondition.h"
#include "rules/CFightUnit.h"
#include "rules/CMathUtil.h"
#include "rules/FightTypes.h"
#include "ui/fight/ScreenKit.h"

#include <algorithm>
#include <cstring>

namespace
{

// Where the target icons sit around the centre of "Panel_Condition", by their number.
const eng::Vec2 kSlotOffsets[4][4] = {
    {{0, -20}},
    {{-20, -20}, {20, -20}},
    {{0, 0}, {-20, -35}, {20, -35}},
    {{-20, 0}, {20, 0}, {-20, -35}, {20, -35}},
};

// The board's topmost layer ("commonTips"), so a flying icon passes over pieces and HUD alike.
constexpr int kFlyZ = 13;
constexpr float kFlySpeed = 960.0f; // points per second
constexpr float kIconScale = 0.65f;
constexpr int kMascotZ = 254;

struct sPraise
{
    const char* sound;
    const char* movement;
};
// Indexed by chain length minus one, and chains above five share the last row: a chain of 2 gives
// "Combo_Cool" with "cool".
const sPraise kPraise[5] = {
    {"Combo_Good", "good"},
    {"Combo_Cool", "cool"},
    {"Combo_Prefect", "perfect"},
    {"Combo_Incredible", "incredible"},
    {"Combo_Unbelievable", "unbelivable"},
};

// A null unit gives an empty list, so callers can loop over the result without a check of their
// own.
std::vector<CFightCondition*> Conditions(CFightUnit* unit)
{
    std::vector<CFightCondition*> out;
    if (unit)
        unit->GetFightCondition(out);
    return out;
}

std::vector<CFightCondition*> Conditions()
{
    return Conditions(ScreenKit::FightUnit());
}

// The fight's data, looked up once for all the thresholds a change needs: finding the unit
// goes through the window registry by name.
const sFightData* Fight()
{
    CFightUnit* unit = ScreenKit::FightUnit();
    return unit ? unit->GetFightData() : nullptr;
}

// Indexes 0 to 2 are the three stars and 3 is the key target; the index is not checked. Without
// fight data each threshold reads 0, which callers treat as "not set".
int StarOf(const sFightData* fight, int index)
{
    return fight ? fight->starScore[index] : 0;
}

// Looks the fight up on each call, so it suits the one-time setup in OnShowPre; code that runs on
// every score step fetches Fight() once and uses StarOf.
int Star(int index)
{
    return StarOf(Fight(), index);
}

// Accepts either kind of label, since the layout decides which one a name refers to. A null widget
// fails both casts and is ignored, so the result of GetNode can be passed in directly.
void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

// The centre is in the node's own coordinates, ready to be used as a child's position. A null node
// gives (0, 0).
eng::Vec2 PanelCentre(eng::Node* node)
{
    eng::Size size = node ? node->GetContentSize() : eng::Size{};
    return {size.width * 0.5f, size.height * 0.5f};
}

} // namespace

CUI_Fight_Head::CUI_Fight_Head() : CUIBase(kName, std::string(kName) + ".json") {}

// Starts from an empty struct, so a widget that is absent or of another type stays null and its
// users skip it. Widget names count from 1, the arrays from 0.
void CUI_Fight_Head::FindWidgets()
{
    m_widgets = sWidgets();
    m_widgets.steps = GetNode("BMF_Bushu");
    for (int i = 0; i < 3; ++i)
        m_widgets.starMarks[i] = GetNode(ScreenKit::Format("Img_Star%d", i + 1));
    m_widgets.bar = dynamic_cast<eng::LoadingBar*>(GetNode("LoadBar_Fenshu"));
    for (int i = 0; i < kMaxConditions; ++i)
    {
        m_widgets.conditionIcons[i] =
            dynamic_cast<eng::ImageView*>(GetNode(ScreenKit::Format("Img_Condition%d", i + 1)));
        m_widgets.conditionLabels[i] = GetNode(ScreenKit::Format("BMF_Condition%d", i + 1));
        m_widgets.conditionTicks[i] = GetNode(ScreenKit::Format("Img_Ok%d", i + 1));
    }
}

bool CUI_Fight_Head::OnLoadWiget()
{
    FindWidgets();
    Subscribe(true);
    if (eng::Widget* pause = GetNode("Bt_TimeOut"))
    {
        pause->SetTouchEnabled(false); // until the fight opens its input
        pause->SetClickCallback([](eng::Widget*) { ScreenKit::ShowWindow("UI_Fight_TimeOut"); });
    }
    if (eng::Widget* video = GetNode("Bt_Video"))
        video->SetClickCallback(
            [](eng::Widget*)
            {
                if (IOssEngine* oss = ScreenKit::Oss())
                    oss->PlayAd(eADType_Reward, 1);
            });
    m_nMascotMood = eLevelAction_None;
    return true;
}

// Must leave nothing behind that points into the widget tree: the armatures, the score roll's
// label and the cached pointers are all let go here.
bool CUI_Fight_Head::OnFreeWiget()
{
    for (eng::Ptr<eng::Armature>* armature : {&m_pMascot, &m_pPraise})
    {
        // The local pointer keeps the node alive after the member is reset, so removal works on a
        // live object and the member is already null while it runs.
        if (eng::Ptr<eng::Armature> node = *armature)
        {
            armature->Reset();
            node->RemoveFromParent(true);
        }
    }
    m_scoreRoll.DettachWidget();
    Subscribe(false);
    m_widgets = sWidgets();
    return true;
}

// Sets up a whole fight and may run again on the same widgets, so each part first clears what an
// earlier show left: running actions, armatures, the mood and the condition slots.
bool CUI_Fight_Head::OnShowPre(void*, int)
{
    RefreshSteps();
    SetText(GetNode("BMF_TargetFenshu"), ScreenKit::Format("%d", Star(0)));

    int score = ScreenKit::GetProp(PROP_FIGHT_SCORE);
    // The bar follows the rolling number, not the real score, so bar and digits move together.
    m_scoreRoll.onStep = [this](int shown) { UpdateBar(shown); };
    m_scoreRoll.AttachWidget(GetNode("BMF_CurFenshu"), score);
    // Sets the bar to the current score right away, without waiting for a first step of the roll.
    UpdateBar(score);

    // The marks sit along the bar where their thresholds fall; with a key target the first
    // 80 % of the bar run up to the third star.
    int star3 = Star(2);
    // Zero means the level has no key target; the bar's scale and the key picture both depend on
    // it.
    int star4 = Star(3);
    if (eng::Widget* bar = GetNode("LoadBar_Fenshu"))
    {
        float factor = star4 != 0 ? 0.8f : 1.0f;
        float usable = bar->GetContentSize().width - 20;
        // Without a third star threshold the first two marks fall to the left end instead of
        // dividing by zero.
        float ratios[3] = {star3 > 0 ? static_cast<float>(Star(0)) / static_cast<float>(star3) : 0.0f,
                           star3 > 0 ? static_cast<float>(Star(1)) / static_cast<float>(star3) : 0.0f, 1.0f};
        for (int i = 0; i < 3; ++i)
        {
            eng::Widget* mark = GetNode(ScreenKit::Format("Img_Star%d", i + 1));
            if (!mark || !mark->GetParent())
                continue;
            // For a bar 420 wide, thresholds of 300 and 1000 for the first and third star and a
            // key target set, the first mark lands at 0.8 * 400 * 0.3 = 96.
            eng::Vec2 onBar{factor * usable * ratios[i], bar->GetContentSize().height * 0.5f};
            // Goes through world space because a mark may have another parent than the bar. Only x
            // is used, so the layout keeps its say over the height.
            eng::Vec2 local = mark->GetParent()->ConvertToNodeSpace(bar->ConvertToWorldSpace(onBar));
            mark->SetPositionX(local.x);
        }
    }

    if (eng::Widget* key = GetNode("Img_Key"))
    {
        // Stops the hopping from an earlier show, or two endless loops would run on the same
        // picture.
        key->StopAllActions();
        IMapPart* map = ScreenKit::MapPart();
        int best = map ? map->GetWayPointScore(ScreenKit::RunningWayPoint()) : 0;
        // The key shows only while the best score on this way point is below the key target; a
        // best score equal to it already hides the key.
        bool show = star4 != 0 && best < star4;
        key->SetVisible(show);
        if (show)
            key->RunAction(eng::RepeatForever::Create(
                eng::Sequence::Create(eng::Delay::Create(3.0f), eng::JumpBy::Create(1.0f, {0, 0}, 5.0f, 3))));
    }

    InitCondition();
    UpdateStarMarks(score);

    if (auto* level = dynamic_cast<eng::Text*>(GetNode("lb_Level")))
    {
        level->SetString(ScreenKit::LevelName(ScreenKit::RunningWayPoint()));
        level->EnableShadow({0, 0, 0, 255}, {2, -2});
    }
    else
        SetText(GetNode("lb_Level"), ScreenKit::LevelName(ScreenKit::RunningWayPoint()));

    // Takes off the armatures of an earlier show before new ones are added, or two mascots would
    // stand on top of each other.
    for (eng::Ptr<eng::Armature>* armature : {&m_pMascot, &m_pPraise})
        if (eng::Ptr<eng::Armature> node = *armature)
        {
            armature->Reset();
            node->RemoveFromParent(true);
        }
    eng::Widget* mascotPanel = GetNode("Panel_Xiaowanzi");
    m_pMascot = ScreenKit::AddArmature(mascotPanel, "xiaowanzi_stand", PanelCentre(mascotPanel), kMascotZ);
    if (m_pMascot)
        m_pMascot->SetMovementCallback(
            [this](eng::Armature*, eng::MovementEvent type, const std::string& name)
            {
                if (type == eng::MovementEvent::Complete)
                    OnMascotMovement(name);
            });
    eng::Widget* goodPanel = GetNode("Panel_Good");
    m_pPraise = ScreenKit::AddArmature(goodPanel, "guliwenzi", PanelCentre(goodPanel), kMascotZ);

    // Hidden until the first icon sent by StartTargetFly lands and its callback shows the panel.
    if (eng::Widget* conditions = GetNode("Panel_Condition"))
        conditions->SetVisible(false);

    if (eng::Widget* video = GetNode("Bt_Video"))
    {
        video->StopAllActions();
        // The loop may have been stopped halfway through a swing. Starting upright matters because
        // the two turns are relative (+10, then -10) and would keep a leftover tilt.
        video->SetRotation(0);
        video->RunAction(eng::RepeatForever::Create(
            eng::Sequence::Create(eng::Delay::Create(5.0f), eng::RotateBy::Create(0.3f, 10.0f),
                                  eng::RotateBy::Create(0.3f, -10.0f))));
    }
    if (eng::Widget* pause = GetNode("Bt_TimeOut"))
        pause->SetTouchEnabled(false);

    m_nMascotMood = eLevelAction_None; // a new mascot: any mood goes
    // Must come before the idle below, which takes the first draw.
    m_mascotRandom.Seed(kMascotSeed);
    PlayAction(eLevelAction_Idle);
    return true;
}

// Payloads arrive as raw bytes, so each is checked for length and copied into a local before use;
// one that is null or too short is ignored.
void CUI_Fight_Head::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId,
                               char* context, int length)
{
    if (srcType == EVENT_SRC_PLAYER && eventId == EVENT_PLAYER_PROP_CHANGED)
    {
        int change[3] = {0, 0, 0};
        if (!context || length < static_cast<int>(sizeof(change)))
            return;
        std::memcpy(change, context, sizeof(change));
        // The first value names the changed prop. The new amount is not taken from the payload, as
        // the refresh methods read the props themselves.
        if (change[0] == PROP_STEPS_USED || change[0] == PROP_STEPS_LIMIT)
            RefreshSteps();
        else if (change[0] == PROP_FIGHT_SCORE)
            OnScoreChanged();
        return;
    }
    if (srcType != EVENT_SRC_FIGHT)
        return;
    switch (eventId)
    {
    case EVENT_FIGHT_CONDITION_CHANGED:
        if (context && length >= static_cast<int>(sizeof(sElement_Dead)))
        {
            sElement_Dead what;
            std::memcpy(&what, context, sizeof(what));
            OnConditionChanged(what);
        }
        break;
    case EVENT_FIGHT_INPUT_OPEN:
    case EVENT_FIGHT_INPUT_CLOSE:
        // Pausing is possible only while the board accepts input.
        if (eng::Widget* pause = GetNode("Bt_TimeOut"))
            pause->SetTouchEnabled(eventId == EVENT_FIGHT_INPUT_OPEN);
        break;
    case EVENT_FIGHT_PLUGIN_LAUNCH:
        if (srcId == ePlugin_Input)
            OnInputLaunched();
        break;
    default:
        break;
    }
}

// The enum's order is the priority. Happy (2) replaces Idle (1) but is dropped during Win (4), and
// an equal mood restarts its movement. To go down, m_nMascotMood has to be lowered first.
void CUI_Fight_Head::PlayAction(eLevelAction mood)
{
    if (mood < m_nMascotMood)
        return;
    if (m_pMascot)
        m_pMascot->StopAllActions();
    // Recorded even without a mascot, so GetMascotMood still reports the mood.
    m_nMascotMood = mood;
    if (!m_pMascot)
        return;
    switch (mood)
    {
    case eLevelAction_Idle:
        m_pMascot->Play(CMathUtil::GetRandomInt(m_mascotRandom, 1, 5) <= 4 ? "idle2" : "idle1");
        break;
    case eLevelAction_Happy:
    case eLevelAction_Win:
        m_pMascot->Play("happy");
        break;
    case eLevelAction_Fail:
        m_pMascot->Play("fail");
        break;
    default:
        break;
    }
}

void CUI_Fight_Head::OnMascotMovement(const std::string&)
{
    // A calm or happy movement that is over gives way to idling again; the win and fail
    // moods stay.
    if (m_nMascotMood > eLevelAction_Quiet)
        return;
    // Lowered by hand, because PlayAction would refuse Idle (1) while Happy (2) is still recorded.
    m_nMascotMood = eLevelAction_Idle;
    PlayAction(eLevelAction_Idle);
}

// With a key target the third star sits at 80 percent and the rest leads to the key. For star3 =
// 1000 and star4 = 2000, a score of 500 gives 40 and 1500 gives 90; with star4 = 0, 500 gives 50.
float CUI_Fight_Head::BarPercent(int shown, int star3, int star4)
{
    if (star3 <= 0)
        return 0;
    double v = shown;
    double percent;
    if (star4 == 0)
        percent = v / star3 * 100.0;
    else if (v <= star3)
        percent = v / star3 * 100.0 * 0.8;
    else if (star4 > star3)
        percent = 80.0 + (v - star3) / (star4 - star3) * 20.0;
    else
        percent = 100.0; // a key target not above the third star: the bar is full past it
    // Keeps a score beyond the last threshold at a full bar and a negative one at empty.
    return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

// Sends one icon per shown condition; spare points or spare conditions are left out. Each landing
// shows the whole panel, so the first to arrive reveals it and the others change nothing.
void CUI_Fight_Head::StartTargetFly(const std::vector<eng::Vec2>& points)
{
    CFightUnit* unit = ScreenKit::FightUnit();
    const std::vector<CFightCondition*> conditions = Conditions(unit);
    int count = std::min<int>(m_nShownConditions, static_cast<int>(points.size()));
    for (int i = 0; i < count; ++i)
        FlyIcon(unit, conditions, i, points[i],
                [this]
                {
                    if (eng::Widget* panel = GetNode("Panel_Condition"))
                        panel->SetVisible(true);
                });
}

void CUI_Fight_Head::Subscribe(bool on)
{
    // Makes repeated calls harmless: a second subscription, or a release without one, does
    // nothing.
    if (on == m_bSubscribed)
        return;
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    if (!events)
    {
        // The flag stays false without an event engine, so a later Subscribe(true) tries again.
        m_bSubscribed = false;
        return;
    }
    struct sKey
    {
        unsigned short id;
        unsigned char src;
        unsigned int srcId;
        const char* what;
    };
    // One table serves both directions, so the keys released are exactly those subscribed. A new
    // event belongs here and in OnExecute.
    const sKey keys[] = {
        {EVENT_PLAYER_PROP_CHANGED, EVENT_SRC_PLAYER, 0, "玩家属性发生变化"},
        {EVENT_FIGHT_CONDITION_CHANGED, EVENT_SRC_FIGHT, 0, "条件状态发生变化"},
        {EVENT_FIGHT_INPUT_OPEN, EVENT_SRC_FIGHT, 0, "关注输入开启"},
        {EVENT_FIGHT_INPUT_CLOSE, EVENT_SRC_FIGHT, 0, "关注输入关闭"},
        {EVENT_FIGHT_PLUGIN_LAUNCH, EVENT_SRC_FIGHT, ePlugin_Input, "关注输入关闭"},
    };
    auto* sink = static_cast<IEventExecuteSink*>(this);
    for (const sKey& key : keys)
    {
        if (on)
            events->Subscibe(sink, key.id, key.src, key.srcId, key.what);
        else
            events->UnSubscibe(sink, key.id, key.src, key.srcId);
    }
    m_bSubscribed = on;
}

// Steps left are derived, not stored: a limit of 25 with 7 used shows 18. A change of either prop
// therefore leads here.
void CUI_Fight_Head::RefreshSteps()
{
    int left = ScreenKit::GetProp(PROP_STEPS_LIMIT) - ScreenKit::GetProp(PROP_STEPS_USED);
    SetText(m_widgets.steps, ScreenKit::Format("%d", left));
}

// The number rolls towards the new score, but the star marks are judged by the real score at once
// and can change before the digits get there.
void CUI_Fight_Head::OnScoreChanged()
{
    int score = ScreenKit::GetProp(PROP_FIGHT_SCORE);
    m_scoreRoll.Run2Value(score);
    UpdateStarMarks(score);
}

// A mark is bright while its threshold is still ahead. For a threshold of 300, a score of 299
// leaves it bright and 300 already switches it.
void CUI_Fight_Head::UpdateStarMarks(int score)
{
    const sFightData* fight = Fight();
    for (int i = 0; i < 3; ++i)
        if (eng::Widget* mark = m_widgets.starMarks[i])
            mark->SetBright(score < StarOf(fight, i));
}

void CUI_Fight_Head::UpdateBar(int shown)
{
    if (eng::LoadingBar* bar = m_widgets.bar)
    {
        const sFightData* fight = Fight();
        bar->SetPercent(BarPercent(shown, StarOf(fight, 2), StarOf(fight, 3)));
    }
}

// Hides all slots first, since an earlier fight may have filled more of them than this one does.
void CUI_Fight_Head::InitCondition()
{
    for (int i = 1; i <= kMaxConditions; ++i)
        if (eng::Widget* icon = GetNode(ScreenKit::Format("Img_Condition%d", i)))
            icon->SetVisible(false);
    std::vector<CFightCondition*> conditions = Conditions();
    int count = static_cast<int>(conditions.size());
    // There are layouts for one to four conditions only. Five would give 0, and then no slot is
    // filled and none is updated later.
    m_nShownConditions = count >= 1 && count <= kMaxConditions ? count : 0;
    for (int i = 0; i < m_nShownConditions; ++i)
    {
        auto* icon = dynamic_cast<eng::ImageView*>(GetNode(ScreenKit::Format("Img_Condition%d", i + 1)));
        if (!icon)
            continue;
        icon->LoadTexture(conditions[i]->GetIconPath());
        icon->SetVisible(true);
        // The row is picked by how many conditions there are, the column by slot. With two, the
        // icons sit 20 left and 20 right of the centre, both at y -20.
        icon->SetPosition(PanelCentre(icon->GetParent()) + kSlotOffsets[m_nShownConditions - 1][i]);
        if (eng::Widget* label = GetNode(ScreenKit::Format("BMF_Condition%d", i + 1)))
        {
            label->SetVisible(true);
            SetText(label, ScreenKit::Format("x%d", conditions[i]->GetTargetNum()));
        }
        if (eng::Widget* tick = GetNode(ScreenKit::Format("Img_Ok%d", i + 1)))
            tick->SetVisible(false);
    }
}

// Runs when an element is cleared: ticks off finished conditions, then sends an icon from its cell
// to every slot it counts for. There is no early exit, so one element can feed several conditions.
void CUI_Fight_Head::OnConditionChanged(const sElement_Dead& what)
{
    CFightUnit* unit = ScreenKit::FightUnit();
    const std::vector<CFightCondition*> conditions = Conditions(unit);
    // The conditions are fetched anew, so the loop is held to both the slots laid out and the
    // list's present length.
    int count = std::min<int>(m_nShownConditions, static_cast<int>(conditions.size()));
    for (int i = 0; i < count; ++i)
    {
        eng::Widget* icon = m_widgets.conditionIcons[i];
        eng::Widget* label = m_widgets.conditionLabels[i];
        eng::Widget* tick = m_widgets.conditionTicks[i];
        if (!icon || !label || !tick)
            continue;
        CFightCondition* condition = conditions[i];
        // Checked before the match, so a finished condition gets its tick whichever element the
        // event reports.
        if (condition->IsComplete())
        {
            label->SetVisible(false);
            tick->SetVisible(true);
        }
        // Class 1 needs the same value on an eliminate element, class 3 the same value on an
        // element of any class, and class 2 takes every grid element whatever its value.
        bool match = (condition->GetClass() == 1 && condition->GetValue() == what.value &&
                      what.elementClass == eElementClass_Eliminate) ||
                     (condition->GetClass() == 3 && condition->GetValue() == what.value) ||
                     (condition->GetClass() == 2 && what.elementClass == eElementClass_Grid);
        if (!match)
            continue;
        eng::Vec2 from = CCoordTransform::getInstance()->CoordToScreen(what.x, what.y);
        FlyIcon(unit, conditions, i, from,
                [this]
                {
                    ScreenKit::PlayEffect("getEliminate");
                    // The counts change on arrival, so the number drops as the icon reaches it and
                    // not when the element goes.
                    RefreshConditionCounts();
                });
    }
}

// Reads the live counts instead of subtracting one per icon. With a target of 20 and 3 collected
// it shows x17, and if two icons are in flight the first landing already shows both.
void CUI_Fight_Head::RefreshConditionCounts()
{
    std::vector<CFightCondition*> conditions = Conditions();
    int count = std::min<int>(m_nShownConditions, static_cast<int>(conditions.size()));
    for (int i = 0; i < count; ++i)
    {
        // Counting goes on past the target; the count shown stops at nothing left.
        int left = std::max(0, conditions[i]->GetTargetNum() - conditions[i]->GetCurNum());
        SetText(m_widgets.conditionLabels[i], ScreenKit::Format("x%d", left));
    }
}

// Runs when the input plugin launches and turns the chain gathered since the last launch into
// praise.
void CUI_Fight_Head::OnInputLaunched()
{
    CFightUnit* unit = ScreenKit::FightUnit();
    if (!unit)
        return;
    int chain = unit->GetChainCount();
    if (chain > 0)
    {
        // May be refused while a win or fail mood holds; the sound and the praise movement below
        // play regardless.
        PlayAction(eLevelAction_Happy);
        // The chain is above zero here, so the index stays within 0 to 4: a chain of 7 uses row 4.
        const sPraise& praise = kPraise[std::min(chain, 5) - 1];
        ScreenKit::PlayEffect(praise.sound);
        if (m_pPraise)
            m_pPraise->Play(praise.movement);
    }
    // Uses the chain up, or the next launch would praise it again.
    unit->SetChainCount(0);
}

// If the slot, the condition, the layer or the picture is missing, it returns without calling
// `landed`, so callers must not rely on the callback for anything essential.
void CUI_Fight_Head::FlyIcon(CFightUnit* unit, const std::vector<CFightCondition*>& conditions, int index,
                             eng::Vec2 from, std::function<void()> landed)
{
    eng::Widget* icon = index >= 0 && index < kMaxConditions ? m_widgets.conditionIcons[index] : nullptr;
    if (!icon || index >= static_cast<int>(conditions.size()))
        return;
    // The icon flies on the fight's root node rather than on the HUD, hence the conversion of both
    // ends into that node's space below.
    eng::Node* layer = unit ? unit->GetRootNode() : nullptr;
    if (!layer)
        return;
    eng::Ptr<eng::Sprite> image = eng::Sprite::CreateFromPicture(conditions[index]->GetIconPath());
    if (!image)
        return;
    eng::Vec2 start = layer->ConvertToNodeSpace(from);
    const eng::Vec2 target = ScreenKit::WorldCentre(icon);
    eng::Vec2 end = layer->ConvertToNodeSpace(target);
    image->SetPosition(start);
    layer->AddChild(image.Get(), kFlyZ);
    // Measured between the two screen points, so speed is the same for every flight: 480 points
    // take half a second.
    float seconds = from.DistanceTo(target) / kFlySpeed;
    // `landed` runs after the flight and before the fade, so the count changes while the icon is
    // still visible. RemoveSelf comes last, as the sprite has to stay on the layer for the earlier
    // steps.
    image->RunAction(eng::Sequence::Create(
        eng::Parallel::Create(eng::MoveTo::Create(seconds, end), eng::ScaleTo::Create(seconds, kIconScale)),
        eng::Call::Create(std::move(landed)),
        eng::Parallel::Create(eng::ScaleTo::Create(0.3f, 1.0f), eng::FadeOut::Create(0.4f)),
        eng::RemoveSelf::Create()));
}
