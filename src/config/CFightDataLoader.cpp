/*
 * Builds one typed record per row of the fight table and serves the records by fight id. OnTable
 * checks a row's width, copies its texts, lets MakeRecord choose the record type from "class",
 * then fills in the numbers and stores the record. The loader owns the records until its
 * destructor runs. A reload does not empty the map: fights absent from the new table stay, and
 * replaced records are parked in m_replaced so that pointers handed out earlier remain valid.
 */
#include "config/CFightDataLoader.h"

#include "config/CScriptAdapterCSV.h"
#include "config/CStringUtil.h"
#include "config/ICSVIterator.h"
#include "engine/io/ErrorReport.h"

#include <string>

namespace
{
// Null for an unknown class, which makes OnTable skip the row without a report. The caller owns
// the new record.
sFightData* MakeRecord(int fightClass)
{
    switch (fightClass)
    {
    case 1:
        return new sFightData_Level();
    case 2:
        return new sFightData_Pk();
    case 3:
        return new sFightData_Tools();
    default:
        return nullptr;
    }
}

// Copies the cell into a string of its own; a null text becomes an empty string, since a
// std::string must not be built from null.
std::string Text(ICSVIterator& row, const char* column)
{
    const char* text = row.GetData(column);
    return text ? text : "";
}

int Int(ICSVIterator& row, const char* column)
{
    return static_cast<int>(row.GetData(column));
}

float Real(ICSVIterator& row, const char* column)
{
    return static_cast<float>(static_cast<double>(row.GetData(column)));
}

void ReportRow(int line, const std::string& id, const std::string& reason)
{
    eng::ErrorReport::ReportOnce(CFightDataLoader::kTableFile, "row " + std::to_string(line) + " (fight " + id +
                                                                  "): " + reason + "; the fight is left out");
}
} // namespace

// A record sits in either the map or m_replaced, never in both, so each is deleted once.
CFightDataLoader::~CFightDataLoader()
{
    for (auto& entry : m_fights)
        delete entry.second;
    for (sFightData* old : m_replaced)
        delete old;
}

sFightData* CFightDataLoader::GetFightData(int id)
{
    auto it = m_fights.find(id);
    return it == m_fights.end() ? nullptr : it->second;
}

bool CFightDataLoader::OnTable(ICSVIterator& table)
{
    static const char* const kStars[] = {"star1", "star2", "star3", "star4"};
    static const char* const kStarRewards[] = {"star1reward", "star2reward", "star3reward", "star4reward"};
    static const char* const kWeights[] = {"redprob",  "yellowprob", "cofferprob",
                                           "blueprob", "greenprob",  "puperprob"};

    // The heading names every column.
    const auto* csv = dynamic_cast<const CScriptAdapterCSV*>(&table);
    // 0 when the table is not a CSV adapter; the width check below is then switched off.
    const int columns = csv ? csv->GetHeading().Size() : 0;
    // The first two rows and the last one are not read: with 10 rows, i runs from 2 to 8. With
    // fewer than 4 rows the loop does not run.
    for (int i = 2; i <= table.Size() - 2; ++i)
    {
        ICSVIterator* row = table.GetData(i).GetIterator();
        if (!row)
            continue;
        // A cell too many or too few moves every later column: steps, stars and conditions
        // would be read from their neighbours.
        if (columns > 0 && row->Size() != columns)
        {
            const char* id = row->GetData(0);
            // Row 0 is the line after the heading, so row i is line i + 2 of the file as long as
            // no comment, blank or overlong line was dropped before it.
            ReportRow(i + 2, id ? id : "?",
                      std::to_string(row->Size()) + " cells where the table has " + std::to_string(columns));
            continue;
        }
        // Text cells first: a cell read as a number is never text again.
        std::string sceneFile = Text(*row, "BGSceneFile");
        std::string configFile = Text(*row, "configfile");
        std::string bornFile = Text(*row, "szBornFile");
        std::string condition = Text(*row, "condition");
        // Made only after the width check, and null leaves before anything is stored, so no
        // skipped row leaks a record.
        sFightData* record = MakeRecord(Int(*row, "class"));
        if (!record)
            continue;
        record->id = Int(*row, "id");
        record->fightClass = static_cast<unsigned char>(Int(*row, "class"));
        record->sceneFile = std::move(sceneFile);
        record->configFile = std::move(configFile);
        record->bornFile = std::move(bornFile);
        record->steps = Int(*row, "steps");
        for (int s = 0; s < 4; ++s)
        {
            record->starScore[s] = Int(*row, kStars[s]);
            record->starReward[s] = Int(*row, kStarRewards[s]);
        }
        record->normalReward = Int(*row, "normalreward");
        record->totalWeight = 0;
        // The order of kWeights fixes which colour each index of colorWeight means. The sum is
        // kept beside the weights, so they need not add up to a set total: 2, 2, 1, 2, 2, 1 gives
        // 10.
        for (int w = 0; w < 6; ++w)
        {
            record->colorWeight[w] = Real(*row, kWeights[w]);
            record->totalWeight += record->colorWeight[w];
        }
        record->balloonNum = Int(*row, "BalloonNum");
        record->balloonStartStep = Int(*row, "BalloonStartStep");
        record->balloonGapStep = Int(*row, "BalloonGapStep");
        CStringUtil::ToStrKenize(condition.c_str(), ";", record->conditions);

        // operator[] creates a null entry for a new id, so a non-null slot means that an earlier
        // row or load already supplied this fight.
        sFightData*& slot = m_fights[record->id];
        if (slot)
            m_replaced.push_back(slot);
        slot = record;
    }
    return true;
}
