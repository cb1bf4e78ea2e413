/*
 * Checks every fight of FightConfig.csv together with the map and born files it names, and reports
 * what would stop or starve a fight. LintFights walks the rows: the row's own cells come first,
 * then each map file once, and only for a readable map are the fight's files loaded. ComputeReach
 * then builds the board with the game's own loaders and returns the cells that pieces can get to.
 * CFightLint compares that result with the layers and with the level's conditions. Building a
 * board clears the shared element managers, so no other board may be in use meanwhile.
 */
#include "board/CBoardLoader.h"
#include "board/CElementMgr.h"
#include "board/CPathCulElement.h"
#include "board/ElementTypes.h"
#include "config/CStringUtil.h"
#include "config/FightData.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TmxMap.h"
#include "lint/LintChecks.h"
#include "lint/LintReport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int kSize = sFightData::kBoardSize;
// In the order of colorWeight: entry w names the table column of colorWeight[w]. Piece value 1
// uses entry 0, so both lists must keep the same order.
const char* const kWeightColumns[] = {"redprob",  "yellowprob", "cofferprob",
                                      "blueprob", "greenprob",  "puperprob"};

// The fights the program opens by id.
struct sFixedFight
{
    int id;
    int fightClass;
};
const sFixedFight kFixedFights[] = {{1, 1}, {2001, 3}, {10000, 2}, {10001, 2}, {10002, 2}, {10003, 2}};

// Message form of a board cell, with the tile Tiled shows for it (column, row from the top).
// `mapRows`: the height of the map's layers (rows are counted from each layer's bottom).
std::string Cell(int x, int y, int mapRows)
{
    // Board rows count from the bottom and Tiled's from the top. On a map of 9 rows y = 0 is tile
    // row 8; on one of 11 rows it is tile row 10.
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") [Tiled tile " + std::to_string(x) +
           "," + std::to_string(mapRows - 1 - y) + "]";
}

std::string Shown(const std::string& name)
{
    // Turns a file name into the form used in reports, relative to the content root:
    // "Levelmap/a.tmx" for a file found there. A name that cannot be resolved is shown as if it
    // lay in Levelmap, and a file outside the root keeps its full path.
    const eng::FileSystem& files = eng::FileSystem::Get();
    const std::string full = files.FullPath(name);
    std::string root = files.GetContentRoot();
    // The closing slash makes the comparison below stop at a whole folder name. Without it the
    // root "content" would also match "content2/a.tmx", and the shortened path would start with a
    // slash.
    if (!root.empty() && root.back() != '/')
        root += '/';
    if (full.empty())
        return "Levelmap/" + name;
    return full.compare(0, root.size(), root) == 0 ? full.substr(root.size()) : full;
}

// The end of a gate pair in its code.
int GateCode(int pair, int direction)
{
    // Codes come in blocks of 14: seven entries from 43, then seven exits from 50. Pair 0 is 43
    // and 50; pair 8 is the second pair of the second block, 43 + 1 + 14 = 58 and 50 + 1 + 14 =
    // 65. Pair 20 ends at 84, the last code LayerRules allows on gate_layer.
    return (direction < 0 ? 43 : 50) + pair % 7 + 14 * (pair / 7);
}

struct sLayerRule
{
    const char* name;
    std::set<int> codes; // codes with a meaning; others do nothing
};

// Both ends belong to the range: Range(8, 9) holds 8 and 9.
std::set<int> Range(int first, int last)
{
    std::set<int> out;
    for (int c = first; c <= last; ++c)
        out.insert(c);
    return out;
}

// The rules for level maps. Born files have a shorter list of their own in LintMapFile. The table
// is built at the first call and shared afterwards, so callers get a reference that stays valid.
const std::vector<sLayerRule>& LayerRules()
{
    static const std::vector<sLayerRule> rules = {
        {"board_layer", Range(1, 4)}, {"element_layer", Range(15, 23)}, {"effect_layer", Range(29, 37)},
        {"floor_layer", Range(8, 9)}, {"gate_layer", Range(43, 84)},
    };
    return rules;
}

// What the fill graph of a board says: the cells pieces can reach from a birth point, and
// the cells of a path that runs back onto itself through gates.
struct sReach
{
    // All three sets hold board coordinates (x, y) with y counted from the bottom. Every birth
    // point is in reached as well, since a piece appears there without any fall.
    std::set<std::pair<int, int>> reached;
    std::set<std::pair<int, int>> births;
    std::set<std::pair<int, int>> loops;
};

// Builds the board's background cells, gates and the game's own path cells with every cell
// empty (a blocker may stand anywhere for a while; what matters is whether a piece can ever
// get there), then walks the fall links: straight down, the slanting falls, and gates.
sReach ComputeReach(const sFightData& fight)
{
    sReach out;
    // The managers are found by name and shared, so cells of the board examined before must go
    // first; otherwise they would mix with this one.
    CElementMgr::ClearAllMgr();
    CElementMgr* background = CElementMgr::GetElementMgr("BGEMgr");
    background->Create({kSize, kSize});
    CBoardLoader::LoadBackground(fight, background);
    CElementMgr* gates = CElementMgr::GetElementMgr("TransferMgr");
    gates->Create({kSize, kSize});
    CBoardLoader::LoadGates(fight, gates);
    // Created but left empty: no piece or blocker of the map's element layer takes part in the
    // walk.
    CElementMgr::GetElementMgr("ElementMgr")->Create({kSize, kSize});
    CElementMgr* paths = CElementMgr::GetElementMgr("PathMgr");
    CPathCulElement::CreateAll(paths, {kSize, kSize});
    CPathCulElement::RefreshAll(paths);

    std::vector<CPathCulElement*> open;
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
            if (auto* path = dynamic_cast<CPathCulElement*>(paths->GetNode(x, y));
                path && path->IsBornPoint())
            {
                // Birth points are the starts of the walk. A cell without a path element fails the
                // cast and is skipped.
                open.push_back(path);
                out.births.insert({x, y});
                out.reached.insert({x, y});
            }
    // Walks from the birth points along the fall links. A cell is put on the list only when its
    // insertion into reached is new, so it is handled once, and the walk ends even where gates
    // lead in a circle.
    while (!open.empty())
    {
        CPathCulElement* path = open.back();
        open.pop_back();
        for (CPathCulElement* next : {path->GetFront(), path->GetLeftFront(), path->GetRightFront()})
        {
            // A link can be missing or lead to a cell that does not count as arrived; neither
            // carries a piece further.
            if (!next || !next->IsArrived())
                continue;
            const sCoord c = next->GetCoord();
            if (out.reached.insert({c.x, c.y}).second)
                open.push_back(next);
        }
    }
    // Follows only the straight link, gates included, from every cell until it ends or meets a
    // cell of its own chain. For A to B to C to B the walk from A records B, the one from B
    // records B, and the one from C records C. So loops ends up with the cells of the circle and
    // not with those that merely lead into it.
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y)
        {
            std::set<CPathCulElement*> chain;
            for (auto* p = dynamic_cast<CPathCulElement*>(paths->GetNode(x, y)); p && p->IsArrived();
                 p = p->GetFront())
                if (!chain.insert(p).second)
                {
                    out.loops.insert({p->GetCoord().x, p->GetCoord().y});
                    break;
                }
        }
    // The result holds coordinates and no pointers, so it stays usable after the path cells are
    // cleared.
    CElementMgr::ClearAllMgr();
    return out;
}

// Checks of the map file itself: readable, its tileset, the layers and their codes. Once per
// file, since fights may share a map.
bool LintMapFile(const std::string& name, bool born, CLintReport& report, eng::TmxMap& map, int& rows)
{
    // False means only that the file is missing or cannot be read. A map with faults inside, even
    // one without a board layer, returns true, and the caller goes on with it. On false, rows
    // keeps the value the caller gave it.
    const std::string file = Shown(name);
    if (!eng::FileSystem::Get().Exists(name))
    {
        report.Error("missing-file", file, "", "the file is missing",
                     "add it to content/Levelmap or fix the name");
        return false;
    }
    if (!eng::ReadTmxFile(name, map))
    {
        report.Error("unreadable-map", file, "", "the map cannot be read (damaged XML or tile data)",
                     "save it again from Tiled with CSV tile data");
        return false;
    }
    // A map stores global ids, the tileset's first id plus the tile's own number. With a first id
    // of 11 instead of 1, the tile meant as code 2 is stored as 12. A second tileset cannot start
    // at 1 as well, so it is reported too.
    for (const eng::TmxTileset& tileset : map.tilesets)
        if (tileset.firstGid != 1)
            report.Error("tileset-offset", file, "tileset " + tileset.source,
                         "the tileset starts at global id " + std::to_string(tileset.firstGid) +
                             "; the game reads global ids as codes, so every code is shifted",
                         "use sweetnine_codes.tsx as the map's only tileset, with firstgid 1");
    // A born file is judged by its element layer alone and takes fewer codes there than a level
    // map: 15 to 20, without the 21 to 23 that a level map may also use.
    const std::vector<sLayerRule> bornRules = {{"element_layer", Range(15, 20)}};
    const std::vector<sLayerRule>& rules = born ? bornRules : LayerRules();
    const eng::TmxLayer* board = map.FindLayer(born ? "element_layer" : "board_layer");
    // Rows are counted from the bottom of the layer, so the layer's height is wanted; the map's
    // height stands in when the layer is absent.
    rows = board ? board->height : map.height;
    if (!board)
    {
        if (born)
            report.Error("born-without-element-layer", file, "",
                         "the born file has no layer named \"element_layer\"; no scripted births",
                         "name the born file's tile layer \"element_layer\"");
        else
            report.Error("no-board", file, "",
                         "the map has no layer named \"board_layer\", so the board has no cells",
                         "add a tile layer \"board_layer\" and paint code 1 on every cell");
        return true;
    }
    for (const sLayerRule& rule : rules)
    {
        const eng::TmxLayer* layer = map.FindLayer(rule.name);
        // A layer that is not there is no fault. The one layer each kind of file must have was
        // checked above.
        if (!layer)
            continue;
        const std::string where = std::string("layer ") + rule.name;
        if (!born && (layer->width != board->width || layer->height != board->height))
            report.Warning("layer-size", file, where,
                           "the layer is " + std::to_string(layer->width) + " x " +
                               std::to_string(layer->height) + " but board_layer is " +
                               std::to_string(board->width) + " x " + std::to_string(board->height) +
                               "; rows are counted from each layer's bottom",
                           "give every layer the map's size (9 x 9)");
        // Unknown codes are collected in a set, so a code painted on twenty tiles gives one
        // warning. The tiles beyond the board are only counted and share one warning as well.
        std::set<int> unknown;
        int beyond = 0;
        for (int r = 0; r < layer->height; ++r)
            for (int c = 0; c < layer->width; ++c)
            {
                const int code = static_cast<int>(layer->GetGid(c, r));
                if (code == 0)
                    continue;
                if (!rule.codes.count(code))
                    unknown.insert(code);
                // Row r from the top is board row height - 1 - r. In a layer of 11 rows r = 0
                // becomes 10 and is beyond the board, while r = 2 becomes 8 and fits: extra rows
                // are lost at the top, extra columns at the right. Born files are exempt, since
                // their rows are a list and not board cells.
                if (!born && (c >= kSize || layer->height - 1 - r >= kSize))
                    ++beyond;
            }
        for (int code : unknown)
            report.Warning("unknown-code", file, where,
                           "code " + std::to_string(code) + " means nothing on this layer",
                           born ? "born lists take only the piece codes 15 to 20 (and 0)"
                                : "see docs/level-maps.md for the codes of each layer");
        if (beyond > 0)
            report.Warning("cells-beyond-board", file, where,
                           std::to_string(beyond) + " tile(s) lie beyond the 9 x 9 board and are dropped",
                           "keep the map 9 x 9");
    }
    return true;
}

// Tells whether new pieces of a value can appear during the fight, by a born list or by chance. A
// list counts only if its column has a birth point, as nothing is born elsewhere. The outcome of
// the list check alone is left in scripted.
bool Born(const sFightData& fight, const sReach& reach, int value, bool& scripted)
{
    scripted = false;
    if (reach.births.empty())
        return false;
    for (const auto& column : fight.bornLists)
    {
        // A list belongs to the column with its number, so a birth point at any height in that
        // column feeds it. Value 1 stands for the first colour code, value 2 for the next one, and
        // so on.
        const bool fed = std::any_of(reach.births.begin(), reach.births.end(),
                                     [&](const std::pair<int, int>& b) { return b.first == column.first; });
        if (fed && std::find(column.second.begin(), column.second.end(),
                             value - 1 + eElementCode_FirstColour) != column.second.end())
            scripted = true;
    }
    // The range check comes before the weight, because only the values 1 to 6 have an entry in
    // colorWeight.
    return scripted || (value >= 1 && value <= 6 && fight.colorWeight[value - 1] > 0.0f);
}

const char* ValueName(int value)
{
    static const char* const names[] = {"nothing", "red",    "yellow",  "brown",     "blue",
                                        "green",   "purple", "balloon", "wooden box"};
    return value >= 0 && value <= 8 ? names[value] : "unknown";
}

// The checks of one fight row. It keeps references to the tables, the row, the fight record and
// the report, so it must not outlive them. RowCells needs just the table record; Board and
// Conditions need the fight's files loaded, a reach computed from them and, for correct tile rows
// in their messages, SetMapRows called first.
class CFightLint
{
public:
    CFightLint(const sLintTables& tables, const sLintRow& row, sFightData& fight, CLintReport& report)
        : m_t(tables), m_row(row), m_fight(fight), m_report(report)
    {
    }
    void SetMapRows(int rows) { m_rows = rows; }

    void RowCells();
    void Board(const sReach& reach, const std::string& mapFile);
    void Conditions(const sReach& reach, const std::string& mapFile);

private:
    void RowError(const char* kind, const std::string& column, const std::string& what,
                  const std::string& fix)
    {
        m_report.Error(kind, m_t.fights.File(), CLintTable::Where(m_row, column), what, fix);
    }
    int Placed(int value) const;

    const sLintTables& m_t;
    const sLintRow& m_row;
    sFightData& m_fight;
    CLintReport& m_report;
    // Used for the messages only: Cell turns board rows into Tiled rows with it.
    int m_rows = kSize;
};

// Counts the pieces of a value that really get onto the board: those on a cell with a board code
// and inside the 9 x 9 area. It compares values, not codes, so different codes of one value are
// added up, as with the boxes of code 22 and 23.
int CFightLint::Placed(int value) const
{
    int count = 0;
    for (const auto& entry : m_fight.elementCodes)
        if (ElementCodeToValue(entry.second) == value && m_fight.boardCodes.count(entry.first) &&
            entry.first.first < kSize && entry.first.second < kSize)
            ++count;
    return count;
}

// Works without the map file, so a fight whose map is missing still gets these findings. A row can
// collect several, because apart from the return for class 3 each check stands alone.
void CFightLint::RowCells()
{
    const bool level = m_fight.fightClass == 1;
    if (!m_fight.sceneFile.empty() && !eng::FileSystem::Get().Exists(m_fight.sceneFile))
        RowError("missing-file", "BGSceneFile", "the layout \"" + m_fight.sceneFile + "\" does not exist",
                 "add it to content/UI or name an existing layout");
    else if (m_fight.sceneFile.empty())
        RowError("missing-file", "BGSceneFile", "no background layout is named; the fight cannot be built",
                 "name the layout, e.g. Fight_BG.json");
    if (m_fight.configFile.empty())
        RowError("missing-file", "configfile", "no level map is named; the board has no cells",
                 "name a map of content/Levelmap");
    if (m_fight.fightClass == 3)
        return; // the Fuben stage fills its own board and plays no steps
    float total = 0;
    for (int w = 0; w < 6; ++w)
    {
        if (m_fight.colorWeight[w] < 0)
            RowError("negative-weight", kWeightColumns[w],
                     "a colour weight is negative; it takes from the others", "use weights of 0 or more");
        // Negative weights are added as they are. Weights of 0.5, 0.5 and -1 add up to 0, so the
        // row gets the error for the negative weight and the one for the missing sum below.
        total += m_fight.colorWeight[w];
    }
    if (total < 0.01f)
        RowError("no-colour-weights", "redprob",
                 "the colour weights add up to less than 0.01, so every new piece is red",
                 "give at least three colours a weight above 0");
    // Only class 1 is held to a step limit; a PK row with 0 steps passes.
    if (level && m_fight.steps <= 0)
        RowError("no-steps", "steps",
                 "a level with " + std::to_string(m_fight.steps) + " steps ends before the first move",
                 "give the level a step limit of 1 or more");
    if (m_fight.balloonNum > 0 && m_fight.balloonGapStep < 1)
        m_report.Warning("balloon-gap", m_t.fights.File(), CLintTable::Where(m_row, "BalloonGapStep"),
                         "balloons are scheduled with a gap below 1 step (taken as 1)",
                         "set BalloonGapStep to 1 or more");
}

// Reports faults of the board itself: gates, codes off the board and cells that no piece can
// reach. They are the same for every fight using the same map and born file, so LintFights calls
// this once for such a pair of files.
void CFightLint::Board(const sReach& reach, const std::string& mapFile)
{
    // Gates as the loader pairs them.
    for (const auto& pair : m_fight.gates)
    {
        const std::vector<sGatePoint>& ends = pair.second;
        std::string list;
        // Builds text such as "entry 43 at (2, 0), exit 50 at (5, 8)" for the messages below.
        for (const sGatePoint& end : ends)
            list += (list.empty() ? "" : ", ") + std::string(end.direction < 0 ? "entry " : "exit ") +
                    std::to_string(GateCode(pair.first, end.direction)) + " at (" + std::to_string(end.x) +
                    ", " + std::to_string(end.y) + ")";
        // Taking the first end needs a pair with at least one end. The finding is placed at that
        // end, even when the fault lies in another one.
        const sGatePoint& first = ends.front();
        const std::string where = "layer gate_layer, " + Cell(first.x, first.y, m_rows);
        const std::string pairName = "gate pair " + std::to_string(pair.first);
        const std::string codes = "entry code " + std::to_string(GateCode(pair.first, -1)) + ", exit code " +
                                  std::to_string(GateCode(pair.first, 1));
        // The three cases exclude each other, so a pair gets one finding here at most: a lone end,
        // more than two ends, or two ends of the same direction. One entry with one exit passes.
        if (ends.size() == 1)
            m_report.Error("gate-lone-end", mapFile, where,
                           pairName + " has one end (" + list + "); neither end is built",
                           "paint the other end (" + codes + ") or remove this one");
        else if (ends.size() > 2)
            m_report.Error("gate-extra-ends", mapFile, where,
                           pairName + " has " + std::to_string(ends.size()) + " ends (" + list +
                               "); a pair needs exactly two, so none is built",
                           "keep one entry and one exit (" + codes + ")");
        else if (ends[0].direction == ends[1].direction)
            m_report.Error("gate-mixed-up", mapFile, where,
                           pairName + " has two " + (first.direction < 0 ? "entries" : "exits") + " (" +
                               list + "); pieces fall into the entry and come out at the exit",
                           "make one end the entry and the other the exit (" + codes + ")");
        // Independent of the pairing above: a pair that is complete can still have an end where
        // the board has no cell.
        for (const sGatePoint& end : ends)
            if (!m_fight.boardCodes.count({end.x, end.y}))
                m_report.Error("gate-off-board", mapFile, "layer gate_layer, " + Cell(end.x, end.y, m_rows),
                               pairName + " has an end on a cell without a board code; no piece passes it",
                               "put both ends on board cells");
    }
    for (const auto& cell : reach.loops)
        m_report.Error("gate-loop", mapFile, Cell(cell.first, cell.second, m_rows),
                       "the fall path through the gates runs back onto itself here; pieces would circle",
                       "lead each gate exit to a path that does not come back to its entry");

    // The three layers get the same check, through pointers so that the code tables are not
    // copied. Each layer gives one warning with the number of dropped codes and the place of the
    // first.
    for (const auto& layer : {std::make_pair("element_layer", &m_fight.elementCodes),
                              std::make_pair("effect_layer", &m_fight.effectCodes),
                              std::make_pair("floor_layer", &m_fight.floorCodes)})
    {
        int off = 0;
        std::pair<int, int> firstOff;
        // off is raised only for a code without a board cell, since the left side of && decides
        // first. The comparison with 0 then holds for the first such code alone, and firstOff
        // keeps that one.
        for (const auto& entry : *layer.second)
            if (!m_fight.boardCodes.count(entry.first) && off++ == 0)
                firstOff = entry.first;
        if (off > 0)
            m_report.Warning("off-board", mapFile,
                             std::string("layer ") + layer.first + ", " +
                                 Cell(firstOff.first, firstOff.second, m_rows),
                             std::to_string(off) + " code(s) on cells without a board code are dropped",
                             "paint board_layer under them or remove them");
    }

    if (m_fight.fightClass == 3)
        return;                                    // the Fuben stage refills every cell in place
    std::map<int, std::vector<int>> cellsByColumn; // x -> y, top first
    // Board codes outside the 9 x 9 area are left out here; LintMapFile has already counted them.
    for (const auto& entry : m_fight.boardCodes)
        if (entry.first.first < kSize && entry.first.second < kSize)
            cellsByColumn[entry.first.first].push_back(entry.first.second);
    if (cellsByColumn.empty())
        return;
    // Without a birth point no cell is reached, and every column would be reported below. One
    // finding for the whole board replaces them.
    if (reach.births.empty())
    {
        m_report.Error("no-birth-point", mapFile, "layer board_layer",
                       "the board has no birth point (code 2), so it never refills after the first move",
                       "paint code 2 on the top cell of every column");
        return;
    }
    for (auto& column : cellsByColumn)
    {
        std::vector<int>& ys = column.second;
        // Sorting the reversed range puts the highest y first, so front() is the top cell of the
        // column, and lost runs from the top down too.
        std::sort(ys.rbegin(), ys.rend());
        const int x = column.first;
        std::vector<int> lost;
        for (int y : ys)
            if (!reach.reached.count({x, y}))
                lost.push_back(y);
        if (lost.empty())
            continue;
        std::string cells;
        for (int y : lost)
            cells += (cells.empty() ? "" : ", ") + std::string("(") + std::to_string(x) + ", " +
                     std::to_string(y) + ")";
        // Picks between two findings. If the column has no birth point and its top cell is among
        // the lost ones, the column as a whole is not fed. Otherwise pieces do enter or are born
        // in it, and some cells are cut off. With cells from 8 down to 0 and no birth point, a
        // lost (4, 8) gives the first finding; if a slanting fall reaches (4, 8) but nothing
        // reaches (4, 3), the second one is given at (4, 3).
        const bool columnBirth = std::any_of(reach.births.begin(), reach.births.end(),
                                             [x](const std::pair<int, int>& b) { return b.first == x; });
        const std::string top = Cell(x, ys.front(), m_rows);
        if (!columnBirth && lost.front() == ys.front())
            m_report.Error(
                "column-without-birth", mapFile, "column " + std::to_string(x) + ", " + top,
                "no birth point lies above the cells of this column, and no fall path leads there: "
                "pieces never arrive at " +
                    cells,
                "paint code 2 on board_layer at the top " + top + ", or bring a gate exit into the column");
        else
            m_report.Error("unreachable-cell", mapFile, Cell(x, lost.front(), m_rows),
                           "no fall path from a birth point reaches " + cells +
                               "; once cleared these cells stay empty",
                           "paint a birth point (code 2) above them, open the board_layer cells above, or "
                           "lead a gate exit there");
    }
}

// Checks whether the level can produce what each condition asks for. Every condition leaves its
// pass of the loop with one finding at most, so the order of the checks decides which fault is
// named. It belongs to the row and not to the map, and LintFights calls it for levels only.
void CFightLint::Conditions(const sReach& reach, const std::string& mapFile)
{
    bool exits = false;
    for (const auto& entry : m_fight.boardCodes)
        exits = exits || entry.second == eBoardCode_BalloonExit;
    // Balloons come from the map and from births. With 2 on the map and BalloonNum 3 there are 5,
    // but only 2 if the board has no birth point. A negative BalloonNum counts as 0 and does not
    // reduce the placed ones.
    const int balloons =
        Placed(eElementValue_Balloon) + (reach.births.empty() ? 0 : std::max(0, m_fight.balloonNum));
    // Remembers that a condition has asked for balloons. The missing exit is then already reported
    // as an error for that condition, and the warning at the end is left out.
    bool balloonTarget = false;
    const std::string file = m_t.fights.File();
    const std::string where = CLintTable::Where(m_row, "condition");
    for (const std::string& text : m_fight.conditions)
    {
        const std::string shown = "condition \"" + text + "\"";
        std::vector<std::string> parts;
        // "1=3+20" is split into "1" and "3+20" here, and the second part into "3" and "20" below.
        if (CStringUtil::ToStrKenize(text.c_str(), "=", parts) < 2)
        {
            m_report.Error("malformed-condition", file, where,
                           shown + " is not class=value+target; it is ignored",
                           "write e.g. 1=3+20 (clear 20 brown pieces) or 2=0+10 (break 10 grid covers)");
            continue;
        }
        // atoi gives 0 for text that does not start with a number, so such a class ends up as
        // class 0 and is reported as unknown. A target of that kind becomes 0 and is reported as
        // complete from the start.
        const int conditionClass = std::atoi(parts[0].c_str());
        if (conditionClass != 1 && conditionClass != 2)
        {
            m_report.Error("unknown-condition-class", file, where,
                           shown + " has class " + std::to_string(conditionClass) +
                               "; only 1 (pieces) and 2 (grid covers) exist, so it is ignored",
                           "use class 1 or 2");
            continue;
        }
        std::vector<std::string> param;
        if (CStringUtil::ToStrKenize(parts[1].c_str(), "+", param) != 2)
        {
            m_report.Error("malformed-condition", file, where,
                           shown + " has no value+target part, so it counts as complete from the start",
                           "write the value and the target joined by \"+\", e.g. 1=3+20");
            continue;
        }
        const int value = std::atoi(param[0].c_str());
        const int target = std::atoi(param[1].c_str());
        if (target <= 0)
        {
            m_report.Warning("condition-complete-at-start", file, where,
                             shown + " asks for " + std::to_string(target) +
                                 ", so it is complete from the start",
                             "give a target of 1 or more");
            continue;
        }
        // Handled before the value is looked at: covers have no piece value, and "2=0+10" would
        // fail the range check below. A cover counts once, whichever of the two codes it has, and
        // only on a board cell.
        if (conditionClass == 2)
        {
            int covers = 0;
            for (const auto& entry : m_fight.floorCodes)
                if ((entry.second == eFloorCode_Grid1 || entry.second == eFloorCode_Grid3) &&
                    m_fight.boardCodes.count(entry.first))
                    ++covers;
            if (covers < target)
                m_report.Error("target-not-produced", file, where,
                               shown + " asks for " + std::to_string(target) + " grid covers but " + mapFile +
                                   " has " + std::to_string(covers) + "; the level can never be won",
                               "paint covers (code 8 or 9) on floor_layer or lower the target");
            continue;
        }
        if (value < 1 || value > 8)
        {
            m_report.Error("target-not-produced", file, where,
                           shown + " asks for pieces of value " + std::to_string(value) +
                               ", which no piece has; the level can never be won",
                           "use 1 to 6 for colours, 7 for balloons, 8 for wooden boxes");
            continue;
        }
        const int placed = Placed(value);
        if (value == eElementValue_Balloon)
        {
            balloonTarget = true;
            // The exit is checked first, because without one no number of balloons helps. With 2
            // placed, BalloonNum 3 and a target of 6, the second message says that the level
            // places 2 and births 3.
            if (!exits)
                m_report.Error("target-not-produced", file, where,
                               shown + " counts balloons that leave at an exit, but " + mapFile +
                                   " has no balloon exit (board code 4)",
                               "paint code 4 on board_layer along the bottom row");
            else if (balloons < target)
                m_report.Error("target-not-produced", file, where,
                               shown + " asks for " + std::to_string(target) +
                                   " balloons but the level places " + std::to_string(Placed(value)) +
                                   " and births " + std::to_string(balloons - Placed(value)),
                               "raise BalloonNum or lower the target");
            continue;
        }
        if (value == eElementValue_WoodenBox)
        {
            // Boxes can come from the map alone, so the placed ones are all there will be.
            if (placed < target)
                m_report.Error("target-not-produced", file, where,
                               shown + " asks for " + std::to_string(target) + " wooden boxes but " +
                                   mapFile + " places " + std::to_string(placed) + " (boxes are never born)",
                               "place boxes (code 22 or 23) on element_layer or lower the target");
            continue;
        }
        bool scripted = false;
        // A colour that can be born at all has no upper limit here, so any target is accepted.
        // From here on only the placed pieces can meet the target.
        if (Born(m_fight, reach, value, scripted))
            continue;
        const std::string why = reach.births.empty() ? " (the board has no birth point)"
                                                     : " (its weight is 0 and no born list has it)";
        const std::string fix = reach.births.empty()
                                    ? std::string("give the board birth points")
                                    : std::string("give ") + ValueName(value) + " a weight above 0";
        // If enough pieces are placed, neither branch applies and the condition passes, although
        // the colour is never born.
        if (placed == 0)
            m_report.Error("target-not-produced", file, where,
                           shown + " asks for " + ValueName(value) + " pieces, but the level never births " +
                               ValueName(value) + why + " and places none",
                           fix + ", or place the pieces");
        else if (placed < target)
            m_report.Error("target-not-produced", file, where,
                           shown + " asks for " + std::to_string(target) + " " + ValueName(value) +
                               " pieces, but the level never births them" + why + " and places only " +
                               std::to_string(placed),
                           fix + ", or lower the target");
    }
    if (m_fight.balloonNum > 0 && !exits && !balloonTarget)
        m_report.Warning("balloons-without-exit", file, CLintTable::Where(m_row, "BalloonNum"),
                         "balloons are born but " + mapFile +
                             " has no exit (board code 4); they stay on the board",
                         "paint code 4 on board_layer along the bottom row, or set BalloonNum to 0");
}

} // namespace

// Goes through the fixed fights, then the rows, then the maps no row has led to. Map files and
// boards are remembered by name, so fights sharing one do not repeat its findings, while the
// checks of the row itself run for each fight.
void LintFights(const sLintTables& t, CLintFightLoader& fights, CLintReport& report)
{
    for (const sFixedFight& fixed : kFixedFights)
    {
        const sLintRow* row = t.fights.Find(fixed.id);
        // The test for a missing row comes first, since the class can only be read from a row that
        // exists.
        if (!row || t.fights.Int(*row, "class") != fixed.fightClass)
            report.Error("missing-fixed-id", t.fights.File(), row ? CLintTable::Where(*row, "class") : "",
                         "the program opens fight " + std::to_string(fixed.id) + " as class " +
                             std::to_string(fixed.fightClass) +
                             (row ? ", but its row has another class" : ", but it has no row"),
                         "keep a row with id " + std::to_string(fixed.id) + " and class " +
                             std::to_string(fixed.fightClass));
    }

    std::map<std::string, std::pair<bool, int>> mapsRead; // file -> readable, rows; each checked once
    // The key is the map name and the born name with a line break between them, so that "a" with
    // "bc" and "ab" with "c" stay different.
    std::set<std::string> boardsChecked;
    for (const sLintRow& row : t.fights.Records())
    {
        const int id = t.fights.Int(row, "id");
        const int fightClass = t.fights.Int(row, "class");
        if (fightClass < 1 || fightClass > 3)
        {
            report.Error("unknown-fight-class", t.fights.File(), CLintTable::Where(row, "class"),
                         "class " + std::to_string(fightClass) +
                             " is none of 1 (level), 2 (PK), 3 (Fuben); the game skips the row",
                         "set the class to 1, 2 or 3");
            continue;
        }
        // Compares addresses, which works because the loop goes over the records by reference. A
        // copy of the row would never be the one Find returns.
        if (t.fights.Find(id) != &row)
            continue; // replaced by a later row of the same id
        sFightData* fight = fights.GetFightData(id);
        if (!fight)
            continue;
        CFightLint lint(t, row, *fight, report);
        lint.RowCells();
        // Stays false if the row names no map, and the checks of the board are then skipped. The
        // born file has no say in this: if it cannot be read, that is reported and the board is
        // still checked.
        bool mapOk = false;
        for (const auto& file :
             {std::make_pair(fight->configFile, false), std::make_pair(fight->bornFile, true)})
        {
            if (file.first.empty())
                continue;
            auto known = mapsRead.find(file.first);
            if (known == mapsRead.end())
            {
                eng::TmxMap map;
                int rows = kSize;
                const bool ok = LintMapFile(file.first, file.second, report, map, rows);
                known = mapsRead.emplace(file.first, std::make_pair(ok, rows)).first;
            }
            if (!file.second)
            {
                // Taken from the remembered entry, so a fight whose map was read for an earlier
                // row gets the right result and number of rows too.
                mapOk = known->second.first;
                lint.SetMapRows(known->second.second);
            }
        }
        if (!mapOk)
            continue;
        // Loaded only once the map is known to be readable. ComputeReach, Board and Conditions all
        // work on the codes in this record, so none of them may run earlier.
        fight->LoadConfig();
        // Computed for every fight, even for a board checked before, because the conditions of
        // each level need the birth points.
        const sReach reach = ComputeReach(*fight);
        const std::string mapFile = Shown(fight->configFile);
        // Board faults belong to the map (and its born file): reported once, with the first
        // fight that uses them.
        if (!boardsChecked.insert(fight->configFile + "\n" + fight->bornFile).second)
        {
            if (fightClass == 1)
                lint.Conditions(reach, mapFile);
            continue;
        }
        lint.Board(reach, mapFile);
        if (fightClass == 1)
            lint.Conditions(reach, mapFile);
        // Reached once for each pair of map and born file. A column is reported if it holds at
        // least one colour code, lies on the board and has no birth point; a column with only
        // zeros is left alone.
        for (const auto& column : fight->bornLists)
        {
            bool used = std::any_of(reach.births.begin(), reach.births.end(),
                                    [&](const std::pair<int, int>& b) { return b.first == column.first; });
            bool codes = std::any_of(
                column.second.begin(), column.second.end(),
                [](int c) { return c >= eElementCode_FirstColour && c <= eElementCode_LastColour; });
            if (!used && codes && column.first < kSize)
                report.Warning(
                    "born-list-unused", Shown(fight->bornFile), "column " + std::to_string(column.first),
                    "the column has scripted births but no birth point, so they are never used",
                    "paint a birth point (code 2) in that column of " + mapFile + " or clear the column");
        }
    }

    // Maps no fight names: still readable, and probably a forgotten row.
    std::error_code ec;
    const fs::path folder = fs::path(eng::FileSystem::Get().GetContentRoot()) / "Levelmap";
    std::vector<std::string> unused;
    // With the error code a folder that cannot be opened gives no entries instead of an exception.
    // Names are compared without their folder, in the form the rows use.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".tmx" && !mapsRead.count(entry.path().filename().string()))
            unused.push_back(entry.path().filename().string());
    // The order in which a folder lists its files is not fixed; sorting keeps the report the same
    // from run to run.
    std::sort(unused.begin(), unused.end());
    for (const std::string& name : unused)
    {
        eng::TmxMap map;
        if (!eng::ReadTmxFile(name, map))
            report.Error("unreadable-map", Shown(name), "",
                         "the map cannot be read (damaged XML or tile data)",
                         "save it again from Tiled with CSV tile data, or remove it");
        else
            report.Warning("unused-map", Shown(name), "", "no row of FightConfig.csv names this map",
                           "add the fight's row, or remove the map");
    }
}
