/*
 * Declares the loader for the combo gift table, which holds its rows by value and looks them up by
 * scanning them in order.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IFubenGiftLoader.h"

class CFubenGiftLoader : public IFubenGiftLoader, public CTableLoader
{
public:
    CFubenGiftLoader() : CTableLoader("FubenGift.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetMaxTarget() override;
    const sFubenGiftConfig* GetRewardInfo(int combo) override;
    const sFubenGiftConfig* GetLianjiRow(int combo) override;
    int GetLianjiReward(int combo, std::string& out) override;
    void Clear() override { m_gifts.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    // When ranges overlap, the earlier row wins. Lookups return pointers into this vector, so
    // changing it invalidates them.
    std::vector<sFubenGiftConfig> m_gifts; // in file order
};
