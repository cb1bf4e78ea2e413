#pragma once

#include "config/CTableLoader.h"
#include "config/FightData.h"
#include "config/IFightDataLoader.h"

#include <map>

// Reads "FightConfig.csv" into one record per fight id; the level maps are read later, when a
// fight starts (sFightData::LoadConfig).
class CFightDataLoader : public IFightDataLoader, public CTableLoader
{
public:
    static constexpr const char* kTableFile = "FightConfig.csv";

    CFightDataLoader() : CTableLoader(kTableFile) {}
    ~CFightDataLoader() override;

    // A failed load leaves the loader as it was (empty at start-up).
    bool LoadConfig() override { return LoadTable(); }
    // Leaves the script loader (a sink must go before it is destroyed); the records stay, since
    // fights hold them until the process ends.
    void Close() override { CloseTable(); }
    sFightData* GetFightData(int id) override;
    int GetCount() const { return static_cast<int>(m_fights.size()); }

protected:
    // Rows 2 .. Size() - 2; a row of another class than 1, 2 or 3 is skipped and a later row
    // with the same id replaces the earlier record.
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override {}

private:
    std::map<int, sFightData*> m_fights; // owned
    // Records replaced by a later row or a reload: callers may still hold them, so they stay.
    std::vector<sFightData*> m_replaced;
};
