/*
 * Reads guide rows into a map by id and answers queries from it; OnTable discards the former rows
 * before taking the new ones.
 */
#include "config/CNewGuidLoad.h"

#include "config/CTableRecords.h"

bool CNewGuidLoad::Create()
{
    Clear();
    return true;
}

int CNewGuidLoad::GetAllGuidLoader(std::vector<int>& out)
{
    return CTableRecords::Keys(m_guides, out);
}

const sNewGuidCinfig* CNewGuidLoad::GetNewGuidData(int id)
{
    return CTableRecords::Find(m_guides, id);
}

bool CNewGuidLoad::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sNewGuidCinfig guide;
                   guide.id = R::Int(row, "id");
                   guide.nLevelId = R::Int(row, "nLevelId");
                   guide.type = R::Int(row, "type");
                   guide.JsonName = R::Text(row, "JsonName");
                   guide.Parm1 = R::Text(row, "Parm1");
                   guide.Parm2 = R::Text(row, "Parm2");
                   guide.TriggerEvent = R::Int(row, "TriggerEvent");
                   guide.Condition = R::Int(row, "Condition");
                   // The number becomes a yes or no here: 1 and 2 both count as finished, 0 and -1
                   // do not.
                   guide.IsFinish = R::Int(row, "IsFinish") > 0;
                   // Rows sharing an id collapse into the last of them.
                   m_guides[guide.id] = guide;
               });
    return true;
}
