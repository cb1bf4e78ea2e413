#pragma once

// Cheap types of the board model: cells, element values, classes, buff kinds and the records
// that fight events carry. Include this rather than the element headers where a type is enough.

// A board cell: column x from the left, row y from the bottom. Board arrays are [x][y].
struct sCoord
{
    int x = 0;
    int y = 0;
};

inline bool operator==(const sCoord& a, const sCoord& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const sCoord& a, const sCoord& b)
{
    return !(a == b);
}
// Column-major order (x, then y), the order the board is walked in.
inline bool operator<(const sCoord& a, const sCoord& b)
{
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

// What a piece looks like; two pieces match when their values are equal.
enum eElementValue
{
    eElementValue_None = 0, // background, grid, gate and path cells
    eElementValue_Red = 1,
    eElementValue_Yellow = 2,
    eElementValue_Brown = 3,
    eElementValue_Blue = 4,
    eElementValue_Green = 5,
    eElementValue_Purple = 6,
    eElementValue_Balloon = 7,    // never matches
    eElementValue_WoodenBox = 8,  // blocker, never matches
    eElementValue_ColourCount = 6 // values 1 .. 6 are the colours
};

// Fixed by each element kind's constructor.
enum eElementClass
{
    eElementClass_Map = 0,         // background cells
    eElementClass_Transfer = 1,    // transfer gates
    eElementClass_Grid = 2,        // grid covers
    eElementClass_Eliminate = 3,   // pieces, balloons, wooden boxes
    eElementClass_Gift = 4,        // gift pieces of a Fuben stage
    eElementClass_Fuben = 5,       // tappable pieces of a Fuben stage
    eElementClass_FubenZhadan = 6, // bombs of a Fuben stage
    eElementClass_Path = 7         // path cells (logic only, never in an event)
};

// The key under which an element keeps a buff. 8, 12 and other numbers make no buff.
enum eElementBuffType
{
    eElementBuffType_None = 0,
    eElementBuffType_Heng = 1,          // clears its row
    eElementBuffType_Zong = 2,          // clears its column
    eElementBuffType_Shizi = 3,         // row and column
    eElementBuffType_SanZongSanLie = 4, // three rows and three columns
    eElementBuffType_BaoZha = 5,        // bomb
    eElementBuffType_DaBaoZha = 6,      // big bomb
    eElementBuffType_SpeiclDanSe = 7,   // colour bomb
    eElementBuffType_BingDong = 9,      // ice, one layer
    eElementBuffType_MidBingDong = 10,  // ice, two layers
    eElementBuffType_DaBingDong = 11,   // ice, three layers
    eElementBuffType_SuoKuang = 13      // lock frame
};

// True for the kinds that have a buff class.
inline bool IsBuffKind(int type)
{
    return (type >= 1 && type <= 7) || type == 9 || type == 10 || type == 11 || type == 13;
}
// True for the kinds that keep their piece from moving.
inline bool IsBuffPinning(int type)
{
    return type == 4 || type == 9 || type == 10 || type == 11 || type == 13;
}

// Causes of a hit, kept by the element that took it.
enum eElementDeadKind
{
    eElementDead_None = 0,
    eElementDead_Match = 1,       // matched, tapped, next to a cleared piece, balloon brought down
    eElementDead_Effect = 2,      // param: buff kind of the special piece
    eElementDead_Combination = 3, // param: combination kind
    eElementDead_Spoon = 4,       // the spoon tool
    eElementDead_Reward = 5       // the end-of-level reward
};

// Why an element was hit (16 bytes, passed with every hit).
struct sElementDeadReasion
{
    int kind = 0;  // eElementDeadKind
    int param = 0; // see eElementDeadKind
    float pointX = 0;
    float pointY = 0; // the cell the hit came from
};
static_assert(sizeof(sElementDeadReasion) == 16, "fight events carry the reason as 16 bytes");

// The record of an element that died or was eliminated (36 bytes; fight events 1, 6, 7).
struct sElement_Dead
{
    int x = 0;
    int y = 0;
    int value = 0;        // eElementValue
    int elementClass = 0; // eElementClass
    int effectCount = 1;  // 1 for elements without one
    sElementDeadReasion reason;
};
static_assert(sizeof(sElement_Dead) == 36, "fight events carry the dead record as 36 bytes");

// The record of a hit on a blocker or cover (28 bytes; EVENT_FIGHT_HP_CUT).
struct sElement_HpCut
{
    int hp = 0; // hit points (or layers) left
    int x = 0;
    int y = 0;
    sElementDeadReasion reason;
};
static_assert(sizeof(sElement_HpCut) == 28, "EVENT_FIGHT_HP_CUT carries 28 bytes");

// Codes of the level map layers that make elements.
enum eLevelCode
{
    eBoardCode_Birth = 2,          // board layer: new pieces are born above this cell
    eBoardCode_AddEffect = 3,      // board layer: bonus cell
    eBoardCode_BalloonExit = 4,    // board layer: balloons leave here
    eFloorCode_Grid1 = 8,          // floor layer: grid cover with 1 hit point
    eFloorCode_Grid3 = 9,          // floor layer: grid cover with 3 hit points
    eElementCode_FirstColour = 15, // element layer 15 .. 20: colours 1 .. 6
    eElementCode_LastColour = 20,
    eElementCode_Balloon = 21,
    eElementCode_WoodenBox1 = 22,
    eElementCode_WoodenBox2 = 23
};

// The buff an effect-layer code lays on the piece of its cell, or 0 for none.
inline int EffectCodeToBuff(int code)
{
    switch (code)
    {
    case 29:
        return eElementBuffType_DaBingDong;
    case 30:
        return eElementBuffType_SuoKuang;
    case 31:
        return eElementBuffType_Heng;
    case 32:
        return eElementBuffType_Zong;
    case 33:
        return eElementBuffType_BaoZha;
    case 34:
        return eElementBuffType_SpeiclDanSe;
    case 36:
        return eElementBuffType_BingDong;
    case 37:
        return eElementBuffType_MidBingDong;
    default:
        return 0;
    }
}

// The piece value of an element-layer code, or 0 when the code makes no piece.
inline int ElementCodeToValue(int code)
{
    if (code >= eElementCode_FirstColour && code <= eElementCode_LastColour)
        return code - eElementCode_FirstColour + 1;
    if (code == eElementCode_Balloon)
        return eElementValue_Balloon;
    if (code == eElementCode_WoodenBox1 || code == eElementCode_WoodenBox2)
        return eElementValue_WoodenBox;
    return 0;
}
