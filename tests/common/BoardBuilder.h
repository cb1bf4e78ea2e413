#pragma once

#include "board/CBoardLoader.h"
#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CPathCulElement.h"
#include "board/CRecycle.h"
#include "config/FightData.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Builds the managers of a fight from ASCII rows drawn as a person draws a board: the first
// string is the top row, characters go left to right. All layers are optional except the
// pieces and must have the same size when given. The board goes through the level loader, so
// a fixture is exactly the board a level map with those codes would give.
//
// Pieces (the first argument):
//   '1'..'6'  a piece of that colour: 1 red, 2 yellow, 3 brown, 4 blue, 5 green, 6 purple
//   'B'       a balloon
//   'W' 'w'   a wooden box with 2 / 1 hit points
//   '.'       a cell with a background and no piece
//   '#'       no cell at all (a hole: no background, nothing falls into it)
// Cells(rows), flags of the background cells (other characters: a plain cell):
//   'b' birth point   'a' add-effect cell   'e' balloon exit
// Covers(rows), grid covers under the pieces:
//   '1' one hit point   '3' three hit points   anything else: none
// Gates(rows), transfer gates: an upper-case letter is the entry of pair (letter - 'A'), the
// same letter in lower case its exit; pieces falling into 'A' come out at 'a'.
// Buffs(rows), laid on the pieces with source 3 as a level file does:
//   'h' row   'v' column   '+' cross   'x' three rows and columns   'o' bomb   'O' big bomb
//   'c' colour bomb   'i' 'I' 'J' ice of 1 / 2 / 3 layers   'l' lock frame
// Buffs need a buff factory (the rules install theirs; without one no buff is laid).
//
//   TestBoard board = BoardBuilder({"123",
//                                   "4.5",
//                                   "#66"})
//                         .Cells({"bbb", "...", "..."})
//                         .Buffs({"i..", "...", "..."})
//                         .Build();
//   EXPECT_EQ(board.Rows(), (Rows{"123", "4.5", "#66"}));
using Rows = std::vector<std::string>;

// The managers of one built board. Every manager and pool is cleared when it goes.
class TestBoard
{
public:
    TestBoard() = default;
    TestBoard(const TestBoard&) = delete;
    TestBoard& operator=(const TestBoard&) = delete;
    TestBoard(TestBoard&& other) noexcept : m_area(other.m_area), m_live(other.m_live)
    {
        other.m_live = false;
    }
    ~TestBoard()
    {
        if (m_live)
        {
            CElementMgr::ClearAllMgr();
            CRecycle::ClearAllRecycle();
        }
    }

    sCoord Area() const { return m_area; }
    static CElementMgr* Background() { return CElementMgr::GetElementMgr("BGEMgr"); }
    static CElementMgr* Grids() { return CElementMgr::GetElementMgr("GridEMgr"); }
    static CElementMgr* Pieces() { return CElementMgr::GetElementMgr("ElementMgr"); }
    static CElementMgr* Gates() { return CElementMgr::GetElementMgr("TransferMgr"); }
    static CElementMgr* Paths() { return CElementMgr::GetElementMgr("PathMgr"); }
    static CElementMgr* Effects() { return CElementMgr::GetElementMgr("EffectMgr"); }

    // The element of "ElementMgr" in the cell (x from the left, y from the bottom), or null.
    static CElement* At(int x, int y) { return Pieces()->GetNode(x, y); }
    static CPathCulElement* PathAt(int x, int y)
    {
        return dynamic_cast<CPathCulElement*>(Paths()->GetNode(x, y));
    }
    // The path links again, as the fill does at each launch.
    static void RefreshPaths() { CPathCulElement::RefreshAll(Paths()); }

    // The pieces as they stand now, in the legend of BoardBuilder (a box by its hit points,
    // an element of another kind as '?').
    ::Rows Rows() const
    {
        ::Rows rows;
        for (int y = m_area.y - 1; y >= 0; --y)
        {
            std::string row;
            for (int x = 0; x < m_area.x; ++x)
                row += CellChar(x, y);
            rows.push_back(row);
        }
        return rows;
    }

private:
    friend class BoardBuilder;

    char CellChar(int x, int y) const
    {
        CElement* piece = At(x, y);
        if (!piece)
            return Background()->GetNode(x, y) ? '.' : '#';
        const int value = piece->GetValue();
        if (piece->GetClass() != eElementClass_Eliminate)
            return '?';
        if (value >= 1 && value <= 6)
            return static_cast<char>('0' + value);
        if (value == eElementValue_Balloon)
            return 'B';
        if (value == eElementValue_WoodenBox)
            return piece->GetHp() >= 2 ? 'W' : 'w';
        return '?';
    }

    sCoord m_area;
    bool m_live = true;
};

class BoardBuilder
{
public:
    explicit BoardBuilder(::Rows pieces) : m_pieces(std::move(pieces)) {}

    BoardBuilder& Cells(::Rows rows)
    {
        m_cells = std::move(rows);
        return *this;
    }
    // Every cell of the top row a birth point (the usual level).
    BoardBuilder& BirthsOnTopRow()
    {
        m_birthsOnTop = true;
        return *this;
    }
    BoardBuilder& Covers(::Rows rows)
    {
        m_covers = std::move(rows);
        return *this;
    }
    BoardBuilder& Gates(::Rows rows)
    {
        m_gates = std::move(rows);
        return *this;
    }
    BoardBuilder& Buffs(::Rows rows)
    {
        m_buffs = std::move(rows);
        return *this;
    }
    // Looks are loaded into layers made under `root`, and the transform set to 68-unit cells
    // from (0, 0). Without it the board is logic only.
    BoardBuilder& WithDisplay(eng::Node* root)
    {
        m_root = root;
        return *this;
    }

    // The level record these rows stand for (board, element, effect, floor and gate codes).
    sFightData FightData() const
    {
        sFightData data;
        const int height = static_cast<int>(m_pieces.size());
        data.rows = height;
        data.columns = Width();
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < data.columns; ++c)
            {
                const std::pair<int, int> cell{c, height - 1 - r};
                const char piece = CharAt(m_pieces, r, c);
                if (piece == '#' || piece == ' ')
                    continue;
                data.boardCodes[cell] = BoardCode(r, c);
                if (const int code = ElementCode(piece))
                    data.elementCodes[cell] = code;
                if (const int code = EffectCode(CharAt(m_buffs, r, c)))
                    data.effectCodes[cell] = code;
                const char cover = CharAt(m_covers, r, c);
                if (cover == '1' || cover == '3')
                    data.floorCodes[cell] = cover == '1' ? eFloorCode_Grid1 : eFloorCode_Grid3;
            }
        for (int r = 0; r < static_cast<int>(m_gates.size()); ++r)
            for (int c = 0; c < static_cast<int>(m_gates[r].size()); ++c)
            {
                const char g = m_gates[r][c];
                if (g >= 'A' && g <= 'U')
                    data.gates[g - 'A'].push_back({c, height - 1 - r, -1});
                else if (g >= 'a' && g <= 'u')
                    data.gates[g - 'a'].push_back({c, height - 1 - r, 1});
            }
        data.loaded = true;
        return data;
    }

    TestBoard Build() const { return BuildFrom(FightData(), m_root, this); }

    // The managers of a level record (one read from a level map, say), sized to its columns
    // and rows, with looks under `root` when given.
    static TestBoard BuildFrom(const sFightData& data, eng::Node* root = nullptr)
    {
        return BuildFrom(data, root, nullptr);
    }

    // The rows as a level map file (TMX with CSV data, the shipped tileset), for tests that
    // read levels the way the game does.
    std::string Tmx() const
    {
        const sFightData data = FightData();
        const int w = data.columns;
        const int h = data.rows;
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" "
                          "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
                          std::to_string(w) + "\" height=\"" + std::to_string(h) +
                          "\" tilewidth=\"68\" tileheight=\"68\" infinite=\"0\">\n"
                          " <tileset firstgid=\"1\" source=\"sweetnine_codes.tsx\"/>\n";
        auto layer = [&](const char* name, const CellCodeMap& codes)
        {
            xml += std::string(" <layer name=\"") + name + "\" width=\"" + std::to_string(w) +
                   "\" height=\"" + std::to_string(h) + "\">\n  <data encoding=\"csv\">\n";
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c)
                {
                    auto it = codes.find({c, h - 1 - r});
                    xml += std::to_string(it == codes.end() ? 0 : it->second);
                    xml += (r == h - 1 && c == w - 1) ? "\n" : ",";
                }
            xml += "</data>\n </layer>\n";
        };
        CellCodeMap gateCodes;
        for (const auto& pair : data.gates)
            for (const sGatePoint& end : pair.second)
                gateCodes[{end.x, end.y}] =
                    (end.direction < 0 ? 43 : 50) + pair.first % 7 + 14 * (pair.first / 7);
        layer("board_layer", data.boardCodes);
        layer("element_layer", data.elementCodes);
        layer("effect_layer", data.effectCodes);
        layer("floor_layer", data.floorCodes);
        layer("gate_layer", gateCodes);
        return xml + "</map>\n";
    }

private:
    static TestBoard BuildFrom(const sFightData& data, eng::Node* root, const BoardBuilder* extra)
    {
        TestBoard board;
        board.m_area = {data.columns, data.rows};
        const char* names[] = {"BGEMgr", "GridEMgr", "ElementMgr", "TransferMgr", "EffectMgr"};
        const int zOrders[] = {3, 4, 5, 6, 8};
        if (root)
            CCoordTransform::getInstance()->Init(0, 0, CCoordTransform::kArtSize, CCoordTransform::kArtSize);
        for (std::size_t i = 0; i < 5; ++i)
        {
            CElementMgr* mgr = CElementMgr::GetElementMgr(names[i]);
            mgr->Create(board.m_area);
            if (root)
            {
                eng::Ptr<eng::Node> layer = eng::Node::Create();
                root->AddChild(layer, zOrders[i]);
                mgr->SetLayer(layer);
            }
        }
        CBoardLoader::LoadBackground(data, TestBoard::Background());
        CBoardLoader::LoadPieces(data, TestBoard::Pieces(), TestBoard::Background());
        CBoardLoader::LoadGrids(data, TestBoard::Grids());
        CBoardLoader::LoadEffects(data, TestBoard::Pieces());
        for (int r = 0; extra && r < static_cast<int>(extra->m_buffs.size()); ++r)
            for (int c = 0; c < static_cast<int>(extra->m_buffs[r].size()); ++c)
                if (const int kind = KindWithoutCode(extra->m_buffs[r][c]))
                    if (CElement* piece = TestBoard::At(c, board.m_area.y - 1 - r))
                        piece->AddBuff(kind, 3);
        CBoardLoader::LoadGates(data, TestBoard::Gates());
        CPathCulElement::CreateAll(TestBoard::Paths(), board.m_area);
        TestBoard::RefreshPaths();
        return board;
    }

    int Width() const
    {
        std::size_t width = 0;
        for (const std::string& row : m_pieces)
            width = row.size() > width ? row.size() : width;
        return static_cast<int>(width);
    }

    static char CharAt(const ::Rows& rows, int r, int c)
    {
        if (r < 0 || r >= static_cast<int>(rows.size()) || c < 0 || c >= static_cast<int>(rows[r].size()))
            return ' ';
        return rows[r][c];
    }

    int BoardCode(int r, int c) const
    {
        switch (CharAt(m_cells, r, c))
        {
        case 'b':
            return eBoardCode_Birth;
        case 'a':
            return eBoardCode_AddEffect;
        case 'e':
            return eBoardCode_BalloonExit;
        default:
            return m_birthsOnTop && r == 0 ? static_cast<int>(eBoardCode_Birth) : 1;
        }
    }

    static int ElementCode(char piece)
    {
        if (piece >= '1' && piece <= '6')
            return eElementCode_FirstColour + (piece - '1');
        switch (piece)
        {
        case 'B':
            return eElementCode_Balloon;
        case 'W':
            return eElementCode_WoodenBox2;
        case 'w':
            return eElementCode_WoodenBox1;
        default:
            return 0;
        }
    }

    // Effect-layer codes, so buffs go through the same mapping as a level file's.
    static int EffectCode(char buff)
    {
        switch (buff)
        {
        case 'h':
            return 31;
        case 'v':
            return 32;
        case 'o':
            return 33;
        case 'c':
            return 34;
        case 'i':
            return 36;
        case 'I':
            return 37;
        case 'J':
            return 29;
        case 'l':
            return 30;
        default:
            return 0;
        }
    }

    // The kinds no level code lays: cross, three rows and columns, big bomb.
    static int KindWithoutCode(char buff)
    {
        return buff == '+'   ? eElementBuffType_Shizi
               : buff == 'x' ? eElementBuffType_SanZongSanLie
               : buff == 'O' ? eElementBuffType_DaBaoZha
                             : 0;
    }

    ::Rows m_pieces;
    ::Rows m_cells;
    ::Rows m_covers;
    ::Rows m_gates;
    ::Rows m_buffs;
    bool m_birthsOnTop = false;
    eng::Node* m_root = nullptr;
};
