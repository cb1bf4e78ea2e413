/*
 * Keeps the texts of LoadingTips.csv in a vector, because tips are picked by position and need no
 * id. Loading and closing are left to the CTableLoader base, with OnTable and OnClose managing the
 * vector.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/ILoadingTipsLoader.h"

#include <vector>

class CLoadingTipsLoader : public ILoadingTipsLoader, public CTableLoader
{
public:
    CLoadingTipsLoader() : CTableLoader("LoadingTips.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    std::string GetRandomTips() override;
    void Clear() override { m_tips.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    std::vector<std::string> m_tips; // "Tips", in file order
};
