/*
 * Plays the computer's turn in a PK fight: after a short wait it picks one swap from the board and
 * carries it out as a real swap operation. Init turns the stake into a skill, OnLaunch delays
 * ExAi, ChooseSwap walks through the strategies, and ExSwapEliminate makes the move with the
 * operation held in m_pOperation. Strategies that go through the candidate swaps share one cached
 * list, which is searched again when the board revision changes.
 */
#include "modes/CAiPlugin_Pk.h"

#include "board/BoardRevision.h"
#include "board/CElementMgr.h"
#include "board/CMapElement.h"
#include "core/CTyDalayTime.h"
#include "core/IClientGlobal.h"
#include "core/ITrusteeshipEngine.h"
#include "player/PlayerTypes.h"
#include "rules/CMathUtil.h"
#include "rules/COperation_GameSwap.h"
#include "rules/IFightHost.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Matching.h"

#include <cstdint>

using rules::core::sBoardState;
using rules::core::sLine;
using rules::core::sSwapScheme;
using rules::core::sSwapSchemes;

namespace
{

constexpr float kThinkSeconds = 2.0f;

// The candidate swaps of the fight's board, found once while the board stays as it is: the
// strategies of one choice each ask for them.
const sSwapSchemes& Swaps(const sBoardState& state)
{
    // One list for the whole program, keyed by the revision alone, so callers must all pass the
    // same fight board. The known flag covers the first call, when a revision of 0 would match the
    // initial value.
    static sSwapSchemes swaps;
    static bool known = false;
    static std::uint64_t revision = 0;
    if (!known || revision != board::Revision())
    {
        rules::core::FindSwaps(state, swaps);
        known = true;
        revision = board::Revision();
    }
    return swaps;
}

void Take(const sBoardState& state, int first, int second, sCoord& a, sCoord& b)
{
    a = state.Coord(first);
    b = state.Coord(second);
}

bool SetsOffSpecial(const sBoardState& state, const sLine& line)
{
    for (int i = 0; i < line.count; ++i)
    {
        const rules::core::sStatePiece& piece = state.Piece(line.cells[i]);
        for (int kind : {eElementBuffType_Heng, eElementBuffType_Zong, eElementBuffType_BaoZha,
                         eElementBuffType_SpeiclDanSe})
            if (piece.HasSpecial(kind))
                return true;
    }
    return false;
}

// What the PK cells under the scheme's lines are worth to the opponent (each piece on the cell
// it stands on before the swap).
int CaptureScore(const sBoardState& state, const sSwapScheme& scheme)
{
    // Two player cells, one neutral cell and one held by the opponent score 2 + 2 + 1 + 0 = 5. A
    // cell that lies in both lines would count twice.
    int score = 0;
    for (const sLine* line : {&scheme.firstLine, &scheme.secondLine})
        for (int i = 0; i < line->count; ++i)
        {
            const rules::core::sStateCell& cell = state.Cell(line->cells[i]);
            if (!cell.paintable)
                continue;
            const int camp = cell.camp;
            if (camp == eCampType_Player)
                score += 2;
            else if (camp == eCampType_None)
                score += 1;
        }
    return score;
}

} // namespace

CAiPlugin_Pk::~CAiPlugin_Pk() = default;

// Lowers the alive flag before anything is torn down, so a think delay still running does not call
// ExAi on a released plugin. The operation was created with a pointer to this plugin and therefore
// goes before the base class part.
void CAiPlugin_Pk::Release()
{
    *m_pAlive = false;
    ReleaseOperation();
    CPluginBase::Release();
}

bool CAiPlugin_Pk::Init(void*, int)
{
    IFightHost* host = GetFightHost();
    const int stake = host ? host->GetNumProp(PROP_PK_STAKE) : 0;
    // Stakes 0 to 2 draw one of two skills with even odds. A skill of 100 passes each draw in
    // Admitted; a stake outside 0 to 3 leaves m_nSkill as it was.
    switch (stake)
    {
    case 0:
        m_nSkill = CMathUtil::GetRandomInt(0, 1) == 0 ? 30 : 50;
        break;
    case 1:
        m_nSkill = CMathUtil::GetRandomInt(0, 1) == 0 ? 50 : 70;
        break;
    case 2:
        m_nSkill = CMathUtil::GetRandomInt(0, 1) == 0 ? 70 : 100;
        break;
    case 3:
        m_nSkill = 100;
        break;
    default:
        break;
    }
    return true;
}

void CAiPlugin_Pk::OnLaunch()
{
    IClientGlobal* client = GetClientGlobal();
    ITrusteeshipEngine* trust = client ? client->GetTrusteeshipEngine() : nullptr;
    if (!trust)
    {
        // Nothing can wait the two seconds: the opponent must still move.
        ExAi();
        return;
    }
    std::weak_ptr<bool> alive = m_pAlive;
    trust->RunAutoAction(
        CTyDalayTime::create(kThinkSeconds),
        [this, alive](void*)
        {
            if (auto flag = alive.lock(); flag && *flag)
                ExAi();
        },
        nullptr);
}

void CAiPlugin_Pk::OnLaunchEnd(bool)
{
    // The operation is only shut here; it stays owned until the next swap or Release frees it.
    if (m_pOperation)
        m_pOperation->Shut();
}

bool CAiPlugin_Pk::Admitted() const
{
    // With a skill of 30 the draws 1 to 30 pass, which is 30 in 100.
    return CMathUtil::GetRandomInt(1, 100) <= m_nSkill;
}

void CAiPlugin_Pk::ChooseSwap(sCoord& a, sCoord& b)
{
    // Two equal cells mean "no swap", which ExSwapEliminate recognises by a == b.
    a = {0, 0};
    b = {0, 0};
    // Each strategy has its own draw, so a strategy can be passed over although it would find a
    // swap. With a skill of 50 all four draws fail once in 16 turns on average, and the move is
    // random.
    if (Admitted() && FindSpecialAddScheme(a, b))
        return;
    if (Admitted() && FindSpecialScheme(a, b))
        return;
    if (Admitted() && FindSpecialDeadScheme(a, b))
        return;
    if (Admitted() && FindMaxEffectScheme(a, b))
        return;
    ExRandomEliminate(a, b);
}

void CAiPlugin_Pk::ExAi()
{
    sCoord a{0, 0}, b{0, 0};
    ChooseSwap(a, b);
    ExSwapEliminate(a, b);
}

bool CAiPlugin_Pk::FindSpecialAddScheme(sCoord& a, sCoord& b)
{
    const sBoardState& state = rules::core::FightBoard();
    static rules::core::sSpecialPairs pairs;
    if (rules::core::FindSpecialPairs(state, pairs) == 0)
        return false;
    Take(state, pairs.pairs[0].first, pairs.pairs[0].second, a, b);
    return true;
}

bool CAiPlugin_Pk::FindSpecialScheme(sCoord& a, sCoord& b)
{
    const sBoardState& state = rules::core::FightBoard();
    const sSwapSchemes& swaps = Swaps(state);
    for (int i = 0; i < swaps.count; ++i)
    {
        const sSwapScheme& scheme = swaps.schemes[i];
        // The count is per line: a swap that makes two lines of three does not qualify.
        if (scheme.firstLine.count >= 4 || scheme.secondLine.count >= 4)
        {
            Take(state, scheme.first, scheme.second, a, b);
            return true;
        }
    }
    return false;
}

bool CAiPlugin_Pk::FindSpecialDeadScheme(sCoord& a, sCoord& b)
{
    const sBoardState& state = rules::core::FightBoard();
    const sSwapSchemes& swaps = Swaps(state);
    for (int i = 0; i < swaps.count; ++i)
    {
        const sSwapScheme& scheme = swaps.schemes[i];
        if (SetsOffSpecial(state, scheme.firstLine) || SetsOffSpecial(state, scheme.secondLine))
        {
            Take(state, scheme.first, scheme.second, a, b);
            return true;
        }
    }
    return false;
}

bool CAiPlugin_Pk::FindMaxEffectScheme(sCoord& a, sCoord& b)
{
    const sBoardState& state = rules::core::FightBoard();
    const sSwapSchemes& swaps = Swaps(state);
    // Only its presence matters here; the scores are read from the board state.
    CElementMgr* cells = CElementMgr::GetElementMgr("BGEMgr");
    if (swaps.count == 0 || !cells)
        return false;
    int best = 0;
    int bestScore = 0;
    for (int i = 0; i < swaps.count; ++i)
    {
        const int score = CaptureScore(state, swaps.schemes[i]);
        // Scores of 3, 5 and 5 pick index 1, because an equal score does not replace the best.
        if (score > bestScore)
        {
            bestScore = score;
            best = i;
        }
    }
    Take(state, swaps.schemes[best].first, swaps.schemes[best].second, a, b);
    return true;
}

bool CAiPlugin_Pk::ExRandomEliminate(sCoord& a, sCoord& b)
{
    const sBoardState& state = rules::core::FightBoard();
    const sSwapSchemes& swaps = Swaps(state);
    // Guards the draw below, whose upper bound would be -1 for an empty list.
    if (swaps.count == 0)
        return false;
    const sSwapScheme& pick = swaps.schemes[CMathUtil::GetRandomInt(0, swaps.count - 1)];
    Take(state, pick.first, pick.second, a, b);
    return true;
}

void CAiPlugin_Pk::ExSwapEliminate(sCoord a, sCoord b)
{
    ReleaseOperation();
    m_pOperation = new COperation_GameSwap();
    m_pOperation->Create(GetFightUnit(), this);
    m_pOperation->Active();
    // No swap at all (a piece with itself) would never end the move: the turn passes at once,
    // and the loop's elimination finds nothing.
    if (a == b || !m_pOperation->ExSwapElement(a, b))
    {
        // The check keeps a run that has already ended from being ended a second time.
        if (IsWorking())
            LaucnEnd(false);
    }
}

void CAiPlugin_Pk::ReleaseOperation()
{
    if (COperation_GameSwap* operation = m_pOperation)
    {
        // Cleared before Release, so a call back into this plugin finds no operation and cannot
        // release it twice.
        m_pOperation = nullptr;
        operation->Release();
    }
}
