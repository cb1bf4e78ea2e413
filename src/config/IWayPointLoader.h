#pragma once

#include "config/ITableLoaders.h"

#include <string>
#include <vector>

// One way point of the world map ("PointConfig.csv"); a level's point id is its fight id.
struct sWayPoint
{
    int pointid = 0;   // "pointid", shown as the level number
    int prepoint = 0;  // "prepoint", the point before; 0 = always playable
    int nextpoint = 0; // "nextpoint", where the marker walks next; 0 = none
    int mapid = 0;     // "mapid", the section
    std::string ui;    // "ui", the point's button
    int fightid = 0;   // "fightid", the level's fight configuration
};

class IWayPointLoader : public ITableLoader
{
public:
    virtual const sWayPoint* GetWayPointInfo(int pointId) = 0; // null when missing
    // Each empties out, then appends ids ascending; returns their number.
    virtual int GetAllWayPoint(std::vector<int>& out) = 0;
    virtual int GetAllWayPointByMap(int mapId, std::vector<int>& out) = 0;
    // The lowest point id whose fight is fightId; 0 when none.
    virtual int GetWayPointIdByFight(int fightId) = 0;
    virtual void Clear() = 0;

protected:
    ~IWayPointLoader() override = default;
};
