#pragma once

#include "app/level/BotBoard.h"
#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"

#include <string>
#include <vector>

class CElementMgr;
class CFightUnit;

// A move of a bot: swap the piece at `from` with its neighbour at `to`.
struct sBotMove
{
    sCoord from;
    sCoord to;
    bool valid = false;
};

// A target of the level still to reach.
struct sBotGoal
{
    int conditionClass = 1; // 1 pieces of `value` (7 balloons out, 8 boxes broken), 2 grid covers
    int value = 0;
    int remaining = 0;
};

// What a bot sees of the fight before a move.
struct sBotView
{
    CBotBoard board;
    std::vector<sBotMove> legal; // the rules' swaps that line up, then the special pairs
    std::vector<sBotGoal> goals;
    int stepsLeft = 0;
    float weights[6] = {1, 1, 1, 1, 1, 1}; // colour weights of born pieces
};

// Chooses moves from the legal swaps of the board. Draws only from its own generator, so a
// bot never shifts the game's random numbers, and each is deterministic for its seed.
class CLevelBot
{
public:
    enum class eKind
    {
        Random,    // any swap that lines something up
        Greedy,    // the swap worth most now on a copy of the board, by the goals and the score
        Lookahead, // greedy over two moves: the best few first moves, each followed by the best
                   // second move on copies whose born pieces are drawn by the fight's weights
    };

    CLevelBot(eKind kind, long long seed) : m_kind(kind), m_random(seed) {}

    static bool ParseKind(const std::string& name, eKind& out);
    static const char* KindName(eKind kind);
    // The view of the running fight (its managers, conditions, steps and weights); without a
    // unit only the board and its legal moves.
    static sBotView Look(CFightUnit* unit, CElementMgr* pieces = nullptr);
    // What an outcome is worth towards the goals; the score counts too, but less.
    static double Value(const sBotOutcome& outcome, const std::vector<sBotGoal>& goals);

    // Invalid when the view has no legal move.
    sBotMove Choose(const sBotView& view);
    // The board of that manager alone, without goals.
    sBotMove Choose(CElementMgr* pieces) { return Choose(Look(nullptr, pieces)); }

private:
    sBotMove ChooseBest(const sBotView& view, bool lookAhead);
    double BestReply(const CBotBoard& board, const std::vector<sBotGoal>& goals, const float weights[6]);

    eKind m_kind;
    eng::Rand48 m_random;
};
