/*
 * Fills a map of shop offers from a delivered table and answers lookups from it. OnTable() is the
 * one place that adds records, and it empties the map first. The lookups hand out pointers into
 * the map, so these hold only until the next reload or close.
 */
#include "config/CShopConfigLoader.h"

#include "config/CTableRecords.h"

bool CShopConfigLoader::Create()
{
    Clear();
    return true;
}

const sShopData* CShopConfigLoader::GetShopData(int id)
{
    return CTableRecords::Find(m_shop, id);
}

int CShopConfigLoader::GetAllDimondShopLoader(std::vector<int>& out)
{
    for (const auto& entry : m_shop)
        if (entry.second.type == 1)
            out.push_back(entry.first);
    return static_cast<int>(out.size());
}

const sShopData* CShopConfigLoader::FindShopRow(const void* data)
{
    // The pointer is only compared with the addresses of the kept records, never read through, so
    // one that belongs to no record just gives null.
    if (!data)
        return nullptr;
    for (const auto& entry : m_shop)
        if (&entry.second == data)
            return &entry.second;
    return nullptr;
}

bool CShopConfigLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sShopData shop;
                   shop.id = R::Int(row, "id");
                   shop.activityId = R::Int(row, "ActivityId");
                   shop.type = R::Int(row, "type");
                   shop.rewardId = R::Int(row, "RewardId");
                   shop.rmbPrice.SetNum(R::Int(row, "RmbPrice"));
                   shop.dimondPrice.SetNum(R::Int(row, "DimondPrice"));
                   shop.firstGift.SetNum(R::Int(row, "FirstGift"));
                   shop.normalGift.SetNum(R::Int(row, "NormalGift"));
                   shop.googleCode = R::Text(row, "googleCode");
                   // A repeated id overwrites the earlier row, so the last one in the file counts.
                   m_shop[shop.id] = shop;
               });
    return true;
}
