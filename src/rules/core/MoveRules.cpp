#include "rules/core/MoveRules.h"

#include "rules/core/Reshuffle.h"
#include "rules/core/SwapRules.h"

namespace rules::core
{

sMoveResult CMoveRules::Play(sBoardState& state, const sMoveSettings& settings, sBirthProgress& births, int from,
                             int to, eng::Rand48& random, CRulesEvents& events)
{
    sMoveResult result;
    const int cells = state.width * state.height;
    if (from < 0 || to < 0 || from >= cells || to >= cells)
        return result;
    int combination = eCombination_None;
    const eSwapDecision decision = PlaySwap(state, from, to, random, events, &combination);
    if (decision != eSwapDecision::Legal && decision != eSwapDecision::Combination)
        return result;
    result.played = true;
    result.combination = combination;
    // The step is counted as the swap ends, before the fill that follows it.
    result.stepUsed = decision == eSwapDecision::Legal || combination != eCombination_None;
    const int used = settings.stepsUsed + (result.stepUsed ? 1 : 0);
    // The fight unit's chain: the input's end launches an elimination, whose end always
    // launches a fill; every fill launches an elimination, and one that cleared something a
    // fill again (the chain counts those).
    if (Eliminate(state, settings.elimination, random, events))
        ++result.waves;
    Fill(state, settings, used, births, random, events, result);
    while (!events.Overflowed() && Eliminate(state, settings.elimination, random, events))
    {
        ++result.waves;
        ++result.chain;
        Fill(state, settings, used, births, random, events, result);
    }
    return result;
}

void CMoveRules::Fill(sBoardState& state, const sMoveSettings& settings, int stepsUsed, sBirthProgress& births,
                      eng::Rand48& random, CRulesEvents& events, sMoveResult& result)
{
    m_fill.Fill(state, settings.births, births, stepsUsed, random, events);
    if (!settings.stalemateCheck || !Stalemate(state))
        return;
    result.stalemate = true;
    result.reshuffled = Reshuffle(state, random, events);
}

} // namespace rules::core
