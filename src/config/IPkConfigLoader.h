#pragma once

#include "config/ITableLoaders.h"
#include "core/inte.h"

// The PK stake, also the value kept in the player's chosen-stake prop.
enum ePktype
{
    ePktype_LowJinbi = 0,    // gold
    ePktype_HighJinbi = 1,   // gold
    ePktype_LowZuanshi = 2,  // diamonds
    ePktype_HighZuanshi = 3, // diamonds
};

// The price and reward of one PK stake ("PKConfig.csv"), in the stake's currency.
struct sPkConfig
{
    inte price;  // "price"
    inte reward; // "reward", paid on a win
};

class IPkConfigLoader : public ITableLoader
{
public:
    // The stake's record: the first record row is stake 0, the next stake 1, and so on,
    // whatever the cells say. Null for a stake the table lacks.
    virtual const sPkConfig* GetPkConfig(ePktype stake) = 0;
    virtual void Clear() = 0;

protected:
    ~IPkConfigLoader() override = default;
};
