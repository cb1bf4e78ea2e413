#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// One end of a transfer gate as the level map places it.
struct sGatePoint
{
    int x = 0;
    int y = 0;
    int direction = 0; // -1 entry (pieces fall in), +1 exit
};

// Cell (x, y) -> code; x from the left, y from the bottom.
using CellCodeMap = std::map<std::pair<int, int>, int>;

// One fight's row of "FightConfig.csv" with the board read from its level map. Records are
// made by the fight data loader and live until the process ends; the map is read the first
// time a fight with this id starts and kept.
struct sFightData
{
    static constexpr int kBoardSize = 9; // every board is 9 x 9
    static constexpr int kFirstGateCode = 43;
    static constexpr int kLastGateCode = 84;

    virtual ~sFightData() = default;

    // Reads the born file's "element_layer" into the born lists; without a born file they
    // stay empty. A named file that is missing or damaged is reported and leaves them empty
    // with bornReadable false.
    virtual void LoadBornConfig();
    // Reads the level map once (then the born file). A map or named born file that cannot be
    // read is reported, leaves the record unloaded with empty maps and gives false (a fight on
    // an empty board is no fight); the next call tries again.
    virtual bool LoadConfig();

    // Whether new pieces can be drawn from the colour weights: none negative or not a number,
    // some above 0 (with all at 0 every piece would be red and a move would cascade for ever).
    bool CanFillBoard() const;

    // The pair (0 .. 20) and direction (-1 entry, +1 exit) of a gate-layer code; false for a
    // code outside 43 .. 84.
    static bool DecodeGateCode(int code, int& pair, int& direction);

    int id = 0;
    unsigned char fightClass = 0; // eFightClass: 1 level, 2 PK, 3 Fuben
    std::string sceneFile;        // "BGSceneFile": layout of the fight screen
    std::string configFile;       // "configfile": level map
    std::string bornFile;         // "szBornFile": spawn lists
    int columns = kBoardSize;
    int rows = kBoardSize;
    int steps = 0;
    int starScore[4] = {0, 0, 0, 0};
    int starReward[4] = {0, 0, 0, 0};
    int normalReward = 0;
    float colorWeight[6] = {0, 0, 0, 0, 0, 0}; // values 1 .. 6: red, yellow, brown, blue, green, purple
    float totalWeight = 0;                     // the six added in that order
    int balloonNum = 0;
    int balloonStartStep = 0;
    int balloonGapStep = 0;
    std::vector<std::string> conditions;          // "condition" split at ';'
    CellCodeMap boardCodes;                       // "board_layer"
    CellCodeMap elementCodes;                     // "element_layer"
    CellCodeMap effectCodes;                      // "effect_layer"
    CellCodeMap floorCodes;                       // "floor_layer"
    std::map<int, std::vector<sGatePoint>> gates; // pair id -> ends, in map reading order
    std::map<int, std::vector<int>> bornLists;    // column x -> codes, top row first, zeros kept
    bool loaded = false;
    bool bornReadable = true;
};

struct sFightData_Level : sFightData
{
};
struct sFightData_Pk : sFightData
{
};
struct sFightData_Tools : sFightData
{
};
