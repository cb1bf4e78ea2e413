/*
 * Joins the shop lookup interface to the shared table loading: LoadConfig() asks for the file,
 * whose rows come back through OnTable(), and Close() ends in OnClose(), which drops the records.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IShopConfigLoader.h"

#include <map>

class CShopConfigLoader : public IShopConfigLoader, public CTableLoader
{
public:
    CShopConfigLoader() : CTableLoader("ShopConfig.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    const sShopData* GetShopData(int id) override;
    int GetAllDimondShopLoader(std::vector<int>& out) override;
    const sShopData* FindShopRow(const void* data) override;
    void Clear() override { m_shop.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    // Map nodes do not move on insertion, which lets FindShopRow() recognise a record by its
    // address.
    std::map<int, sShopData> m_shop; // by offer id
};
