#include "app/level/LevelBot.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "rules/CMathEliminate.h"

#include <vector>

bool CLevelBot::ParseKind(const std::string& name, eKind& out)
{
    if (name == "random")
        out = eKind::Random;
    else if (name == "greedy")
        out = eKind::Greedy;
    else
        return false;
    return true;
}

namespace
{

bool IsSpecial(const CElement* element)
{
    for (int kind = 1; kind <= 7; ++kind)
        if (element->GetBuff(kind))
            return true;
    return false;
}

sBotMove MoveOf(const sEliminateScheme& scheme)
{
    sBotMove move;
    if (!scheme.first || !scheme.second)
        return move;
    move.from = scheme.first->GetCoord();
    move.to = scheme.second->GetCoord();
    move.valid = true;
    return move;
}

} // namespace

sBotMove CLevelBot::Choose(CElementMgr* pieces)
{
    if (!pieces)
        return {};
    std::vector<sEliminateScheme> schemes;
    CMathEliminate::GetAllSwapScheme(pieces, schemes);
    std::vector<sEliminateScheme> combos;
    CMathEliminate::GetAllSpecilScheme(pieces, combos);
    if (schemes.empty() && combos.empty())
        return {};

    if (m_kind == eKind::Random)
    {
        size_t total = schemes.size() + combos.size();
        size_t pick = static_cast<size_t>(m_random.NextLong()) % total;
        return MoveOf(pick < schemes.size() ? schemes[pick] : combos[pick - schemes.size()]);
    }

    // Greedy: a combination of two specials beats everything; otherwise the longest lines,
    // with a bonus for lines that hold or make specials (five and more, or crossing lines).
    if (!combos.empty())
        return MoveOf(combos[static_cast<size_t>(m_random.NextLong()) % combos.size()]);
    long best = -1;
    std::vector<size_t> ties;
    for (size_t i = 0; i < schemes.size(); ++i)
    {
        sEliminateScheme& scheme = schemes[i];
        long value = CMathEliminate::GetSwapSchemeEffect(pieces, scheme) * 10;
        for (const auto* line : {&scheme.firstList, &scheme.secondList})
        {
            if (line->size() >= 4)
                value += 15 * static_cast<long>(line->size());
            for (CElement* element : *line)
                if (element && IsSpecial(element))
                    value += 40;
        }
        if (!scheme.firstList.empty() && !scheme.secondList.empty())
            value += 20;
        if (value > best)
        {
            best = value;
            ties.clear();
        }
        if (value == best)
            ties.push_back(i);
    }
    return MoveOf(schemes[ties[static_cast<size_t>(m_random.NextLong()) % ties.size()]]);
}
