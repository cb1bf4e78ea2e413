#pragma once

#include "board/ElementTypes.h"

struct sFightData;
class CElementMgr;
class CEliminateElement;

// Builds the board layers of a fight from its level map (sFightData::LoadConfig must have
// run). Each step inserts into the manager it is given and, when that manager has a layer,
// loads the elements' looks there. Cells a manager's area does not cover are skipped.
class CBoardLoader
{
public:
    // A background cell per board-layer code, flagged by 2 (birth point), 3 (add-effect cell)
    // and 4 (balloon exit). With `pk` the cells are PK cells (camp 0). The number made.
    static int LoadBackground(const sFightData& data, CElementMgr* background, bool pk = false);
    // The pieces, balloons and wooden boxes of the element layer, only on cells with a
    // background cell. The number made.
    static int LoadPieces(const sFightData& data, CElementMgr* pieces, CElementMgr* background);
    // Grid covers of the floor layer (8: 1 hit point, 9: 3 hit points).
    static int LoadGrids(const sFightData& data, CElementMgr* grids);
    // The effect layer's buffs (source 3) on the pieces standing there; the number laid.
    static int LoadEffects(const sFightData& data, CElementMgr* pieces);
    // Two gates per pair of exactly two ends; pairs with another count are ignored.
    static int LoadGates(const sFightData& data, CElementMgr* gates);

    // The element an element-layer code makes (not yet placed), or null for other codes.
    static CEliminateElement* NewByCode(int code);
    // Makes, places and shows a piece (or balloon, or box) of an element-layer code at the
    // cell; null when the code makes nothing or the cell is taken or off the board.
    static CEliminateElement* PlaceByCode(int code, sCoord cell, CElementMgr* pieces);
};
