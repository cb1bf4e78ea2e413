#pragma once

#include "board/CCoordTransform.h"
#include "board/CElement.h"

// A path cell of "PathMgr", one per cell of the board area: tells falling pieces where to
// go. Logic only. Its links are computed again at each fill launch (RefreshAll), so a piece
// that became immovable closes its cell for the next fill.
class CPathCulElement : public CElement
{
public:
    CPathCulElement();

    void Release() override;

    // Forgets the links and flags; the birth counter goes back to 1.
    void Clear();
    // Open when the cell has a background cell and its "ElementMgr" cell is empty or movable;
    // a birth cell when open on a birth point.
    void InitSelf();
    // Links to the open neighbouring path cells (front, back and diagonals only when they
    // share this cell's direction).
    void InitRelation();
    // A gate on this cell joins its path to the gate's target.
    void InitTransferGateEffect();
    // Nothing can fall into it from behind.
    bool IsStartPoint() const { return !m_pBack && !m_pLeftBack && !m_pRightBack; }
    bool IsBornPoint() const { return m_bBorn; }
    bool IsArrived() const { return m_bOpen; }
    // Path cells have no display; 1.
    int LoadFacade(eng::Node* layer);

    CPathCulElement* GetFront() const { return m_pFront; }
    CPathCulElement* GetBack() const { return m_pBack; }
    CPathCulElement* GetLeft() const { return m_pLeft; }
    CPathCulElement* GetRight() const { return m_pRight; }
    CPathCulElement* GetLeftFront() const { return m_pLeftFront; }
    CPathCulElement* GetRightFront() const { return m_pRightFront; }
    CPathCulElement* GetLeftBack() const { return m_pLeftBack; }
    CPathCulElement* GetRightBack() const { return m_pRightBack; }

    // The fill's birth counter: how far behind the birth point the next piece born here in
    // this launch starts.
    int GetBornCount() const { return m_nBornCount; }
    void AddBornCount() { ++m_nBornCount; }

    // The element as a path cell, or null: path cells are the only elements of their class,
    // so the class says it without a dynamic_cast (the fill asks for every cell of every step).
    static CPathCulElement* Of(CElement* element)
    {
        return element && element->GetClass() == eElementClass_Path ? static_cast<CPathCulElement*>(element)
                                                                     : nullptr;
    }
    // The path cell of "PathMgr" on that cell, or null.
    static CPathCulElement* At(sCoord cell);

    // Fills the manager (sized to `area`) with one path cell per cell; their number.
    static int CreateAll(CElementMgr* paths, sCoord area);
    // The three passes over every path cell (x ascending, then y): Clear and InitSelf, then
    // InitRelation, then InitTransferGateEffect.
    static void RefreshAll(CElementMgr* paths);

protected:
    ~CPathCulElement() override = default;

private:
    CPathCulElement* LinkTo(eNeighbour which, bool sameDir) const;

    bool m_bOpen = false;
    bool m_bBorn = false;
    int m_nBornCount = 1;
    CPathCulElement* m_pFront = nullptr;
    CPathCulElement* m_pBack = nullptr;
    CPathCulElement* m_pLeft = nullptr;
    CPathCulElement* m_pRight = nullptr;
    CPathCulElement* m_pRightFront = nullptr;
    CPathCulElement* m_pLeftFront = nullptr;
    CPathCulElement* m_pRightBack = nullptr;
    CPathCulElement* m_pLeftBack = nullptr;
};
