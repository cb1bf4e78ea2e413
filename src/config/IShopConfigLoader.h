#pragma once

#include "config/ITableLoaders.h"
#include "core/inte.h"

#include <string>
#include <vector>

// One purchasable offer ("ShopConfig.csv").
struct sShopData
{
    int id = 0;             // "id"; also the param of its pay request
    int rewardId = 0;       // "RewardId", a reward of "CommonRewards.csv"
    int activityId = 0;     // "ActivityId", the activity mark tied to the offer
    int type = 0;           // "type": 1 = offer of the diamond shop
    inte rmbPrice;          // "RmbPrice", money; sent to the host as the price text
    inte dimondPrice;       // "DimondPrice", diamonds
    inte firstGift;         // "FirstGift", bonus of the first purchase
    inte normalGift;        // "NormalGift", bonus of later purchases
    std::string googleCode; // "googleCode", the store's product code
};

class IShopConfigLoader : public ITableLoader
{
public:
    // Null for an id the table lacks. Valid until the table is closed.
    virtual const sShopData* GetShopData(int id) = 0;
    // Appends (out is not emptied first) the ids of the type-1 offers, ascending; returns
    // out's size.
    virtual int GetAllDimondShopLoader(std::vector<int>& out) = 0;
    // The row `data` points to when it is one of this table's rows, else null: lets an
    // untyped pointer handed along with a purchase be checked before it is read.
    virtual const sShopData* FindShopRow(const void* data) = 0;
    virtual void Clear() = 0; // frees every record

protected:
    ~IShopConfigLoader() override = default;
};
