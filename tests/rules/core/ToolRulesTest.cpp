#include "CoreInputFixture.h"

#include "rules/COperation_Tools.h"
#include "rules/IToolsHost.h"
#include "rules/core/SwapRules.h"
#include "rules/core/ToolRules.h"

#include <functional>

namespace
{

using namespace rules::core;

// A pack that always has the goods, and a tools bar that keeps the buff choice's callback.
class PackedToolsHost : public IToolsHost
{
public:
    PackedToolsHost() { SetToolsHost(this); }
    ~PackedToolsHost() override { SetToolsHost(nullptr); }
    PackedToolsHost(const PackedToolsHost&) = delete;
    PackedToolsHost& operator=(const PackedToolsHost&) = delete;

    bool TakeGoods(int) override { return true; }
    void HideWindow(const std::string&) override {}
    void SendOssEvent(const std::string&, const std::string&, const std::string&) override {}
    bool SendBuffChoice(const sToolsBuffMsg& msg) override
    {
        choice = msg.callback;
        return true;
    }

    std::function<void(int)> choice;
};

class ToolRulesTest : public CoreInputTest
{
protected:
    // The tool used on the cells through the game's taps (the bar answering `kind`), until it
    // is over.
    void UseInGame(eOperationType tool, sCoord first, sCoord second, int kind)
    {
        input->ApplyOperation(tool);
        tools.choice = nullptr;
        Tap(first.x, first.y);
        if (tool == eOperation_ToolsExchange)
            Tap(second.x, second.y);
        if (tools.choice)
            tools.choice(kind);
        Frames(60);
    }

    // Uses the tool on a copy of the state, then in the game, and compares the boards. Returns
    // whether the core accepted the use.
    bool UseBoth(const BoardBuilder& builder, eOperationType tool, sCoord first, sCoord second = {},
                 int kind = 0)
    {
        StartAlone(builder);
        sBoardState core;
        EXPECT_TRUE(CaptureBoard(sBoardManagers::Registered(), core));
        CRulesEvents log;
        const int a = core.Index(first);
        bool used = false;
        switch (tool)
        {
        case eOperation_ToolsSpone:
            used = UseSpoon(core, a, log);
            break;
        case eOperation_ToolsExchange:
            used = UseExchange(core, a, core.Index(second), log);
            break;
        case eOperation_ToolsBuff:
            used = UseToolBuff(core, a, kind, log);
            break;
        default:
            used = UseAddEffect(core, a, log);
            break;
        }
        // A used tool hands the board back to the swap, whose start makes the pieces forget
        // the exchange's marks at once.
        if (used)
            ForgetOperation(core);
        UseInGame(tool, first, second, kind);
        sBoardState game;
        EXPECT_TRUE(CaptureBoard(sBoardManagers::Registered(), game));
        ExpectSameBoard(game, core);
        Stop();
        return used;
    }

    PackedToolsHost tools;
};

// Every tool on random boards (specials, ice, locks, balloons, boxes), on random cells: what the
// core makes of the board is what the game's tool operation makes of it, refusals included.
TEST_F(ToolRulesTest, EveryToolOnRandomBoardsDoesWhatTheGamesToolDoes)
{
    const eOperationType kTools[] = {eOperation_ToolsSpone, eOperation_ToolsExchange, eOperation_ToolsBuff,
                                     eOperation_ToolsAddEffect};
    eng::Rand48 boards(14);
    int used[4] = {};
    int refused[4] = {};
    for (int round = 0; round < 400; ++round)
    {
        Rows pieces;
        Rows buffs;
        RandomBoard(boards, pieces, buffs);
        const int t = round % 4;
        const sCoord first{static_cast<int>(boards.NextLong() % 7), static_cast<int>(boards.NextLong() % 7)};
        sCoord second{static_cast<int>(boards.NextLong() % 7), static_cast<int>(boards.NextLong() % 7)};
        if (second == first)
            second.x = (second.x + 1) % 7;
        const int kind = 1 + static_cast<int>(boards.NextLong() % 7);
        SCOPED_TRACE("round " + std::to_string(round));
        if (UseBoth(Board(pieces).Buffs(buffs), kTools[t], first, second, kind))
            ++used[t];
        else
            ++refused[t];
    }
    for (int t = 0; t < 4; ++t)
    {
        EXPECT_GT(used[t], 10) << "tool " << t;
        EXPECT_GT(refused[t], 0) << "tool " << t;
    }
}

} // namespace
