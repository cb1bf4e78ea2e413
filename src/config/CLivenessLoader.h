/*
 * Keeps the records of LivinessConfig.csv in a map by id. LoadConfig and Close forward to the
 * CTableLoader base; the protected overrides fill the map from a table and empty it on closing.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/ILivenessLoader.h"

#include <map>

class CLivenessLoader : public ILivenessLoader, public CTableLoader
{
public:
    CLivenessLoader() : CTableLoader("LivinessConfig.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetAllLiveness(std::vector<int>& out) override;
    const sLivenessConfig* GetLivenessData(int id) override;
    void Clear() override { m_liveness.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    std::map<int, sLivenessConfig> m_liveness; // by id
};
