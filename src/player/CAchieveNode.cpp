/*
 * Counts the progress of one achievement towards the target in its config row. Record passes an
 * amount through Condition and gives what is left to Action, which adds it, stops at the target
 * and, on the step that gets there, runs the function the row names and then fires the reached
 * event. The row is looked up again on each use instead of being stored, so without a row Record
 * counts nothing.
 */
#include "player/CAchieveNode.h"

#include "config/CGameDataCenter.h"
#include "config/IAchieveLoader.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"

#include <cstdint>
#include <cstring>

namespace
{
using AchieveExFun = void (*)(int achieveId, int param1, int param2);

void OnBuyHouse(int, int, int) {}

// The functions a row's "ExFun" may name.
const struct
{
    const char* name;
    AchieveExFun fun;
} kExFuns[] = {
    {"OnBuyHouse", &OnBuyHouse},
};

AchieveExFun FindExFun(const std::string& name)
{
    for (const auto& entry : kExFuns)
        if (name == entry.name)
            return entry.fun;
    // An unknown name gives null, and OnReachAchieve then makes no call.
    return nullptr;
}
} // namespace

bool CAchieveNode::Create(int id, eAchieveType kind)
{
    // Id 0 marks an unused entry in the saved record, so no node may carry it.
    if (id == 0)
        return false;
    m_achieveId = id;
    m_kind = kind;
    return true;
}

void CAchieveNode::Release()
{
    delete this;
}

const sAchieveConfig* CAchieveNode::GetConfig()
{
    IClientGlobal* client = GetClientGlobal();
    IGameDataCenter* center = client ? client->GetGameDataCenter() : nullptr;
    IAchieveLoader* table = center ? center->GetAchieveLoader() : nullptr;
    return table ? table->GetAchieveConfig(m_achieveId) : nullptr;
}

bool CAchieveNode::IsReached()
{
    const sAchieveConfig* row = GetConfig();
    return row && m_reachCount == row->TargetCount;
}

float CAchieveNode::GetReachPercent()
{
    const sAchieveConfig* row = GetConfig();
    // A target of zero or less would make the division meaningless. Otherwise 3 of 12 gives 25.
    if (!row || row->TargetCount <= 0)
        return 0.0f;
    return static_cast<float>(m_reachCount) / static_cast<float>(row->TargetCount) * 100.0f;
}

void CAchieveNode::SetReachCount(int count)
{
    const sAchieveConfig* row = GetConfig();
    if (count < 0)
        count = 0;
    if (row && row->TargetCount >= 0 && count > row->TargetCount)
        count = row->TargetCount;
    m_reachCount = count;
}

int CAchieveNode::Condition(int amount, int p1, int p2)
{
    const sAchieveConfig* row = GetConfig();
    if (!row)
        return 0;
    // A zero in the row matches anything: with Param1 5 and Param2 0, p1 must be 5 while p2 is
    // free.
    if (row->Param1 != 0 && row->Param1 != p1)
        return 0;
    if (row->Param2 != 0 && row->Param2 != p2)
        return 0;
    return amount;
}

void CAchieveNode::Action(int amount)
{
    const sAchieveConfig* row = GetConfig();
    if (!row || m_reachCount == row->TargetCount)
        return;
    // The sum is made in 64 bits so that a large amount cannot overflow. With target 10, 8 plus 5
    // ends at 10, and 2 minus 5 ends at 0.
    const int64_t count = static_cast<int64_t>(m_reachCount) + amount;
    if (count < row->TargetCount)
    {
        m_reachCount = count < 0 ? 0 : static_cast<int>(count);
        return;
    }
    // The count is stored before the callbacks run, so progress recorded from inside them stops at
    // the check above and cannot fire the event again.
    m_reachCount = row->TargetCount;
    OnReachAchieve();
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    if (!events)
        return;
    int id = m_achieveId;
    char context[sizeof(id)];
    std::memcpy(context, &id, sizeof(id));
    events->FireExecute(EVENT_PLAYER_ACHIEVE_REACHED, EVENT_SRC_PLAYER, 0, context,
                        static_cast<int>(sizeof(context)));
}

void CAchieveNode::Record(int amount, int p1, int p2)
{
    const int counted = Condition(amount, p1, p2);
    if (counted != 0)
        Action(counted);
}

void CAchieveNode::OnReachAchieve()
{
    const sAchieveConfig* row = GetConfig();
    if (!row || row->ExFunName.empty())
        return;
    if (AchieveExFun fun = FindExFun(row->ExFunName))
        fun(m_achieveId, row->ExFunParam1, row->ExFunParam2);
}
