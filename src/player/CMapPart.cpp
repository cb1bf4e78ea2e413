/*
 * Works out a player's progress over way points and maps from the best scores, and pays rewards
 * for thresholds newly reached. Scores, bought flags, the marker and the take-tools are stored;
 * stars and open states are computed at each call from the configured tables. A score leads
 * through the way point's row to its level's thresholds, which give the stars, and stars open the
 * next point or map. OnSetDBContext and ExportDBContext use the same record offsets, so they must
 * change together.
 */
#include "player/CMapPart.h"

#include "config/CGameDataCenter.h"
#include "config/FightData.h"
#include "config/ICommonRewardConfig.h"
#include "config/IFightDataLoader.h"
#include "config/IWayMapLoader.h"
#include "config/IWayPointLoader.h"
#include "core/IClientGlobal.h"
#include "player/PlayerRecord.h"
#include "player/PlayerTypes.h"

namespace
{
IGameDataCenter* DataCenter()
{
    IClientGlobal* client = GetClientGlobal();
    return client ? client->GetGameDataCenter() : nullptr;
}

IWayPointLoader* WayPoints()
{
    IGameDataCenter* center = DataCenter();
    return center ? center->GetWayPointLoader() : nullptr;
}

const sWayPoint* PointRow(int pointId)
{
    // A missing client, data center or loader gives null just as a missing row does, and callers
    // treat them alike.
    IWayPointLoader* points = WayPoints();
    return points ? points->GetWayPointInfo(pointId) : nullptr;
}

const sWayMap* MapRow(int mapId)
{
    IGameDataCenter* center = DataCenter();
    IWayMapLoader* maps = center ? center->GetWayMapLoader() : nullptr;
    return maps ? maps->GetWayMapInfo(mapId) : nullptr;
}

// The level played at a way point: its thresholds and rewards.
const sFightData* LevelOf(const sWayPoint& point)
{
    IGameDataCenter* center = DataCenter();
    IFightDataLoader* fights = center ? center->GetFightDataLoader() : nullptr;
    return fights ? fights->GetFightData(point.fightid) : nullptr;
}
} // namespace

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
        // Each slot takes 8 bytes, the id first and the value 4 bytes on: slot 2 has its id 16
        // bytes and its score 20 bytes after kOffScores. Id 0 marks an empty slot.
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
    // Slots past the last entry are not written, so they read back as empty only if the buffer
    // already holds zeros there. With more scores than slots, the highest ids are left out.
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
    // Only records the purchase: no price is taken here, and GetMapState can still ask for a star
    // before the map opens.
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
    // A longer list is kept whole in memory, but ExportDBContext writes just the first
    // kMaxTakeTools.
    m_takeTools = std::move(tools);
}

int CMapPart::GetThoughMaxPointID()
{
    // Walks from the highest id down and stops at the first non-zero score, even one too low for a
    // star.
    for (auto it = m_scores.rbegin(); it != m_scores.rend(); ++it)
        if (it->second != 0)
            return it->first;
    return 0;
}

int CMapPart::GetWayPointStarNum(int pointId)
{
    const int score = GetWayPointScore(pointId);
    if (score == 0)
        return 0;
    const sWayPoint* point = PointRow(pointId);
    const sFightData* level = point ? LevelOf(*point) : nullptr;
    if (!level)
        return 0;
    // Checked from the highest threshold down, so the first one reached decides. The fourth entry
    // of starScore has a reward in SetWayPointScore but adds no star.
    if (score >= level->starScore[2])
        return 3;
    if (score >= level->starScore[1])
        return 2;
    if (score >= level->starScore[0])
        return 1;
    return 0;
}

int CMapPart::GetWayPointState(int pointId)
{
    // A point with a recorded score stays open, whatever the tables say.
    if (GetWayPointScore(pointId) != 0)
        return 1;
    const sWayPoint* point = PointRow(pointId);
    if (!point)
        return 0;
    const sWayPoint* previous = PointRow(point->prepoint);
    if (!previous)
        return 1; // the first point of the map
    if (GetWayPointStarNum(previous->pointid) == 0)
        return 0;
    // On the same map a star on the point before is enough; coming from another map, the new map's
    // own conditions decide.
    if (previous->mapid != point->mapid)
        return GetMapState(point->mapid);
    return 1;
}

int CMapPart::GetMapState(int mapId)
{
    const sWayMap* map = MapRow(mapId);
    if (!map)
        return 0;
    if (map->pointid == 0)
        return 1;
    // This star is needed even for a bought map; buying only replaces the total of needstar stars.
    if (GetWayPointStarNum(map->pointid) == 0)
        return 0;
    auto bought = m_boughtMaps.find(mapId);
    if (bought != m_boughtMaps.end() && bought->second)
        return 1;
    return GetPlayerAllStarNum() >= map->needstar.GetNum() ? 1 : 0;
}

void CMapPart::SetWayPointScore(int pointId, int score, std::vector<int>* rewards)
{
    const int old = GetWayPointScore(pointId);
    const sWayPoint* point = PointRow(pointId);
    const sFightData* level = point ? LevelOf(*point) : nullptr;
    if (!level)
        return;
    // Collects the thresholds crossed for the first time. With 100, 200, 300 and 400, going from
    // 150 to 320 pays the second and third.
    std::vector<int> paid;
    for (int star = 0; star < 4; ++star)
    {
        const int threshold = level->starScore[star];
        if (old < threshold && threshold <= score)
            paid.push_back(level->starReward[star]);
    }
    // Added on each call that finds a level, even if the score is no better than the old one.
    paid.push_back(level->normalReward);
    // The best score goes in before anything is paid: a sink of the bag's change events that
    // records the same level again then finds the thresholds already crossed.
    if (score > old)
        m_scores[pointId] = score;
    IGameDataCenter* center = DataCenter();
    ICommonRewardConfig* table = center ? center->GetCommonRewardConfig() : nullptr;
    for (int rewardId : paid)
    {
        // Without a reward table nothing is paid out, yet the caller's list still gets the ids.
        if (table)
            table->ExReward(rewardId);
        if (rewards)
            rewards->push_back(rewardId);
    }
}

int CMapPart::GetMapStarNum(int mapId)
{
    IWayPointLoader* points = WayPoints();
    if (!points)
        return 0;
    std::vector<int> ids;
    points->GetAllWayPointByMap(mapId, ids);
    int stars = 0;
    for (int id : ids)
        stars += GetWayPointStarNum(id);
    return stars;
}

int CMapPart::GetPlayerAllStarNum()
{
    IWayPointLoader* points = WayPoints();
    if (!points)
        return 0;
    std::vector<int> ids;
    points->GetAllWayPoint(ids);
    int stars = 0;
    for (int id : ids)
        stars += GetWayPointStarNum(id);
    return stars;
}

int CMapPart::IsDoneMap(int mapId)
{
    IWayPointLoader* points = WayPoints();
    if (!points)
        return 1; // no table: the section has no points
    std::vector<int> ids;
    points->GetAllWayPointByMap(mapId, ids);
    // One star per point is enough, and a map without points counts as done.
    for (int id : ids)
        if (GetWayPointStarNum(id) == 0)
            return 0;
    return 1;
}

int CMapPart::GetRewardList(std::vector<int>& out)
{
    out.clear();
    return 0;
}

void CMapPart::ExReward() {}
