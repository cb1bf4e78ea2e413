#pragma once

#include "rules/CEffect.h"

#include <utility>
#include <vector>

class CElement;

// The look of a colour bomb with a partner (the rules core decides what it does). Types:
// 1 plain partner, 2 row partner, 3 column partner, 4 two colour bombs, 5 bomb partner. A light
// trail flies from the partner to each piece of its turns in order; the turns of types 2, 3 and
// 5 hand their piece a special as they reach it, so the look is built even without an effect
// layer, then without pictures.
class CPengSpecilDanseEffect : public CEffect
{
public:
    static constexpr float kTrailSpeed = 8000.0f; // points per second

    // A piece the look reaches (by id) and the special it hands it (0: none).
    struct sTurn
    {
        int id = 0;
        int buffKind = 0;
    };

    using CEffect::Create;
    // The effect belongs to the partner.
    bool Create(CElement* partner, CElement* colourBomb, int type);
    void SetTurns(std::vector<sTurn> turns) { m_turns = std::move(turns); }
    CTyAction* GetAction() override;

    int GetEffectType() const { return m_nType; }
    CElement* GetColourBomb() const { return m_pColourBomb; }

private:
    // A light trail from the partner's cell to the cell (null without a layer).
    CTyAction* MakeTrail(sCoord to) const;

    CElement* m_pColourBomb = nullptr; // not owned
    int m_nType = 0;
    std::vector<sTurn> m_turns;
};
