/*
 * Runs the PK pop-ups of the main screen: buying a battle at one of four stakes, a rotating
 * single-stake challenge, the win statistics and the locked notice. Each window prepares its
 * widgets and then calls the shared Enter, which adds the backdrop and slides the root in; hiding
 * or freeing removes the backdrop. Stakes are indexes 0 to 3 throughout, used alike for handlers,
 * panels and PkStakes::Buy. The challenge keeps its stake, offer time and accept time in player
 * props, and a timer that lives as long as the window replaces expired offers even while it is
 * hidden.
 */
#include "ui/main/CUI_PK_Entry.h"

#include "config/CStringUtil.h"
#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "engine/action/Flow.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Widget.h"
#include "player/IMapPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "rules/CMathUtil.h"
#include "ui/common/CSpriteBlur.h"
#include "ui/fight/ScreenKit.h"
#include "ui/framework/CUIMgr.h"
#include "ui/main/PkStakes.h"

#include <vector>

namespace
{

constexpr int kGuidePoint = 29;
constexpr int kGuideArg = 20;
constexpr int kJumpTag = 0x4a50;

// Whole seconds, the unit in which the offer and accept props are stored and compared with
// kOfferSeconds.
int Now()
{
    return static_cast<int>(eng::Clock::Get().NowMicros() / 1000000);
}

void SetProp(int id, int value)
{
    if (ISL_Player* player = ScreenKit::Player())
        player->SetNumProp(id, value, true);
}

// The format is translated first and filled in afterwards, so a translation has to keep its single
// %d. The full-width percent sign used by callers is ordinary text to the formatter and needs no
// doubling.
std::string Text(const char* format, int value)
{
    return ScreenKit::Format(CStringUtil::MultipleLanguages(format).c_str(), value);
}

// Centre of the visible area in the space of the node's parent.
eng::Vec2 CentreFor(eng::Node* node)
{
    // The visible area need not start at zero: origin (0, 40) and size 640 by 960 give the centre
    // (320, 520), which is then converted because a position is relative to the parent.
    const eng::Size size = eng::Director::Get().GetVisibleSize();
    const eng::Vec2 origin = eng::Director::Get().GetVisibleOrigin();
    const eng::Vec2 centre{origin.x + size.width * 0.5f, origin.y + size.height * 0.5f};
    eng::Node* parent = node ? node->GetParent() : nullptr;
    return parent ? parent->ConvertToNodeSpace(centre) : centre;
}

void Centre(eng::Widget* root)
{
    if (!root)
        return;
    root->SetAnchorPoint({0.5f, 0.5f});
    root->SetPosition(CentreFor(root));
}

// The handlers array needs one entry per stake, in stake order. Each callback holds its own copy
// of the member pointer but only a raw pointer to the window, so the window must outlive its
// buttons' callbacks.
template <class T> void BindStakes(CUIBase* window, T* self, void (T::*const handlers[4])())
{
    for (int stake = 0; stake < PkStakes::kStakeCount; ++stake)
        if (eng::Widget* button = window->GetNode(PkStakes::Stake(stake).button))
        {
            void (T::*handler)() = handlers[stake];
            button->SetClickCallback([self, handler](eng::Widget*) { (self->*handler)(); });
        }
}

} // namespace

// ---- shared

bool CUI_PK_Popup::OnFreeWiget()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

// The backdrop stays until hiding has ended; OnFreeWiget covers a window freed without getting
// here.
bool CUI_PK_Popup::OnHideEnd()
{
    ScreenKit::RemoveBackdrop(m_pBackdrop);
    return true;
}

// A window that centres its root must do so before its first Enter, because that call fixes the
// home position for all later slides.
void CUI_PK_Popup::Enter()
{
    ScreenKit::AttachBackdrop(this, m_pBackdrop);
    ScreenKit::PlayEffect("dialog");
    eng::Widget* root = GetRootNode();
    // Where the root rests: read once, before any slide has moved it.
    if (root && !m_bHomeKnown)
    {
        m_home = root->GetPosition();
        m_bHomeKnown = true;
    }
    PkStakes::SlideIn(root, m_home);
}

void CUI_PK_Popup::CloseButton(const char* name)
{
    if (eng::Widget* close = GetNode(name))
        close->SetClickCallback(
            [this](eng::Widget*)
            {
                ScreenKit::PlayEffect("button");
                Hide();
            });
}

// ---- start

CUI_PK_Start::CUI_PK_Start() : CUI_PK_Popup(kName, std::string(kName) + ".json") {}

bool CUI_PK_Start::OnLoadWiget()
{
    static void (CUI_PK_Start::*const handlers[4])() = {
        &CUI_PK_Start::OnClick_Low_Jinbi, &CUI_PK_Start::OnClick_High_Jinbi,
        &CUI_PK_Start::OnClick_Low_Zuanshi, &CUI_PK_Start::OnClick_High_Zuanshi};
    BindStakes(this, this, handlers);
    PkStakes::FillStakes(GetRootNode());
    for (int stake = 0; stake < PkStakes::kStakeCount; ++stake)
    {
        eng::Widget* icon = GetNode(std::string(PkStakes::Stake(stake).panel) + "_icon");
        const eng::Size size = icon ? icon->GetContentSize() : eng::Size{};
        if (eng::Ptr<eng::Armature> shine =
                ScreenKit::AddArmature(icon, "com_shanguang", {size.width * 0.5f, size.height * 0.5f}, 0))
            shine->Play("play");
    }
    CloseButton("Bt_close");
    return true;
}

bool CUI_PK_Start::OnShowPre(void*, int)
{
    // Has to precede Enter, which on the first show takes the root's position as the slide's end.
    Centre(GetRootNode());
    PkStakes::MarkGoldButtons(GetRootNode());
    OnPKGuid();
    Enter();
    return true;
}

void CUI_PK_Start::OnPKGuid()
{
    // The guide needs a way point above 29, so 30 is the first that qualifies, and a done mark
    // below 1.
    IMapPart* map = ScreenKit::MapPart();
    if (!map || map->GetThoughMaxPointID() <= kGuidePoint || ScreenKit::GetProp(PROP_PK_GUIDE_DONE) >= 1)
        return;
    if (CUIBase* guide = CUIMgr::getInstance()->GetWnd("UI_NewGuid_PKDesc"))
    {
        int arg = kGuideArg;
        guide->Show(&arg, static_cast<int>(sizeof(arg)));
    }
    // The mark is set even when the guide window was not found, and saved at once so that a
    // restart does not bring the guide back.
    SetProp(PROP_PK_GUIDE_DONE, 1);
    if (ISL_Player* player = ScreenKit::Player())
        player->Save();
}

void CUI_PK_Start::OnClick_Low_Jinbi()
{
    PkStakes::Buy(0, true);
}
void CUI_PK_Start::OnClick_High_Jinbi()
{
    PkStakes::Buy(1, true);
}
void CUI_PK_Start::OnClick_Low_Zuanshi()
{
    PkStakes::Buy(2, true);
}
void CUI_PK_Start::OnClick_High_Zuanshi()
{
    PkStakes::Buy(3, true);
}

// ---- challenge

CUI_PK_Challenge::CUI_PK_Challenge() : CUI_PK_Popup(kName, std::string(kName) + ".json") {}

// The timer is tied to creation and release, not to show and hide, so offers keep expiring while
// the window is closed.
bool CUI_PK_Challenge::OnCreate()
{
    IClientGlobal* client = GetClientGlobal();
    if (ITimerAxis* timers = client ? client->GetTimerAxis() : nullptr)
        timers->SetTimer(kTimerTick, 1000, this, ITimerAxis::kInfinite, "CUI_PK_Challenge tick");
    return true;
}

bool CUI_PK_Challenge::OnRelease()
{
    IClientGlobal* client = GetClientGlobal();
    if (ITimerAxis* timers = client ? client->GetTimerAxis() : nullptr)
        timers->KillTimer(kTimerTick, this);
    return true;
}

bool CUI_PK_Challenge::OnLoadWiget()
{
    static void (CUI_PK_Challenge::*const handlers[4])() = {
        &CUI_PK_Challenge::OnClick_Low_Jinbi, &CUI_PK_Challenge::OnClick_High_Jinbi,
        &CUI_PK_Challenge::OnClick_Low_Zuanshi, &CUI_PK_Challenge::OnClick_High_Zuanshi};
    BindStakes(this, this, handlers);
    PkStakes::FillStakes(GetRootNode());
    CloseButton("Bt_close");
    // The resting height is read at load, before any jump has run, for OnShowPre to return to.
    if (eng::Widget* desc = GetNode("Lb_Desc"))
        m_descRestY = desc->GetPosition().y;
    return true;
}

bool CUI_PK_Challenge::OnShowPre(void*, int)
{
    if (eng::Widget* desc = GetNode("Lb_Desc"))
    {
        // A jump left from an earlier show may have stopped in mid-air. It is removed by its tag
        // and the label put back at its resting height; otherwise jumps would pile up and the
        // label could drift.
        desc->StopActionByTag(kJumpTag);
        desc->SetPosition(desc->GetPosition().x, m_descRestY);
        eng::Action* jump = desc->RunAction(eng::RepeatForever::Create(
            eng::Sequence::Create(eng::JumpBy::Create(0.2f, {0, 0}, 20, 1), eng::Delay::Create(1.0f))));
        if (jump)
            jump->SetTag(kJumpTag);
    }
    PkStakes::MarkGoldButtons(GetRootNode());
    UpdataUI();
    Enter();
    return true;
}

void CUI_PK_Challenge::OnTimer(unsigned int timerId)
{
    if (timerId != kTimerTick)
        return;
    // An offer made at second 1000 still stands at 1600 and is replaced from 1601 on. After a long
    // absence there is one replacement, not one per missed period, because the new offer starts
    // from now. Replacing before writing the time keeps an expired offer's negative remainder off
    // the label.
    if (Now() - ScreenKit::GetProp(PROP_CHALLENGE_TIME) > kOfferSeconds)
        OnUpdataChallenge();
    if (IsVisable())
        PkStakes::SetText(GetNode("Lb_Time"), GetTimeDesc());
}

bool CUI_PK_Challenge::IsOpen()
{
    return Now() - ScreenKit::GetProp(PROP_CHALLENGE_ACCEPT_TIME) > kOfferSeconds;
}

// 65 seconds left give "1:" and then "05"; the zero is added by hand for seconds below 10.
std::string CUI_PK_Challenge::GetTimeDesc()
{
    const int left = ScreenKit::GetProp(PROP_CHALLENGE_TIME) + kOfferSeconds - Now();
    const int seconds = left % 60;
    return ScreenKit::Format("%d:", left / 60) + ScreenKit::Format(seconds < 10 ? "0%d" : "%d", seconds);
}

// All panels are hidden first, so within ten minutes of an acceptance none is left showing. A
// stored stake outside 0 to 3 shows panel 0, as Stake maps it there.
void CUI_PK_Challenge::UpdataUI()
{
    for (int stake = 0; stake < PkStakes::kStakeCount; ++stake)
        if (eng::Widget* panel = GetNode(PkStakes::Stake(stake).panel))
            panel->SetVisible(false);
    if (!IsOpen())
        return;
    if (eng::Widget* panel = GetNode(PkStakes::Stake(ScreenKit::GetProp(PROP_CHALLENGE_STAKE)).panel))
        panel->SetVisible(true);
}

void CUI_PK_Challenge::OnUpdataChallenge()
{
    SetProp(PROP_CHALLENGE_TIME, Now());
    const int current = ScreenKit::GetProp(PROP_CHALLENGE_STAKE);
    // The pick is an index into the remaining stakes, not a stake: with 1 on offer the candidates
    // are 0, 2 and 3, and pick 1 means stake 2. A stored value outside the range excludes nothing
    // and leaves all four.
    std::vector<int> candidates;
    for (int stake = 0; stake < PkStakes::kStakeCount; ++stake)
        if (stake != current)
            candidates.push_back(stake);
    const int pick =
        candidates.size() == 1 ? 0
                               : CMathUtil::GetRandomInt(m_offerRandom, 0, static_cast<int>(candidates.size()) - 1);
    SetProp(PROP_CHALLENGE_STAKE, candidates[static_cast<std::size_t>(pick)]);
    if (IsVisable())
        UpdataUI();
}

void CUI_PK_Challenge::OnAcceptChallenge()
{
    // The accept time must be written before the new offer is drawn, because the redraw asks
    // IsOpen and has to find the challenge closed. The offer time is then never the earlier of the
    // two, so when this offer expires the challenge is open again and the same tick shows the next
    // panel.
    SetProp(PROP_CHALLENGE_ACCEPT_TIME, Now());
    OnUpdataChallenge();
}

void CUI_PK_Challenge::Accept(int stake)
{
    // A purchase that fails leaves the offer and both times untouched, so the player can try
    // again.
    if (PkStakes::Buy(stake, false))
        OnAcceptChallenge();
}

void CUI_PK_Challenge::OnClick_Low_Jinbi()
{
    Accept(0);
}
void CUI_PK_Challenge::OnClick_High_Jinbi()
{
    Accept(1);
}
void CUI_PK_Challenge::OnClick_Low_Zuanshi()
{
    Accept(2);
}
void CUI_PK_Challenge::OnClick_High_Zuanshi()
{
    Accept(3);
}

// ---- war score

CUI_Main_WarScore::CUI_Main_WarScore() : CUI_PK_Popup(kName, std::string(kName) + ".json") {}

bool CUI_Main_WarScore::OnLoadWiget()
{
    CloseButton("Bt_Back");
    return true;
}

// Fractions are cut, not rounded: 2 won of 3 gives 66. The zero check avoids dividing by zero for
// a stake never played.
int CUI_Main_WarScore::Rate(int won, int played)
{
    if (played == 0)
        return 0;
    return static_cast<int>(static_cast<float>(won) / static_cast<float>(played) * 100.0f);
}

bool CUI_Main_WarScore::OnShowPre(void*, int)
{
    int played = 0, won = 0;
    for (int stake = 0; stake < PkStakes::kStakeCount; ++stake)
    {
        const PkStakes::sStake& s = PkStakes::Stake(stake);
        const int p = ScreenKit::GetProp(s.playedProp);
        const int w = ScreenKit::GetProp(s.wonProp);
        played += p;
        won += w;
        eng::Widget* panel = GetNode(s.panel);
        PkStakes::SetText(ScreenKit::Find(panel, "lb_count"), Text("%d场", p));
        PkStakes::SetText(ScreenKit::Find(panel, "lb_shenglv"), Text("%d％", Rate(w, p)));
        if (auto* bar = dynamic_cast<eng::LoadingBar*>(ScreenKit::Find(panel, "pb_shenglv")))
            bar->SetPercent(static_cast<float>(Rate(w, p)));
    }
    PkStakes::SetText(GetNode("lb_zongcount"), Text("%d", played));
    // The overall rate comes from the summed battles, not from averaging the stakes: 1 of 1 and 0
    // of 3 make 25, not 50.
    PkStakes::SetText(GetNode("lb_zongProb"), Text("%d％", Rate(won, played)));
    Enter();
    return true;
}

// ---- lock

CUI_Pk_StartLock::CUI_Pk_StartLock() : CUI_PK_Popup(kName, "UI_PK_StartLock.json") {}

bool CUI_Pk_StartLock::OnLoadWiget()
{
    // Centring once at load is enough here, as it comes before the first Enter records the root's
    // home.
    Centre(GetRootNode());
    CloseButton("Bt_close");
    return true;
}

bool CUI_Pk_StartLock::OnShowPre(void*, int)
{
    Enter();
    return true;
}
