/*
 * Keeps the guide records of NewGuidConfig.csv by id. LoadConfig and Close pass through to the
 * CTableLoader base, and the records themselves are filled in OnTable and dropped in OnClose.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/INewGuidLoad.h"

#include <map>

class CNewGuidLoad : public INewGuidLoad, public CTableLoader
{
public:
    CNewGuidLoad() : CTableLoader("NewGuidConfig.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetAllGuidLoader(std::vector<int>& out) override;
    const sNewGuidCinfig* GetNewGuidData(int id) override;
    void Clear() override { m_guides.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    std::map<int, sNewGuidCinfig> m_guides; // by id
};
