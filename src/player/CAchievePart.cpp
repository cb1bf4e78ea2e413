/*
 * Keeps a player's achievement progress as one owned node per table row, plus the saved entries
 * whose id has no row. Loading shares the record out between the two maps, and saving merges them
 * again in ascending id order. RecordAchieve feeds an amount to the nodes of one kind and then
 * tells the UI. Create must run before OnSetDBContext, since without nodes all saved entries would
 * end up in m_kept.
 */
#include "player/CAchievePart.h"

#include "config/CGameDataCenter.h"
#include "config/IAchieveLoader.h"
#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "player/CAchieveNode.h"
#include "player/PlayerRecord.h"
#include "player/PlayerTypes.h"

bool CAchievePart::Create(ISL_Object* owner, void*, int)
{
    m_pOwner = owner;
    IClientGlobal* client = GetClientGlobal();
    IGameDataCenter* center = client ? client->GetGameDataCenter() : nullptr;
    IAchieveLoader* table = center ? center->GetAchieveLoader() : nullptr;
    if (!table)
        return true;
    std::vector<int> ids;
    table->GetAllAchieve(ids);
    for (int id : ids)
    {
        const sAchieveConfig* row = table->GetAchieveConfig(id);
        auto* node = new CAchieveNode();
        if (!row || !node->Create(id, static_cast<eAchieveType>(row->Type)))
        {
            // The node is not in the map yet, so the destructor would not free it.
            node->Release();
            continue;
        }
        m_nodes[id] = node;
    }
    return true;
}

CAchievePart::~CAchievePart()
{
    for (auto& entry : m_nodes)
        entry.second->Release();
}

void CAchievePart::Release()
{
    delete this;
}

bool CAchievePart::Active(const char*, int)
{
    return true;
}

void CAchievePart::OnFirstLogin() {}

int CAchievePart::GetType()
{
    return PLAYER_PART_ACHIEVE;
}

bool CAchievePart::OnSetDBContext(const char* record, int length)
{
    using R = sPlayerDBContextV1;
    if (!record || length < R::kSize)
        return false;
    // Everything is reset first, because a task absent from the record would otherwise keep its
    // progress from before the load.
    for (auto& entry : m_nodes)
    {
        entry.second->SetReachCount(0);
        entry.second->SetState(0);
    }
    m_kept.clear();
    for (int i = 0; i < R::kMaxAchieves; ++i)
    {
        // An entry takes 8 bytes, id then count, so entry 3 starts 24 bytes into the area. Its
        // state is a single byte at the same index in a separate area.
        const int id = ReadRecordInt(record, R::kOffAchieves + 8 * i);
        if (id == 0)
            continue; // the unused rest of the area
        const int count = ReadRecordInt(record, R::kOffAchieves + 8 * i + 4);
        // The unsigned cast keeps a state of 200 from being read as -56 where char is signed.
        const int state = static_cast<unsigned char>(record[R::kOffAchieveStates + i]);
        auto node = m_nodes.find(id);
        if (node != m_nodes.end())
        {
            node->second->SetReachCount(count);
            node->second->SetState(state);
        }
        else
        {
            // The count is kept unclamped here, as there is no row to give a target.
            m_kept[id] = {count, state};
        }
    }
    return true;
}

bool CAchievePart::ExportDBContext(char* record, int length)
{
    using R = sPlayerDBContextV1;
    if (!record || length < R::kSize)
        return false;
    // The table's tasks first; kept entries only fill the room that is left.
    std::map<int, sKeptEntry> entries;
    for (const auto& entry : m_nodes)
        entries[entry.first] = {entry.second->GetAchieveReachCount(), entry.second->GetAchieveState()};
    // With 198 nodes and 5 kept entries, only the two kept entries with the lowest ids fit into
    // the 200 places.
    for (const auto& entry : m_kept)
        if (static_cast<int>(entries.size()) < R::kMaxAchieves)
            entries.insert(entry);
    int i = 0;
    for (const auto& entry : entries)
    {
        if (i >= R::kMaxAchieves)
            break;
        WriteRecordInt(record, R::kOffAchieves + 8 * i, entry.first);
        WriteRecordInt(record, R::kOffAchieves + 8 * i + 4, entry.second.reachCount);
        record[R::kOffAchieveStates + i] = static_cast<char>(entry.second.state & 0xFF);
        ++i;
    }
    return true;
}

int CAchievePart::GetAllAchieve(std::vector<int>& ids)
{
    ids.clear();
    for (const auto& entry : m_nodes)
        ids.push_back(entry.first);
    return static_cast<int>(ids.size());
}

IAchieve* CAchievePart::GetAchieve(int id)
{
    auto it = m_nodes.find(id);
    return it == m_nodes.end() ? nullptr : it->second;
}

void CAchievePart::RecordAchieve(eAchieveType kind, int amount, int p1, int p2)
{
    for (auto& entry : m_nodes)
        if (entry.second->GetKind() == kind)
            entry.second->Record(amount, p1, p2);
    // The UI event goes out even when no node matched or changed.
    IClientGlobal* client = GetClientGlobal();
    IEventEngine* events = client ? client->GetEventEngine() : nullptr;
    if (events)
        events->FireExecute(EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0, nullptr, 0);
}

void CAchievePart::CleanAchieveData()
{
    // Only the counts go back to zero; the states stay as they are.
    for (auto& entry : m_nodes)
        entry.second->SetReachCount(0);
    for (auto& entry : m_kept)
        entry.second.reachCount = 0;
}

int CAchievePart::GetHuoyueValue()
{
    int points = 0;
    // Only full tasks add their Reward: with 10 and 20 reached and 50 still open, the sum is 30.
    for (auto& entry : m_nodes)
        if (entry.second->IsReached())
            if (const sAchieveConfig* row = entry.second->GetConfig())
                points += row->Reward;
    return points;
}

int CAchievePart::GetAchieveCount(eAchieveType kind)
{
    // When several tasks share a kind, the one with the lowest id answers, as the map is ordered
    // by id.
    for (auto& entry : m_nodes)
        if (entry.second->GetKind() == kind)
            return entry.second->GetAchieveReachCount();
    return 0;
}
