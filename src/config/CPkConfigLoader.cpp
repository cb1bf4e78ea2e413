/*
 * Keeps price and reward pairs in row order and finds one by using the stake's number as its
 * position.
 */
#include "config/CPkConfigLoader.h"

#include "config/CTableRecords.h"

bool CPkConfigLoader::Create()
{
    Clear();
    return true;
}

const sPkConfig* CPkConfigLoader::GetPkConfig(ePktype stake)
{
    // Stake 0 is the first data row, so reordering rows changes what each stake means. The
    // returned pointer dies with the next Clear or OnTable.
    int index = static_cast<int>(stake);
    if (index < 0 || index >= static_cast<int>(m_stakes.size()))
        return nullptr;
    return &m_stakes[static_cast<size_t>(index)];
}

bool CPkConfigLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sPkConfig stake;
                   stake.price.SetNum(R::Int(row, "price"));
                   stake.reward.SetNum(R::Int(row, "reward"));
                   m_stakes.push_back(stake);
               });
    return true;
}
