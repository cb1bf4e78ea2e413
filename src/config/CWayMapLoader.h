/*
 * Puts the way map lookups on top of the shared table loading, which calls OnTable() with the
 * file's rows and OnClose() when the loader is closed.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IWayMapLoader.h"

#include <map>

class CWayMapLoader : public IWayMapLoader, public CTableLoader
{
public:
    CWayMapLoader() : CTableLoader("MapConfig.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetAllWayMap(std::vector<int>& out) override;
    const sWayMap* GetWayMapInfo(int mapId) override;
    void Clear() override { m_maps.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    // The key order is what makes the ids from GetAllWayMap() ascend.
    std::map<int, sWayMap> m_maps; // by map id
};
