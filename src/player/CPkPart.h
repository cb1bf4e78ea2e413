/*
 * Holds the state of one battle: whose move it is, the rounds left, the combo flags and the
 * scores. InitPk sets the rounds and scores to zero, so SetRoundCount and SetTargetScore belong
 * after it.
 */
#pragma once

#include "core/inte.h"
#include "player/IPkPart.h"

class CPkPart : public IPkPart
{
public:
    CPkPart() = default;
    CPkPart(const CPkPart&) = delete;
    CPkPart& operator=(const CPkPart&) = delete;

    [[nodiscard]] bool Create(ISL_Object* owner, void* data, int length) override;
    void Release() override;
    bool Active(const char* data, int length) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    bool OnSetDBContext(const char* record, int length) override;
    bool ExportDBContext(char* record, int length) override;
    void OnFirstLogin() override;
    int GetType() override;

    void InitPk() override;
    void SetCombo() override;
    int GetCurCamp() override { return m_curCamp; }
    bool ExNextStep() override;
    // A round is one turn of each side, so ExNextStep counts it down when camp 2 finishes and not
    // after camp 1.
    void SetRoundCount(int rounds) override { m_roundCount = rounds; }
    int GetRoundCount() override { return m_roundCount; }
    void SetPlayerScore(int score) override { m_playerScore.SetNum(score); }
    void SetEnemyScore(int score) override { m_enemyScore.SetNum(score); }
    int GetPlayerScore() override { return m_playerScore.GetNum(); }
    int GetEnemyScore() override { return m_enemyScore.GetNum(); }
    // Changes only in InitPk and ExNextStep, so right after SetCombo it still describes the move
    // just made.
    bool IsLastCombo() override { return m_lastCombo; }
    void SetTargetScore(int score) override { m_targetScore.SetNum(score); }
    int GetTargetScore() override { return m_targetScore.GetNum(); }

protected:
    ~CPkPart() override = default;

private:
    ISL_Object* m_pOwner = nullptr;
    int m_curCamp = 1;        // 1 the player's side, 2 the opponent's
    int m_roundCount = 0;     // rounds left
    // A flag and not a count: two SetCombo calls before one ExNextStep give one extra move.
    bool m_extraMove = false; // the last move earned another move
    bool m_lastCombo = false; // the move being made is such an extra move
    inte m_playerScore;
    inte m_enemyScore;
    inte m_targetScore;
};
