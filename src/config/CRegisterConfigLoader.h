/*
 * Holds the rows of Register.csv by id for lookup and listing. The file name goes to the
 * CTableLoader base, whose LoadTable and CloseTable do the public work; the protected overrides
 * maintain the map.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IRegisterConfigLoader.h"

#include <map>

class CRegisterConfigLoader : public IRegisterConfigLoader, public CTableLoader
{
public:
    CRegisterConfigLoader() : CTableLoader("Register.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetAllRegister(std::vector<int>& out) override;
    const sRegisterConfig* GetRegisterConfig(int id) override;
    void Clear() override { m_days.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    std::map<int, sRegisterConfig> m_days; // by id
};
