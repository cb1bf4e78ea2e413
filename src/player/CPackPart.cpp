/*
 * Holds one container per container type and copies their goods to and from the goods area of the
 * player record. The array index is the container type throughout, so GetContainer and
 * OnSetDBContext index by type directly. A saved entry is a type byte, the goods id at offset 1
 * and the count at offset 5, and loading and saving have to agree on that layout.
 */
#include "player/CPackPart.h"

#include "player/CContainer.h"
#include "player/PlayerRecord.h"

#include <set>

CPackPart::~CPackPart()
{
    for (CContainer*& container : m_containers)
    {
        if (container)
            container->Release();
        container = nullptr;
    }
}

bool CPackPart::Create(ISL_Object* owner, void*, int)
{
    m_pOwner = owner;
    for (int type = 0; type < CONTAINER_TYPE_COUNT; ++type)
    {
        // Containers from an earlier call are kept, so a call repeated after a failure makes just
        // the missing ones.
        if (m_containers[type])
            continue;
        auto* container = new CContainer();
        if (!container->Create(static_cast<eContainerType>(type)))
        {
            // This one is not in the array yet, so the destructor would not reach it.
            container->Release();
            return false;
        }
        m_containers[type] = container;
    }
    return true;
}

void CPackPart::Release()
{
    delete this;
}

bool CPackPart::Active(const char*, int)
{
    return true;
}

void CPackPart::OnFirstLogin() {}

int CPackPart::GetType()
{
    return PLAYER_PART_PACK;
}

IContainer* CPackPart::GetContainer(eContainerType type)
{
    const int index = static_cast<int>(type);
    if (index < 0 || index >= CONTAINER_TYPE_COUNT)
        return nullptr;
    return m_containers[index];
}

bool CPackPart::OnSetDBContext(const char* record, int length)
{
    if (!record || length < sPlayerDBContextV1::kSize)
        return false;
    for (CContainer* container : m_containers)
        if (container)
            container->Clear();
    for (int i = 0; i < sPlayerDBContextV1::kMaxGoods; ++i)
    {
        const int at = sPlayerDBContextV1::kOffGoods + i * sPlayerDBContextV1::kGoodsEntryBytes;
        // Read as unsigned, so byte 255 gives 255 and not -1, and the upper bound below is enough
        // of a range check.
        const int type = static_cast<unsigned char>(record[at]);
        const int goodsId = ReadRecordInt(record, at + 1);
        const int count = ReadRecordInt(record, at + 5);
        if (type < CONTAINER_TYPE_COUNT && goodsId != 0 && m_containers[type])
            m_containers[type]->SetGoods(goodsId, count);
    }
    return true;
}

bool CPackPart::ExportDBContext(char* record, int length)
{
    if (!record || length < sPlayerDBContextV1::kSize)
        return false;
    int i = 0;
    for (CContainer* container : m_containers)
    {
        if (!container)
            continue;
        std::set<int> ids;
        container->GetAllGoods(ids);
        for (int goodsId : ids)
        {
            if (i >= sPlayerDBContextV1::kMaxGoods)
                return true;
            // Entries after the last one written are not cleared here. CPlayer::BuildRecord passes
            // in a zeroed record, and goods id 0 is skipped on load.
            const int at = sPlayerDBContextV1::kOffGoods + i * sPlayerDBContextV1::kGoodsEntryBytes;
            record[at] = static_cast<char>(container->GetType());
            WriteRecordInt(record, at + 1, goodsId);
            WriteRecordInt(record, at + 5, container->GetGoodsNum(goodsId));
            ++i;
        }
    }
    return true;
}
