/*
 * Serves the rows of PKConfig.csv by position, which is why a vector holds them and not a map. The
 * CTableLoader base runs loading and closing; OnTable and OnClose fill and empty the vector.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IPkConfigLoader.h"

#include <vector>

class CPkConfigLoader : public IPkConfigLoader, public CTableLoader
{
public:
    CPkConfigLoader() : CTableLoader("PKConfig.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    const sPkConfig* GetPkConfig(ePktype stake) override;
    void Clear() override { m_stakes.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    std::vector<sPkConfig> m_stakes; // by stake
};
