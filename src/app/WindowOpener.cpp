/*
 * Brings one named window onto the screen over several frames, or records why that failed. Each
 * call of Step moves a phase machine on: wait for the client and its layouts, get the main or
 * fight screen up and steady, hide what would cover the target, open it directly or through its
 * owner's tab, then check that it is visible. A phase that is not ready simply leaves the state at
 * Waiting and is tried again on the next call. A frame has to run between calls, since queued
 * touches are delivered there.
 */
#include "app/WindowOpener.h"

#include "app/HeadlessRun.h"
#include "core/IClientGlobal.h"
#include "engine/input/EventDispatcher.h"
#include "engine/widget/Widget.h"
#include "player/CEntitySystem.h"
#include "player/IMapPart.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/framework/CFightLayout.h"
#include "ui/framework/CLayoutBase.h"
#include "ui/framework/CLayoutMgr.h"
#include "ui/framework/CLayoutWindows.h"
#include "ui/framework/CUIBase.h"
#include "ui/framework/CUIMgr.h"

#include <cstring>
#include <utility>

namespace
{

// Pages are loaded by the window that holds them and shown by its tabs.
struct sPage
{
    const char* page;
    const char* owner;
    // The name of a node inside the owner, which is tapped to bring up the page.
    const char* tab;
};
const sPage kPages[] = {
    {"UI_Common_ShopDimond", "UI_Common_ShopCenter", "Bt_Dimond"},
    {"UI_Common_ShopGift", "UI_Common_ShopCenter", "Bt_Gift"},
    {"UI_Main_ActivityGift", "UI_Main_Activity", "Bt_Gift"},
    {"UI_Main_Register", "UI_Main_Activity", "Bt_Register"},
    {"UI_Main_Activityliveness", "UI_Main_Activity", "Bt_Huoyudu"},
    {"UI_Main_ActivityFirstGift", "UI_Main_Activity", "Bt_FirstGift"},
};

// Frames the screen stays ready before the window opens, so what it started has begun.
constexpr int kSettleFrames = 5;

// Null means the window is not a page and can be shown directly.
const sPage* FindPage(const std::string& name)
{
    for (const sPage& page : kPages)
        if (name == page.page)
            return &page;
    return nullptr;
}

CUIBase* Window(const std::string& name)
{
    return CUIMgr::getInstance()->GetWnd(name);
}

bool Visible(const char* name)
{
    CUIBase* window = Window(name);
    return window && window->IsVisable();
}

CLayoutBase* Layout(const char* name)
{
    return dynamic_cast<CLayoutBase*>(CLayoutMgr::getInstance()->GetLayout(name));
}

// Being visible is not enough: a layout with anything still queued is not ready.
bool LayoutReady(CLayoutBase* layout)
{
    return layout && layout->IsVisable() && layout->GetQueuedCount() == 0;
}

bool IsFightWindow(const std::string& name)
{
    for (const sLayoutWindow& row : GetFightLayoutWindows())
        if (name == row.name)
            return true;
    return false;
}

// The start window shows the level it is given: the one the map's marker stands on.
int StartGameLevel()
{
    IClientGlobal* client = GetClientGlobal();
    CEntitySystem* entities = client ? client->GetEntitySystem() : nullptr;
    ISL_Player* player = entities ? entities->GetMainPlayer() : nullptr;
    auto* map = player ? dynamic_cast<IMapPart*>(player->GetPart(PLAYER_PART_MAP)) : nullptr;
    // Without a player, a map part or a marked point, the level falls back to 1.
    const int point = map ? map->GetPlayerStayPoint() : 0;
    return point > 0 ? point : 1;
}

// Only queues the press and release, both at the widget's centre with touch id 0; the widget
// reacts when the dispatcher delivers them.
void Tap(eng::Widget* widget)
{
    const eng::Rect box = widget->GetWorldBoundingBox();
    const eng::Vec2 centre{box.MidX(), box.MidY()};
    eng::EventDispatcher::Get().QueueTouch(eng::TouchPhase::Began, 0, centre);
    eng::EventDispatcher::Get().QueueTouch(eng::TouchPhase::Ended, 0, centre);
}

} // namespace

CWindowOpener::CWindowOpener(std::string name, int fightId) : m_name(std::move(name)), m_nFightId(fightId) {}

CWindowOpener::eState CWindowOpener::Step()
{
    // Opened and Failed are final, so further calls change nothing.
    if (m_state != eState::Waiting)
        return m_state;
    // One count runs through all phases, so it limits the whole wait, not each phase.
    if (++m_nFrames > kMaxWaitFrames)
    {
        Fail("the screen under " + m_name + " was not ready in time");
        return m_state;
    }
    switch (m_phase)
    {
    case ePhase::Client:
        if (!GetClientGlobal() || !Layout(CFightLayout::kName) || !Layout("MainLayout"))
            break;
        if (m_nFightId > 0)
        {
            // Called again on each step until it reports success; only then does the wait for the
            // fight screen begin.
            if (OpenFightWhenReady(m_nFightId))
                m_phase = ePhase::Screen;
            break;
        }
        if (!Layout("MainLayout")->IsVisable())
        {
            // A first start goes to level 1; the main screen is wanted instead.
            Layout(CFightLayout::kName)->Hide();
            int action = 0;
            Layout("MainLayout")->Show(&action, static_cast<int>(sizeof(action)));
        }
        m_phase = ePhase::Screen;
        break;
    case ePhase::Screen:
        if (!ScreenReady())
        {
            // The ready steps must come in a row. After three ready steps and one that is not,
            // five more are needed, and the window opens on the fifth.
            m_nSettle = 0;
            break;
        }
        if (++m_nSettle < kSettleFrames)
            break;
        // Done in the same step as Open, so no frame runs in between in which another window could
        // come up.
        CloseStrayWindows();
        Open();
        break;
    case ePhase::Owner:
        if (const sPage* page = FindPage(m_name))
        {
            CUIBase* owner = Window(page->owner);
            eng::Widget* tab = owner ? owner->GetNode(page->tab) : nullptr;
            if (tab && tab->IsVisible())
                Tap(tab);
        }
        // Moves on even when no tab could be tapped, because the next phase can show the page
        // without it.
        m_phase = ePhase::Tab;
        break;
    // A page the tap did not bring up is shown directly. The check that follows is final: a page
    // still hidden then is a failure, not a reason to wait.
    case ePhase::Tab:
        // The tab's touch was delivered in the frame between.
        if (CUIBase* window = Window(m_name); window && !window->IsVisable())
            window->Show(nullptr, 0);
        Check();
        break;
    case ePhase::Done:
        break;
    }
    return m_state;
}

// More than a query: on the main screen it also shows hidden base windows again, so one call may
// both repair the screen and find it ready.
bool CWindowOpener::ScreenReady()
{
    if (m_nFightId > 0)
    {
        auto* fight = dynamic_cast<CFightLayout*>(Layout(CFightLayout::kName));
        return LayoutReady(fight) && fight->GetFightUnit() && !Visible("UI_Fight_StartTarget") &&
               !Visible("UI_Fight_PkStartTarget");
    }
    if (!LayoutReady(Layout("MainLayout")))
        return false;
    // The main screen closed by hand (a window walk hides each window in turn) comes back.
    for (const char* name : {"UI_Main", "UI_Main_Tital"})
        if (CUIBase* window = Window(name); window && !window->IsVisable())
            window->Show(nullptr, 0);
    return Visible("UI_Main") && !Visible("UI_Common_Block");
}

// The guide windows are found by name prefix, as rfind with position 0 matches only at the start.
// In a fight only these are hidden; on the main screen the layout's other windows go too, except
// the two that ScreenReady puts back.
void CWindowOpener::CloseStrayWindows()
{
    // What opened by itself (a guide step, the day's sign-in) would cover the window.
    for (const auto& [name, window] : CUIMgr::getInstance()->GetAll())
        if (name.rfind("UI_NewGuid", 0) == 0 && window->IsVisable())
            window->Hide();
    if (m_nFightId > 0)
        return;
    for (const sLayoutWindow& row : GetMainLayoutWindows())
        if (std::strcmp(row.name, "UI_Main") != 0 && std::strcmp(row.name, "UI_Main_Tital") != 0)
            if (CUIBase* window = Window(row.name); window && window->IsVisable())
                window->Hide();
}

void CWindowOpener::Open()
{
    CUIBase* window = Window(m_name);
    if (!window)
    {
        Fail("no window is registered as " + m_name);
        return;
    }
    // Fight windows are refused without a fight id, since Step then prepares only the main screen.
    if (m_nFightId <= 0 && IsFightWindow(m_name))
    {
        Fail(m_name + " is a fight's window: give the fight with --fight N");
        return;
    }
    if (const sPage* page = FindPage(m_name))
    {
        CUIBase* owner = Window(page->owner);
        // A page needs its owner open first. Its own visibility is checked two phases later, after
        // the tab has been tapped.
        if (!owner || !owner->Show(nullptr, 0))
        {
            Fail(m_name + " is a page of " + page->owner + ", which did not open");
            return;
        }
        m_phase = ePhase::Owner;
        return;
    }
    if (m_name == "UI_Main_StartGame")
    {
        int level = StartGameLevel();
        window->Show(&level, static_cast<int>(sizeof(level)));
    }
    else
        window->Show(nullptr, 0);
    // An ordinary window gets no further frames: it must be visible as soon as Show returns.
    Check();
}

void CWindowOpener::Check()
{
    CUIBase* window = Window(m_name);
    if (window && window->IsVisable())
    {
        m_phase = ePhase::Done;
        m_state = eState::Opened;
        return;
    }
    // The window may be null here, in which case "?" stands in for its layout file.
    Fail(m_name + " did not open (its layout file " + (window ? window->GetLayoutFile() : std::string("?")) +
         " failed to load, or it has no place to load into)");
}

// Setting both phase and state makes Step return Failed from now on, with the reason kept in
// m_error.
void CWindowOpener::Fail(const std::string& why)
{
    m_phase = ePhase::Done;
    m_state = eState::Failed;
    m_error = why;
}
