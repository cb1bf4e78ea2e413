#pragma once

#include "app/level/BotOutcome.h"
#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"
#include "rules/core/MoveRules.h"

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

// What a bot sees of the fight before a move: the board's state and the fight's rules for a
// move, so it plays each candidate with the game's own rules on a copy.
struct sBotView
{
    rules::core::sBoardState board;
    rules::core::sMoveSettings settings;
    rules::core::sBirthProgress births;
    std::vector<sBotMove> legal; // the swaps that line up, then the special pairs
    std::vector<sBotGoal> goals;
    int stepsLeft = 0;
};

// A candidate played on a copy of the view's board: the board after it, and what it did.
struct sBotTrial
{
    sBotTrial() = default;
    // Copies the start alone: a candidate's copy is a good share of its cost.
    sBotTrial(const rules::core::sBoardState& start, const rules::core::sBirthProgress& progress)
        : board(start), births(progress)
    {
    }

    rules::core::sBoardState board;
    rules::core::sBirthProgress births;
    sBotOutcome outcome;
};

// The candidates of one view played one by one: what they share (the view's balloons and
// boxes, the settings of a trial judged by its outcome alone) is made once. The view must not
// change while this lives.
class CBotTrials
{
public:
    // Without `boardAfter` only the outcomes are wanted (see CLevelBot::Play).
    CBotTrials(const sBotView& view, bool boardAfter);
    CBotTrials(const CBotTrials&) = delete;
    CBotTrials& operator=(const CBotTrials&) = delete;

    sBotTrial Play(const sBotMove& move, eng::Rand48 random) const;

private:
    const sBotView& m_view;
    CBotOutcomeBasis m_basis;
    rules::core::sMoveSettings m_judging;
    const rules::core::sMoveSettings* m_settings;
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
                   // second move on copies whose born pieces are drawn anew
    };

    CLevelBot(eKind kind, long long seed) : m_kind(kind), m_random(seed) {}

    static bool ParseKind(const std::string& name, eKind& out);
    static const char* KindName(eKind kind);
    // The view of the running fight (its board, conditions, steps and birth weights); without a
    // unit only the board of the registered managers (or of `pieces`), its legal moves, and
    // births of equal weights.
    static sBotView Look(CFightUnit* unit, CElementMgr* pieces = nullptr);
    // The legal moves of a board state, as the rules list them.
    static std::vector<sBotMove> LegalMoves(const rules::core::sBoardState& board);
    // Plays `move` on a copy of the view's board with the fight's rules; births and every other
    // draw come from `random` (a bot's own generator, never the game's). Without `boardAfter`
    // only the outcome is wanted: the board is left unreshuffled when the move ends without one.
    // Several moves on one view go cheaper through one CBotTrials.
    static sBotTrial Play(const sBotView& view, const sBotMove& move, eng::Rand48 random, bool boardAfter = true);
    // What an outcome is worth towards the goals; the score counts too, but less.
    static double Value(const sBotOutcome& outcome, const std::vector<sBotGoal>& goals);

    // Invalid when the view has no legal move.
    sBotMove Choose(const sBotView& view);
    // The board of that manager alone, without goals.
    sBotMove Choose(CElementMgr* pieces) { return Choose(Look(nullptr, pieces)); }

private:
    sBotMove ChooseBest(const sBotView& view, bool lookAhead);
    double BestReply(const sBotView& view, const sBotTrial& first);

    eKind m_kind;
    eng::Rand48 m_random;
};
