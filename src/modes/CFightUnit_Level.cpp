/*
 * Runs one level from loading to its result window: it builds the layers, scores the fight's
 * events, decides after each loop whether the level is won, lost or goes on, and plays the
 * endings. OnPreLoad makes the layers, Init adds plugins and subscriptions, Launch opens the start
 * window, and OnTartUIEnd lets the player move. Steps, step limit and score are number properties
 * of the main player, through which the methods share them. A win passes through OnLoopEnd several
 * times, with m_bSuccessShown and m_bShowTimeDone marking stages already played, until a timer
 * opens the result window.
 */
#include "modes/CFightUnit_Level.h"

#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "board/CMapElement.h"
#include "board/ElementTypes.h"
#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/IWayPointLoader.h"
#include "core/CArmatureAction.h"
#include "core/CMoveToAction.h"
#include "core/CSimpleActions.h"
#include "core/CTyDalayTime.h"
#include "core/CTyParallel.h"
#include "core/CTySerial.h"
#include "core/EventDefine.h"
#include "core/IAudioEngine.h"
#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "core/ITrusteeshipEngine.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/widget/Panel.h"
#include "modes/LevelGrades.h"
#include "modes/LevelPlugins.h"
#include "platform/CPlatformSystem.h"
#include "platform/IOssEngine.h"
#include "player/CEntitySystem.h"
#include "player/INewGuidPart.h"
#include "player/IPackPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "rules/CFightCondition.h"
#include "rules/CMathUtil.h"
#include "rules/CPluginBase.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/WindowCallback.h"
#include "ui/guide/NewGuidWindows.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Each value is an index into both m_layers and kLayerZ, so the order here and in kLayerZ must
// stay the same.
enum eLayer
{
    eLayer_Zhedang,  // z 2
    eLayer_Head,     // z 7
    eLayer_UIZhedang, // z 9
    eLayer_Tools,    // z 10
    eLayer_Mask,     // z 11
    eLayer_Top,      // z 12
};
constexpr int kLayerZ[6] = {2, 7, 9, 10, 11, 12};
// Higher than the layers in kLayerZ, so an ending is drawn over the board, the tools and the mask.
constexpr int kEndingZ = 100;

const char* const kUnloadedArmatures[] = {
    "UI_xiaochu_hong.ExportJson",        "UI_xiaochu_huang.ExportJson",      "UI_xiaochu_kafei.ExportJson",
    "UI_xiaochu_lan.ExportJson",         "UI_xiaochu_lv.ExportJson",         "UI_xiaochu_zi.ExportJson",
    "UI_xiaochu_jiangluosan.ExportJson", "UI_xiaochu_binggan.ExportJson",    "NewGuid_ShouShi.ExportJson",
    "UI_xiaochu_hengxiao2.ExportJson",   "UI_xiaochu_zongxiao2.ExportJson",  "specialgems.ExportJson",
    "UI_xiaochu_baozhaxiao.ExportJson",  "UI_xiaochu_tesu.ExportJson",       "UI_xiaochu_bingkua.ExportJson",
    "UI_xiaochu_suo.ExportJson",         "specialgemsEliminate.ExportJson",  "UI_xiaochu_tesu2.ExportJson",
    "UI_xiaochu_xialuodian.ExportJson",  "UI_xiaochu_jinbiqu.ExportJson",    "UI_xiaochu_chuansong_up.ExportJson",
    "UI_xiaochu_chuansong_down.ExportJson", "UI_daoju_shiyongtishi.ExportJson", "UI_Fight_Fail_Xiaowanzi.ExportJson",
    "UI_Fight_Success_Xiaowanzi.ExportJson", "UI_Fight_Success_Stars.ExportJson", "UI_Main_Key.ExportJson",
    "youxi_guankamubiao.ExportJson",     "UI_Fight_ReadyGo.ExportJson"};

// The windows that OnPreLoad attaches to this level's layers. Release detaches the ones named
// here, so a window added there must be listed here too.
const char* const kFightWindows[] = {"UI_Fight_Head",     "UI_Fight_Daojv",   "UI_Fight_StartTarget",
                                     "UI_Fight_PassLevel", "UI_Fight_Fail",    "UI_Fight_Chongpai",
                                     "UI_Fight_Revive",   "UI_Fight_TimeOut", "UI_Fight_BuySkills",
                                     "UI_Fight_ElementZhedang", "UI_Fight_UIZhedang"};

IClientGlobal* Client() { return GetClientGlobal(); }

ISL_Player* MainPlayer()
{
    IClientGlobal* client = Client();
    IEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

// Gives 0 without a main player, so callers cannot tell that case from a stored 0.
int Prop(int id)
{
    ISL_Player* player = MainPlayer();
    return player ? player->GetNumProp(id) : 0;
}

INewGuidPart* GuidePart()
{
    ISL_Player* player = MainPlayer();
    return player ? dynamic_cast<INewGuidPart*>(player->GetPart(PLAYER_PART_NEWGUID)) : nullptr;
}

void SetProp(int id, int value)
{
    if (ISL_Player* player = MainPlayer())
        player->SetNumProp(id, value, true);
}

void AddProp(int id, int delta)
{
    if (ISL_Player* player = MainPlayer())
        player->AddNumProp(id, delta, true);
}

CUIBase* Window(const char* name) { return CUIMgr::getInstance()->GetWnd(name); }

IOssEngine* Oss()
{
    CPlatformSystem* platform = GetPlatformSystem();
    return platform ? platform->GetOssEngine() : nullptr;
}

void PlayEffect(const char* name)
{
    IClientGlobal* client = Client();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayEffect(name, false);
}

ITimerAxis* Timers()
{
    IClientGlobal* client = Client();
    return client ? client->GetTimerAxis() : nullptr;
}

// Takes the action over: callers must not use it afterwards, since without the engine it is
// released here. In that case done also runs before RunTree returns, so callers must have their
// own state ready before the call.
void RunTree(ITyAction* action, std::function<void(void*)> done)
{
    IClientGlobal* client = Client();
    ITrusteeshipEngine* trust = client ? client->GetTrusteeshipEngine() : nullptr;
    if (!trust)
    {
        // Without the engine the tree cannot be waited on; do not leave the fight hanging.
        action->Release();
        if (done)
            done(nullptr);
        return;
    }
    trust->RunAutoAction(action, std::move(done), nullptr);
}

// The index counts values, not bytes: with a 4-byte int, index 2 needs a length of at least 12 and
// copies bytes 8 to 11. Null or too short data gives a zero value. The copy goes through memcpy
// because a char buffer need not be aligned for T.
template <class T> T Read(const char* data, int length, int index)
{
    T value{};
    if (data && length >= static_cast<int>((index + 1) * sizeof(T)))
        std::memcpy(&value, data + index * sizeof(T), sizeof(T));
    return value;
}

eng::Vec2 WindowCentre()
{
    eng::Size win = eng::Director::Get().GetWinSize();
    return {win.width / 2, win.height / 2};
}

} // namespace

CFightUnit_Level::CFightUnit_Level() = default;

CFightUnit_Level::~CFightUnit_Level() = default;

void CFightUnit_Level::OnPreLoad(CFightLayout* layout)
{
    if (!m_pRootNode)
        return;
    for (int i = 0; i < 6; ++i)
    {
        eng::Ptr<eng::Node> node;
        if (i == eLayer_Mask)
        {
            // Swallows every touch while a result window is up; hidden until then.
            eng::Ptr<eng::Panel> mask = eng::Panel::Create();
            eng::Size win = eng::Director::Get().GetWinSize();
            mask->SetContentSize(win);
            mask->SetBackgroundColor({0, 0, 0});
            mask->SetBackgroundOpacity(150);
            mask->SetTouchEnabled(true);
            mask->SetSwallowTouches(true);
            mask->SetVisible(false);
            node = mask;
        }
        else
            node = eng::Node::Create();
        m_pRootNode->AddChild(node.Get(), kLayerZ[i]);
        m_layers[i] = node.Get();
    }
    // The layers are made even without a layout; only the loading steps below need one.
    if (!layout)
        return;
    for (const char* sheet : {"TeXiao_Baozha02", "TeXiao_Baozha03", "TeXiao_fuben_liheguangxiao0", "TeXiao_Baozha"})
        layout->PreLoadPlist(sheet);
    layout->PreLoadLogic([] { (void)eng::SpriteFrameCache::Get().AddSheet("board.plist"); });
    layout->PreLoadLogic([] {
        IClientGlobal* client = Client();
        if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
            audio->PreLoad("fightmusic.mp3");
    });
    // The loading steps take the layer pointers by value, so they need neither this stack frame
    // nor the unit itself when they run, but the layers must still exist by then.
    eng::Node* head = m_layers[eLayer_Head];
    eng::Node* tools = m_layers[eLayer_Tools];
    layout->PreLoadLogic([head, tools] {
        if (CUIBase* w = Window("UI_Fight_Head"))
            w->LoadWiget(head, 0);
        if (CUIBase* w = Window("UI_Fight_Daojv"))
            w->LoadWiget(tools, 0);
        if (CUIBase* w = Window("UI_Fight_StartTarget"))
            w->LoadWiget(tools, 10);
    });
    eng::Node* mask = m_layers[eLayer_Mask];
    eng::Node* top = m_layers[eLayer_Top];
    eng::Node* zhedang = m_layers[eLayer_Zhedang];
    eng::Node* uiZhedang = m_layers[eLayer_UIZhedang];
    layout->PreLoadLogic([mask, top, zhedang, uiZhedang] {
        // These windows are only told their parent and not loaded yet. The pass and fail windows
        // get the mask layer, which starts hidden, so they cannot be seen until ShowResultWindow
        // makes it visible.
        const std::pair<const char*, eng::Node*> fathers[] = {
            {"UI_Fight_PassLevel", mask}, {"UI_Fight_Fail", mask},          {"UI_Fight_Chongpai", top},
            {"UI_Fight_Revive", top},     {"UI_Fight_TimeOut", top},        {"UI_Fight_BuySkills", top},
            {"UI_Fight_ElementZhedang", zhedang}, {"UI_Fight_UIZhedang", uiZhedang}};
        for (const auto& entry : fathers)
            if (CUIBase* w = Window(entry.first))
                w->SetFather(entry.second, 0);
    });
}

bool CFightUnit_Level::Init()
{
    // Cleared before the base class runs, so a doubling left over from an earlier fight is gone
    // even if Init then fails.
    SetProp(PROP_DOUBLE_SCORE, 0);
    if (!CFightUnit::Init())
        return false;
    // Comes after the base class has succeeded, so a failed Init leaves no subscription behind.
    Subscribe(true);
    AddPlugin(LevelPlugins::MakeElimination());
    AddPlugin(LevelPlugins::MakeFill());
    AddPlugin(LevelPlugins::MakeInput());
    return true;
}

void CFightUnit_Level::Subscribe(bool on)
{
    IClientGlobal* client = Client();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    // Makes repeated calls harmless: a second Subscribe(true) would otherwise score each event
    // twice, and Release may call this with nothing subscribed.
    if (!events || on == m_bSubscribed)
        return;
    struct
    {
        unsigned short id;
        const char* description;
    } const subscriptions[] = {{EVENT_FIGHT_ELEMENT_DIED, "元素消亡事件"},
                               {EVENT_FIGHT_BUFF_ACTIVE, "buff激活"},
                               {EVENT_FIGHT_COMBO_ACTIVE, "特殊组合激活"},
                               {EVENT_FIGHT_HP_CUT, "buff 和木箱扣血"}};
    for (const auto& s : subscriptions)
    {
        // Both directions must pass the same sink pointer, hence the same cast to the sink base in
        // each.
        if (on)
            events->Subscibe(static_cast<IEventExecuteSink*>(this), s.id, EVENT_SRC_FIGHT, 0, s.description);
        else
            events->UnSubscibe(static_cast<IEventExecuteSink*>(this), s.id, EVENT_SRC_FIGHT, 0);
    }
    m_bSubscribed = on;
}

void CFightUnit_Level::FillCondition()
{
    if (!m_pFightData)
        return;
    // A text such as "2=10" asks for a condition of type 2 and hands it "10". Entries without '='
    // and types that MakeCondition does not know are skipped. Text that is no number before the
    // '=' counts as type 0, because atoi returns 0 for it.
    for (const std::string& text : m_pFightData->conditions)
    {
        std::size_t eq = text.find('=');
        if (eq == std::string::npos)
            continue;
        int type = std::atoi(text.substr(0, eq).c_str());
        CFightCondition* condition = LevelPlugins::MakeCondition(type);
        if (!condition)
            continue;
        condition->Create(text.substr(eq + 1));
        condition->Active();
        m_conditions.push_back(condition);
    }
}

void CFightUnit_Level::Launch()
{
    // Undone guide steps of this level may show again.
    if (INewGuidPart* guide = GuidePart())
        guide->OnOpenNewaGuid(m_pFightData ? m_pFightData->id : 0);
    if (CUIBase* w = Window("UI_Fight_Head"))
        w->Show(nullptr, 0);
    if (CUIBase* w = Window("UI_Fight_Daojv"))
        w->Show(nullptr, 0);
    CUIBase* target = Window("UI_Fight_StartTarget");
    // Whatever result the window reports, its callback starts the first turn.
    sWndCallback callback{[this](int) { OnTartUIEnd(); }};
    // Without the start-target window the first move would never be awaited: start at once.
    if (!target || !target->Show(&callback, sizeof(callback)))
        OnTartUIEnd();
    IClientGlobal* client = Client();
    if (IAudioEngine* audio = client ? client->GetAudioEngine() : nullptr)
        audio->PlayMusic("fightmusic", true);
    // Repeats until ShowSuccessUI or Release kills it; each tick asks for the banner again in
    // OnTimer.
    if (ITimerAxis* timers = Timers())
        timers->SetTimer(kTimerAd, 8000, this, ITimerAxis::kInfinite, "CFightUnit_Level ad");
    if (IOssEngine* oss = Oss())
        oss->PlayAd(eADType_Banner, 1);
}

void CFightUnit_Level::OnTartUIEnd()
{
    const int fightId = m_pFightData ? m_pFightData->id : 0;
    // The statistics report the way point id, while the start event and the choice of ad use the
    // fight id. Without the loader the fight id stands in for both.
    int level = fightId;
    if (CGameDataCenter* data = GetGameDataCenter())
        if (IWayPointLoader* points = data->GetWayPointLoader())
            level = points->GetWayPointIdByFight(fightId);
    if (IOssEngine* oss = Oss())
    {
        oss->OssLevel(level, 1);
        // Large enough: "level", at most 11 characters for a 32-bit number and the closing zero
        // make 17.
        char label[32];
        std::snprintf(label, sizeof(label), "level%d", level);
        oss->OssEvent("Level", "LevelStart", label);
    }
    LaunchPlugin(ePlugin_Input, eNext_Plugin);
    IClientGlobal* client = Client();
    if (IEventEngine* events = client ? client->GetEventEngine() : nullptr)
    {
        // A separate copy, because FireExecute takes a pointer to non-const bytes and fightId is
        // const.
        int id = fightId;
        events->FireExecute(EVENT_FIGHT_LEVEL_START, EVENT_SRC_FIGHT, 0, reinterpret_cast<char*>(&id),
                            static_cast<int>(sizeof(id)));
    }
    // Fight 12 gets the interstitial after a second, fight 10 the reward ad at once. A level
    // without fight data has id 0 and falls in the second group.
    if (fightId % 5 != 0)
    {
        if (m_pRootNode)
            m_pRootNode->RunAction(eng::Sequence::Create(eng::Delay::Create(1.0f), eng::Call::Create([] {
                if (IOssEngine* oss = Oss())
                    oss->PlayAd(eADType_Interstitial, 2);
            })));
    }
    else if (IOssEngine* oss = Oss())
        oss->PlayAd(eADType_Reward, 2);
}

void CFightUnit_Level::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int /*srcId*/,
                                 char* context, int length)
{
    if (srcType != EVENT_SRC_FIGHT)
        return;
    switch (eventId)
    {
    case EVENT_FIGHT_ELEMENT_DIED:
        ElementGrade(context, length);
        break;
    case EVENT_FIGHT_BUFF_ACTIVE:
        BuffGrade(context, length);
        break;
    case EVENT_FIGHT_COMBO_ACTIVE:
        CommboxGrade(context, length);
        break;
    case EVENT_FIGHT_HP_CUT:
        BuffCutHpGrade(context, length);
        break;
    default:
        break;
    }
}

void CFightUnit_Level::ElementGrade(const char* data, int length)
{
    // A shorter buffer scores nothing. A longer one is accepted, and only the leading structure is
    // read.
    if (!data || length < static_cast<int>(sizeof(sElement_Dead)))
        return;
    sElement_Dead dead;
    std::memcpy(&dead, data, sizeof(dead));
    AddGrade(LevelGrades::ElementGrade(dead), CCoordTransform::getInstance()->CoordToScreen(dead.x, dead.y));
}

void CFightUnit_Level::BuffGrade(const char* data, int length)
{
    // The event carries four ints in the order kind, source, x, y; Read gives 0 for one that lies
    // beyond the length.
    int kind = Read<int>(data, length, 0), source = Read<int>(data, length, 1);
    int x = Read<int>(data, length, 2), y = Read<int>(data, length, 3);
    AddGrade(LevelGrades::BuffGrade(kind, source), CCoordTransform::getInstance()->CoordToScreen(x, y));
}

void CFightUnit_Level::CommboxGrade(const char* data, int length)
{
    // Uses the same places as BuffGrade for kind, x and y. Index 1 is passed over because the
    // score does not depend on it.
    int kind = Read<int>(data, length, 0);
    int x = Read<int>(data, length, 2), y = Read<int>(data, length, 3);
    AddGrade(LevelGrades::CommboxGrade(kind), CCoordTransform::getInstance()->CoordToScreen(x, y));
}

void CFightUnit_Level::BuffCutHpGrade(const char* data, int length)
{
    if (!data || length < static_cast<int>(sizeof(sElement_HpCut)))
        return;
    sElement_HpCut hit;
    std::memcpy(&hit, data, sizeof(hit));
    AddGrade(LevelGrades::BuffCutHpGrade(hit.reason.kind, hit.reason.param),
             CCoordTransform::getInstance()->CoordToScreen(hit.x, hit.y));
}

void CFightUnit_Level::AddGrade(int points, eng::Vec2 screenPoint)
{
    // Doubled before both the property and the label, so 30 points count as 60 and are shown as
    // 60.
    if (Prop(PROP_DOUBLE_SCORE) > 0)
        points *= 2;
    AddProp(PROP_FIGHT_SCORE, points);
    // Zero or negative points have already gone into the score above; they just get no label.
    if (points <= 0)
        return;
    CElementMgr* effects = GetElementMgr("EffectMgr");
    eng::Node* layer = effects ? effects->GetLayer() : nullptr;
    if (!layer)
        return;
    // The same digits as "%d", without a printf per cleared piece.
    eng::Ptr<eng::TextLabel> label = eng::TextLabel::Create(std::to_string(points), "", 20);
    if (!label)
        return;
    label->SetPosition(screenPoint);
    // Starts invisible for FadeIn to bring it up. The label lives 0.2 + 0.5 + 0.2 = 0.9 seconds,
    // and RemoveSelf then takes it off the layer, where labels would otherwise pile up during the
    // fight.
    label->SetOpacity(0);
    layer->AddChild(label.Get(), 0);
    label->RunAction(eng::Sequence::Create(eng::FadeIn::Create(0.2f), eng::MoveBy::Create(0.5f, {0, 60}),
                                           eng::FadeOut::Create(0.2f), eng::RemoveSelf::Create()));
}

// On a win this is entered again after each stage: first the success animation, then one special
// piece per pass, then the show time for unused steps, and last the timer for the result window. A
// stage that has started something returns early, and the next call finds it done and moves on. If
// no stage or timer takes over, the base class carries on with the fight.
void CFightUnit_Level::OnLoopEnd()
{
    const int used = Prop(PROP_STEPS_USED);
    const int limit = Prop(PROP_STEPS_LIMIT);
    const int score = Prop(PROP_FIGHT_SCORE);
    // A level without conditions counts as done, so the score alone decides. After the first
    // incomplete condition the others are not asked.
    bool done = true;
    for (CFightCondition* condition : m_conditions)
        done = done && condition->IsComplete();
    // Without fight data the bar is 0, so any score that is not negative reaches it.
    const int star1 = m_pFightData ? m_pFightData->starScore[0] : 0;

    // Tested before the step limit, so reaching the goal with the very last step, 20 used of 20,
    // is a win and not a failure.
    if (score >= star1 && done)
    {
        SetFightOver(true);
        if (INewGuidPart* guide = GuidePart())
            guide->RecordNewGuid(m_pFightData ? m_pFightData->id : 0);
        if (!OnPlaySuccess())
            return;
        if (!OnBuffReward())
            return;
        if (limit > used)
        {
            if (OnPlayShowTime())
                return;
        }
        else
        {
            // The timer repeats, so ShowSuccessUI has to kill it or the result window would be
            // opened over and over.
            if (ITimerAxis* timers = Timers())
                timers->SetTimer(kTimerSuccess, 700, this, ITimerAxis::kInfinite, "CFightUnit_Level success");
            return;
        }
    }
    else if (limit <= used)
    {
        // The fight is not marked as over yet, because the revive window may still let the player
        // go on.
        if (ITimerAxis* timers = Timers())
            timers->SetTimer(kTimerFail, 700, this, ITimerAxis::kInfinite, "CFightUnit_Level fail");
        return;
    }
    CFightUnit::OnLoopEnd();
    ExCheckAddEffect();
}

// The follow-up runs when the animation has finished, or at once when it cannot be shown, so
// missing art does not stop the level from ending.
void CFightUnit_Level::PlayEnding(const char* armatureName, void (CFightUnit_Level::*then)())
{
    std::string file = std::string(armatureName) + ".ExportJson";
    (void)eng::ArmatureRegistry::Get().AddFile(file);
    eng::Ptr<eng::Armature> armature = eng::Armature::Create(armatureName);
    if (!armature || !m_pRootNode)
    {
        (this->*then)();
        return;
    }
    // The window centre is a screen position and the root node may be moved or scaled, so it is
    // converted to the root's own space.
    armature->SetPosition(m_pRootNode->ConvertToNodeSpace(WindowCentre()));
    m_pRootNode->AddChild(armature.Get(), kEndingZ);
    RunTree(CArmatureAction::create(armature, "play", true), [this, then](void*) { (this->*then)(); });
}

bool CFightUnit_Level::OnPlaySuccess()
{
    // True tells OnLoopEnd to go on to the next stage. False means that the animation was started
    // and PlaySuccessCall takes over from there.
    if (m_bSuccessShown)
        return true;
    // Must be set before PlayEnding, which can call PlaySuccessCall directly. That leads back here
    // through OnLoopEnd, and without the flag it would recurse without end.
    m_bSuccessShown = true;
    LevelPlugins::HeadPlayAction(4);
    PlayEffect("Popout");
    PlayEnding("fight_success", &CFightUnit_Level::PlaySuccessCall);
    return false;
}

void CFightUnit_Level::PlaySuccessCall()
{
    // Goes first, so that the save below includes what this pass has changed.
    OnLoopEnd();
    if (ISL_Player* player = MainPlayer())
        player->Save();
}

// Sets off at most one special piece per call and returns false while the elimination works on it.
// True means that no special piece is left and the win can move on.
bool CFightUnit_Level::OnBuffReward()
{
    CElementMgr* pieces = GetElementMgr("ElementMgr");
    if (!pieces)
        return true;
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
    {
        CElement* element = pieces->GetNode(id);
        if (!element || element->GetHp() <= 0)
            continue;
        bool special = false;
        // A buff of any kind from 0 to 7 makes the piece special; the loop stops at the first one
        // found.
        for (int kind = 0; kind <= 7 && !special; ++kind)
            special = element->GetBuff(kind) != nullptr;
        if (!special)
            continue;
        sElementDeadReasion reason;
        reason.kind = 5;
        element->ExCutHp(1, &reason);
        // Stops after one piece because an elimination can change the board, and the ids collected
        // above would no longer match it.
        LaunchPlugin(ePlugin_Eliminate, eNext_Plugin);
        return false;
    }
    return true;
}

bool CFightUnit_Level::OnPlayShowTime()
{
    // False lets OnLoopEnd fall through to the base class, so unused steps are not paid out twice.
    if (m_bShowTimeDone)
        return false;
    m_bShowTimeDone = true;
    PlayEffect("ShowTime");
    PlayEnding("fight_showtime", &CFightUnit_Level::OnStepsReward);
    return true;
}

void CFightUnit_Level::OnStepsReward()
{
    const int left = Prop(PROP_STEPS_LIMIT) - Prop(PROP_STEPS_USED);
    if (left < 1)
    {
        OnStepsRewardCall();
        return;
    }
    m_stepsToReward.SetNum(left);
    CElementMgr* pieces = GetElementMgr("ElementMgr");
    // Only pieces that can move are drawn for a reward.
    std::vector<CElement*> candidates;
    if (pieces)
    {
        std::vector<int> ids;
        pieces->GetAllNode(ids);
        for (int id : ids)
            if (CElement* element = pieces->GetNode(id); element && element->ElementIsMove())
                candidates.push_back(element);
    }
    (void)eng::ArmatureRegistry::Get().AddFile("TeXiao_bushujiangli_tuowei.ExportJson");
    CElementMgr* effects = GetElementMgr("EffectMgr");
    eng::Node* effectLayer = effects ? effects->GetLayer() : nullptr;

    CTyParallel* all = CTyParallel::create();
    // One piece per unused step, as far as the pieces go: 5 steps with 3 movable pieces reward 3.
    // The helper takes its pick out of the list, so no piece is drawn twice.
    for (int i = 0; i < left && !candidates.empty(); ++i)
    {
        CElement* piece = CMathUtil::GetRandomVecAndRemove(candidates);
        sElementDeadReasion reason;
        reason.kind = 5;
        // The hit is dealt at once, while the trail and the piece's own action wait their turn in
        // the serial.
        piece->ExCutHp(1, &reason);
        CTySerial* serial = CTySerial::create();
        // The serials run side by side, so this delay staggers them: the third piece, i = 2, sets
        // off after 0.4 seconds.
        if (i > 0)
            serial->PushBack(CTyDalayTime::create(0.2f * static_cast<float>(i)));
        serial->PushBack(CAudioEffectAction::create("TimeFly"));
        eng::Vec2 target = CCoordTransform::getInstance()->CoordToScreen(piece->GetCoord());
        eng::Ptr<eng::Node> trail = eng::Node::Create();
        eng::Ptr<eng::Armature> trailArmature = eng::Armature::Create("TeXiao_bushujiangli_tuowei");
        // The art is optional in each step below. Without the armature an empty node still flies,
        // and the piece still gets its reward.
        if (trailArmature)
            trail->AddChild(trailArmature.Get(), 0);
        trail->SetPosition(580, 800);
        eng::Vec2 d = target - trail->GetPosition();
        // The direction of flight in degrees, with its sign turned for SetRotation. A target at
        // (280, 500) gives d = (-300, -300), an angle of -135 and a rotation of 495, which is the
        // same as 135.
        float angle = std::atan2(d.y, d.x) * 180.0f / eng::kPi;
        trail->SetRotation(360.0f - angle);
        // Hidden until its delay is over, otherwise the waiting trails would all be seen at the
        // starting point.
        trail->SetVisible(false);
        if (effectLayer)
            effectLayer->AddChild(trail.Get(), 0);
        serial->PushBack(CVisableAction::create(trail, true));
        // The armature and the move run together, so the art plays while the trail is on its way.
        CTyParallel* flight = CTyParallel::create();
        if (trailArmature)
            flight->PushBack(CArmatureActionNoWait::create(trailArmature, "play"));
        flight->PushBack(CMoveToAction::create(trail, target, 800.0f, false));
        serial->PushBack(flight);
        serial->PushBack(LevelPlugins::MakeRewardPieceAction(piece));
        if (trailArmature)
            serial->PushBack(CArmatureAction::create(trailArmature, "dead", false));
        serial->PushBack(CVisableAction::create(trail, false));
        all->PushBack(serial);
        m_rewardPieces.SetNum(m_rewardPieces.GetNum() + 1);
    }
    CTySerial* root = CTySerial::create();
    root->PushBack(all);
    // Leaves a second after the last serial before the steps are marked as used and the board is
    // refilled.
    root->PushBack(CTyDalayTime::create(1.0f));
    RunTree(root, [this](void*) { OnStepsRewardCall(); });
}

void CFightUnit_Level::OnStepsRewardCall()
{
    // With used equal to limit, the next winning OnLoopEnd takes the timer branch and opens the
    // result window.
    SetProp(PROP_STEPS_USED, Prop(PROP_STEPS_LIMIT));
    LeftStepsGrade();
    LaunchPlugin(ePlugin_Fill, eNext_Plugin);
}

void CFightUnit_Level::LeftStepsGrade()
{
    // A flat bonus, however many steps were left: 1500, or 3000 when the bag holds at least one of
    // item 1010. If the player, the pack or the bag is absent it stays at 1500. It is added
    // directly and not through AddGrade, so the double score property does not affect it and no
    // label appears.
    int bonus = 1500;
    if (ISL_Player* player = MainPlayer())
        if (auto* pack = dynamic_cast<IPackPart*>(player->GetPart(PLAYER_PART_PACK)))
            if (IContainer* bag = pack->GetContainer(CONTAINER_BAG))
                if (bag->GetGoodsNum(1010) > 0)
                    bonus = 3000;
    AddProp(PROP_FIGHT_SCORE, bonus);
}

void CFightUnit_Level::ExCheckAddEffect()
{
    CElementMgr* cells = GetElementMgr("BGEMgr");
    CElementMgr* pieces = GetElementMgr("ElementMgr");
    if (!cells || !pieces)
        return;
    std::vector<int> ids;
    cells->GetAllNode(ids);
    CTyParallel* plays = CTyParallel::create();
    // The marks are held by Ptr because the callback below uses them after the animation, when
    // their cells may already be gone.
    std::vector<eng::Ptr<eng::Armature>> marks;
    for (int id : ids)
    {
        auto* cell = dynamic_cast<CMapElement*>(cells->GetNode(id));
        if (!cell || !cell->isAddEeffect())
            continue;
        // Looked up by the cell's coordinate, so the effect goes to whatever piece stands there
        // now. Empty cells, pieces that cannot move and balloons are left out.
        auto* piece = dynamic_cast<CEliminateElement*>(pieces->GetNode(cell->GetCoord()));
        if (!piece || !piece->ElementIsMove() || piece->GetValue() == eElementValue_Balloon)
            continue;
        piece->SetEffectValue(CMathUtil::GetRandomInt(1, 4));
        // The piece has its effect value by now; a cell without an armature just shows no
        // animation for it.
        if (eng::Armature* mark = cell->GetAddEffectArmture())
        {
            plays->PushBack(CArmatureAction::create(mark, "play", false));
            marks.emplace_back(mark);
        }
    }
    // Puts each mark back to its "normal" animation once all of them have played.
    RunTree(plays, [marks](void*) {
        for (const auto& mark : marks)
            mark->Play("normal");
    });
}

void CFightUnit_Level::OnTimer(unsigned int timerId)
{
    switch (timerId)
    {
    case kTimerSuccess:
        ShowSuccessUI();
        break;
    case kTimerFail:
        ShowFailUI();
        break;
    case kTimerAd:
        if (IOssEngine* oss = Oss())
            oss->PlayAd(eADType_Banner, 1);
        break;
    default:
        break;
    }
}

void CFightUnit_Level::ShowFailUI()
{
    // The fail timer repeats, so it is killed before the window opens; otherwise the next tick
    // would open it again.
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kTimerFail, this);
    if (IOssEngine* oss = Oss())
        oss->HideAd(eADType_Banner, 1);
    HideNewGuidWindows();
    CUIBase* revive = Window("UI_Fight_Revive");
    sWndCallback callback{[this](int result) { ReviveCallBack(result); }};
    // Without the revive window nobody can add steps: the level is lost.
    if (!revive || !revive->Show(&callback, sizeof(callback)))
        ReviveCallBack(0);
}

// A result of 1 gives the turn back to the player, and the fight goes on as if it had not stopped.
// Any other value, including the 0 that ShowFailUI passes itself, loses the level. After a revival
// the banner comes back with the next tick of kTimerAd, which has kept running.
void CFightUnit_Level::ReviveCallBack(int result)
{
    if (result == 1)
    {
        LaunchPlugin(ePlugin_Input, eNext_Plugin);
        return;
    }
    // Set only here and not when the steps ran out, since until this point the player could still
    // be revived.
    SetFightOver(true);
    OnPlayFail();
}

void CFightUnit_Level::OnPlayFail()
{
    LevelPlugins::HeadPlayAction(5);
    PlayEffect("Popout");
    PlayEnding("fight_feild", &CFightUnit_Level::ShowFailWindow);
}

void CFightUnit_Level::ShowResultWindow(const char* name)
{
    // Looked up before the mask is shown: without a window to leave by, a visible mask would block
    // the board for good.
    CUIBase* window = Window(name);
    if (!window)
        return;
    // The result windows sit in the mask layer, which blocks the board while they are up.
    if (m_layers[eLayer_Mask])
        m_layers[eLayer_Mask]->SetVisible(true);
    HideNewGuidWindows();
    window->Show(nullptr, 0);
}

void CFightUnit_Level::ShowFailWindow() { ShowResultWindow("UI_Fight_Fail"); }

void CFightUnit_Level::ShowSuccessUI()
{
    if (ITimerAxis* timers = Timers())
    {
        // The ad timer goes as well, otherwise its next tick would bring back the banner that is
        // hidden below.
        timers->KillTimer(kTimerAd, this);
        timers->KillTimer(kTimerSuccess, this);
    }
    if (IOssEngine* oss = Oss())
        oss->HideAd(eADType_Banner, 1);
    ShowResultWindow("UI_Fight_PassLevel");
}

void CFightUnit_Level::Release()
{
    SetProp(PROP_DOUBLE_SCORE, 0);
    // The layers the windows were given go with the unit; a later show must not build on them.
    for (const char* name : kFightWindows)
        if (CUIBase* w = Window(name))
        {
            // The widgets are freed while the old parent is still set, and only then is the parent
            // cleared.
            w->FreeWiget();
            w->SetFather(nullptr, 0);
        }
    for (const char* file : kUnloadedArmatures)
        eng::ArmatureRegistry::Get().RemoveFile(file);
    eng::ArmatureRegistry::Get().RemoveFile("NewGuid_ShouShi.ExportJson");
    // The event engine and the timers hold pointers to this unit, so both are taken back before
    // the base class releases it.
    Subscribe(false);
    if (ITimerAxis* timers = Timers())
        for (unsigned int id : {kTimerSuccess, kTimerFail, kTimerAd})
            timers->KillTimer(id, this);
    if (IOssEngine* oss = Oss())
        oss->HideAd(eADType_Banner, 1);
    CFightUnit::Release();
}
