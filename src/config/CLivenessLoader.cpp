/*
 * Builds one record per row of the liveness table and serves the records by id. OnTable refills
 * the map from scratch, and both getters pass that map to the CTableRecords helpers, so their
 * answers reflect the last table taken in.
 */
#include "config/CLivenessLoader.h"

#include "config/CTableRecords.h"

bool CLivenessLoader::Create()
{
    Clear();
    return true;
}

int CLivenessLoader::GetAllLiveness(std::vector<int>& out)
{
    return CTableRecords::Keys(m_liveness, out);
}

const sLivenessConfig* CLivenessLoader::GetLivenessData(int id)
{
    return CTableRecords::Find(m_liveness, id);
}

bool CLivenessLoader::OnTable(ICSVIterator& table)
{
    using R = CTableRecords;
    // Emptied first so that ids dropped from the new table do not linger.
    Clear();
    R::ForEach(table,
               [this](ICSVIterator& row)
               {
                   sLivenessConfig liveness;
                   liveness.Id = R::Int(row, "Id");
                   liveness.nLastTarget = R::Int(row, "nLastTarget");
                   liveness.nTarget = R::Int(row, "nTarget");
                   liveness.nPreProgreValue = R::Int(row, "nPreProgreValue");
                   liveness.nProgress = R::Int(row, "nProgress");
                   liveness.sRwardSpecil = R::Text(row, "sRwardSpecil");
                   liveness.sReward1 = R::Text(row, "sReward1");
                   liveness.Reward1Prob = R::Int(row, "Reward1Prob");
                   liveness.sReward2 = R::Text(row, "sReward2");
                   liveness.Reward2Prob = R::Int(row, "Reward2Prob");
                   liveness.sReward3 = R::Text(row, "sReward3");
                   // The record is complete before it is stored under its own Id; if two rows
                   // share an Id, the later one wins.
                   m_liveness[liveness.Id] = liveness;
               });
    return true;
}
