#include "player/CNewGuidPart.h"

#include "player/PlayerTypes.h"

#include <cstring>

bool CNewGuidPart::Create(ISL_Object* owner, void*, int)
{
    m_pOwner = owner;
    return true;
}

void CNewGuidPart::Release()
{
    delete this;
}

bool CNewGuidPart::Active(const char*, int)
{
    return true;
}

void CNewGuidPart::OnFirstLogin() {}

int CNewGuidPart::GetType()
{
    return PLAYER_PART_NEWGUID;
}

bool CNewGuidPart::OnSetDBContext(const char* record, int length)
{
    if (!record || length < sPlayerDBContextV1::kSize)
        return false;
    std::memcpy(m_entries, record + sPlayerDBContextV1::kOffGuides, sizeof(m_entries));
    return true;
}

bool CNewGuidPart::ExportDBContext(char* record, int length)
{
    if (!record || length < sPlayerDBContextV1::kSize)
        return false;
    std::memcpy(record + sPlayerDBContextV1::kOffGuides, m_entries, sizeof(m_entries));
    return true;
}
