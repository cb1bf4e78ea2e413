#include "board/CCoordTransform.h"

CCoordTransform* CCoordTransform::s_pInstance = nullptr;

CCoordTransform* CCoordTransform::Make()
{
    s_pInstance = new CCoordTransform();
    return s_pInstance;
}

void CCoordTransform::Release()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

int CCoordTransform::Init(int originX, int originY, int cellWidth, int cellHeight)
{
    m_originX = originX;
    m_originY = originY;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_centreX = cellWidth / 2 + originX;
    m_centreY = cellHeight / 2 + originY;
    return 1;
}

sCoord CCoordTransform::ScreenToCoord(int x, int y) const
{
    // A plane narrower than its cell count leaves a cell size of 0: no point is on such a board.
    if (m_cellWidth <= 0 || m_cellHeight <= 0)
        return {-2, -2};
    const long long dx = static_cast<long long>(x) - m_originX;
    const long long dy = static_cast<long long>(y) - m_originY;
    sCoord cell{static_cast<int>(dx / m_cellWidth), static_cast<int>(dy / m_cellHeight)};
    // Truncation maps the first cell-width left of the origin to column 0 as well.
    if (dx < 0)
        cell.x -= 2;
    if (dy < 0)
        cell.y -= 2;
    return cell;
}

sCoord GetNeighbourCoord(sCoord cell, eng::Vec2 dir, eNeighbour which)
{
    // Side vector: the cross product of (dx, 0, dy) with (0, -1, 0), first and third parts.
    const float sx = dir.y;
    const float sy = -dir.x;
    float ox = 0;
    float oy = 0;
    switch (which)
    {
    case eNeighbour_Front:
        ox = dir.x, oy = dir.y;
        break;
    case eNeighbour_Back:
        ox = -dir.x, oy = -dir.y;
        break;
    case eNeighbour_Left:
        ox = -sx, oy = -sy;
        break;
    case eNeighbour_Right:
        ox = sx, oy = sy;
        break;
    case eNeighbour_LeftFront:
        ox = dir.x - sx, oy = dir.y - sy;
        break;
    case eNeighbour_RightFront:
        ox = dir.x + sx, oy = dir.y + sy;
        break;
    case eNeighbour_LeftBack:
        ox = -dir.x - sx, oy = -dir.y - sy;
        break;
    case eNeighbour_RightBack:
        ox = -dir.x + sx, oy = -dir.y + sy;
        break;
    }
    return {static_cast<int>(static_cast<float>(cell.x) + ox),
            static_cast<int>(static_cast<float>(cell.y) + oy)};
}
