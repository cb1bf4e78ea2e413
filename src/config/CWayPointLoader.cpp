/*
 * Keeps way points by id and answers by id, by map and by fight. Only the id is indexed; the map
 * and fight lookups walk the points one by one. A table delivery replaces the whole set, so
 * pointers handed out earlier must not be kept across a reload.
 */
#include "config/CWayPointLoader.h"

#include "config/CTableRecords.h"

bool CWayPointLoader::Create()
{
    Clear();
    return true;
}

const sWayPoint* CWayPointLoader::GetWayPointInfo(int pointId)
{
    return CTableRecords::Find(m_points, pointId);
}

int CWayPointLoader::GetAllWayPoint(std::vector<int>& out)
{
    return CTableRecords::Keys(m_points, out);
}

int CWayPointLoader::GetAllWayPointByMap(int mapId, std::vector<int>& out)
{
    out.clear();
    // Walks in key order, so the ids come out ascending.
    for (const auto& entry : m_points)
        if (entry.second.mapid == mapId)
            out.push_back(entry.first);
    return static_cast<int>(out.size());
}

int CWayPointLoader::GetWayPointIdByFight(int fightId)
{
    for (const auto& entry : m_points) // ascending, so the first match is the lowest id
        if (entry.second.fightid == fightId)
            return entry.first;
    // 0 stands for no match, so a point with id 0 could not be told from a miss.
    return 0;
}

bool CWayPointLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sWayPoint point;
                   point.pointid = R::Int(row, "pointid");
                   point.prepoint = R::Int(row, "prepoint");
                   point.nextpoint = R::Int(row, "nextpoint");
                   point.mapid = R::Int(row, "mapid");
                   point.ui = R::Text(row, "ui");
                   point.fightid = R::Int(row, "fightid");
                   m_points[point.pointid] = point;
               });
    return true;
}
