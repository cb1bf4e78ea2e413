/*
 * Binds the star gift lookup to its table file, with loading and closing left to the shared base,
 * whose hooks fill and empty the list.
 */
#pragma once

#include "config/CTableLoader.h"
#include "config/IStarGiftLoader.h"

#include <vector>

class CStarGiftLoader : public IStarGiftLoader, public CTableLoader
{
public:
    CStarGiftLoader() : CTableLoader("StarGift.csv") {}

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    const sStarGift* GetNextInfo(int stars) override;
    void Clear() override { m_gifts.clear(); }

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    // Pointers from GetNextInfo() go stale when this is cleared or refilled.
    std::vector<sStarGift> m_gifts; // in file order
};
