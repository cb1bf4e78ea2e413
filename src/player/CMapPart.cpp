#include "player/CMapPart.h"

#include "player/PlayerRecord.h"
#include "player/PlayerTypes.h"

bool CMapPart::Create(ISL_Object* owner, void*, int)
{
    m_pOwner = owner;
    return true;
}

void CMapPart::Release()
{
    delete this;
}

bool CMapPart::Active(const char*, int)
{
    return true;
}

void CMapPart::OnFirstLogin()
{
    m_stayPoint = 1;
}

int CMapPart::GetType()
{
    return PLAYER_PART_MAP;
}

bool CMapPart::OnSetDBContext(const char* record, int length)
{
    using R = sPlayerDBContextV1;
    if (!record || length < R::kSize)
        return false;
    m_stayPoint = ReadRecordInt(record, R::kOffStayPoint);
    m_scores.clear();
    for (int i = 0; i < R::kMaxScores; ++i)
    {
        const int id = ReadRecordInt(record, R::kOffScores + 8 * i);
        if (id != 0)
            m_scores[id] = ReadRecordInt(record, R::kOffScores + 8 * i + 4);
    }
    m_boughtMaps.clear();
    for (int i = 0; i < R::kMaxBoughtMaps; ++i)
    {
        const int id = ReadRecordInt(record, R::kOffBoughtMaps + 8 * i);
        if (id != 0)
            m_boughtMaps[id] = ReadRecordInt(record, R::kOffBoughtMaps + 8 * i + 4) == 1;
    }
    m_takeTools.clear();
    for (int i = 0; i < R::kMaxTakeTools; ++i)
        m_takeTools.push_back(ReadRecordInt(record, R::kOffTakeTools + 4 * i));
    return true;
}

bool CMapPart::ExportDBContext(char* record, int length)
{
    using R = sPlayerDBContextV1;
    if (!record || length < R::kSize)
        return false;
    WriteRecordInt(record, R::kOffStayPoint, m_stayPoint);
    int i = 0;
    for (const auto& entry : m_scores)
    {
        if (i >= R::kMaxScores)
            break;
        WriteRecordInt(record, R::kOffScores + 8 * i, entry.first);
        WriteRecordInt(record, R::kOffScores + 8 * i + 4, entry.second);
        ++i;
    }
    i = 0;
    for (const auto& entry : m_boughtMaps)
    {
        if (i >= R::kMaxBoughtMaps)
            break;
        WriteRecordInt(record, R::kOffBoughtMaps + 8 * i, entry.first);
        WriteRecordInt(record, R::kOffBoughtMaps + 8 * i + 4, entry.second ? 1 : 0);
        ++i;
    }
    for (i = 0; i < R::kMaxTakeTools && i < static_cast<int>(m_takeTools.size()); ++i)
        WriteRecordInt(record, R::kOffTakeTools + 4 * i, m_takeTools[static_cast<std::size_t>(i)]);
    return true;
}

void CMapPart::BuyWayMap(int mapId)
{
    m_boughtMaps[mapId] = true;
}

int CMapPart::GetWayPointScore(int pointId)
{
    auto it = m_scores.find(pointId);
    return it == m_scores.end() ? 0 : it->second;
}

int CMapPart::GetPlayerStayPoint()
{
    return m_stayPoint;
}

void CMapPart::SetPlayerStayPoint(int pointId)
{
    m_stayPoint = pointId;
}

int CMapPart::GetTakeTools(std::vector<int>& out)
{
    out = m_takeTools;
    return static_cast<int>(out.size());
}

void CMapPart::UpdateTakeList(std::vector<int> tools)
{
    m_takeTools = std::move(tools);
}

int CMapPart::GetThoughMaxPointID()
{
    for (auto it = m_scores.rbegin(); it != m_scores.rend(); ++it)
        if (it->second != 0)
            return it->first;
    return 0;
}
