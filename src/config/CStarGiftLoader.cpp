/*
 * Keeps the star gift rows in file order and finds the next one above a star count.
 */
#include "config/CStarGiftLoader.h"

#include "config/CTableRecords.h"

bool CStarGiftLoader::Create()
{
    Clear();
    return true;
}

const sStarGift* CStarGiftLoader::GetNextInfo(int stars)
{
    // The first match in file order wins, so it is the nearest gift only if the rows ascend by
    // starnum: with 10, 20 and 30, stars = 10 gives the 20 row and stars = 30 gives null.
    for (const sStarGift& gift : m_gifts)
        if (gift.starnum > stars)
            return &gift;
    return nullptr;
}

bool CStarGiftLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sStarGift gift;
                   gift.starnum = R::Int(row, "starnum");
                   gift.goodid = R::Int(row, "goodid");
                   gift.goodnum = R::Int(row, "goodnum");
                   m_gifts.push_back(gift);
               });
    return true;
}
