#include "player/CAchievePart.h"

#include "player/PlayerTypes.h"

#include <cstring>

bool CAchievePart::Create(ISL_Object* owner, void*, int)
{
    m_pOwner = owner;
    return true;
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
    if (!record || length < sPlayerDBContextV1::kSize)
        return false;
    std::memcpy(m_entries, record + sPlayerDBContextV1::kOffAchieves, sizeof(m_entries));
    std::memcpy(m_states, record + sPlayerDBContextV1::kOffAchieveStates, sizeof(m_states));
    return true;
}

bool CAchievePart::ExportDBContext(char* record, int length)
{
    if (!record || length < sPlayerDBContextV1::kSize)
        return false;
    std::memcpy(record + sPlayerDBContextV1::kOffAchieves, m_entries, sizeof(m_entries));
    std::memcpy(record + sPlayerDBContextV1::kOffAchieveStates, m_states, sizeof(m_states));
    return true;
}

void CAchievePart::CleanAchieveData()
{
    for (int i = 0; i < sPlayerDBContextV1::kMaxAchieves; ++i)
        if (ReadRecordInt(m_entries, 8 * i) != 0)
            WriteRecordInt(m_entries, 8 * i + 4, 0);
}
