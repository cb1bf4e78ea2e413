#pragma once

#include "rules/CEffect.h"

class CElement;

// What a piece is worth in a combination: its highest special buff kind (1 to 7), 0 for a
// plain piece or null.
int GetCombineKind(CElement* piece);

// Row or column piece swapped with a row or column piece (reaches 1, 1) or with a bomb
// (2, 2). The effect lays the stronger special on its piece, a cross or three rows and three
// columns, and targets only that piece: its death fires the new buff in the next elimination.
class CPengHengZongEffect : public CEffect
{
public:
    using CEffect::Create;
    bool Create(CElement* piece, int rowReach, int columnReach);
    // (1, 1): adds a cross (kind 3). (2, 2): drops the piece's kinds 0 to 7, adds kind 4.
    void ExEffectLogic() override;

private:
    int m_nRowReach = 0;
    int m_nColumnReach = 0;
};

// Two bombs: the piece becomes a big bomb (kind 6, radius 3) at Create and is the only target.
class CBaoZhaPengEffect : public CEffect
{
public:
    using CEffect::Create;
    bool Create(CElement* piece, int radius);
    // Keeps the target of Create.
    void ExEffectLogic() override;

private:
    int m_nRadius = 0;
};

// A colour bomb with a partner: the pieces of the partner's colour (its compare decides, so
// iced pieces and colour bombs never count), or the whole board for two colour bombs. Types:
// 1 plain partner, 2 row partner, 3 column partner, 4 two colour bombs, 5 bomb partner. The
// animation also gives the partner colour's plain pieces their buffs (row or column by chance,
// or a bomb), so it is built even without an effect layer, then without pictures.
class CPengSpecilDanseEffect : public CEffect
{
public:
    static constexpr float kTrailSpeed = 8000.0f; // points per second

    using CEffect::Create;
    // The effect belongs to the partner.
    bool Create(CElement* partner, CElement* colourBomb, int type);
    void ExEffectLogic() override;
    CTyAction* GetAction() override;

    int GetEffectType() const { return m_nType; }
    CElement* GetColourBomb() const { return m_pColourBomb; }

private:
    // A light trail from the partner's cell to the cell (null without a layer).
    CTyAction* MakeTrail(sCoord to) const;

    CElement* m_pColourBomb = nullptr; // not owned
    int m_nType = 0;
};
