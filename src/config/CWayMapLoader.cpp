/*
 * Keeps way map records by map id, refilled from scratch at each table delivery, and serves the id
 * list and single lookups from them.
 */
#include "config/CWayMapLoader.h"

#include "config/CTableRecords.h"

bool CWayMapLoader::Create()
{
    Clear();
    return true;
}

int CWayMapLoader::GetAllWayMap(std::vector<int>& out)
{
    return CTableRecords::Keys(m_maps, out);
}

const sWayMap* CWayMapLoader::GetWayMapInfo(int mapId)
{
    return CTableRecords::Find(m_maps, mapId);
}

bool CWayMapLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sWayMap map;
                   map.mapid = R::Int(row, "mapid");
                   map.needstar.SetNum(R::Int(row, "needstar"));
                   map.needdiamond.SetNum(R::Int(row, "needdiamond"));
                   map.pointid = R::Int(row, "pointid");
                   map.ui = R::Text(row, "ui");
                   map.sencefile = R::Text(row, "sencefile");
                   // For a repeated mapid the later row wins. If the table has no such column,
                   // every id reads as 0 and a single record is left.
                   m_maps[map.mapid] = map;
               });
    return true;
}
