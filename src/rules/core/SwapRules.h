#pragma once

#include "rules/core/BoardState.h"
#include "rules/core/RulesEvents.h"

namespace eng
{
class Rand48;
}

// The player's swap on the board state: which pairs may be exchanged, the exchange itself, and
// what two specials (or a colour bomb and any piece) swapped together do. Exactly the game's
// decisions, its random draws in its order, so a bot's copy plays the fight the game plays.
namespace rules::core
{

// The combinations two swapped specials make (the reason param of their hits, kind 3).
enum eCombination : uint8_t
{
    eCombination_None = 0,
    eCombination_Cross = 1,           // row or column + row or column
    eCombination_ThreeAndThree = 2,   // row or column + bomb
    eCombination_BigBomb = 3,         // bomb + bomb
    eCombination_ColourRowColumn = 4, // colour bomb + row or column
    eCombination_ColourBomb = 5,      // colour bomb + bomb
    eCombination_AllBoard = 6,        // colour bomb + colour bomb
    eCombination_ColourPlain = 7      // colour bomb + plain piece
};

// What a piece counts as in a combination: its highest special kind (7 down to 1), 0 for none.
int CombineKindOf(const sStatePiece& piece);

// Both cells hold pieces on the board that may trade places: movable, neither iced nor locked,
// not a colour bomb against a balloon or a wooden box, orthogonal neighbours.
bool CanExchange(const sBoardState& state, int from, int to);

// The pair combines instead of lining up: two specials, or a colour bomb with anything.
bool IsCombinationPair(const sBoardState& state, int from, int to);

enum class eSwapDecision : uint8_t
{
    Refused,     // the pair may not trade (the second tap selects the other piece instead)
    Combination, // two specials, or a colour bomb and a piece: Combine
    Legal,       // it lines up three: ExchangeSwap, and the move uses a step
    Illegal      // over and back: RefuseSwap
};

// What the game does with the selected piece on `from` and a tap on `to`.
eSwapDecision DecideSwap(const sBoardState& state, int from, int to);

// The decision played on the state; `combination` (when given) gets Combine's result.
eSwapDecision PlaySwap(sBoardState& state, int from, int to, eng::Rand48& random, CRulesEvents& events,
                       int* combination = nullptr);

// The pieces forget the cell the last move put them on (a new move starts).
void ForgetOperation(sBoardState& state);

// A legal swap that lines up: the pieces exchange cells and both are marked as the move's, so
// a special the elimination makes is born on one of them. One Swapped event.
void ExchangeSwap(sBoardState& state, int from, int to, CRulesEvents& events);

// A swap that lines up nothing: the pieces go over and back and the board stays as it was.
// One SwappedBack event.
void RefuseSwap(const sBoardState& state, int from, int to, CRulesEvents& events);

// The combination of the moved piece with the target (a pair IsCombinationPair accepts): both
// specials are spent, the combination's specials laid, its targets hit once (reason kind 3,
// param the combination, from the target's cell), and for the colour bomb's combinations the
// pieces its look hands specials to (row or column drawn from `random`, in id order). The
// colour bomb's combinations (4 to 7), and a pair that makes nothing, leave the two pieces
// exchanged. Returns the combination, eCombination_None when the pair makes nothing (the
// specials are spent all the same, and the move uses no step).
int Combine(sBoardState& state, int moved, int target, eng::Rand48& random, CRulesEvents& events);

// The piece on the cell takes the special (kind 1..7) as a buff laid on it does: one already
// held stays as it is, a box takes none, three rows and columns pin the piece. SpecialAdded.
void GiveSpecial(sBoardState& state, int cell, int kind, CRulesEvents& events);

// One hit on the piece on the cell, as the element takes it: a balloon ignores it, ice loses a
// layer or a lock opens before the piece loses a hit point. Appends what happened.
void HitPiece(sBoardState& state, int cell, const sElementDeadReasion& reason, CRulesEvents& events);

} // namespace rules::core
