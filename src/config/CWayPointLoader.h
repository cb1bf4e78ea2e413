/*
 * Connects the way point lookups to their table file: LoadConfig() leads through the shared base
 * to OnTable(), which fills the map, and Close() leads to OnClose(), which empties it.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IWayPointLoader.h"

#include <map>

class CWayPointLoader : public IWayPointLoader, public CTableLoader
{
public:
    CWayPointLoader() : CTableLoader("PointConfig.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    const sWayPoint* GetWayPointInfo(int pointId) override;
    int GetAllWayPoint(std::vector<int>& out) override;
    int GetAllWayPointByMap(int mapId, std::vector<int>& out) override;
    int GetWayPointIdByFight(int fightId) override;
    void Clear() override { m_points.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    // Records keep their address until the map is cleared, so returned pointers live that long.
    std::map<int, sWayPoint> m_points; // by point id
};
