/*
 * Turns rows of the goods table into records keyed by goods id and answers lookups from that map.
 * OnTable does the filling; the getters only read, so they find nothing until a table has been
 * taken in.
 */
#include "config/CGoodDataLoader.h"

#include "config/CTableRecords.h"

bool CGoodDataLoader::Create()
{
    Clear();
    return true;
}

const sGoodData* CGoodDataLoader::GetGoodData(int goodsId)
{
    return CTableRecords::Find(m_goods, goodsId);
}

// The map is walked in key order, so ids come out ascending whatever the file order. Old contents
// of out are dropped: with goods 3 and 7 in the pack it becomes {3, 7} and the result is 2.
int CGoodDataLoader::GetAllPackGoods(std::vector<int>& out)
{
    out.clear();
    for (const auto& entry : m_goods)
        if (entry.second.inPack)
            out.push_back(entry.first);
    return static_cast<int>(out.size());
}

int CGoodDataLoader::GetAllTakeGoods(std::vector<int>& out)
{
    out.clear();
    for (const auto& entry : m_goods)
        if (entry.second.canTake)
            out.push_back(entry.first);
    return static_cast<int>(out.size());
}

bool CGoodDataLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    // Without this, goods missing from a newly read table would survive from the previous one.
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sGoodData goods;
                   goods.goodsId = R::Int(row, "goodid");
                   goods.name = R::Text(row, "name");
                   goods.englishName = R::Text(row, "englishName");
                   goods.desc = R::Text(row, "desc");
                   goods.icon = R::Text(row, "icon");
                   goods.diamondPrice.SetNum(R::Int(row, "DiamondPrice"));
                   goods.rmbPrice.SetNum(R::Int(row, "RMBPrice"));
                   goods.goldPrice.SetNum(R::Int(row, "JinBiPrice"));
                   goods.param = R::Real(row, "Param");
                   goods.inPack = R::Flag(row, "InPack");
                   goods.canTake = R::Flag(row, "CanTake");
                   // Assignment through the index lets a later row with the same id replace the
                   // earlier one.
                   m_goods[goods.goodsId] = goods;
               });
    return true;
}
