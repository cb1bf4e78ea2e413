/*
 * Holds two numbers per activity id, shown and open, and moves them between a map and the player's
 * record. The setters create an entry on first use, while the readers only search, so asking about
 * an unknown id gives 0 and adds nothing to the next save.
 */
#include "player/CActivityPart.h"

#include "player/PlayerRecord.h"
#include "player/PlayerTypes.h"

bool CActivityPart::Create(ISL_Object* owner, void*, int)
{
    m_pOwner = owner;
    return true;
}

void CActivityPart::Release()
{
    delete this;
}

bool CActivityPart::Active(const char*, int)
{
    return true;
}

void CActivityPart::OnFirstLogin()
{
    // Both ends are included, so six activities are opened; their shown values are not touched.
    for (int id = 26; id <= 31; ++id)
        SetActivityOpen(id, 1);
}

int CActivityPart::GetType()
{
    return PLAYER_PART_ACTIVITY;
}

bool CActivityPart::OnSetDBContext(const char* record, int length)
{
    using R = sPlayerDBContextV1;
    if (!record || length < R::kSize)
        return false;
    // Cleared only after the length check, so a rejected record leaves the current activities in
    // place.
    m_activities.clear();
    for (int i = 0; i < R::kMaxActivities; ++i)
    {
        // An entry takes 12 bytes: id, shown, open. Entry 2 starts 24 bytes into the area.
        const int at = R::kOffActivities + 12 * i;
        const int id = ReadRecordInt(record, at);
        // No activity has id 0: such entries are the unused rest of the area, and keeping
        // them would take room from real activities at the next save.
        if (id == 0)
            continue;
        sActivity& activity = m_activities[id];
        activity.shown = ReadRecordInt(record, at + 4);
        activity.open = ReadRecordInt(record, at + 8);
    }
    return true;
}

bool CActivityPart::ExportDBContext(char* record, int length)
{
    using R = sPlayerDBContextV1;
    if (!record || length < R::kSize)
        return false;
    int i = 0;
    for (const auto& entry : m_activities)
    {
        // The map is ordered by id, so when there are too many entries the highest ids are left
        // out.
        if (i >= R::kMaxActivities)
            break;
        const int at = R::kOffActivities + 12 * i;
        WriteRecordInt(record, at, entry.first);
        WriteRecordInt(record, at + 4, entry.second.shown);
        WriteRecordInt(record, at + 8, entry.second.open);
        ++i;
    }
    return true;
}

int CActivityPart::IsActivityShow(int id)
{
    auto it = m_activities.find(id);
    // A stored negative value reads as 0 here, but it is still saved unchanged.
    return (it == m_activities.end() || it->second.shown < 0) ? 0 : it->second.shown;
}

void CActivityPart::SetActivityState(int id, int shown)
{
    m_activities[id].shown = shown;
}

int CActivityPart::IsActivityOpen(int id)
{
    auto it = m_activities.find(id);
    return (it == m_activities.end() || it->second.open < 0) ? 0 : it->second.open;
}

void CActivityPart::SetActivityOpen(int id, int open)
{
    m_activities[id].open = open;
}
