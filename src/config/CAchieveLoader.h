/*
 * Joins the achievement lookup interface to the shared CSV table loader, which supplies loading
 * and closing.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IAchieveLoader.h"

#include <map>

class CAchieveLoader : public IAchieveLoader, public CTableLoader
{
public:
    CAchieveLoader() : CTableLoader("AchieveConfig.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetAllAchieve(std::vector<int>& out) override;
    const sAchieveConfig* GetAchieveConfig(int id) override;
    // Loading, closing and Create all empty the map through this, so do not keep a record pointer
    // across them.
    void Clear() override { m_achieves.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    std::map<int, sAchieveConfig> m_achieves; // by id
};
