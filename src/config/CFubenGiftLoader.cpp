/*
 * Keeps the combo gift rows in file order and finds the one whose range covers a combo count.
 * GetRewardInfo and GetLianjiRow differ only at the upper bound, and GetLianjiReward draws a
 * random entry from the row the latter finds. Returned row pointers point into m_gifts, so they
 * last only until the next Clear or reload.
 */
#include "config/CFubenGiftLoader.h"

#include "config/CStringUtil.h"
#include "config/CTableRecords.h"

#include <algorithm>

bool CFubenGiftLoader::Create()
{
    Clear();
    return true;
}

int CFubenGiftLoader::GetMaxTarget()
{
    if (m_gifts.empty())
        return 0;
    // Starts from the first row rather than 0, so the result is right even when all the start
    // values are negative.
    int best = m_gifts.front().startNum;
    for (const sFubenGiftConfig& gift : m_gifts)
        best = std::max(best, gift.startNum);
    return best;
}

const sFubenGiftConfig* CFubenGiftLoader::GetRewardInfo(int combo)
{
    for (const sFubenGiftConfig& gift : m_gifts)
        if (gift.startNum <= combo && combo < gift.endNum)
            return &gift;
    return nullptr;
}

const sFubenGiftConfig* CFubenGiftLoader::GetLianjiRow(int combo)
{
    for (const sFubenGiftConfig& gift : m_gifts)
        if (gift.startNum <= combo && combo <= gift.endNum)
            return &gift;
    return nullptr;
}

// Returns the row's number and puts the drawn entry in out; without a matching row or a reward,
// returns 0 and leaves out as it was.
int CFubenGiftLoader::GetLianjiReward(int combo, std::string& out)
{
    const sFubenGiftConfig* gift = GetLianjiRow(combo);
    if (!gift)
        return 0;
    // A row without rewards drops nothing rather than an empty gift.
    int index = CTableRecords::RandomIndex(static_cast<int>(gift->rewardList.size()));
    if (index < 0)
        return 0;
    out = gift->rewardList[static_cast<size_t>(index)];
    return gift->number;
}

bool CFubenGiftLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sFubenGiftConfig gift;
                   gift.number = R::Int(row, "number");
                   gift.startNum = R::Int(row, "StartNum");
                   gift.endNum = R::Int(row, "EndNum");
                   CStringUtil::ToStrKenize(R::Text(row, "rewardList").c_str(), "+", gift.rewardList);
                   m_gifts.push_back(std::move(gift));
               });
    return true;
}
