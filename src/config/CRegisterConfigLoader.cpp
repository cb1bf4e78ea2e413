/*
 * Maps each register id to its reward id as read from the table, rebuilding the map whenever
 * OnTable runs.
 */
#include "config/CRegisterConfigLoader.h"

#include "config/CTableRecords.h"

bool CRegisterConfigLoader::Create()
{
    Clear();
    return true;
}

int CRegisterConfigLoader::GetAllRegister(std::vector<int>& out)
{
    return CTableRecords::Keys(m_days, out);
}

const sRegisterConfig* CRegisterConfigLoader::GetRegisterConfig(int id)
{
    return CTableRecords::Find(m_days, id);
}

bool CRegisterConfigLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sRegisterConfig day;
                   day.Id = R::Int(row, "Id");
                   day.rewardid = R::Int(row, "rewardid");
                   // A repeated Id keeps only its last row, so GetAllRegister lists no id twice.
                   m_days[day.Id] = day;
               });
    return true;
}
