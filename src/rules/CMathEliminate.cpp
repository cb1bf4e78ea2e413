/*
 * Finds lines and possible swaps by asking the manager for the piece on each cell. The base test
 * is GetCoordEliminate: three or more equal pieces in a row or column through a cell, looking at
 * most two cells each way. The full scan floods connected equal pieces and keeps those that pass
 * this test. The swap search exchanges two pieces in the manager itself, tests both and exchanges
 * them back, so the board changes for a moment even during a query and must not be read by others
 * meanwhile.
 */
#include "rules/CMathEliminate.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"

#include <algorithm>

namespace
{

// Up to two partners of p from its cell in steps of (dx, dy), stopping at the first miss;
// appended to out[n...], the new count returned.
int CollectPartners(CElementMgr* mgr, CElement* p, int dx, int dy, CElement** out, int n)
{
    const sCoord c = p->GetCoord();
    for (int step = 1; step <= 2; ++step)
    {
        // The walk does not check the board's edge; it relies on GetNode giving null for cells
        // outside.
        CElement* q = mgr->GetNode(c.x + dx * step, c.y + dy * step);
        if (!q || !p->compare(q))
            return n;
        // The caller provides room for two more entries per call: two calls along one axis fill at
        // most 4 slots.
        out[n++] = q;
    }
    return n;
}

// The flood fill of FileCloseToNode (same order: up, left, down, right), with the visited
// pieces marked by cell in a flat array instead of a map: the full scan runs it from every
// cell, so it must not allocate.
void FloodByCell(CElementMgr* mgr, CElement* seed, CElement* candidate, std::vector<CElement*>& list,
                 std::vector<unsigned>& mark, unsigned stamp, const sCoord& area)
{
    if (!candidate || !seed->compare(candidate))
        return;
    const sCoord c = candidate->GetCoord();
    // Cells are numbered column by column as x * height + y: on a board 9 high, cell (2, 3) has
    // index 21.
    unsigned& seen = mark[static_cast<size_t>(c.x) * area.y + c.y];
    if (seen == stamp)
        return;
    // Marked before the recursion; otherwise two equal neighbours would keep calling each other
    // without end.
    seen = stamp;
    list.push_back(candidate);
    static const sCoord kOrder[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}; // up, left, down, right
    for (const sCoord& d : kOrder)
        FloodByCell(mgr, seed, mgr->GetNode(c.x + d.x, c.y + d.y), list, mark, stamp, area);
}

const sCoord kCross[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}}; // up, down, left, right

CElement* Neighbour(CElementMgr* mgr, CElement* e, const sCoord& d)
{
    const sCoord c = e->GetCoord();
    return mgr->GetNode(c.x + d.x, c.y + d.y);
}

bool HasBuff(CElement* e, int type)
{
    return e->GetBuff(type) != nullptr;
}

// Both line lists of (first, second) as if first and second had exchanged cells.
int MeasureSwap(CElementMgr* mgr, sEliminateScheme& scheme)
{
    // A refused exchange gives empty lists and leaves nothing to undo.
    if (!mgr->SwapNode(scheme.first, scheme.second))
    {
        scheme.firstList.clear();
        scheme.secondList.clear();
        return 0;
    }
    // Both tests have to sit between the two exchanges, since GetCoordEliminate reads the manager
    // as it stands.
    CMathEliminate::GetCoordEliminate(mgr, scheme.first, scheme.firstList);
    CMathEliminate::GetCoordEliminate(mgr, scheme.second, scheme.secondList);
    // Undoes the trial; without this the pieces would stay on each other's cells and spoil the
    // trials that follow.
    mgr->SwapNode(scheme.first, scheme.second);
    return static_cast<int>(scheme.firstList.size() + scheme.secondList.size());
}

} // namespace

int CMathEliminate::GetCoordEliminate(CElementMgr* mgr, CElement* e, std::vector<CElement*>& out)
{
    out.clear();
    if (!mgr || !e)
        return 0;
    // The test is for the piece the manager holds on e's cell, which need not be e itself.
    CElement* p = mgr->GetNode(e->GetCoord());
    if (!p)
        return 0;
    // At most two partners each way: the lists live on the stack, so a trial swap that lines
    // nothing up costs no allocation.
    CElement* vertical[4];
    int nVertical = CollectPartners(mgr, p, 0, 1, vertical, 0);
    nVertical = CollectPartners(mgr, p, 0, -1, vertical, nVertical);
    // Two partners and p make three. Both sides count together, so one above and one below are a
    // line, while a lone partner is dropped.
    if (nVertical < 2)
        nVertical = 0;
    CElement* horizontal[4];
    int nHorizontal = CollectPartners(mgr, p, -1, 0, horizontal, 0);
    nHorizontal = CollectPartners(mgr, p, 1, 0, horizontal, nHorizontal);
    if (nHorizontal < 2)
        nHorizontal = 0;
    if (nVertical == 0 && nHorizontal == 0)
        return 0;
    // p is added once although it may belong to both lines: 2 vertical and 3 horizontal partners
    // give 6 entries. The most is 1 + 4 + 4 = 9, as longer lines are cut at two cells each way.
    out.push_back(p);
    out.insert(out.end(), vertical, vertical + nVertical);
    out.insert(out.end(), horizontal, horizontal + nHorizontal);
    return static_cast<int>(out.size());
}

void CMathEliminate::WipeOutSingelNode(CElementMgr* mgr, std::vector<CElement*>& list)
{
    std::vector<CElement*> line;
    // Drops pieces that touch the group but lie in no line of three. The test reads the board, not
    // the list, so removing one piece does not change the verdict on the next.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](CElement* e) { return GetCoordEliminate(mgr, e, line) <= 2; }),
               list.end());
}

void CMathEliminate::FileCloseToNode(CElementMgr* mgr, CElement* seed, CElement* candidate,
                                     std::vector<CElement*>& list, std::map<CElement*, bool>& visited)
{
    // The visited map belongs to the caller and ends the recursion. Pieces already in it are
    // skipped, so a map reused for a second seed keeps earlier pieces out of the new list.
    if (!mgr || !seed || !candidate || !seed->compare(candidate) || visited.count(candidate))
        return;
    list.push_back(candidate);
    visited[candidate] = true;
    static const sCoord kOrder[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}; // up, left, down, right
    for (const sCoord& d : kOrder)
        FileCloseToNode(mgr, seed, Neighbour(mgr, candidate, d), list, visited);
}

int CMathEliminate::GetAllEliminateList(CElementMgr* mgr, std::vector<std::vector<CElement*>>& groups)
{
    groups.clear();
    if (!mgr)
        return 0;
    const sCoord area = mgr->GetArea();
    if (area.x <= 0 || area.y <= 0)
        return 0;
    const size_t cells = static_cast<size_t>(area.x) * static_cast<size_t>(area.y);
    std::vector<char> taken(cells, 0);
    // Each cell's fill has its own stamp, so the marks never need clearing.
    std::vector<unsigned> mark(cells, 0);
    unsigned stamp = 0;
    std::vector<CElement*> group;
    for (int x = 0; x < area.x; ++x)
    {
        for (int y = 0; y < area.y; ++y)
        {
            // A cell that was part of an earlier flood of three or more is skipped, so its group
            // is not reported again.
            if (taken[static_cast<size_t>(x) * area.y + y])
                continue;
            CElement* e = mgr->GetNode(x, y);
            group.clear();
            // The stamp is raised before use, so the first fill has 1 and differs from the zeros
            // the marks start with.
            if (e)
                FloodByCell(mgr, e, e, group, mark, ++stamp, area);
            if (group.size() < 3)
                continue;
            // Done before the wipe, so the members it drops are marked as well and start no flood
            // of their own.
            for (CElement* member : group)
            {
                const sCoord c = member->GetCoord();
                taken[static_cast<size_t>(c.x) * area.y + c.y] = 1;
            }
            // A 2 by 2 square of equal pieces floods to 4 but holds no line, so the wipe empties
            // it and no group is added. Two lines joined by equal pieces stay one group, even if
            // the joining pieces are dropped.
            WipeOutSingelNode(mgr, group);
            if (group.size() >= 3)
                groups.push_back(group);
        }
    }
    return static_cast<int>(groups.size());
}

int CMathEliminate::GetSwapSchemeEffect(CElementMgr* mgr, sEliminateScheme& scheme)
{
    scheme.firstList.clear();
    scheme.secondList.clear();
    // A missing or immovable piece gives 0 with both lists empty, and no trial exchange is made.
    if (!mgr || !scheme.first || !scheme.second || !scheme.first->ElementIsMove() ||
        !scheme.second->ElementIsMove())
        return 0;
    return MeasureSwap(mgr, scheme);
}

namespace
{
// Calls found(scheme) for every swap that lines up, in GetAllSwapScheme's order, until it
// returns false.
template <typename Found> void ForEachSwapScheme(CElementMgr* mgr, Found&& found)
{
    const sCoord area = mgr->GetArea();
    // Two directions are enough to meet each neighbouring pair once: (2, 3) and (2, 4) are tried
    // from (2, 3) only.
    static const sCoord kPairs[2] = {{0, 1}, {1, 0}}; // the cell above, then the one to the right
    // One scheme serves all trials and is overwritten by the next, so found must copy what it
    // wants to keep.
    sEliminateScheme scheme;
    for (int x = 0; x < area.x; ++x)
    {
        for (int y = 0; y < area.y; ++y)
        {
            CElement* p = mgr->GetNode(x, y);
            if (!p || !p->ElementIsMove())
                continue;
            for (const sCoord& d : kPairs)
            {
                CElement* q = mgr->GetNode(x + d.x, y + d.y);
                if (!q || !q->ElementIsMove())
                    continue;
                scheme.first = q;
                scheme.second = p;
                MeasureSwap(mgr, scheme);
                // A line on either side is enough. A false from found ends the whole scan, not
                // only the current cell.
                if ((scheme.firstList.size() >= 3 || scheme.secondList.size() >= 3) && !found(scheme))
                    return;
            }
        }
    }
}
} // namespace

int CMathEliminate::GetAllSwapScheme(CElementMgr* mgr, std::vector<sEliminateScheme>& schemes)
{
    schemes.clear();
    if (!mgr)
        return 0;
    ForEachSwapScheme(mgr,
                      [&](const sEliminateScheme& scheme)
                      {
                          schemes.push_back(scheme);
                          return true;
                      });
    return static_cast<int>(schemes.size());
}

bool CMathEliminate::HasSwapScheme(CElementMgr* mgr)
{
    bool any = false;
    if (mgr)
        ForEachSwapScheme(mgr,
                          [&](const sEliminateScheme&)
                          {
                              any = true;
                              // The first swap found settles the answer, so the rest of the board
                              // is not tried.
                              return false;
                          });
    return any;
}

int CMathEliminate::GetAllSpecilScheme(CElementMgr* mgr, std::vector<sEliminateScheme>& schemes)
{
    schemes.clear();
    if (!mgr)
        return 0;
    const sCoord area = mgr->GetArea();
    for (int x = 0; x < area.x; ++x)
    {
        for (int y = 0; y < area.y; ++y)
        {
            CElement* p = mgr->GetNode(x, y);
            if (!p || !p->ElementIsMove())
                continue;
            // A piece with this buff pairs with a movable neighbour whether or not that one has a
            // buff, except for the two values ruled out below. It then skips the buff-by-buff
            // search.
            if (HasBuff(p, eElementBuffType_SpeiclDanSe))
            {
                // All four directions are walked, so two neighbours that both qualify are listed
                // from each side, with first and second exchanged.
                for (const sCoord& d : kCross)
                {
                    CElement* q = Neighbour(mgr, p, d);
                    if (!q || !q->ElementIsMove() || q->GetValue() == eElementValue_Balloon ||
                        q->GetValue() == eElementValue_WoodenBox)
                        continue;
                    // Only the pair is filled in; the line lists stay empty, and
                    // GetSwapSchemeEffect can measure them later.
                    sEliminateScheme scheme;
                    scheme.first = q;
                    scheme.second = p;
                    schemes.push_back(scheme);
                }
                continue;
            }
            for (int k = 1; k <= 6; ++k)
            {
                if (!HasBuff(p, k))
                    continue;
                for (const sCoord& d : kCross)
                {
                    CElement* q = Neighbour(mgr, p, d);
                    if (!q)
                        continue;
                    // One scheme is added for each combination of buffs from 1 to 6: a piece with
                    // two of them beside a piece with one gives two equal schemes from this side.
                    for (int i = 1; i <= 6; ++i)
                    {
                        if (!HasBuff(q, i))
                            continue;
                        sEliminateScheme scheme;
                        scheme.first = q;
                        scheme.second = p;
                        schemes.push_back(scheme);
                    }
                }
            }
        }
    }
    return static_cast<int>(schemes.size());
}

int CMathEliminate::GetAllClickList(CElementMgr*, std::vector<std::vector<CElement*>>& groups)
{
    (void)groups;
    return 0;
}
