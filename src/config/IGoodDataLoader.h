#pragma once

#include "config/ITableLoaders.h"
#include "core/inte.h"

#include <string>
#include <vector>

// One kind of goods ("GoodConfig.csv").
struct sGoodData
{
    int goodsId = 0;         // "goodid"
    std::string name;        // "name", display name
    std::string englishName; // "englishName", analytics labels
    std::string desc;        // "desc", display text
    std::string icon;        // "icon", picture file
    inte diamondPrice;       // "DiamondPrice"
    inte rmbPrice;           // "RMBPrice"
    inte goldPrice;          // "JinBiPrice"
    bool inPack = false;     // "InPack": listed in the bag
    bool canTake = false;    // "CanTake": may be taken into a level at its start
    double param = 0.0;      // "Param", goods-specific (the lottery price factor of the cards)
};

class IGoodDataLoader : public ITableLoader
{
public:
    // Null for an id the table lacks. Valid until the table is closed.
    virtual const sGoodData* GetGoodData(int goodsId) = 0;
    // Empty out, then append the ids with "InPack" (or "CanTake") set, ascending; the count.
    virtual int GetAllPackGoods(std::vector<int>& out) = 0;
    virtual int GetAllTakeGoods(std::vector<int>& out) = 0;
    virtual void Clear() = 0; // frees every record

protected:
    ~IGoodDataLoader() override = default;
};
