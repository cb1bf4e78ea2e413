/*
 * Compares live game state with fixed rules and puts the first broken one into words. The board
 * check walks a manager twice, from its index to the cells and back, and then lays the pieces over
 * the background. The pool check adds up recycled pieces, and the hook check compares two
 * snapshots which the caller takes around a fight. `failure` is written just before a false return
 * and stays untouched on success. Nothing is remembered between calls: the pool peak and the
 * snapshots belong to the caller.
 */
#include "soak/SoakChecks.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "board/CRecycle.h"
#include "config/FightData.h"
#include "core/CEventEngine.h"
#include "core/IClientGlobal.h"
#include "core/TimerAxis.h"

#include <set>
#include <vector>

const char* const kSoakManagers[7] = {"ElementMgr", "BGEMgr",    "GridEMgr",    "TransferMgr",
                                      "PathMgr",    "EffectMgr", "ShelterLayer"};

namespace
{

std::string CellText(sCoord c)
{
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// The first pass goes from the index to the cells and gathers the elements in `indexed`; the
// second goes from the cells to the index and gathers them in `placed`. Both are needed, since an
// element missing from the index shows up only when the cells are scanned.
bool CheckManager(const CElementMgr& mgr, std::string& failure)
{
    const sCoord area = mgr.GetArea();
    const std::string name = mgr.GetName();
    if (area.x < 0 || area.y < 0 || area.x > sFightData::kBoardSize || area.y > sFightData::kBoardSize)
    {
        failure = "board bounds: " + name + " is " + std::to_string(area.x) + " x " + std::to_string(area.y);
        return false;
    }
    std::vector<int> ids;
    mgr.GetAllNode(ids);
    std::set<const CElement*> indexed;
    for (int id : ids)
    {
        const CElement* e = mgr.GetNode(id);
        if (!e)
        {
            failure =
                "element in its cell: " + name + " lists id " + std::to_string(id) + " without an element";
            return false;
        }
        if (e->GetID() != id || e->GetMgr() != &mgr)
        {
            failure = "element in its cell: " + name + " id " + std::to_string(id) + " holds element " +
                      std::to_string(e->GetID()) + (e->GetMgr() != &mgr ? " of another manager" : "");
            return false;
        }
        // The pointers are compared, not the ids, so a second element with the same id in that
        // cell is caught too.
        if (mgr.GetNode(e->GetCoord()) != e)
        {
            failure =
                "element in its cell: " + name + " element " + std::to_string(id) + " says it stands at " +
                CellText(e->GetCoord()) + " but that cell holds " +
                (mgr.GetNode(e->GetCoord()) ? "element " + std::to_string(mgr.GetNode(e->GetCoord())->GetID())
                                            : std::string("nothing"));
            return false;
        }
        indexed.insert(e);
    }
    std::set<const CElement*> placed;
    for (int x = 0; x < area.x; ++x)
        for (int y = 0; y < area.y; ++y)
        {
            const CElement* e = mgr.GetNode(x, y);
            if (!e)
                continue;
            // The insert must come first, because it also records the element for the size
            // comparison below. If an element at (3, 4) also lies in cell (5, 4), the scan accepts
            // it at (3, 4) and fails at (5, 4), where the insert finds it already there.
            if (!placed.insert(e).second || e->GetCoord() != sCoord{x, y} || !indexed.count(e))
            {
                failure = "one element per cell: " + name + " cell " + CellText({x, y}) + " holds element " +
                          std::to_string(e->GetID()) + " standing at " + CellText(e->GetCoord()) +
                          (indexed.count(e) ? "" : ", which the manager's index does not list");
                return false;
            }
        }
    // Each placed element is known to be indexed by now, so a difference means an indexed element
    // was met in no scanned cell, for example 81 listed and 80 placed.
    if (placed.size() != indexed.size())
    {
        failure = "element in its cell: " + name + " lists " + std::to_string(indexed.size()) +
                  " elements but its cells hold " + std::to_string(placed.size());
        return false;
    }
    return true;
}

} // namespace

bool CheckBoardManagers(std::string& failure)
{
    for (const char* name : kSoakManagers)
        if (const CElementMgr* mgr = CElementMgr::FindElementMgr(name); mgr && !CheckManager(*mgr, failure))
            return false;
    const CElementMgr* pieces = CElementMgr::FindElementMgr("ElementMgr");
    const CElementMgr* background = CElementMgr::FindElementMgr("BGEMgr");
    // Without both layers there is nothing to lay over each other, which counts as holding.
    if (!pieces || !background)
        return true;
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
        if (const CElement* e = pieces->GetNode(id); e && !background->GetNode(e->GetCoord()))
        {
            failure = "pieces on the board: element " + std::to_string(id) + " stands at " +
                      CellText(e->GetCoord()) + ", a cell without a background";
            return false;
        }
    return true;
}

// A value over its limit returns before `peak` is touched, while a total over its limit is still
// recorded in it. With limits 81 and 243, counts of 81, 81, 81 and 1 pass value by value, but
// their sum of 244 fails.
bool CheckPools(int perValue, int total, int& peak, std::string& failure)
{
    CRecycle* pool = CRecycle::GetRecycle(CEliminateElement::kPoolName);
    int sum = 0;
    for (int value = 0; value <= eElementValue_WoodenBox; ++value)
    {
        const int count = pool->GetCount(value);
        sum += count;
        if (count > perValue)
        {
            failure = "pool bounds: " + std::to_string(count) + " pooled pieces of value " +
                      std::to_string(value) + " (at most " + std::to_string(perValue) + ")";
            return false;
        }
    }
    peak = sum > peak ? sum : peak;
    if (sum > total)
    {
        failure =
            "pool bounds: " + std::to_string(sum) + " pooled pieces (at most " + std::to_string(total) + ")";
        return false;
    }
    return true;
}

// A missing client, or an engine or axis of another concrete type, leaves its counts at zero
// instead of failing.
sSoakCounts CountClientHooks()
{
    sSoakCounts counts;
    IClientGlobal* client = GetClientGlobal();
    if (!client)
        return counts;
    if (auto* events = dynamic_cast<CEventEngine*>(client->GetEventEngine()))
    {
        counts.executeSinks = events->GetExecuteSubscriberTotal();
        counts.voteSinks = events->GetVoteSubscriberTotal();
    }
    if (auto* timers = dynamic_cast<TimerAxis*>(client->GetTimerAxis()))
        counts.timers = timers->GetTimerCount();
    return counts;
}

// The match is exact, so ending with fewer hooks than before fails as well. Only the counts that
// differ are named: timers going from 4 to 5 read "timers 4 -> 5".
bool CheckReleased(const sSoakCounts& before, const sSoakCounts& after, std::string& failure)
{
    if (after == before)
        return true;
    auto part = [](const char* what, std::size_t b, std::size_t a)
    {
        return b == a ? std::string()
                      : std::string(" ") + what + " " + std::to_string(b) + " -> " + std::to_string(a);
    };
    failure =
        "fight released its hooks:" + part("execute subscriptions", before.executeSinks, after.executeSinks) +
        part("vote subscriptions", before.voteSinks, after.voteSinks) +
        part("timers", before.timers, after.timers);
    return false;
}
