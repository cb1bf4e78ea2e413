#pragma once

#include "config/ITableLoaders.h"

#include <string>
#include <vector>

// One combo range of a Fuben stage and the gifts it can drop ("FubenGift.csv").
struct sFubenGiftConfig
{
    int number = 0;                      // "number", the reward level 1 to 3
    int startNum = 0;                    // "StartNum"
    int endNum = 0;                      // "EndNum"
    std::vector<std::string> rewardList; // "rewardList" split at "+": "goodsid=amount" each
};

class IFubenGiftLoader : public ITableLoader
{
public:
    virtual int GetMaxTarget() = 0; // the largest "StartNum"; 0 when empty
    // The first row, in file order, with StartNum <= combo < EndNum; null when none.
    virtual const sFubenGiftConfig* GetRewardInfo(int combo) = 0;
    // The first row with StartNum <= combo <= EndNum (EndNum included), the row a combo's gift
    // comes from; null when none.
    virtual const sFubenGiftConfig* GetLianjiRow(int combo) = 0;
    // The reward of that row: out := one of its reward texts at random, result := its
    // "number". 0 and out unchanged when no row matches, or when the row has no reward text.
    virtual int GetLianjiReward(int combo, std::string& out) = 0;
    virtual void Clear() = 0;

protected:
    ~IFubenGiftLoader() override = default;
};
