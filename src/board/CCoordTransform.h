#pragma once

#include "board/ElementTypes.h"
#include "engine/base/Math.h"

// The one mapping between board cells and screen points of a fight. Set once per fight
// (before any element loads its look) from the board plane of the fight layout.
class CCoordTransform
{
public:
    static constexpr int kArtSize = 68; // every element's art is drawn for a 68 x 68 cell

    // Made on first use. Inline, as CoordToScreen: every step of every fall asks for both.
    static CCoordTransform* getInstance() { return s_pInstance ? s_pInstance : Make(); }
    // Deletes the instance; the next getInstance() makes a fresh one.
    static void Release();

    // Stores the origin (left edge of column 0, bottom edge of row 0) and the cell size; 1.
    int Init(int originX, int originY, int cellWidth, int cellHeight);

    // Centre of the cell, computed in integers (an odd cell width rounds the half down).
    eng::Vec2 CoordToScreen(int x, int y) const
    {
        const int sx = x * m_cellWidth + m_centreX;
        const int sy = y * m_cellHeight + m_centreY;
        return {static_cast<float>(sx), static_cast<float>(sy)};
    }
    eng::Vec2 CoordToScreen(sCoord cell) const { return CoordToScreen(cell.x, cell.y); }
    // The cell under a point. Left of or below the origin the index is always negative (the
    // truncated quotient minus 2), so callers reject it as off the board. Before Init (cell
    // size 0) every point is off the board.
    sCoord ScreenToCoord(int x, int y) const;
    sCoord ScreenToCoord(eng::Vec2 point) const
    {
        return ScreenToCoord(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    int GetOriginX() const { return m_originX; }
    int GetOriginY() const { return m_originY; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    // Scale of an element's root node: the cell size over the art size.
    float GetScaleX() const { return static_cast<float>(m_cellWidth) / static_cast<float>(kArtSize); }
    float GetScaleY() const { return static_cast<float>(m_cellHeight) / static_cast<float>(kArtSize); }

private:
    CCoordTransform() = default;
    static CCoordTransform* Make();

    static CCoordTransform* s_pInstance;

    int m_originX = 0;
    int m_originY = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    // Column 0's and row 0's centres, kept by Init: every step of every fall asks for a centre.
    int m_centreX = 0;
    int m_centreY = 0;
};

// The eight neighbours of a cell seen along a direction; left and right as seen by someone
// facing along it (facing down the screen, left is towards larger x).
enum eNeighbour
{
    eNeighbour_Front,
    eNeighbour_Back,
    eNeighbour_Left,
    eNeighbour_Right,
    eNeighbour_LeftFront,
    eNeighbour_RightFront,
    eNeighbour_LeftBack,
    eNeighbour_RightBack
};

// The neighbour of `cell` along `dir` (normally of length 1), computed in floats and each
// component truncated. It may lie off the board.
sCoord GetNeighbourCoord(sCoord cell, eng::Vec2 dir, eNeighbour which);
