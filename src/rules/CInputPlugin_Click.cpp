/*
 * Runs the tap input of a fight: a one-second timer resets the combo property and counts idle
 * seconds, and when the count reaches a multiple of the wait a hand marks a piece to tap. OnLaunch
 * opens a run with the operation, the timer and a fresh hand, and OnLaunchEnd takes the timer and
 * the hand away. A touch passes through OnCancelTips before it reaches the operation, which
 * restarts the idle count. The time-up event sets a flag that nothing here clears, so later
 * launches return at once.
 */
#include "rules/CInputPlugin_Click.h"

#include "board/BoardServices.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "config/CIniReader.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/ITimerAxis.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/LookActions.h"
#include "rules/CFightUnit.h"
#include "rules/CMathUtil.h"
#include "rules/COperation_GameClick.h"
#include "rules/IFightHost.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/TapRules.h"

#include <vector>

namespace
{

constexpr int kComboProp = 10; // PROP_FUBEN_COMBO

ITimerAxis* Timers()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetTimerAxis() : nullptr;
}

CIniReader* Settings()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetIniConfig("config.ini") : nullptr;
}

IEventEngine* Events()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetEventEngine() : nullptr;
}

} // namespace

bool CInputPlugin_Click::Init(void*, int)
{
    Subscribe(true);
    auto* click = new COperation_GameClick();
    // AddOperation also returns false when Create fails, though the list holds the operation by
    // then. Only one that is not in the list is released here; freeing a held one would leave the
    // list with a dangling pointer.
    if (!AddOperation(click) && GetOperation(click->GetType()) != click)
        click->Release();
    CFightUnit* unit = GetFightUnit();
    if (eng::Node* root = unit ? unit->GetRootNode() : nullptr)
    {
        m_pInputLayer = CInputLayer::Create(this);
        root->AddChild(m_pInputLayer, 5);
    }
    return true;
}

void CInputPlugin_Click::Subscribe(bool on)
{
    IEventEngine* events = Events();
    // The flag makes repeated calls harmless: a second subscribe, or an unsubscribe with nothing
    // subscribed, does nothing.
    if (!events || on == m_bSubscribed)
        return;
    auto* sink = static_cast<IEventExecuteSink*>(this);
    for (unsigned short id : {EVENT_FIGHT_PAUSE, EVENT_FIGHT_TIME_UP})
    {
        if (on)
            events->Subscibe(sink, id, EVENT_SRC_FIGHT, 0, "暂停");
        else
            events->UnSubscibe(sink, id, EVENT_SRC_FIGHT, 0);
    }
    m_bSubscribed = on;
}

void CInputPlugin_Click::OnLaunch()
{
    if (m_bTimeUp)
        return;
    m_nIdleCount = 0;
    m_bTipsShowing = false;
    ApplyOperation(eOperation_Game);
    StartTimer();
    // A hand left from an earlier launch goes before the new one is made, so the layer holds one
    // at most.
    RemoveHand();
    m_pHand = eng::Node::Create();
    // The fade of each round has to reach the armature.
    m_pHand->SetCascadeOpacityEnabled(true);
    m_pHand->SetVisible(false);
    m_pHandArmature = board::MakeArmature("NewGuid_ShouShi");
    if (m_pHandArmature)
        m_pHand->AddChild(m_pHandArmature);
    if (m_pInputLayer)
        m_pInputLayer->AddChild(m_pHand, 100);
}

void CInputPlugin_Click::OnLaunchEnd(bool)
{
    StopTimer();
    OnCancelTips();
    RemoveHand();
}

bool CInputPlugin_Click::onTouchBegan(const eng::Touch& touch)
{
    // Checked before the idle case: once time is up no touch may reach the board, even while
    // the last elimination still animates.
    if (!GetWork())
        return false;
    if (!IsWorking())
        return true;
    OnCancelTips();
    return CInputPlugin::onTouchBegan(touch);
}

void CInputPlugin_Click::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int, char* context,
                                   int length)
{
    if (srcType != EVENT_SRC_FIGHT)
        return;
    if (eventId == EVENT_FIGHT_PAUSE)
    {
        // The first context byte carries the paused state; null or empty data reads as not paused.
        const bool paused = context && length >= 1 && context[0] != 0;
        // Stopped on pause and on resume alike. The idle count is kept, so the wait goes on from
        // where it stood.
        StopTimer();
        // Only an open input counts idle seconds; a pause lifted between runs starts nothing.
        if (!paused && IsWorking() && !m_bTimeUp)
            StartTimer();
    }
    else if (eventId == EVENT_FIGHT_TIME_UP)
    {
        m_bTimeUp = true;
        SetWork(false);
        StopTimer();
        OnCancelTips();
    }
}

void CInputPlugin_Click::Release()
{
    Subscribe(false);
    StopTimer();
    OnCancelTips();
    RemoveHand();
    if (m_pInputLayer)
    {
        // Cut off before the removal, so a layer that is still referenced elsewhere refuses
        // touches instead of calling this plugin.
        m_pInputLayer->Detach();
        m_pInputLayer->RemoveFromParent(true);
        m_pInputLayer = nullptr;
    }
    CInputPlugin::Release();
}

void CInputPlugin_Click::StartTimer()
{
    StopTimer();
    if (ITimerAxis* timers = Timers())
        m_bTimer = timers->SetTimer(kTipsTimer, 1000, this, ITimerAxis::kInfinite, "combo and hint seconds");
}

void CInputPlugin_Click::StopTimer()
{
    if (!m_bTimer)
        return;
    m_bTimer = false;
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kTipsTimer, this);
}

int CInputPlugin_Click::WaitSeconds()
{
    CIniReader* settings = Settings();
    const int seconds =
        settings ? settings->getInt("FIGHTSCENE", "FIGHTSCENE_FUBEN_WATINGTIME", kDefaultWaitSeconds) : 0;
    // 0 would divide by zero; a setting under 1 counts as absent.
    return seconds >= 1 ? seconds : kDefaultWaitSeconds;
}

void CInputPlugin_Click::OnTimer(unsigned int timerId)
{
    if (timerId != kTipsTimer)
        return;
    // Comes before the hint checks, so the combo also ends on ticks where a hint is showing or the
    // settings are absent.
    if (IFightHost* host = GetFightHost())
        host->SetNumProp(kComboProp, 0, true);
    if (!Settings() || m_bTipsShowing)
        return;
    ++m_nIdleCount;
    if (m_nIdleCount % WaitSeconds() == 0)
        OnTipsSwap();
}

void CInputPlugin_Click::OnTipsSwap()
{
    // Set before the search: when no cell is found the ticks stop counting too, until a touch or a
    // launch clears the flag.
    m_bTipsShowing = true;
    if (!rules::PieceMgr())
        return;
    const rules::core::sBoardState& state = rules::core::FightBoard();
    int16_t cells[rules::core::kMaxCells];
    const int count = rules::core::TapHints(state, cells);
    if (count == 0 || !m_pHand)
        return;
    // With 4 cells found the index is drawn from 0 to 3; a single cell needs no draw.
    const int pick = count == 1 ? 0 : CMathUtil::GetRandomInt(0, count - 1);
    m_pHand->SetPosition(rules::CellCentre(state.Coord(cells[pick])));
    OnPlay();
}

void CInputPlugin_Click::OnPlay()
{
    if (!m_pHand)
        return;
    // The previous round ended faded out, so the opacity is put back, and stopping the actions
    // keeps two rounds from overlapping.
    m_pHand->StopAllActions();
    m_pHand->SetOpacity(255);
    m_pHand->SetVisible(true);
    if (m_pHandArmature)
        m_pHandArmature->Play("newguid_dianji");
    // A round lasts 0.8 + 0.5 = 1.3 seconds and then starts the next. The callback holds a bare
    // this, so the actions must be stopped before the plugin goes, which RemoveHand does.
    m_pHand->RunAction(eng::Sequence::Create(eng::Delay::Create(0.8f), eng::FadeOut::Create(0.5f),
                                             eng::Call::Create([this] { OnPlay(); })));
}

void CInputPlugin_Click::OnCancelTips()
{
    m_nIdleCount = 0;
    m_bTipsShowing = false;
    if (m_pHand)
    {
        m_pHand->SetVisible(false);
        m_pHand->StopAllActions();
    }
    if (m_pHandArmature)
    {
        m_pHandArmature->StopAllActions();
        m_pHandArmature->Stop();
    }
}

void CInputPlugin_Click::RemoveHand()
{
    if (m_pHandArmature)
    {
        m_pHandArmature->RemoveFromParent(true);
        m_pHandArmature = nullptr;
    }
    if (m_pHand)
    {
        m_pHand->StopAllActions();
        m_pHand->RemoveFromParent(true);
        m_pHand = nullptr;
    }
}
