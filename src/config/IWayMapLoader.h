#pragma once

#include "config/ITableLoaders.h"
#include "core/inte.h"

#include <string>
#include <vector>

// One section of the world map ("MapConfig.csv").
struct sWayMap
{
    int mapid = 0;         // "mapid", 1-based: section m is page m - 1 of the map
    inte needstar;         // "needstar", total stars that open the section
    inte needdiamond;      // "needdiamond"
    int pointid = 0;       // "pointid", the point that needs a star first; 0 = none
    std::string ui;        // "ui", the page widget
    std::string sencefile; // "sencefile", the section's scene armature file
};

class IWayMapLoader : public ITableLoader
{
public:
    virtual int GetAllWayMap(std::vector<int>& out) = 0; // empties out; every map id, ascending
    virtual const sWayMap* GetWayMapInfo(int mapId) = 0; // null when missing
    virtual void Clear() = 0;

protected:
    ~IWayMapLoader() override = default;
};
