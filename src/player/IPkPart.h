#pragma once

#include "player/IEntityPart.h"

// The PK battle in progress (part type 6): whose turn it is, the rounds left and the scores.
// Not saved.
class IPkPart : public IEntityPart
{
public:
    // A new battle: the player's side moves, no rounds, no extra move, all scores 0.
    virtual void InitPk() = 0;
    // The move just made earned another move for the same side.
    virtual void SetCombo() = 0;
    virtual int GetCurCamp() = 0; // 1 the player's side, 2 the opponent's
    // After each move: false when the battle has run out of rounds, else true.
    virtual bool ExNextStep() = 0;
    virtual void SetRoundCount(int rounds) = 0;
    virtual int GetRoundCount() = 0;
    virtual void SetPlayerScore(int score) = 0;
    virtual void SetEnemyScore(int score) = 0;
    virtual int GetPlayerScore() = 0;
    virtual int GetEnemyScore() = 0;
    // The move now being made is an extra move.
    virtual bool IsLastCombo() = 0;
    virtual void SetTargetScore(int score) = 0;
    virtual int GetTargetScore() = 0;

protected:
    ~IPkPart() override = default;
};
