#include "app/level/PkBot.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CMapElement.h"
#include "rules/CMathEliminate.h"

#include <vector>

namespace
{

// A combining pair clears far more than any line; a group of four also gives another move.
constexpr int kPairValue = 1000;
constexpr int kExtraMoveValue = 6;

int CellValue(CElementMgr* cells, const CElement* piece)
{
    auto* cell = piece && cells ? dynamic_cast<CColorMapElement*>(cells->GetNode(piece->GetCoord())) : nullptr;
    if (!cell)
        return 0;
    return cell->GetCamp() == eCampType_Enemy ? 2 : cell->GetCamp() == eCampType_None ? 1 : 0;
}

int SchemeValue(const sEliminateScheme& scheme, CElementMgr* cells)
{
    int value = 0;
    for (const std::vector<CElement*>* list : {&scheme.firstList, &scheme.secondList})
        for (const CElement* piece : *list)
            value += CellValue(cells, piece);
    if (scheme.firstList.size() >= 4 || scheme.secondList.size() >= 4)
        value += kExtraMoveValue;
    return value;
}

sBotMove MoveOf(const sEliminateScheme& scheme)
{
    sBotMove move;
    if (scheme.first && scheme.second)
    {
        move.from = scheme.first->GetCoord();
        move.to = scheme.second->GetCoord();
        move.valid = true;
    }
    return move;
}

} // namespace

sBotMove CPkBot::Choose(CElementMgr* pieces, CElementMgr* cells)
{
    if (!pieces)
        pieces = CElementMgr::FindElementMgr("ElementMgr");
    if (!cells)
        cells = CElementMgr::FindElementMgr("BGEMgr");
    if (!pieces)
        return {};
    std::vector<sEliminateScheme> swaps, pairs;
    CMathEliminate::GetAllSwapScheme(pieces, swaps);
    CMathEliminate::GetAllSpecilScheme(pieces, pairs);
    if (swaps.empty() && pairs.empty())
        return {};
    if (m_kind == CLevelBot::eKind::Random)
    {
        const size_t pick = static_cast<size_t>(m_random.NextLong()) % (swaps.size() + pairs.size());
        return MoveOf(pick < swaps.size() ? swaps[pick] : pairs[pick - swaps.size()]);
    }
    struct sCandidate
    {
        const sEliminateScheme* scheme;
        int value;
    };
    std::vector<sCandidate> candidates;
    for (const sEliminateScheme& pair : pairs)
        candidates.push_back({&pair, kPairValue});
    for (const sEliminateScheme& swap : swaps)
        candidates.push_back({&swap, SchemeValue(swap, cells)});
    int best = -1;
    std::vector<const sEliminateScheme*> ties;
    for (const sCandidate& c : candidates)
    {
        if (c.value > best)
        {
            best = c.value;
            ties.clear();
        }
        if (c.value == best)
            ties.push_back(c.scheme);
    }
    return MoveOf(*ties[static_cast<size_t>(m_random.NextLong()) % ties.size()]);
}
