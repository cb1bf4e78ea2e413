/*
 * Keeps the player's guide steps as nodes in a map by guide id and moves their states to and from
 * the player record. Create fills the map from the guide table, so it has to run before
 * OnSetDBContext, which can only set the state of nodes that exist. A node carries a state, which
 * is saved, and a shown flag, which is not. RecordNewGuid sets both for a level, and
 * OnOpenNewaGuid works the flag out again from the state.
 */
#include "player/CNewGuidPart.h"

#include "config/CGameDataCenter.h"
#include "config/INewGuidLoad.h"
#include "core/IClientGlobal.h"
#include "player/CNewGuidNode.h"
#include "player/PlayerRecord.h"
#include "player/PlayerTypes.h"

#include <cstring>
#include <vector>

bool CNewGuidPart::Create(ISL_Object* owner, void*, int)
{
    m_pOwner = owner;
    IClientGlobal* client = GetClientGlobal();
    IGameDataCenter* center = client ? client->GetGameDataCenter() : nullptr;
    INewGuidLoad* table = center ? center->GetNewGuidLoader() : nullptr;
    // No table is not a failure: the map stays empty and ExportDBContext falls back on m_kept.
    if (!table)
        return true;
    std::vector<int> ids;
    table->GetAllGuidLoader(ids);
    for (int id : ids)
    {
        // The saved area holds 50 steps: a step beyond them could never stay done.
        if (static_cast<int>(m_nodes.size()) >= sPlayerDBContextV1::kMaxGuides)
            break;
        const sNewGuidCinfig* row = table->GetNewGuidData(id);
        auto* node = new CNewGuidNode(this);
        // The row is tested first because Create's argument reads row->type. A repeated id is
        // refused, since storing it would overwrite the pointer to the first node, which nothing
        // would then release.
        if (!row || m_nodes.count(id) || !node->Create(id, static_cast<eNewGuidType>(row->type)))
        {
            node->Release();
            continue;
        }
        // The node is kept even when it could not subscribe, so its state is still loaded and
        // saved.
        node->Active();
        m_nodes[id] = node;
    }
    return true;
}

CNewGuidPart::~CNewGuidPart()
{
    for (auto& entry : m_nodes)
        entry.second->Release();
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
    using R = sPlayerDBContextV1;
    if (!record || length < R::kSize)
        return false;
    std::memcpy(m_kept, record + R::kOffGuides, sizeof(m_kept));
    // Without this reset a step absent from the record would keep the state of an earlier load.
    for (auto& entry : m_nodes)
        entry.second->SetState(0);
    for (int i = 0; i < R::kMaxGuides; ++i)
    {
        // An entry is 8 bytes, id then state: entry 3 has its id at kOffGuides + 24 and its state
        // at kOffGuides + 28.
        const int id = ReadRecordInt(record, R::kOffGuides + 8 * i);
        auto node = m_nodes.find(id);
        if (id != 0 && node != m_nodes.end())
            node->second->SetState(ReadRecordInt(record, R::kOffGuides + 8 * i + 4));
    }
    return true;
}

bool CNewGuidPart::ExportDBContext(char* record, int length)
{
    using R = sPlayerDBContextV1;
    if (!record || length < R::kSize)
        return false;
    if (m_nodes.empty())
    {
        // Without a guide table nothing is known about the steps: keep what was loaded.
        std::memcpy(record + R::kOffGuides, m_kept, sizeof(m_kept));
        return true;
    }
    // Entries after the last node must read as id 0, which OnSetDBContext skips.
    std::memset(record + R::kOffGuides, 0, 8 * R::kMaxGuides);
    int i = 0;
    for (auto it = m_nodes.begin(); it != m_nodes.end() && i < R::kMaxGuides; ++it, ++i)
    {
        WriteRecordInt(record, R::kOffGuides + 8 * i, it->first);
        WriteRecordInt(record, R::kOffGuides + 8 * i + 4, it->second->GetState());
    }
    return true;
}

void CNewGuidPart::RecordNewGuid(int levelId)
{
    for (auto& entry : m_nodes)
    {
        const sNewGuidCinfig* row = entry.second->GetConfig();
        if (row && row->nLevelId == levelId)
        {
            entry.second->SetState(1);
            entry.second->SetShow(true);
        }
    }
}

int CNewGuidPart::GetNewGuidState(int guideId)
{
    CNewGuidNode* node = GetNode(guideId);
    return node ? node->GetState() : 0;
}

int CNewGuidPart::NewGuidShow(int guideId)
{
    CNewGuidNode* node = GetNode(guideId);
    return node && node->IsShow() ? 1 : 0;
}

void CNewGuidPart::OnOpenNewaGuid(int levelId)
{
    for (auto& entry : m_nodes)
    {
        const sNewGuidCinfig* row = entry.second->GetConfig();
        // State 1 shows the step and any other state hides it, so a flag set earlier is cleared as
        // well.
        if (row && row->nLevelId == levelId)
            entry.second->SetShow(entry.second->GetState() == 1);
    }
}

CNewGuidNode* CNewGuidPart::GetNode(int guideId) const
{
    auto it = m_nodes.find(guideId);
    return it != m_nodes.end() ? it->second : nullptr;
}
