#pragma once

#include "config/CTableLoader.h"
#include "config/IFubenBaoLoader.h"

#include <vector>

class CFubenBaoLoader : public IFubenBaoLoader, public CTableLoader
{
public:
    CFubenBaoLoader() : CTableLoader("FubenZhadan.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    bool IsZhaDan(int value) override;
    void Clear() override { m_counts.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    std::vector<int> m_counts; // the first cell of each row, in file order
};
