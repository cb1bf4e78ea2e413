/*
 * Plays one drop fill on a board state, recording births and moves as events. PlainFill() builds a
 * CPlainFill and runs it once: the board is turned into links between open cells, the links into
 * chains, and the chains are shuffled into the slant order before the first pass. Each pass then
 * fills empty birth points, moves pieces straight ahead and, only if none moved, slides a single
 * piece. Links, chains and slid marks live for that one fill, while board, progress and generator
 * belong to the caller and are changed in place. The order of random draws is part of the result:
 * chain order first, then colour and slant for each birth.
 */
#pragma once

// The drop fill written plainly, to hold the fast one to: links, chains and the slant order
// worked out afresh on every fill, every pass walking every chain and cell, colours drawn in
// floats. Slow on purpose; only the tests use it.

#include "board/CCoordTransform.h"
#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"
#include "rules/CMathUtil.h"
#include "rules/core/BoardState.h"
#include "rules/core/FillRules.h"
#include "rules/core/RulesEvents.h"

#include <algorithm>
#include <vector>

namespace fill_reference
{

using namespace rules::core;

// One object serves one fill: Run() appends to `chains` and `slantOrder` without clearing them.
// The references it holds must outlive it.
class CPlainFill
{
public:
    CPlainFill(sBoardState& state, const sBirthRules& rules, sBirthProgress& progress, int stepsUsed,
               eng::Rand48& random, CRulesEvents& events)
        : s(state), m_rules(rules), m_progress(progress), m_stepsUsed(stepsUsed), m_random(random),
          m_events(events)
    {
    }

    void Run()
    {
        // A board that does not fit is left as it is, with no draw and no event.
        if (!s.Fits())
            return;
        n = s.width * s.height;
        Links();
        Chains();
        std::vector<int> pick;
        for (int i = 0; i < static_cast<int>(chains.size()); ++i)
            pick.push_back(i);
        // The whole order is drawn up front, even if no slide follows, so the number of chains
        // decides where the generator stands at the first birth.
        while (!pick.empty())
            slantOrder.push_back(CMathUtil::GetRandomVecAndRemove(m_random, pick));
        // Counts from 1, so a cell's first birth reports 1, its second 2; a piece's path starts
        // that many cells back, the birth point included.
        bornCount.assign(static_cast<size_t>(n), 1);
        slid.assign(static_cast<size_t>(n), 0);
        // Pieces can circle without end through a gate that leads back into its own column, so the
        // passes are bounded: 81 cells allow 82 * 82 = 6724.
        const long long maxPasses = (static_cast<long long>(n) + 1) * (n + 1);
        for (long long pass = 0; pass < maxPasses; ++pass)
        {
            int births = 0;
            for (int cell = 0; cell < n; ++cell)
                if (birth[static_cast<size_t>(cell)] && !Occupied(cell))
                {
                    Born(cell, bornCount[static_cast<size_t>(cell)]++);
                    ++births;
                }
            int steps = 0;
            for (const std::vector<int>& chain : chains)
                for (int k = static_cast<int>(chain.size()) - 1; k >= 0; --k)
                {
                    const int cell = chain[static_cast<size_t>(k)];
                    const int ahead = front[static_cast<size_t>(cell)];
                    const bool aheadOpen = ahead >= 0 && open[static_cast<size_t>(ahead)];
                    if (aheadOpen && Occupied(ahead))
                        continue;
                    if (!Occupied(cell) || !s.Piece(cell).movable)
                        continue;
                    // With an open cell ahead this is a plain step. With none, Straight() can move
                    // only a balloon that has not yet had its one slide.
                    if (aheadOpen ? Step(cell, ahead) : Straight(cell))
                        ++steps;
                }
            if (steps > 0)
                continue;
            // One slide per pass at most, since the hole it leaves may let pieces fall straight,
            // and those go first. Within a chain the search starts at the rear.
            bool slidNow = false;
            for (int c : slantOrder)
            {
                const std::vector<int>& chain = chains[static_cast<size_t>(c)];
                for (size_t k = 0; k < chain.size() && !slidNow; ++k)
                    slidNow = Occupied(chain[k]) && s.Piece(chain[k]).movable && Slide(chain[k]);
                if (slidNow)
                    break;
            }
            // The fill ends on a pass that saw no birth, no step and no slide.
            if (!slidNow && births == 0)
                break;
        }
    }

    // Walks the weights, taking each times 100 off the draw, until nothing is left. With weights
    // 0.5 and 1 first and a draw of 120, 70 remains after colour 1 and -30 after colour 2, so the
    // answer is 2.
    static int PlainColour(eng::Rand48& random, const float weights[6], float totalWeight)
    {
        const int total = static_cast<int>(totalWeight * 100.0f);
        int t = CMathUtil::GetRandomInt(random, 1, total);
        for (int colour = 1; colour <= 5; ++colour)
        {
            // The rest is cut to a whole number after each colour, which shifts the borders for
            // fine weights: 2 less 1.5 is 0.5, cut to 0, and already counts as a hit.
            t = static_cast<int>(static_cast<float>(t) - weights[colour - 1] * 100.0f);
            if (t <= 0)
                return colour;
        }
        return eElementValue_Purple;
    }

private:
    bool Occupied(int cell) const { return s.Piece(cell).Present(); }
    // Also false for -1, so callers may pass a link without checking it.
    bool Free(int cell) const { return cell >= 0 && open[static_cast<size_t>(cell)] && !Occupied(cell); }
    eng::Vec2 Dir(int cell) const
    {
        return {static_cast<float>(s.Cell(cell).dirX), static_cast<float>(s.Cell(cell).dirY)};
    }

    void Links()
    {
        open.assign(static_cast<size_t>(n), 0);
        birth.assign(static_cast<size_t>(n), 0);
        for (int c = 0; c < n; ++c)
        {
            // Worked out once for the whole fill. A cell with a pinned piece is closed like a
            // missing one, and stays so because pinned pieces do not move.
            open[static_cast<size_t>(c)] = s.Cell(c).exists && (!Occupied(c) || s.Piece(c).movable);
            birth[static_cast<size_t>(c)] = open[static_cast<size_t>(c)] && s.Cell(c).birthPoint;
        }
        const eNeighbour kinds[6] = {eNeighbour_Front,      eNeighbour_Back,    eNeighbour_LeftFront,
                                     eNeighbour_RightFront, eNeighbour_LeftBack, eNeighbour_RightBack};
        std::vector<int>* const lists[6] = {&front, &back, &leftFront, &rightFront, &leftBack, &rightBack};
        for (int k = 0; k < 6; ++k)
            lists[k]->assign(static_cast<size_t>(n), -1);
        for (int c = 0; c < n; ++c)
            for (int k = 0; k < 6; ++k)
            {
                // Neighbours are taken relative to the cell's own direction, and linked only if
                // the other cell is open and falls the same way. -1 stands for no link.
                const sCoord to = GetNeighbourCoord(s.Coord(c), Dir(c), kinds[k]);
                if (!s.Inside(to))
                    continue;
                const int other = s.Index(to);
                if (open[static_cast<size_t>(other)] && Dir(other) == Dir(c))
                    (*lists[k])[static_cast<size_t>(c)] = other;
            }
        // Gates come after the plain links are complete, because they overwrite them.
        for (int c = 0; c < n; ++c)
        {
            const sStateCell& g = s.Cell(c);
            if (!g.gate)
                continue;
            const auto i = static_cast<size_t>(c);
            const int target = g.gateTo >= 0 && g.gateTo < n && open[static_cast<size_t>(g.gateTo)] ? g.gateTo : -1;
            const bool exit = g.gateDirX != g.dirX || g.gateDirY != g.dirY;
            // An entry replaces what lies in front and an exit what lies behind, and each loses
            // its two slanting links on that side. farA and farB are the same slants seen from the
            // neighbour: a cell's left front has that cell as its right back.
            std::vector<int>& in = exit ? back : front;
            std::vector<int>& sideA = exit ? leftBack : leftFront;
            std::vector<int>& sideB = exit ? rightBack : rightFront;
            std::vector<int>& farA = exit ? rightFront : rightBack;
            std::vector<int>& farB = exit ? leftFront : leftBack;
            in[i] = target;
            // The neighbour's link must be cut first, as it is found through this end's own link,
            // which is reset below.
            if (sideA[i] >= 0)
                farA[static_cast<size_t>(sideA[i])] = -1;
            if (sideB[i] >= 0)
                farB[static_cast<size_t>(sideB[i])] = -1;
            sideA[i] = sideB[i] = -1;
        }
    }

    // Chains from birth points come first, then those from open cells with nothing behind. This
    // order numbers the chains, so both the shuffle and the order of steps depend on it. A closed
    // ring without a birth point gets no chain.
    void Chains()
    {
        for (int c = 0; c < n; ++c)
            if (birth[static_cast<size_t>(c)])
                Follow(c);
        for (int c = 0; c < n; ++c)
            if (open[static_cast<size_t>(c)] && back[static_cast<size_t>(c)] < 0 && !birth[static_cast<size_t>(c)])
                Follow(c);
    }

    // Stops before the next birth point, which starts a chain of its own.
    void Follow(int start)
    {
        std::vector<int> chain{start};
        for (int next = front[static_cast<size_t>(start)];
             next >= 0 && open[static_cast<size_t>(next)] && !birth[static_cast<size_t>(next)];
             next = front[static_cast<size_t>(next)])
        {
            // A gate can lead back into the chain. In a column of four with the entry at 0 and the
            // exit at 2, the walk goes 3, 2, 1, 0 and would then meet 2 again.
            if (std::find(chain.begin(), chain.end(), next) != chain.end())
                break;
            chain.push_back(next);
        }
        chains.push_back(chain);
    }

    bool Step(int from, int to)
    {
        if (!Free(to))
            return false;
        Move(from, to);
        return true;
    }

    // A piece with its slant set tries left first and loses the slant when it goes there; if it
    // has to go right it keeps it. Without the slant it tries right, then left.
    bool Slide(int at)
    {
        const int left = leftFront[static_cast<size_t>(at)];
        const int right = rightFront[static_cast<size_t>(at)];
        if (s.Piece(at).slant)
        {
            if (Free(left))
            {
                // Must come before Move(), which copies the piece away from this cell.
                s.Piece(at).slant = 0;
                Move(at, left);
                return true;
            }
            return Step(at, right);
        }
        return Step(at, right) || Step(at, left);
    }

    bool Straight(int at)
    {
        const int ahead = front[static_cast<size_t>(at)];
        if (s.Piece(at).value == eElementValue_Balloon && !slid[static_cast<size_t>(at)] &&
            !(ahead >= 0 && open[static_cast<size_t>(ahead)]))
        {
            // Set before the slide so that Move() carries the mark along. It is spent even if both
            // sides are blocked; later the balloon can still slide in its chain's turn.
            slid[static_cast<size_t>(at)] = 1;
            return Slide(at);
        }
        return Step(at, ahead);
    }

    // Expects `to` to be free, as it is overwritten unseen. The slid mark travels with the piece.
    void Move(int from, int to)
    {
        s.Piece(to) = s.Piece(from);
        s.Piece(from) = sStatePiece();
        slid[static_cast<size_t>(to)] = slid[static_cast<size_t>(from)];
        slid[static_cast<size_t>(from)] = 0;
        sRulesEvent e;
        e.type = eRulesEvent::Moved;
        e.cell = static_cast<int16_t>(from);
        e.to = static_cast<int16_t>(to);
        e.id = s.Piece(to).id;
        m_events.Add(e);
    }

    // With start 2, gap 2 and step 6 the schedule allows (6 - 2) / 2 + 1 = 3 balloons, and one is
    // due while fewer were made. Once that is met, another is due only when no balloon is on the
    // board, and never beyond balloonNum.
    bool BalloonDue() const
    {
        if (m_rules.balloonNum <= 0 || m_stepsUsed < m_rules.balloonStartStep ||
            m_progress.balloonsMade >= m_rules.balloonNum)
            return false;
        const int gap = std::max(1, m_rules.balloonGapStep);
        if (m_progress.balloonsMade < (m_stepsUsed - m_rules.balloonStartStep) / gap + 1)
            return true;
        for (int i = 0; i < n; ++i)
            if (Occupied(i) && s.Piece(i).value == eElementValue_Balloon)
                return false;
        return true;
    }

    // A due balloon goes before the column's list, the list before the weights, and red is left
    // when none applies. Only the weights draw a colour, but each birth draws a slant, after the
    // colour.
    void Born(int cell, int behind)
    {
        const int column = cell / s.height;
        int value = eElementValue_Red;
        // Kept in the caller's progress, so the next fill goes on in the column's list where this
        // one stopped.
        uint16_t& taken = m_progress.scriptedTaken[static_cast<size_t>(column)];
        if (BalloonDue())
        {
            ++m_progress.balloonsMade;
            value = eElementValue_Balloon;
        }
        else if (taken < m_rules.Scripted(column))
            value = m_rules.colours[static_cast<size_t>(m_rules.start[static_cast<size_t>(column)] + taken++)];
        else if (m_rules.weighted)
            value = PlainColour(m_random, m_rules.weights, m_rules.totalWeight);
        sStatePiece& piece = s.Piece(cell);
        piece = sStatePiece();
        piece.value = static_cast<uint8_t>(value);
        piece.cls = eElementClass_Eliminate;
        piece.slant = (m_random.NextLong() & 1) != 0 ? 1 : 0;
        piece.id = ++s.lastId;
        slid[static_cast<size_t>(cell)] = 0;
        sRulesEvent e;
        e.type = eRulesEvent::Born;
        e.cell = static_cast<int16_t>(cell);
        e.value = static_cast<int16_t>(value);
        e.id = piece.id;
        e.param = behind;
        m_events.Add(e);
    }

    sBoardState& s;
    const sBirthRules& m_rules;
    sBirthProgress& m_progress;
    int m_stepsUsed;
    eng::Rand48& m_random;
    CRulesEvents& m_events;
    int n = 0;
    // One entry per cell index, as in the link lists below.
    std::vector<uint8_t> open, birth, slid;
    std::vector<int> front, back, leftFront, rightFront, leftBack, rightBack, bornCount, slantOrder;
    // Each chain runs from its rear cell to its front cell.
    std::vector<std::vector<int>> chains;
};

inline void PlainFill(sBoardState& state, const sBirthRules& rules, sBirthProgress& progress, int stepsUsed,
                      eng::Rand48& random, CRulesEvents& events)
{
    CPlainFill(state, rules, progress, stepsUsed, random, events).Run();
}

} // namespace fill_reference
