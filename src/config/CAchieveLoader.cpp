/*
 * Turns the rows of the achievement table into records that are looked up by id. OnTable does the
 * parsing and fills the map; the getters hand over to the shared CTableRecords helpers.
 */
#include "config/CAchieveLoader.h"

#include "config/CStringUtil.h"
#include "config/CTableRecords.h"

bool CAchieveLoader::Create()
{
    Clear();
    return true;
}

int CAchieveLoader::GetAllAchieve(std::vector<int>& out)
{
    return CTableRecords::Keys(m_achieves, out);
}

const sAchieveConfig* CAchieveLoader::GetAchieveConfig(int id)
{
    return CTableRecords::Find(m_achieves, id);
}

bool CAchieveLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    // Old records go first, so an id that has left the table does not survive a reload.
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sAchieveConfig achieve;
                   achieve.Id = R::Int(row, "Id");
                   achieve.Name = R::Text(row, "Name");
                   achieve.Type = R::Int(row, "Type");
                   achieve.Desc = R::Text(row, "Desc");
                   achieve.Level = R::Int(row, "Level");
                   achieve.Reward = R::Int(row, "Reward");
                   achieve.TargetCount = R::Int(row, "TargetCount");
                   achieve.Param1 = R::Int(row, "Param1");
                   achieve.Param2 = R::Int(row, "Param2");
                   achieve.DropId = R::Int(row, "DropId");
                   std::vector<std::string> pieces;
                   // "Foo+3+7" gives the name Foo and the parameters 3 and 7. With fewer pieces
                   // the remaining fields keep their defaults, and pieces after the third are
                   // ignored.
                   CStringUtil::ToStrKenize(R::Text(row, "ExFun").c_str(), "+", pieces);
                   if (!pieces.empty())
                       achieve.ExFunName = pieces[0];
                   if (pieces.size() > 1)
                       achieve.ExFunParam1 = R::ToInt(pieces[1].c_str());
                   if (pieces.size() > 2)
                       achieve.ExFunParam2 = R::ToInt(pieces[2].c_str());
                   // When an id appears twice, the later row replaces the earlier one.
                   m_achieves[achieve.Id] = achieve;
               });
    return true;
}
