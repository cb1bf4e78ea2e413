#pragma once

#include "config/ITableLoaders.h"

#include <vector>

// One item of a reward as the screens show it.
struct sRewardNodeInfo
{
    int goodsId = 0;
    int amount = 0;
};

// Reward bundles ("CommonRewards.csv"): a reward id stands for gold, diamonds and up to five
// goods, in that order.
class ICommonRewardConfig : public ITableLoader
{
public:
    // Empties out, then appends the reward's items in order; their number, 0 for an id the
    // table lacks.
    virtual int GetRewardInfo(int rewardId, std::vector<sRewardNodeInfo>& out) = 0;
    // Adds every item, in order, to the bag of the main player. False (nothing granted) for
    // an id the table lacks.
    virtual bool ExReward(int rewardId) = 0;
    virtual void Clear() = 0; // frees every record

protected:
    ~ICommonRewardConfig() override = default;
};
