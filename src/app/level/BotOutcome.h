#pragma once

#include "rules/core/BoardState.h"
#include "rules/core/RulesEvents.h"

#include <array>

// What one move did, as a bot weighs it: read from the rules' events of the move.
struct sBotOutcome
{
    bool lined = false;           // the swap lined something up or combined two specials
    int points = 0;               // the score it earns, by the level's grading table
    std::array<int, 9> cleared{}; // pieces gone by value (7: balloons out, 8: boxes broken)
    int coversBroken = 0;
    std::array<int, 8> specialsMade{}; // by buff kind
    int balloonRows = 0;               // steps the balloons came down
    int cascades = 0;
};

// The outcome of the events of one move played on `before` (the board as the move found it,
// for its balloons). Points as the level mode grades the fight events these stand for.
sBotOutcome ReadOutcome(const rules::core::sBoardState& before, const rules::core::CRulesEvents& events);
