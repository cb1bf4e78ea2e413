/*
 * Holds the goods of GoodConfig.csv in a map and serves them by id or as filtered id lists.
 * Loading and closing go through the CTableLoader base, while OnTable and OnClose fill and empty
 * the map.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IGoodDataLoader.h"

#include <map>

class CGoodDataLoader : public IGoodDataLoader, public CTableLoader
{
public:
    CGoodDataLoader() : CTableLoader("GoodConfig.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    const sGoodData* GetGoodData(int goodsId) override;
    int GetAllPackGoods(std::vector<int>& out) override;
    int GetAllTakeGoods(std::vector<int>& out) override;
    void Clear() override { m_goods.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    std::map<int, sGoodData> m_goods; // by goods id
};
