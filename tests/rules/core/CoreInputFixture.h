#pragma once

#include "../InputFixture.h"

#include "rules/core/BoardCapture.h"
#include "rules/core/BoardState.h"
#include "engine/base/Rand48.h"

#include <sstream>
#include <string>

namespace core_diff
{

using rules::core::sBoardState;
using rules::core::sStatePiece;

inline std::string Describe(const sStatePiece& p)
{
    std::ostringstream out;
    out << "id " << p.id << " value " << int(p.value) << " specials " << int(p.specials) << " spent "
        << int(p.spent) << " ice " << int(p.ice) << "/" << int(p.iceKind) << " lock " << int(p.lock) << " hp "
        << int(p.hp) << " movable " << int(p.movable) << " operation " << int(p.operation) << " changed "
        << int(p.changed) << " effect " << p.effectCount << " reason " << p.reason.kind << "/" << p.reason.param << "@" << p.reason.pointX << ","
        << p.reason.pointY;
    return out.str();
}

// A 7 x 7 board of five colours with balloons, boxes and, on a quarter of the pieces, one of
// the buff letters of BoardBuilder.
inline void RandomBoard(eng::Rand48& random, Rows& pieces, Rows& buffs, const char* buffLetters = "hhvvoocc+xOiIJl")
{
    const auto letters = static_cast<long>(std::string(buffLetters).size());
    pieces.assign(7, std::string(7, '1'));
    buffs.assign(7, std::string(7, '.'));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
        {
            const int roll = static_cast<int>(random.NextLong() % 100);
            pieces[y][x] = roll < 3 ? 'B' : roll < 6 ? 'W' : roll < 8 ? 'w' : static_cast<char>('1' + roll % 5);
            if (random.NextLong() % 100 < 25 && pieces[y][x] >= '1' && pieces[y][x] <= '6')
                buffs[y][x] = buffLetters[random.NextLong() % letters];
        }
}

inline void ExpectSameBoard(const sBoardState& game, const sBoardState& core)
{
    ASSERT_EQ(game.width, core.width);
    ASSERT_EQ(game.height, core.height);
    EXPECT_EQ(game.lastId, core.lastId);
    for (int i = 0; i < game.width * game.height; ++i)
        EXPECT_EQ(Describe(game.Piece(i)), Describe(core.Piece(i)))
            << "at (" << game.Coord(i).x << "," << game.Coord(i).y << ")";
}

// The swap input alone on a board: the move ends the input and nothing eliminates after it, so
// the board the game leaves is the one the move made, to compare with the core's.
class CoreInputTest : public InputTest
{
protected:
    void StartAlone(const BoardBuilder& builder)
    {
        // No hint may draw from the generator while a move plays.
        settingsClient->SetSettings("[FIGHTSCENE]\r\nFIGHTSCENE_LEVEL_WATINGTIME=1000\r\n");
        board.emplace(Build(builder));
        data.steps = 20;
        unit = new CFightUnit();
        ASSERT_TRUE(unit->Create(root, &data));
        input = new CInputPlugin_Swap();
        ASSERT_TRUE(unit->AddPlugin(input));
        inputResult.reset();
        input->Launch([this](bool result, CPluginBase*) { inputResult = result; });
    }

    void Stop()
    {
        unit->Release();
        unit = nullptr;
        board.reset();
        player.props[IFightHost::eProp_StepsUsed] = 0;
    }
};

} // namespace core_diff

using core_diff::CoreInputTest;
using core_diff::ExpectSameBoard;
using core_diff::RandomBoard;
