#pragma once

#include "board/ElementTypes.h"

#include <vector>

class CElement;
class CTyAction;

// The area of a special piece's effect: the cells it hits, computed when it fires, and its
// animation. Cells off the board are listed too; they hit nothing.
class CEffect
{
public:
    CEffect() = default;
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    // Remembers the piece (not owned); true.
    virtual bool Create(CElement* piece);
    virtual void Release();
    // Appends the targets of the last ExEffectLogic.
    virtual void GetEffectElemList(std::vector<sCoord>& out);
    // The animation, owned by the caller, or null for none (or when there is no effect layer).
    virtual CTyAction* GetAction();
    // Computes the targets from the piece's cell now.
    virtual void ExEffectLogic();
    // The same where the rules already chose what a colour bomb takes: `colour`.
    virtual void Aim(int colour);

    CElement* GetElement() const { return m_pElement; }

protected:
    virtual ~CEffect() = default;

    CElement* m_pElement = nullptr;
    std::vector<sCoord> m_targets;
};

// Rows and columns through the piece: row reach n covers the rows y - (n - 1) .. y + (n - 1),
// column reach m the columns likewise; 0 covers none. Then the piece's own cell.
class CHengZongEffect : public CEffect
{
public:
    using CEffect::Create;
    bool Create(CElement* piece, int rowReach, int columnReach);
    CTyAction* GetAction() override;
    void ExEffectLogic() override;

private:
    int m_nRowReach = 0;
    int m_nColumnReach = 0;
};

// The square of radius r around the piece without its four corners, x then y ascending
// (21 cells for radius 2, 45 for radius 3).
class CBaoZhaEffect : public CEffect
{
public:
    using CEffect::Create;
    bool Create(CElement* piece, int radius);
    CTyAction* GetAction() override;
    void ExEffectLogic() override;

private:
    int m_nRadius = 0;
};

// Every live piece of one colour: the colour of the piece at the cell the bomb's dead reason
// points at, or a random colour when that cell is empty. Targets are those pieces' cells, in
// id order.
class CSpecilDanseEffect : public CEffect
{
public:
    CTyAction* GetAction() override;
    void ExEffectLogic() override;
    void Aim(int colour) override;

    int GetColour() const { return m_nColour; }

private:
    int m_nColour = 0;
};
