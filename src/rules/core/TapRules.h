#pragma once

#include "rules/core/BoardState.h"
#include "rules/core/RulesEvents.h"

#include <cstdint>

namespace eng
{
class Rand48;
}

// The tap of a Fuben stage on the board state. A launch of the stage's elimination is three
// steps, because the game shows the clear between them: TapGroup (the tapped piece's group of
// one colour goes when it has three or more, leaving a bomb or a gift by the combo), then
// RecolourBesideGroup (one piece beside a random group takes its colour, so groups keep
// forming), then, once the clear has been shown, SettleTap (the dead leave, the new piece takes
// its cell). The random draws are the game's, in its order.
namespace rules::core
{

// What the stage's tables say for the combo at the tap.
struct sTapSettings
{
    bool bomb = false;      // the combo is listed in the bomb table
    int giftChoices = 0;    // reward texts of the gift table's row for the combo (0: no row)
    uint64_t giftValid = 0; // bit i: the i-th text is a reward ("goods=amount"); later ones never are
};

// A bomb or gift made by a tap, waiting for the dead to leave its cell.
struct sTapPiece
{
    uint8_t cls = 0; // eElementClass; 0 when the tap made nothing
    uint8_t value = 0;
    uint8_t slant = 0;
    int16_t cell = kNoCell;
    int16_t reward = -1; // a gift's reward text of the row
};

struct sTap
{
    int16_t tapped = kNoCell; // the tapped piece's cell; none when no piece was tapped
    int16_t group = 0;        // the members of its group
    bool hit = false;         // some piece was hit (by the tap or before it): the clear goes on
    sTapPiece made;
};

// The smallest group a tap clears; a group of five or more leaves a gift when no bomb is due.
constexpr int kTapMinGroup = 3;
constexpr int kTapGiftGroup = 5;

// The tapped piece's group: its hits, a new bomb or gift, or the shake of a small group (Shaken
// for each member); then an Eliminated event for every hit piece, in id order.
sTap TapGroup(sBoardState& state, const sTapSettings& settings, eng::Rand48& random, CRulesEvents& events);

// One piece beside a random group of two or more takes the group's colour (Recoloured), the
// dead still standing among them.
void RecolourBesideGroup(sBoardState& state, eng::Rand48& random, CRulesEvents& events);

// The dead leave in id order (Died), then the tap's new piece takes its cell with the next id
// (PiecePlaced); every hit mark is cleared.
void SettleTap(sBoardState& state, const sTap& tap, CRulesEvents& events);

// A whole launch with nothing shown between the steps; a tap that hits nothing only recolours.
sTap PlayTap(sBoardState& state, const sTapSettings& settings, eng::Rand48& random, CRulesEvents& events);

// A tap on a bomb, as the click makes it before the elimination runs: the bomb loses its hit
// point and goes off, its block hit and every bomb in it going off in turn (Hit, Exploded).
void HitBomb(sBoardState& state, int cell, CRulesEvents& events);

// The pieces a tap would clear (a colour and a group of three or more), in id order: where the
// idle hint may point. Their count; `cells` holds kMaxCells.
int TapHints(const sBoardState& state, int16_t* cells);

// Whether the piece on the cell answers a tap as a group does (a tap piece or a gift).
bool IsTapPiece(const sStatePiece& piece);

} // namespace rules::core
