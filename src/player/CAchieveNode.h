#pragma once

#include "player/IAchieve.h"

class CAchieveNode : public IAchieve
{
public:
    CAchieveNode() = default;
    CAchieveNode(const CAchieveNode&) = delete;
    CAchieveNode& operator=(const CAchieveNode&) = delete;

    int GetAchieveID() override { return m_achieveId; }
    int GetAchieveReachCount() override { return m_reachCount; }
    const sAchieveConfig* GetConfig() override;
    bool IsReached() override;
    float GetReachPercent() override;
    int GetAchieveState() override { return m_state; }
    void SetState(int state) override { m_state = state; }
    [[nodiscard]] bool Create(int id, eAchieveType kind) override;
    void Release() override;
    void OnReachAchieve() override;

    eAchieveType GetKind() const { return m_kind; }
    // A loaded count is held within 0 .. the row's target, so a damaged file can neither
    // overshoot the target nor make a reached task fire again.
    void SetReachCount(int count);
    // amount when the row exists and its non-zero parameters equal p1 and p2, else 0.
    int Condition(int amount, int p1, int p2);
    // Counts amount towards the target; reaching it fires EVENT_PLAYER_ACHIEVE_REACHED once.
    void Action(int amount);
    void Record(int amount, int p1, int p2);

protected:
    ~CAchieveNode() override = default;

private:
    int m_achieveId = 0;
    eAchieveType m_kind = ACHIEVE_BUY_SKILL;
    int m_reachCount = 0; // 0 .. the row's "TargetCount"
    int m_state = 0;      // set by the reward windows; saved as one byte
};
