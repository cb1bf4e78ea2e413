#pragma once

#include "rules/core/Elimination.h"

// The elimination as first written: plain walks over every cell, kept to check the faster one
// against (the same events, board and draws on any state).
namespace rules::core::test
{

bool PlainEliminate(sBoardState& state, const sEliminationSettings& settings, eng::Rand48& random,
                    CRulesEvents& events);

} // namespace rules::core::test
