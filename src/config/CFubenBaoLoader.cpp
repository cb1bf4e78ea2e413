/*
 * Collects the first cell of each row that ForEach delivers, and answers whether a given number is
 * among them.
 */
#include "config/CFubenBaoLoader.h"

#include "config/CTableRecords.h"

#include <algorithm>

bool CFubenBaoLoader::Create()
{
    Clear();
    return true;
}

bool CFubenBaoLoader::IsZhaDan(int value)
{
    return std::find(m_counts.begin(), m_counts.end(), value) != m_counts.end();
}

bool CFubenBaoLoader::OnTable(ICSVIterator& table)
{
    Clear();
    CTableRecords::ForEach(table, [this](ICSVIterator& row) { m_counts.push_back(row.GetData(0)); });
    return true;
}
