/*
 * Offers the rows of PassMapGiftConfig.csv by map id. The CTableLoader base is given the file name
 * at construction and handles loading and closing, while the overrides below it fill and empty the
 * map.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IMapGiftLoader.h"

#include <map>

class CMapGiftLoader : public IMapGiftLoader, public CTableLoader
{
public:
    CMapGiftLoader() : CTableLoader("PassMapGiftConfig.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetAllMapGift(std::vector<int>& out) override;
    const sMapGiftCinfig* GetMapGiftData(int mapId) override;
    void Clear() override { m_gifts.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    std::map<int, sMapGiftCinfig> m_gifts; // by map id
};
