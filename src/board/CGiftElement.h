#pragma once

#include "board/CEliminateElement.h"

#include <functional>

// A gift piece of a Fuben stage (values 1 to 6, class 4): when it dies its reward goes to the
// stage's gift container. The Fuben mode sets the reward before the art is loaded.
class CGiftElement : public CEliminateElement
{
public:
    // Where rewards go: the player's pack, container 3. Installed by the Fuben mode (the board
    // sits below the player); without it a reward is dropped.
    using RewardSink = std::function<void(int goodsId, int amount)>;
    static void SetRewardSink(RewardSink sink);

    CGiftElement();

    void Release() override;
    // No art at reward level 0.
    bool OnLoadFacade() override;
    // Pays the reward, then dies like any piece.
    void Destroy() override;
    CBuff* AddBuff(int type, int source) override;

    void SetRewardId(int goodsId, int amount)
    {
        m_nRewardId = goodsId;
        m_nRewardNum = amount;
    }
    void SetRewardLevel(int level) { m_nRewardLevel = level; }
    int GetRewardLevel() const { return m_nRewardLevel; }
    int GetRewardId() const { return m_nRewardId; }
    int GetRewardNum() const { return m_nRewardNum; }

protected:
    ~CGiftElement() override = default;

private:
    int m_nRewardId = 0;
    int m_nRewardNum = 0;
    int m_nRewardLevel = 0;
};
