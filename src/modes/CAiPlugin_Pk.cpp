/*
 * Makes the computer's move: OnLaunch waits, ExAi picks two coordinates through ChooseSwap, and
 * ExSwapEliminate carries them out with a fresh operation object. The strategies share one
 * contract: they list the swaps anew, write both coordinates on success and leave them alone on
 * failure, so ChooseSwap can fall through to the next. m_nSkill, set from the stake in Init,
 * decides how often a strategy is tried at all. Release switches off m_pAlive, since the delayed
 * call may still be pending.
 */
#include "modes/CAiPlugin_Pk.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CMapElement.h"
#include "core/CTyDalayTime.h"
#include "core/IClientGlobal.h"
#include "core/ITrusteeshipEngine.h"
#include "player/PlayerTypes.h"
#include "rules/CMathEliminate.h"
#include "rules/CMathUtil.h"
#include "rules/COperation_GameSwap.h"
#include "rules/IFightHost.h"

#include <vector>

namespace
{

constexpr float kThinkSeconds = 2.0f;

CElementMgr* Pieces()
{
    return CElementMgr::GetElementMgr("ElementMgr");
}

std::vector<sEliminateScheme> SwapSchemes()
{
    std::vector<sEliminateScheme> schemes;
    if (CElementMgr* pieces = Pieces())
        CMathEliminate::GetAllSwapScheme(pieces, schemes);
    return schemes;
}

bool Take(const sEliminateScheme& scheme, sCoord& a, sCoord& b)
{
    // Nothing is written when either piece is missing, so a and b keep their earlier values.
    if (!scheme.first || !scheme.second)
        return false;
    a = scheme.first->GetCoord();
    b = scheme.second->GetCoord();
    return true;
}

bool SetsOffSpecial(const std::vector<CElement*>& list)
{
    for (CElement* piece : list)
        for (int kind : {eElementBuffType_Heng, eElementBuffType_Zong, eElementBuffType_BaoZha,
                         eElementBuffType_SpeiclDanSe})
            if (piece && piece->GetBuff(kind))
                return true;
    return false;
}

// What the cells under the scheme's lines are worth to the opponent.
int CaptureScore(const sEliminateScheme& scheme, CElementMgr* cells)
{
    int score = 0;
    for (const std::vector<CElement*>* list : {&scheme.firstList, &scheme.secondList})
        for (CElement* piece : *list)
        {
            // Pieces and cells sit in two managers, so the cell is found by the piece's
            // coordinate. Two player cells and one neutral cell in a line give 2 + 2 + 1 = 5.
            auto* cell = piece ? dynamic_cast<CColorMapElement*>(cells->GetNode(piece->GetCoord())) : nullptr;
            if (!cell)
                continue;
            if (cell->GetCamp() == eCampType_Player)
                score += 2;
            else if (cell->GetCamp() == eCampType_None)
                score += 1;
        }
    return score;
}

} // namespace

CAiPlugin_Pk::~CAiPlugin_Pk() = default;

// The flag goes false first, so a delayed call finds it false even if the object lives on for a
// while. The owned operation goes next, before the base class releases the plugin.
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
        // Another stake leaves m_nSkill as it was.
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
    // lock fails once the plugin is destroyed, and a false flag stops a plugin that is only
    // released, so the bare this is not used after either.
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
    // Shut but kept: ReleaseOperation drops it at the next swap or on Release.
    if (m_pOperation)
        m_pOperation->Shut();
}

bool CAiPlugin_Pk::Admitted() const
{
    // At skill 30 the draws 1 to 30 pass; at 100 each draw passes.
    return CMathUtil::GetRandomInt(1, 100) <= m_nSkill;
}

void CAiPlugin_Pk::ChooseSwap(sCoord& a, sCoord& b)
{
    a = {0, 0};
    b = {0, 0};
    // A strategy has its own draw, and a failed draw skips the search. At skill 50 all four draws
    // fail in about 6 of 100 moves (0.5 to the fourth), which leaves the random swap; searches
    // that find nothing raise that share.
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
    std::vector<sEliminateScheme> schemes;
    if (CElementMgr* pieces = Pieces())
        CMathEliminate::GetAllSpecilScheme(pieces, schemes);
    return !schemes.empty() && Take(schemes.front(), a, b);
}

bool CAiPlugin_Pk::FindSpecialScheme(sCoord& a, sCoord& b)
{
    for (const sEliminateScheme& scheme : SwapSchemes())
        if (scheme.firstList.size() >= 4 || scheme.secondList.size() >= 4)
            return Take(scheme, a, b);
    return false;
}

bool CAiPlugin_Pk::FindSpecialDeadScheme(sCoord& a, sCoord& b)
{
    for (const sEliminateScheme& scheme : SwapSchemes())
        if (SetsOffSpecial(scheme.firstList) || SetsOffSpecial(scheme.secondList))
            return Take(scheme, a, b);
    return false;
}

bool CAiPlugin_Pk::FindMaxEffectScheme(sCoord& a, sCoord& b)
{
    const std::vector<sEliminateScheme> schemes = SwapSchemes();
    // Without the cell manager nothing can be scored, and the failure hands over to the random
    // swap.
    CElementMgr* cells = CElementMgr::GetElementMgr("BGEMgr");
    if (schemes.empty() || !cells)
        return false;
    std::size_t best = 0;
    int bestScore = 0;
    for (std::size_t i = 0; i < schemes.size(); ++i)
    {
        const int score = CaptureScore(schemes[i], cells);
        if (score > bestScore)
        {
            bestScore = score;
            best = i;
        }
    }
    return Take(schemes[best], a, b);
}

bool CAiPlugin_Pk::ExRandomEliminate(sCoord& a, sCoord& b)
{
    const std::vector<sEliminateScheme> schemes = SwapSchemes();
    // Has to come before the draw: an empty list would ask for a number from 0 to -1.
    if (schemes.empty())
        return false;
    const int pick = CMathUtil::GetRandomInt(0, static_cast<int>(schemes.size()) - 1);
    return Take(schemes[static_cast<std::size_t>(pick)], a, b);
}

void CAiPlugin_Pk::ExSwapEliminate(sCoord a, sCoord b)
{
    // The operation of the previous move is let go before its pointer is overwritten.
    ReleaseOperation();
    m_pOperation = new COperation_GameSwap();
    m_pOperation->Create(GetFightUnit(), this);
    m_pOperation->Active();
    // No swap at all (a piece with itself) would never end the move: the turn passes at once,
    // and the loop's elimination finds nothing.
    if (a == b || !m_pOperation->ExSwapElement(a, b))
    {
        // The run may already have ended inside ExSwapElement, so it is ended here only while
        // still on.
        if (IsWorking())
            LaucnEnd(false);
    }
}

void CAiPlugin_Pk::ReleaseOperation()
{
    if (COperation_GameSwap* operation = m_pOperation)
    {
        // Cleared before Release, so code reached from there finds null and not a dying object.
        m_pOperation = nullptr;
        operation->Release();
    }
}
