/*
 * Collects the "Tips" column of a table and hands out one tip picked by a random index.
 */
#include "config/CLoadingTipsLoader.h"

#include "config/CTableRecords.h"

bool CLoadingTipsLoader::Create()
{
    Clear();
    return true;
}

std::string CLoadingTipsLoader::GetRandomTips()
{
    int index = CTableRecords::RandomIndex(static_cast<int>(m_tips.size()));
    // A negative index yields an empty string, so the vector is not accessed with it.
    return index < 0 ? std::string() : m_tips[static_cast<size_t>(index)];
}

bool CLoadingTipsLoader::OnTable(ICSVIterator& table)
{
    Clear();
    CTableRecords::ForEach(table,
                           [this](ICSVIterator& row) { m_tips.push_back(CTableRecords::Text(row, "Tips")); });
    return true;
}
