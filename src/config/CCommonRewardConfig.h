#pragma once

#include "config/CTableLoader.h"
#include "config/ICommonRewardConfig.h"

#include <map>
#include <vector>

// Adds goods to the bag (container 0) of the main player: the one place where rewards reach
// the player. False without a main player or when the bag refuses (an amount of 0).
bool GrantGoodsToMainPlayer(int goodsId, int amount);

// One item of a reward.
class CRewardNode
{
public:
    CRewardNode(int goodsId, int amount) : m_nGoodsId(goodsId), m_nAmount(amount) {}
    CRewardNode(const CRewardNode&) = delete;
    CRewardNode& operator=(const CRewardNode&) = delete;

    virtual void Release() { delete this; }
    virtual int GetID() const { return m_nGoodsId; }
    virtual int GetValue() const { return m_nAmount; }
    // Adds the amount to the bag (container 0) of the main player; false when there is no
    // main player or the bag refused it.
    virtual bool ExReward();

protected:
    virtual ~CRewardNode() = default;

private:
    int m_nGoodsId;
    int m_nAmount;
};

class CCommonRewardConfig : public ICommonRewardConfig, public CTableLoader
{
public:
    CCommonRewardConfig() : CTableLoader("CommonRewards.csv") {}
    ~CCommonRewardConfig() override { Clear(); }
    CCommonRewardConfig(const CCommonRewardConfig&) = delete;
    CCommonRewardConfig& operator=(const CCommonRewardConfig&) = delete;

    bool Create(); // frees the records; true
    bool LoadConfig() override { return LoadTable(); }
    void Close() override { CloseTable(); }
    int GetRewardInfo(int rewardId, std::vector<sRewardNodeInfo>& out) override;
    bool ExReward(int rewardId) override;
    void Clear() override;

protected:
    bool OnTable(ICSVIterator& table) override;
    void OnClose() override { Clear(); }

private:
    using NodeList = std::vector<CRewardNode*>; // owned
    static void Free(NodeList& nodes);

    std::map<int, NodeList> m_rewards; // by reward id
};
