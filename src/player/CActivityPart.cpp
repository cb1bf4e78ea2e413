/*
 * Keeps two numbers per activity id, shown and open, and moves the weekly sign-in forward. Loading
 * and exporting copy the map from and to a fixed area of the player record. The sign-in days are
 * stored in the same map under ids 1 to 7, while the running count and the last signed day are
 * properties of the owner, so RollSignInDay needs both.
 */
#include "player/CActivityPart.h"

#include "player/ISL_Object.h"
#include "player/PlayerRecord.h"
#include "player/PlayerTypes.h"

#include <climits>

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
    // A record that is too short is refused before the clear, so the current entries survive a
    // failed load.
    if (!record || length < R::kSize)
        return false;
    m_activities.clear();
    for (int i = 0; i < R::kMaxActivities; ++i)
    {
        // Entries are 12 bytes apart and hold id, shown and open at offsets 0, 4 and 8; if an id
        // occurs twice, the later entry wins.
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
        // The map runs in ascending order, so when there are too many activities the highest ids
        // are not saved.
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
    // Looking up with find adds no entry for an unknown id, which would take up room in the
    // record.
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

int CActivityPart::RollSignInDay(int today)
{
    if (!m_pOwner)
        return 1;
    int count = m_pOwner->GetNumProp(PROP_SIGNIN_COUNT);
    // The count moves on only if the current day was taken on an earlier date. With count 9 the
    // current day is 9 % 7 + 1 = 3; if day 3 is shown, the count becomes 10 and the result is 4.
    const int last = m_pOwner->GetNumProp(PROP_SIGNIN_DAY);
    // A clock set back (last >= today) moves nothing: the signed day stays taken.
    if (today > 0 && last > 0 && last < today && count < INT_MAX && IsActivityShow(count % kSignInDays + 1) >= 1)
    {
        m_pOwner->SetNumProp(PROP_SIGNIN_COUNT, ++count, true);
        // A full week clears the seven days. At count 6 with day 7 taken, the count becomes 7 and
        // the result is 1; a day 1 still marked would let the next call advance again.
        if (count % kSignInDays == 0)
            for (int day = 1; day <= kSignInDays; ++day)
                SetActivityState(day, 0);
    }
    return count % kSignInDays + 1;
}
