/*
 * Draws the background cells of the board from their position, their flags and the neighbours
 * present in "BGEMgr". Loading adds the tile, then the corner pieces, then the optional exit and
 * add-effect armatures, all as children of the root node. The flags are read just at that moment,
 * so they must be set before loading. The PK variant clears the root and rebuilds its tile and
 * corners whenever its camp changes.
 */
#include "board/CMapElement.h"

#include "board/BoardServices.h"
#include "board/CCoordTransform.h"
#include "board/CElementMgr.h"
#include "engine/anim/Armature.h"

void CMapElement::Release()
{
    m_pTile.Reset();
    m_pAddEffect.Reset();
    FreeRootNode();
    CElement::Release();
}

void CMapElement::AddTile(const char* frameName)
{
    m_pTile = board::MakeFrameSprite(frameName);
    if (!m_pTile || !m_pRootNode)
        return;
    m_pTile->SetAnchorPoint({0.5f, 0.5f});
    m_pRootNode->AddChild(m_pTile);
}

bool CMapElement::OnLoadFacade()
{
    if (!m_pRootNode)
        return false;
    // Cells with an odd coordinate sum take the first picture: (2, 3) sums to 5 and gets it, (2,
    // 2) sums to 4 and gets the other.
    AddTile((m_coord.x + m_coord.y) % 2 != 0 ? "board0_rect1.png" : "board0_rect.png");
    DrawEdges();
    DrawBalloonReach();
    DrawAddEffect();
    return true;
}

// The result is null when the side cell exists together with the diagonal or the vertical one.
// Where three of the four cells around a corner exist, only the one whose side neighbour is
// missing returns the inside picture, so it is drawn once.
const char* CMapElement::CornerPicture(bool side, bool diagonal, bool vertical)
{
    if (!side && !diagonal && !vertical)
        return "board0_outside.png";
    if (side && !diagonal && !vertical)
        return "board0_edge.png";
    if (!side && diagonal)
        return "board0_inside.png";
    if (!side && !diagonal && vertical)
        return "board0_edge.png";
    return nullptr;
}

void CMapElement::DrawEdges()
{
    if (!m_pRootNode)
        return;
    CElementMgr* cells = CElementMgr::FindElementMgr("BGEMgr");
    // A neighbour not yet in the manager counts as missing, so the whole background should be
    // inserted before its art is loaded. Without the manager all four corners come out as outer
    // ones.
    auto has = [cells](int x, int y) { return cells && cells->GetNode(x, y) != nullptr; };
    const float halfW = static_cast<float>(CCoordTransform::kArtSize) / 2;
    const float halfH = halfW;
    // Corners in turn: top right, bottom right, bottom left, top left; each picture is drawn
    // for the top-right corner and turned clockwise onto the others.
    const int corners[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        const int sx = corners[i][0];
        const int sy = corners[i][1];
        const bool side = has(m_coord.x + sx, m_coord.y);
        const bool vertical = has(m_coord.x, m_coord.y + sy);
        const bool diagonal = has(m_coord.x + sx, m_coord.y + sy);
        const char* picture = CornerPicture(side, diagonal, vertical);
        if (!picture)
            continue;
        eng::Ptr<eng::Node> sprite = board::MakeFrameSprite(picture);
        if (!sprite)
            continue;
        const bool outer = !side && !diagonal && !vertical;
        sprite->SetAnchorPoint(outer ? eng::Vec2{0.5f, 0.5f} : eng::Vec2{0, 0});
        float angle = 90.0f * static_cast<float>(i);
        // The edge picture runs along the top side; an edge that continues along the vertical
        // neighbour runs along the cell's left or right side instead.
        if (!side && vertical)
            angle += 90.0f * static_cast<float>(sx * sy);
        sprite->SetRotation(angle);
        sprite->SetPosition(halfW * static_cast<float>(sx), halfH * static_cast<float>(sy));
        board::SetAliasTexture(sprite);
        m_pRootNode->AddChild(sprite);
    }
}

void CMapElement::DrawBalloonReach()
{
    if (!m_bBalloonReach || !m_pRootNode)
        return;
    eng::Ptr<eng::Armature> exit = board::MakeArmature("UI_xiaochu_xialuodian");
    if (!exit)
        return;
    // Half a cell below the centre puts the exit on the bottom side of the cell.
    exit->SetPosition(0, -static_cast<float>(CCoordTransform::getInstance()->GetCellHeight()) / 2);
    m_pRootNode->AddChild(exit);
    exit->Play("tishi");
}

void CMapElement::DrawAddEffect()
{
    if (!m_bAddEffect || !m_pRootNode)
        return;
    m_pAddEffect = board::MakeArmature("UI_xiaochu_jinbiqu");
    if (!m_pAddEffect)
        return;
    m_pRootNode->AddChild(m_pAddEffect);
    m_pAddEffect->Play("normal");
}

bool CColorMapElement::OnLoadFacade()
{
    if (!m_pRootNode)
        return false;
    // SetCamp runs this repeatedly, so the old tile and corners must go first or they would pile
    // up. The balloon exit and add-effect are not drawn for this kind of cell.
    m_pRootNode->RemoveAllChildren(true);
    m_pTile.Reset();
    m_pAddEffect.Reset();
    switch (m_nCamp)
    {
    case eCampType_None:
        AddTile((m_coord.x + m_coord.y) % 2 != 0 ? "board0_rect1.png" : "board0_rect.png");
        break;
    case eCampType_Player:
        AddTile("board0_rect_Player.png");
        break;
    case eCampType_Enemy:
        AddTile("board0_rect_Enemy.png");
        break;
    default:
        AddTile("board0_rect.png");
        break;
    }
    DrawEdges();
    return true;
}

void CColorMapElement::SetCamp(int camp)
{
    m_nCamp = camp;
    board::NoteChange();
    // Before there is a root node this draws nothing, but the stored camp is used when the art is
    // loaded later.
    OnLoadFacade();
}
