/*
 * Runs the swap input and its idle hints. A one-second timer counts idle seconds unless something
 * blocks hints; at a multiple of the wait a move is picked from the board state, its pieces play a
 * movement and are remembered by id, and the hand travels with a streak between two stored cells.
 * OnCancelTips is the way back: it returns the pieces to normal, zeroes the count and hides the
 * hand. It runs on a touch while the plugin works, on suppression and at the end of a launch.
 */
#include "rules/CInputPlugin_Swap.h"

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
#include "engine/action/MoveActions.h"
#include "rules/CFightUnit.h"
#include "rules/CMathUtil.h"
#include "rules/COperationBase.h"
#include "rules/COperation_GameSwap.h"
#include "rules/COperation_Tools.h"
#include "rules/IFightHost.h"
#include "rules/InputHelpers.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Matching.h"

namespace
{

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

} // namespace

bool CInputPlugin_Swap::Init(void*, int)
{
    // An operation refused by AddOperation stays ours to free.
    auto adopt = [this](COperationBase* operation)
    {
        // A false can also come from a failed Create, with the operation already in the list; the
        // plugin's Release frees it then. Only one that the list does not hold is released here.
        if (!AddOperation(operation) && GetOperation(operation->GetType()) != operation)
            operation->Release();
    };
    adopt(new COperation_GameSwap());
    adopt(new COperation_ToolsBuff());
    adopt(new COperation_ToolsAddEffect());
    adopt(new COperation_ToolsExchange());
    adopt(new COperation_ToolsSpone());
    adopt(new COperation_ToolsAddSteps());
    adopt(new COperationBase());
    m_nIdleCount = 0;
    m_bTipsShowing = false;
    CFightUnit* unit = GetFightUnit();
    if (eng::Node* root = unit ? unit->GetRootNode() : nullptr)
    {
        m_pInputLayer = CInputLayer::Create(this);
        root->AddChild(m_pInputLayer, 5);
    }
    return true;
}

void CInputPlugin_Swap::OnLaunch()
{
    m_highlighted.clear();
    m_bTipsShowing = false;
    m_bTipsSuppressed = false;
    m_nIdleCount = 0;
    // StopTimer goes by m_bTimer, which the SetTimer result overwrites below, so an older timer
    // has to be stopped first.
    StopTimer();
    if (ITimerAxis* timers = Timers())
        m_bTimer =
            timers->SetTimer(kTipsTimer, 1000, this, ITimerAxis::kInfinite, "idle seconds before a hint");
    rules::FireFightEvent(EVENT_FIGHT_INPUT_OPEN, 0, nullptr, 0);
    ApplyOperation(eOperation_Game);

    // The hand is made when a hint first shows: most moves are made before one does.
    RemoveHand();
}

void CInputPlugin_Swap::MakeHand()
{
    m_pHand = eng::Node::Create();
    // The fade of each round has to reach the armature.
    m_pHand->SetCascadeOpacityEnabled(true);
    m_pHandArmature = board::MakeArmature("NewGuid_ShouShi");
    if (m_pHandArmature)
    {
        m_pHand->AddChild(m_pHandArmature);
        m_pHandArmature->SetVisible(false);
    }
    if (m_pInputLayer)
        m_pInputLayer->AddChild(m_pHand, 100);
}

void CInputPlugin_Swap::OnLaunchEnd(bool)
{
    // Comes first, so the highlighted pieces return to normal and the running round is stopped
    // before the hand is dropped.
    OnCancelTips();
    RemoveHand();
    StopTimer();
    rules::FireFightEvent(EVENT_FIGHT_INPUT_CLOSE, 0, nullptr, 0);
    // With an operation held under this type, ApplyOperation shuts the swap on the way, so it does
    // not stay working between launches.
    ApplyOperation(eOperation_None);
}

bool CInputPlugin_Swap::onTouchBegan(const eng::Touch& touch)
{
    if (!IsWorking())
        return true;
    OnCancelTips();
    return CInputPlugin::onTouchBegan(touch);
}

void CInputPlugin_Swap::Release()
{
    StopTimer();
    RemoveStreak();
    RemoveHand();
    if (m_pInputLayer)
    {
        // The layer may outlive this call if it is referenced elsewhere; once detached it no
        // longer reaches the plugin.
        m_pInputLayer->Detach();
        m_pInputLayer->RemoveFromParent(true);
        m_pInputLayer = nullptr;
    }
    CInputPlugin::Release();
}

void CInputPlugin_Swap::StopTimer()
{
    if (!m_bTimer)
        return;
    m_bTimer = false;
    if (ITimerAxis* timers = Timers())
        timers->KillTimer(kTipsTimer, this);
}

void CInputPlugin_Swap::SetIsTips(bool suppress)
{
    // The cancel zeroes the count and suppressed ticks are not counted, so a full wait passes
    // after the suppression is lifted.
    if (suppress)
        OnCancelTips();
    m_bTipsSuppressed = suppress;
}

int CInputPlugin_Swap::WaitSeconds()
{
    CIniReader* settings = Settings();
    const int seconds =
        settings ? settings->getInt("FIGHTSCENE", "FIGHTSCENE_LEVEL_WATINGTIME", kDefaultWaitSeconds) : 0;
    // 0 would divide by zero below; a setting under 1 counts as absent.
    return seconds >= 1 ? seconds : kDefaultWaitSeconds;
}

bool CInputPlugin_Swap::TipsBlocked() const
{
    if (m_bTipsSuppressed || m_bTipsShowing)
        return true;
    // Only a visible layer blocks hints; a manager or a layer that does not exist blocks nothing.
    CElementMgr* shelter = rules::FindMgr("ShelterLayer");
    if (eng::Node* layer = shelter ? shelter->GetLayer() : nullptr)
        if (layer->IsVisible())
            return true;
    if (IFightHost* host = GetFightHost())
        if (host->IsWindowShown("UI_CommonRewardTips"))
            return true;
    return Settings() == nullptr;
}

void CInputPlugin_Swap::OnTimer(unsigned int timerId)
{
    // Blocked ticks are not counted and the count keeps its value: at 3 with a wait of 5, two more
    // free ticks bring the hint.
    if (timerId != kTipsTimer || TipsBlocked())
        return;
    ++m_nIdleCount;
    if (m_nIdleCount % WaitSeconds() == 0)
        OnTipsSwap();
}

void CInputPlugin_Swap::OnTipsSwap()
{
    rules::PlayEffect("HighLight");
    // Set before the search, so when no move is found TipsBlocked holds back further tries until
    // OnCancelTips or a launch clears it.
    m_bTipsShowing = true;
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr)
        return;
    const rules::core::sBoardState& state = rules::core::FightBoard();
    // Fixed room, kept between hints.
    static rules::core::sSpecialPairs pairs;
    static rules::core::sSwapSchemes swaps;
    // The search results hold cell indices of the board state; this finds the live piece on such a
    // cell and may give null.
    auto piece = [&](int cell) { return mgr->GetNode(state.Coord(cell)); };
    const int specials = rules::core::FindSpecialPairs(state, pairs);
    if (specials > 0)
    {
        // Pairs of specials come first: a swap that lines up is looked for only when there are
        // none. With 3 pairs the index is drawn from 0 to 2.
        const rules::core::sSpecialPair& pair =
            pairs.pairs[static_cast<size_t>(CMathUtil::GetRandomInt(0, specials - 1))];
        CElement* first = piece(pair.first);
        CElement* second = piece(pair.second);
        if (!first || !second)
            return;
        for (CElement* e : {first, second})
        {
            rules::PlayPieceMovement(e, "tishi");
            // The id is kept instead of the pointer, as the piece may be gone when the hint is
            // cancelled; the lookup by id then skips it.
            m_highlighted.push_back(e->GetID());
        }
        m_tipsFrom = first->GetCoord();
        m_tipsTo = second->GetCoord();
        OnPlay();
        return;
    }
    const int count = rules::core::FindSwapPairs(state, swaps);
    if (count <= 0)
        return;
    rules::core::sSwapScheme& scheme = swaps.schemes[static_cast<size_t>(CMathUtil::GetRandomInt(0, count - 1))];
    rules::core::SwapEffect(state, scheme); // the lines of the one shown
    // The hand shows the piece that completes a line moving onto its new cell.
    const bool firstLines = scheme.firstLine.count >= 3;
    // The first line is taken when it has three or more cells, even if the second is longer:
    // counts 3 and 5 show the first, counts 0 and 4 the second.
    const rules::core::sLine& line = firstLines ? scheme.firstLine : scheme.secondLine;
    for (int k = 0; k < line.count; ++k)
        if (CElement* e = piece(line.cells[k]))
        {
            rules::PlayPieceMovement(e, "tishi");
            m_highlighted.push_back(e->GetID());
        }
    // The hand starts on the cell the chosen piece leaves and ends on the one where it completes
    // the line, so both cells change places when the second line is shown.
    m_tipsFrom = state.Coord(firstLines ? scheme.first : scheme.second);
    m_tipsTo = state.Coord(firstLines ? scheme.second : scheme.first);
    OnPlay();
}

void CInputPlugin_Swap::OnPlay()
{
    // The hand lives from the first hint to the input's end.
    if (!IsWorking())
        return;
    if (!m_pHand)
        MakeHand();
    const eng::Vec2 from = rules::CellCentre(m_tipsFrom);
    const eng::Vec2 to = rules::CellCentre(m_tipsTo);
    // A round begins from a known state: the last one left the hand on the target cell and faded
    // out.
    m_pHand->StopAllActions();
    m_pHand->SetPosition(from);
    m_pHand->SetOpacity(255);
    m_pHand->SetVisible(true);
    if (m_pHandArmature)
    {
        m_pHandArmature->Play("newguid_dianji");
        m_pHandArmature->SetVisible(true);
    }
    // One round takes 1.0 + 0.5 + 0.8 = 2.3 seconds, then the callback starts the next from the
    // stored cells. It holds a bare this, so the actions must not outlive the plugin.
    m_pHand->RunAction(eng::Sequence::Create(eng::Delay::Create(1.0f), eng::MoveTo::Create(0.5f, to),
                                             eng::FadeOut::Create(0.8f),
                                             eng::Call::Create([this] { OnPlay(); })));
    // Each round gets a new streak on the start cell; removing the old one first keeps a single
    // streak on the layer.
    RemoveStreak();
    if (!m_pInputLayer)
        return;
    m_pStreak = eng::MotionStreak::Create(0.5f, 2.0f, 10.0f, eng::Color3{255, 255, 255}, "whitepoint.png");
    m_pStreak->SetPosition(from);
    m_pInputLayer->AddChild(m_pStreak, 0);
    // The delay and the move have the same times as the hand's, so the trail follows it; change
    // both together.
    m_pStreak->RunAction(eng::Sequence::Create(eng::Delay::Create(1.0f), eng::MoveTo::Create(0.5f, to)));
}

void CInputPlugin_Swap::OnCancelTips()
{
    if (CElementMgr* mgr = rules::PieceMgr())
        for (int id : m_highlighted)
            if (CElement* e = mgr->GetNode(id))
                rules::PlayPieceMovement(e, "normal");
    m_highlighted.clear();
    m_nIdleCount = 0;
    m_bTipsShowing = false;
    RemoveStreak();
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
    // Cleared after the actions have stopped, because OnPlay reads these cells on every round.
    m_tipsFrom = rules::kNoCell;
    m_tipsTo = rules::kNoCell;
}

void CInputPlugin_Swap::RemoveStreak()
{
    if (m_pStreak)
    {
        m_pStreak->RemoveFromParent(true);
        m_pStreak = nullptr;
    }
}

void CInputPlugin_Swap::RemoveHand()
{
    if (m_pHandArmature)
    {
        // The pointers are nulled along the way, so a second call does nothing and the next hint
        // makes a new hand.
        m_pHandArmature->RemoveFromParent(true);
        m_pHandArmature = nullptr;
    }
    if (m_pHand)
    {
        m_pHand->RemoveFromParent(true);
        m_pHand = nullptr;
    }
}
