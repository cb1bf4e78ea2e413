/*
 * Works out, for each board cell, whether a piece can be there and which neighbouring cells it
 * connects to. CreateAll fills the manager with one path object per cell, and RefreshAll then
 * rebuilds all their state in four passes over the board. The links are plain pointers between
 * objects of the same manager and describe the board as it was at the last refresh. Background,
 * pieces and gates are only read.
 */
#include "board/CPathCulElement.h"

#include "board/CElementMgr.h"
#include "board/CMapElement.h"
#include "board/CTransferGate.h"

CPathCulElement::CPathCulElement()
{
    m_eClass = eElementClass_Path;
    // Pieces head towards lower y by default, which is down the board.
    m_dir = {0, -1};
}

void CPathCulElement::Release()
{
    CElement::Release();
}

void CPathCulElement::Clear()
{
    m_bOpen = false;
    m_bBorn = false;
    m_nBornCount = 1;
    m_pFront = m_pBack = m_pLeft = m_pRight = nullptr;
    m_pRightFront = m_pLeftFront = m_pRightBack = m_pLeftBack = nullptr;
}

namespace
{
const CElementMgrRef g_paths("PathMgr");
const CElementMgrRef g_background("BGEMgr");
const CElementMgrRef g_pieces("ElementMgr");
const CElementMgrRef g_gates("TransferMgr");
} // namespace

CPathCulElement* CPathCulElement::At(sCoord cell)
{
    CElementMgr* paths = g_paths.Find();
    return paths ? Of(paths->GetNode(cell)) : nullptr;
}

void CPathCulElement::InitSelf()
{
    CElementMgr* background = g_background.Find();
    auto* cell = background ? dynamic_cast<CMapElement*>(background->GetNode(m_coord)) : nullptr;
    CElementMgr* pieces = g_pieces.Find();
    CElement* piece = pieces ? pieces->GetNode(m_coord) : nullptr;
    // A cell is open when it has background and holds either no piece or one that can move. A
    // birth point under a fixed piece is therefore not born.
    m_bOpen = cell && (!piece || piece->ElementIsMove());
    m_bBorn = m_bOpen && cell->isBronPoint();
}

// Only the neighbour is tested, so a closed cell can still hold links to arrived ones. The links
// ahead, behind and diagonal demand the same direction, since front and back mean the same for
// both cells only then; left and right do not.
CPathCulElement* CPathCulElement::LinkTo(eNeighbour which, bool sameDir) const
{
    if (!m_pMgr)
        return nullptr;
    CPathCulElement* other = Of(m_pMgr->GetNode(GetNeighbourCoord(m_coord, m_dir, which)));
    if (!other || !other->IsArrived())
        return nullptr;
    if (sameDir && other->GetDir() != m_dir)
        return nullptr;
    return other;
}

void CPathCulElement::InitRelation()
{
    m_pFront = LinkTo(eNeighbour_Front, true);
    m_pBack = LinkTo(eNeighbour_Back, true);
    m_pLeft = LinkTo(eNeighbour_Left, false);
    m_pRight = LinkTo(eNeighbour_Right, false);
    m_pLeftFront = LinkTo(eNeighbour_LeftFront, true);
    m_pRightFront = LinkTo(eNeighbour_RightFront, true);
    m_pLeftBack = LinkTo(eNeighbour_LeftBack, true);
    m_pRightBack = LinkTo(eNeighbour_RightBack, true);
}

void CPathCulElement::InitTransferGateEffect()
{
    CElementMgr* gates = g_gates.Find();
    auto* gate = gates ? dynamic_cast<CTransferGate*>(gates->GetNode(m_coord)) : nullptr;
    if (!gate || !m_pMgr)
        return;
    CPathCulElement* target = Of(m_pMgr->GetNode(gate->GetTransferCoord()));
    // A target that is absent or not arrived gives null, which also replaces the ordinary link: a
    // gate cell never falls back on its adjacent cell.
    CPathCulElement* open = target && target->IsArrived() ? target : nullptr;
    if (gate->GetDir() != m_dir)
    {
        // An exit gate: pieces arrive from the entry, not from the cells diagonally behind.
        m_pBack = open;
        // Each diagonal link is held at both ends. This cell is the right front of its left-back
        // neighbour, so clearing only its own pointer would leave that neighbour still leading
        // here.
        if (m_pLeftBack)
            m_pLeftBack->m_pRightFront = nullptr;
        if (m_pRightBack)
            m_pRightBack->m_pLeftFront = nullptr;
        m_pLeftBack = nullptr;
        m_pRightBack = nullptr;
    }
    else
    {
        // An entry gate: pieces go through to the exit, not diagonally onwards.
        m_pFront = open;
        if (m_pLeftFront)
            m_pLeftFront->m_pRightBack = nullptr;
        if (m_pRightFront)
            m_pRightFront->m_pLeftBack = nullptr;
        m_pLeftFront = nullptr;
        m_pRightFront = nullptr;
    }
}

int CPathCulElement::LoadFacade(eng::Node* /*layer*/)
{
    return 1;
}

// Returns how many paths the manager accepted: an area of 3 by 4 gives at most 12. A refused path
// is released here because no manager holds it.
int CPathCulElement::CreateAll(CElementMgr* paths, sCoord area)
{
    if (!paths)
        return 0;
    paths->Create(area);
    int made = 0;
    for (int x = 0; x < area.x; ++x)
        for (int y = 0; y < area.y; ++y)
        {
            auto* path = new CPathCulElement();
            path->Create(x, y);
            if (path->InsertToMgr(paths))
                ++made;
            else
                path->Release();
        }
    return made;
}

void CPathCulElement::RefreshAll(CElementMgr* paths)
{
    if (!paths)
        return;
    const sCoord area = paths->GetArea();
    // Each step finishes on the whole board before the next begins. Links look at the state of
    // other cells, and the gate step cuts links in neighbours, which a later InitRelation on those
    // cells would put back.
    auto each = [paths, area](void (CPathCulElement::*step)())
    {
        for (int x = 0; x < area.x; ++x)
            for (int y = 0; y < area.y; ++y)
                if (CPathCulElement* path = Of(paths->GetNode(x, y)))
                    (path->*step)();
    };
    each(&CPathCulElement::Clear);
    each(&CPathCulElement::InitSelf);
    each(&CPathCulElement::InitRelation);
    each(&CPathCulElement::InitTransferGateEffect);
}
