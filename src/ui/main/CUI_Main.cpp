/*
 * Runs the main screen: it wires the buttons to their windows, hosts the world map through the way
 * manager, and plays the step asked for when the screen is shown. Showing with a 4-byte code
 * raises a blocking window, moves the map marker a frame later, and then opens a guide, a start
 * window or the sign-in page before the block comes down. While shown, two timers and an activity
 * event keep the challenge button, speech bubble and news mark current. Guide events are tied to
 * the loaded widgets instead, so that subscription lasts from load to free. Flags make the
 * subscribe and timer switches safe to repeat.
 */
#include "ui/main/CUI_Main.h"

#include "config/CGameDataCenter.h"
#include "config/CIniReader.h"
#include "config/IStarGiftLoader.h"
#include "core/EventDefine.h"
#include "core/IAsynManage.h"
#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "engine/action/Flow.h"
#include "engine/action/LookActions.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/io/WebOpener.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/PageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "player/IMapPart.h"
#include "player/PlayerTypes.h"
#include "ui/common/CSpriteGravity.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"
#include "ui/framework/WindowCallback.h"
#include "ui/main/MainScreenQueries.h"
#include "worldmap/CWayPoint.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr unsigned int kChallengeTimer = 0;
constexpr unsigned int kDialogTimer = 1;
// Marks the jumping action so it can be stopped by tag without touching other actions on the same
// node.
constexpr int kJumpTag = 0x4a55;

// Handles both label classes, bitmap font and plain text. A missing node or a widget of another
// class fails both casts and is left alone.
void SetText(eng::Widget* widget, const std::string& text)
{
    if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
        font->SetString(text);
    else if (auto* label = dynamic_cast<eng::Text*>(widget))
        label->SetString(text);
}

void SetVisible(eng::Widget* widget, bool visible)
{
    if (widget)
        widget->SetVisible(visible);
}

CUIBase* Window(const std::string& name)
{
    return CUIMgr::getInstance()->GetWnd(name);
}

bool ShowWindow(const std::string& name, void* args, int length)
{
    CUIBase* window = Window(name);
    return window && window->Show(args, length);
}

void HideWindow(const std::string& name)
{
    if (CUIBase* window = Window(name))
        window->Hide();
}

IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}

// Without a map part this gives 0, which is below both opening limits, so the PK and Fuben
// features count as locked.
int MaxPassedPoint()
{
    IMapPart* map = ScreenKit::MapPart();
    return map ? map->GetThoughMaxPointID() : 0;
}

// Inside the widget's box: its world position ± half its size.
bool Inside(eng::Widget* widget, eng::Vec2 point)
{
    // A missing widget matches no point. Edges count as inside: a 100 by 40 box centred on (200,
    // 300) takes x from 150 to 250 and y from 280 to 320.
    if (!widget)
        return false;
    eng::Vec2 centre = widget->ConvertToWorldSpace(
        {widget->GetContentSize().width * 0.5f, widget->GetContentSize().height * 0.5f});
    eng::Size size = widget->GetContentSize();
    return point.x >= centre.x - size.width * 0.5f && point.x <= centre.x + size.width * 0.5f &&
           point.y >= centre.y - size.height * 0.5f && point.y <= centre.y + size.height * 0.5f;
}

} // namespace

CUI_Main::CUI_Main() : CUIBase(kName, std::string(kName) + ".json"), m_pWayMgr(CWayMgr::Make()) {}

// Timers and events hold a plain pointer to this window, so both must be dropped before it goes.
// Each call does nothing if the matching flag is already off.
CUI_Main::~CUI_Main()
{
    Timers(false);
    Guide(false);
    Activity(false);
}

bool CUI_Main::OnCreate()
{
    // The map opens windows through this function. It is set before Create so that it is in place
    // for anything the manager does from then on.
    m_pWayMgr->SetWindowOpener([](const std::string& name, void* args, int length)
                               { return ShowWindow(name, args, length); });
    m_pWayMgr->Create();
    return true;
}

bool CUI_Main::OnRelease()
{
    m_pWayMgr->Close();
    return true;
}

bool CUI_Main::OnLoadWiget()
{
    m_pWayMgr->BindingUI(dynamic_cast<eng::PageView*>(GetNode("Pv_map")));

    // Takes the handler by value and copies it into the click callback, so it outlives this
    // method. Names that are absent from the layout are skipped.
    auto attach = [this](const char* name, std::function<void()> fn)
    {
        if (eng::Widget* widget = GetNode(name))
            widget->SetClickCallback([fn](eng::Widget*) { fn(); });
    };
    auto opens = [attach](const char* name, const char* window)
    { attach(name, [window] { ShowWindow(window, nullptr, 0); }); };
    opens("Bt_Pack", "UI_Main_Pack");
    opens("Bt_Shop", "UI_Common_ShopCenter");
    opens("Bt_Lottery", "UI_Lottery");
    opens("Bt_WarScore", "UI_Main_WarScore");
    opens("Bt_Tiaozhan", "UI_PK_Challenge");
    attach("Bt_Task", [this] { OnClickTask(); });
    // The button, its picture and its progress bar all lead to the same handler, so a tap on any
    // of them opens the star gifts.
    for (const char* name : {"Bt_StarGift", "Img_Pb", "pb_prores"})
        attach(name, [this] { OnClickStarGift(); });
    attach("Bt_Privacy", [this] { OnClickPrivacy(); });
    attach("Bt_Pk", [this] { OnClickPk(); });
    attach("Bt_Fuben", [this] { OnClickFuben(); });

    // Remembers the icon's height before any jump starts. UpdataStarGift puts the icon back here,
    // because a jump stopped halfway would otherwise leave it raised.
    if (eng::Widget* icon = GetNode("Im_icon"))
        m_fIconRestY = icon->GetPosition().y;
    Guide(true);
    return true;
}

bool CUI_Main::OnFreeWiget()
{
    Timers(false);
    Guide(false);
    Activity(false);
    RemoveGravity();
    m_pWayMgr->UnbindUI();
    // The jumping button goes away with the widgets. Clearing the flag lets UpdataChallenge start
    // a new jump on the button of the next load.
    m_bChallengeJumping = false;
    return true;
}

bool CUI_Main::OnShowPre(void* args, int length)
{
    Activity(true);
    // The code is read only when the length is exactly that of an int. Without it the screen just
    // appears, with no block and no marker step.
    if (args && length == static_cast<int>(sizeof(int)))
    {
        int code = 0;
        std::memcpy(&code, args, sizeof(code));
        // The block goes up before the step is queued, so input is covered during the wait and the
        // marker's move. Every path through OnPlayerShowAction has to end by hiding it.
        ShowWindow("UI_Common_Block", nullptr, 0);
        NextFrame([this](int value) { OnPlayerShowAction(value); }, code);
    }

    // Showing again without a hide in between must not stack a second cloud layer, so the old one
    // is removed first.
    RemoveGravity();
    if (eng::Widget* root = GetRootNode())
    {
        m_pGravity = CSpriteGravity::Create();
        if (m_pGravity)
        {
            root->AddChild(m_pGravity.Get(), 1);
            eng::Size size = root->GetContentSize();
            m_pGravity->SetPosition(size.width * 0.5f, size.height * 0.5f);
            m_pGravity->SetShakeSize({60, 0});
            if (eng::Ptr<eng::Armature> clouds =
                    ScreenKit::AddArmature(m_pGravity.Get(), "sence_yun", {0, 0}, 0))
                clouds->Play("play");
        }
    }

    UpDataActivity();
    UpdataStarGift();
    // Starts the repeating refresh. The direct calls around it fill the screen at once, since the
    // first ticks come 1 and 20 seconds later.
    Timers(true);
    PlayDialog();
    UpdataChallenge();
    return true;
}

bool CUI_Main::OnHidePre()
{
    Timers(false);
    Activity(false);
    RemoveGravity();
    return true;
}

void CUI_Main::NextFrame(std::function<void(int)> fn, int value)
{
    IClientGlobal* client = GetClientGlobal();
    IAsynManage* async = client ? client->GetAsynManage() : nullptr;
    // With no async manager the function runs at once, inside the caller, so callers cannot rely
    // on the delay.
    if (!async)
    {
        fn(value);
        return;
    }
    // The queued call holds a weak reference to the window's life token. Once the window is
    // destroyed the token has expired and the call is dropped, so it does not use a dead pointer.
    std::weak_ptr<int> alive = m_alive;
    async->DelayOneFrame(
        [alive, fn](int v)
        {
            if (!alive.expired())
                fn(v);
        },
        value);
}

void CUI_Main::OnPlayerShowAction(int code)
{
    CWayActor* actor = m_pWayMgr->GetActor();
    // A marker that cannot be placed still lets the flow go on: the block must come down.
    auto place = [actor](bool walk, std::function<void()> then)
    {
        bool started = walk ? actor->PlayMoveNext(then) : actor->PlayBron(then);
        if (!started)
            then();
    };
    // A waiting guide replaces the normal step: codes 0 and 1 place the marker, 2 walks it, and
    // then the guide opens. Other codes just lower the block. EndStep is not reached here, so the
    // sign-in page does not open on top of a guide.
    if (OnCheckNewGuid())
    {
        if (code == 0 || code == 1)
            place(false, [this] { OnNewGuidCall(); });
        else if (code == 2)
            place(true, [this] { OnNewGuidCall(); });
        else
            HideWindow("UI_Common_Block");
        return;
    }
    switch (code)
    {
    case 0:
        place(false, [this] { EndStep(); });
        break;
    case 1:
        place(false,
              [this]
              {
                  StartGameAtStay();
                  EndStep();
              });
        break;
    case 2:
        place(true,
              [this]
              {
                  StartGameAtStay();
                  EndStep();
              });
        break;
    case 3:
        place(false,
              [this]
              {
                  ShowWindow("UI_PK_Start", nullptr, 0);
                  EndStep();
              });
        break;
    default:
        HideWindow("UI_Common_Block");
        break;
    }
}

void CUI_Main::StartGameAtStay()
{
    IMapPart* map = ScreenKit::MapPart();
    int fightId = map ? map->GetPlayerStayPoint() : 0;
    // Point 0 means there is no stay point, and no window opens. The id is passed as a pointer
    // with its size, the same form OnShowPre expects for its own code.
    if (fightId != 0)
        ShowWindow("UI_Main_StartGame", &fightId, static_cast<int>(sizeof(fightId)));
}

void CUI_Main::EndStep()
{
    // The block comes down first, so it does not cover the activity window that a pending sign-in
    // opens next.
    HideWindow("UI_Common_Block");
    auto* signIn = dynamic_cast<ISignInQuery*>(Window("UI_Main_Register"));
    if (signIn && signIn->IsTodaySignInAvailable())
        OnClickTask();
}

// Besides answering, this shows the buttons of opened features. With 25 points passed, Fuben
// appears and its guide flag decides the result. With 30, PK and WarScore appear too and the PK
// flag alone decides, whatever the Fuben flag says.
bool CUI_Main::OnCheckNewGuid()
{
    int max = MaxPassedPoint();
    bool pending = false;
    if (max > kFubenOpensAbove)
    {
        SetVisible(GetNode("Bt_Fuben"), true);
        pending = ScreenKit::GetProp(PROP_FUBEN_GUIDE_DONE) == 0;
    }
    if (max > kPkOpensAbove)
    {
        SetVisible(GetNode("Bt_Pk"), true);
        SetVisible(GetNode("Bt_WarScore"), true);
        return ScreenKit::GetProp(PROP_PK_GUIDE_DONE) == 0;
    }
    SetVisible(GetNode("Bt_WarScore"), false);
    return pending;
}

void CUI_Main::OnNewGuidCall()
{
    // The Fuben guide comes first: the PK guide opens only once the Fuben one is marked done.
    // Someone past both limits with neither guide done therefore gets Fuben here.
    if (ScreenKit::GetProp(PROP_FUBEN_GUIDE_DONE) != 0)
    {
        int guide = 101;
        ShowWindow("UI_NewGuid_PK", &guide, static_cast<int>(sizeof(guide)));
    }
    else
    {
        int guide = 100;
        ShowWindow("UI_NewGuid_Fuben", &guide, static_cast<int>(sizeof(guide)));
    }
    HideWindow("UI_Common_Block");
}

bool CUI_Main::OnNewGuidCallback(eng::Vec2 point)
{
    // Turns a tap at a screen position into a button press. PK is tested first, so it wins if the
    // two boxes overlap, and true is returned even when neither is hit.
    if (Inside(GetNode("Bt_Pk"), point))
        OnClickPk();
    else if (Inside(GetNode("Bt_Fuben"), point))
        OnClickFuben();
    return true;
}

void CUI_Main::OnClickTask()
{
    ShowWindow("UI_Main_Activity", nullptr, 0);
    if (eng::Widget* bubble = GetNode("Img_dilog"))
    {
        // Stopping the fade and hiding the bubble dismisses it. PlayDialog changes opacity but not
        // visibility, so the bubble stays away until UpDataActivity shows it again.
        bubble->StopAllActions();
        bubble->SetVisible(false);
    }
}

void CUI_Main::OnClickStarGift()
{
    sWndCallback callback;
    callback.fn = [alive = std::weak_ptr<int>(m_alive), this](int)
    {
        // The life token is tested before the window is touched, since the star window may call
        // back after this one has been destroyed.
        if (!alive.expired())
            UpdataStarGift();
    };
    ShowWindow("UI_Main_Stars", &callback, static_cast<int>(sizeof(callback)));
}

void CUI_Main::OnClickPrivacy()
{
    IClientGlobal* client = GetClientGlobal();
    CIniReader* ini = client ? client->GetIniConfig("config.ini") : nullptr;
    std::string url = ini ? ini->getString("SYSTEM", "SERVER_IP_PRIVACY") : std::string();
    if (!url.empty())
        (void)eng::WebService::Open(url);
}

void CUI_Main::OnClickPk()
{
    ShowWindow(MaxPassedPoint() > kPkOpensAbove ? "UI_PK_Start" : "UI_Pk_StartLock", nullptr, 0);
}

void CUI_Main::OnClickFuben()
{
    ShowWindow(MaxPassedPoint() > kFubenOpensAbove ? "UI_Main_Fuben" : "UI_Main_FubenLock", nullptr, 0);
}

void CUI_Main::Jump(eng::Node* node)
{
    if (!node)
        return;
    // Each round waits 3 seconds, then makes three hops of height 15 within 1 second. The move is
    // zero, so a complete round ends where it began.
    eng::Action* jump = node->RunAction(eng::RepeatForever::Create(
        eng::Sequence::Create(eng::Delay::Create(3.0f), eng::JumpBy::Create(1.0f, {0, 0}, 15.0f, 3))));
    if (jump)
        jump->SetTag(kJumpTag);
}

void CUI_Main::UpdataStarGift()
{
    eng::Widget* button = GetNode("Bt_StarGift");
    IClientGlobal* client = GetClientGlobal();
    CGameDataCenter* tables = client ? client->GetGameDataCenter() : nullptr;
    IStarGiftLoader* gifts = tables ? tables->GetStarGiftLoader() : nullptr;
    // The stored value is both the key for finding the next gift and the lower end of the progress
    // bar below.
    int last = ScreenKit::GetProp(PROP_STAR_GIFT);
    const sStarGift* next = gifts ? gifts->GetNextInfo(last) : nullptr;
    if (!next)
    {
        SetVisible(button, false);
        return;
    }
    IMapPart* map = ScreenKit::MapPart();
    int stars = map ? map->GetPlayerAllStarNum() : 0;
    int need = next->starnum;
    eng::Widget* icon = GetNode("Im_icon");
    auto* bar = dynamic_cast<eng::LoadingBar*>(GetNode("pb_prores"));
    // Stops any earlier jump before choosing a state, so repeated calls do not pile up actions on
    // the icon.
    if (icon)
        icon->StopActionByTag(kJumpTag);
    if (stars < need)
    {
        if (icon)
            icon->SetPosition(icon->GetPosition().x, m_fIconRestY);
        SetText(GetNode("lb_desc"), ScreenKit::Format("%d/", stars) + ScreenKit::Format("%d", need));
        // Progress runs from the last gift's stars to the next one's. With last 10, need 30 and 15
        // stars it is 5 * 100 / 20 = 25 percent. Equal ends would divide by zero, so they give 0.
        if (bar)
            bar->SetPercent(need == last ? 0.0f
                                         : static_cast<float>(stars - last) * 100.0f /
                                               static_cast<float>(need - last));
        return;
    }
    if (icon)
    {
        icon->SetPosition(icon->GetPosition().x, m_fIconRestY);
        Jump(icon);
    }
    if (button)
    {
        button->SetVisible(true);
        button->SetBright(true);
    }
    SetText(GetNode("lb_desc"), "可领取");
    if (bar)
        bar->SetPercent(100);
}

void CUI_Main::UpdataChallenge()
{
    auto* offer = dynamic_cast<IChallengeOffer*>(Window("UI_PK_Challenge"));
    eng::Widget* button = GetNode("Bt_Tiaozhan");
    bool open = offer && offer->HasChallengeOffer();
    if (button)
    {
        button->SetBright(open);
        button->SetTouchEnabled(open);
        // This runs every second, so the jump starts only on the change from closed to open.
        // Starting it on each tick would stack jumps on the button.
        if (open && !m_bChallengeJumping)
            Jump(button);
        else if (!open && m_bChallengeJumping)
            button->StopActionByTag(kJumpTag);
    }
    // Without a button nothing is jumping, so the flag stays off and a button found later can
    // still start.
    m_bChallengeJumping = open && button;
    SetText(GetNode("lb_time"), offer ? offer->GetChallengeTimeText() : std::string());
}

void CUI_Main::PlayDialog()
{
    eng::Widget* bubble = GetNode("Img_dilog");
    if (!bubble)
        return;
    // Drops a cycle still in progress, so two fades do not fight over the opacity. Cascading makes
    // the bubble's text fade along with it.
    bubble->StopAllActions();
    bubble->SetCascadeOpacityEnabled(true);
    bubble->SetOpacity(0);
    // One cycle takes 0.5 + 15 + 0.5 = 16 seconds. The timer restarts it every 20, which leaves
    // the bubble faded out for about 4.
    bubble->RunAction(eng::Sequence::Create(eng::FadeIn::Create(0.5f), eng::Delay::Create(15.0f),
                                            eng::FadeOut::Create(0.5f)));
}

void CUI_Main::UpDataActivity()
{
    auto* tips = dynamic_cast<IActivityTips*>(Window("UI_Main_Activity"));
    // An empty text means no news and hides both the mark on the task button and the bubble. The
    // old label text may stay, as it is hidden too.
    std::string text = tips ? tips->GetActivityTips() : std::string();
    eng::Widget* task = GetNode("Bt_Task");
    SetVisible(task ? ScreenKit::Find(task, "Img_New") : nullptr, !text.empty());
    SetVisible(GetNode("Img_dilog"), !text.empty());
    if (!text.empty())
        SetText(GetNode("lb_Tips"), text);
}

void CUI_Main::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char* context,
                         int length)
{
    if (srcType != EVENT_SRC_UI)
        return;
    if (eventId == EVENT_UI_ACTIVITY_CHANGED)
    {
        UpDataActivity();
        return;
    }
    auto raise = [this](int fuben, int pk)
    {
        if (eng::Widget* panel = GetNode("Panel_toolsFuben"))
            panel->SetLocalZOrder(fuben);
        if (eng::Widget* panel = GetNode("Panel_toolsPK"))
            panel->SetLocalZOrder(pk);
    };
    if (eventId == EVENT_UI_GUIDE_CLICK_SHOW)
    {
        // The length is capped because the context may lack a closing zero. An empty name falls
        // through to the PK panel below.
        std::string name =
            context && length > 0 ? std::string(context, strnlen(context, length)) : std::string();
        SetVisible(GetNode("Panel_Zhedang"), true);
        if (name == "Bt_Fuben")
            raise(100, 3);
        else
            raise(3, 100);
    }
    else if (eventId == EVENT_UI_GUIDE_CLICK_PASS)
    {
        SetVisible(GetNode("Panel_Zhedang"), false);
        // Equal orders undo the highlight, whichever panel had been raised above the cover.
        raise(3, 3);
    }
}

void CUI_Main::OnTimer(unsigned int timerId)
{
    if (timerId == kChallengeTimer)
        UpdataChallenge();
    else if (timerId == kDialogTimer)
        PlayDialog();
}

void CUI_Main::Guide(bool on)
{
    IEventEngine* events = Events();
    // Returning while the engine is missing leaves the flag unchanged, so a later call can still
    // do the work. The flag also keeps subscribe and unsubscribe calls in pairs.
    if (!events || on == m_bGuideSubscribed)
        return;
    m_bGuideSubscribed = on;
    for (unsigned short id : {EVENT_UI_GUIDE_CLICK_SHOW, EVENT_UI_GUIDE_CLICK_PASS})
    {
        if (on)
            events->Subscibe(this, id, EVENT_SRC_UI, 0, "main screen guide highlight");
        else
            events->UnSubscibe(this, id, EVENT_SRC_UI, 0);
    }
}

void CUI_Main::Activity(bool on)
{
    IEventEngine* events = Events();
    if (!events || on == m_bActivitySubscribed)
        return;
    m_bActivitySubscribed = on;
    if (on)
        events->Subscibe(this, EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0, "main screen activity tips");
    else
        events->UnSubscibe(this, EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0);
}

void CUI_Main::Timers(bool on)
{
    IClientGlobal* client = GetClientGlobal();
    ITimerAxis* timers = client ? client->GetTimerAxis() : nullptr;
    if (!timers || on == m_bTimers)
        return;
    m_bTimers = on;
    if (on)
    {
        timers->SetTimer(kChallengeTimer, 1000, this, ITimerAxis::kInfinite, "main screen challenge button");
        timers->SetTimer(kDialogTimer, 20000, this, ITimerAxis::kInfinite, "main screen speech bubble");
    }
    else
    {
        timers->KillTimer(kChallengeTimer, this);
        timers->KillTimer(kDialogTimer, this);
    }
}

void CUI_Main::RemoveGravity()
{
    // The local pointer keeps the sprite alive while the member is cleared. The member is
    // therefore already empty when the sprite leaves its parent.
    if (eng::Ptr<CSpriteGravity> gravity = m_pGravity)
    {
        m_pGravity.Reset();
        gravity->RemoveFromParent(true);
    }
}
