#pragma once

#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"
#include "rules/CFallCore.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class CElementMgr;
namespace eng
{
class Rand48;
}

// One cell of the bots' copy of the board.
struct sBotCell
{
    bool exists = false; // a board cell (pieces can stand and fall here)
    bool exit = false;   // balloon exit
    int value = 0;       // 0 empty or not known yet, 1..6 colours, 7 balloon, 8 wooden box
    int special = 0;     // buff kind 1..7 of a special piece, else 0
    int ice = 0;         // ice layers (an iced piece is pinned and never matches)
    bool lock = false;   // lock frame (pinned, still matches; a hit opens it)
    int hp = 1;          // wooden box hit points
    int cover = 0;       // hit points of the grid cover under the cell
    bool slant = false;  // the piece's slant flag (which way it slides first)

    bool IsPiece() const { return value >= 1 && value <= 8; }
    bool Movable() const { return value >= 1 && value <= 7 && ice == 0 && !lock && special != 4; }
    bool Matches() const { return value >= 1 && value <= 6 && ice == 0 && special != 7; }
};

// What one move did on the copy.
struct sBotOutcome
{
    bool lined = false;           // the swap lined something up or combined two specials
    int points = 0;               // estimated score, by the level's grading table
    std::array<int, 9> cleared{}; // pieces gone by value (7: balloons out, 8: boxes broken)
    int coversBroken = 0;
    std::array<int, 8> specialsMade{}; // by buff kind
    int balloonRows = 0;               // rows the balloons came down
    int cascades = 0;
};

// A plain copy of the logical board (pieces, specials, ice, locks, boxes, covers, balloon
// exits, the cells' fall directions, birth points and gates) that the bots play moves on
// without touching the game. Falls, slides, gates and births are the game's own code (the
// fall core on this copy); births are drawn by the fight's weights on the copy's generator (a
// copy of the game's when the view was taken), and are unknown (value 0) without births set.
// Lines, groups, specials, areas and combinations are followed where they decide what a move
// is worth, by this copy's own code.
class CBotBoard
{
public:
    static constexpr int kMaxSize = 9;

    CBotBoard() = default;
    CBotBoard(int width, int height) : m_width(width), m_height(height) {}

    // The copy of the fight's managers ("ElementMgr", "BGEMgr", "GridEMgr"); covers and cells
    // may be null (no covers; every cell of the pieces' area exists).
    static CBotBoard Capture(CElementMgr* pieces, CElementMgr* cells, CElementMgr* covers);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Inside(sCoord c) const { return c.x >= 0 && c.y >= 0 && c.x < m_width && c.y < m_height; }
    sBotCell& At(sCoord c) { return m_cells[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)]; }
    const sBotCell& At(sCoord c) const
    {
        return m_cells[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)];
    }

    // The best way point the player passed: which groups make specials (as the elimination).
    void SetProgress(int progress) { m_progress = progress; }

    // Plays the swap of two neighbours with its cascades. Nothing lined up: `lined` is false
    // and the board is unchanged.
    sBotOutcome Swap(sCoord a, sCoord b);
    // Every swap this copy sees as legal (lines or special pairs), each once.
    std::vector<std::pair<sCoord, sCoord>> Swaps() const;
    // Unknown cells get colours drawn by the fight's six weights (all equal when they sum to 0).
    void FillUnknown(eng::Rand48& random, const float weights[6]);
    // Pieces born in this copy's falls take colours by these weights, drawn from a copy of
    // `random` (each copy of the board draws the same numbers from there on).
    void SetBirths(const eng::Rand48& random, const float weights[6], float totalWeight);

private:
    struct sState;
    bool AnyLine() const;
    bool LineAt(sCoord c) const;
    void Resolve(sState& state, sCoord moved1, sCoord moved2);
    void Hit(sState& state, sCoord c, int reasonKind, int reasonParam);
    void Fire(sState& state, sCoord c, int kind, int colour);
    void Combine(sState& state, sCoord a, sCoord b);
    // The game's falls, slides, gates and births on this copy, then balloons on exits go.
    void Fall(sState& state);
    static bool IsSpecialPair(const sBotCell& a, const sBotCell& b);

    int m_width = 0;
    int m_height = 0;
    int m_progress = 0;
    // The cells as the fall core reads them (no pieces): shared by every copy, never changed.
    std::shared_ptr<const CFallCore::sBoard> m_cellsForFall;
    bool m_births = false;
    eng::Rand48 m_random;
    float m_weights[6] = {1, 1, 1, 1, 1, 1};
    float m_totalWeight = 6;
    std::array<std::array<sBotCell, kMaxSize>, kMaxSize> m_cells{}; // [x][y], row 0 at the bottom
};
