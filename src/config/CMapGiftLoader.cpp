/*
 * Stores the gift row of each map under its map id and looks it up there, with OnTable replacing
 * the whole set each time.
 */
#include "config/CMapGiftLoader.h"

#include "config/CTableRecords.h"

bool CMapGiftLoader::Create()
{
    Clear();
    return true;
}

int CMapGiftLoader::GetAllMapGift(std::vector<int>& out)
{
    return CTableRecords::Keys(m_gifts, out);
}

const sMapGiftCinfig* CMapGiftLoader::GetMapGiftData(int mapId)
{
    return CTableRecords::Find(m_gifts, mapId);
}

bool CMapGiftLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sMapGiftCinfig gift;
                   gift.MapId = R::Int(row, "MapId");
                   gift.RewardId = R::Int(row, "RewardId");
                   gift.ActivityId = R::Int(row, "ActivityId");
                   gift.PayId = R::Int(row, "PayId");
                   // One gift is kept per map: a second row with the same MapId overwrites the
                   // first.
                   m_gifts[gift.MapId] = gift;
               });
    return true;
}
