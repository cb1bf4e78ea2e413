/*
 * Runs the tool operations through the input and checks what a use costs and changes. StartTool
 * opens the input and makes a tool current; an accepted use takes goods from FakeToolsHost, which
 * records them, and fires TOOL_USED. After that the paths differ: the spoon and the exchange end
 * the input and let the elimination run, while the buff, effect and step tools go back to the
 * swap. A refused touch takes nothing and keeps the tool current.
 */
#include "InputFixture.h"

#include "rules/CBuffKinds.h"
#include "rules/COperation_Tools.h"
#include "rules/IToolsHost.h"
#include "rules/RulesCommon.h"

#include <vector>

namespace
{

// The pack, windows and analytics as the tool operations see them.
class FakeToolsHost : public IToolsHost
{
public:
    // Registers itself as the tools host for as long as it lives. Copying is deleted because a
    // copy's destructor would clear the host while the original is still in use.
    FakeToolsHost() { SetToolsHost(this); }
    ~FakeToolsHost() override { SetToolsHost(nullptr); }
    FakeToolsHost(const FakeToolsHost&) = delete;
    FakeToolsHost& operator=(const FakeToolsHost&) = delete;

    bool TakeGoods(int goodsId) override
    {
        if (!hasPack)
            return false;
        // Recorded after the pack check, so the list holds what was handed out, not what was asked
        // for.
        taken.push_back(goodsId);
        return true;
    }
    void HideWindow(const std::string& name) override { hidden.push_back(name); }
    void SendOssEvent(const std::string& category, const std::string& action,
                      const std::string& label) override
    {
        oss.push_back(category + "/" + action + "/" + label);
    }
    bool SendBuffChoice(const sToolsBuffMsg& msg) override
    {
        if (!barShown)
            return false;
        // Keeps the message with its callback, so a test can play the bar and choose later, even
        // more than once.
        buffMsgs.push_back(msg);
        return true;
    }

    bool hasPack = true;
    bool barShown = true;
    std::vector<int> taken;
    std::vector<std::string> hidden;
    std::vector<std::string> oss;
    std::vector<sToolsBuffMsg> buffMsgs;
};

class ToolOperationsTest : public InputTest
{
protected:
    // Opens the input on the board and switches to the tool, as the tools bar does.
    void StartTool(const BoardBuilder& builder, eOperationType tool)
    {
        Start(builder);
        input->ApplyOperation(tool);
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_EQ(CurType(), tool);
    }
    eOperationType CurType() const
    {
        COperationBase* op = input->GetCurOperation();
        return op ? op->GetType() : eOperation_None;
    }
    static eng::Touch TouchAt(int x, int y)
    {
        eng::Touch touch;
        touch.location = Centre(x, y);
        touch.startLocation = touch.location;
        touch.previousLocation = touch.location;
        return touch;
    }
    // The tool was used once: goods taken, the event fired, the swap current again.
    void ExpectUsed(int goodsId)
    {
        // Comparing the whole list catches a second take as well as a wrong id.
        EXPECT_EQ(tools.taken, std::vector<int>{goodsId});
        EXPECT_EQ(Count(EVENT_FIGHT_TOOL_USED), 1u);
    }
    void ExpectUnused(eOperationType tool)
    {
        EXPECT_TRUE(tools.taken.empty());
        EXPECT_EQ(Count(EVENT_FIGHT_TOOL_USED), 0u);
        EXPECT_EQ(CurType(), tool);
    }

    // Built with the fixture, before SetUp runs, so the host is registered by the time a test
    // opens the input.
    FakeToolsHost tools;
};

// Four blue pieces and a balloon; nothing lines up.
const Rows kPlain = {"4142", "B214", "1423"};

TEST_F(ToolOperationsTest, TheSpoonHitsOnePieceAndTheEliminationClearsIt)
{
    StartTool(Board(kPlain), eOperation_ToolsSpone);
    EXPECT_TRUE(input->IsTipsSuppressed());
    Tap(0, 0);
    Settle();
    ExpectUsed(COperation_ToolsSpone::kGoodsId);
    EXPECT_EQ(tools.hidden, std::vector<std::string>{"UI_Fight_ElementZhedang"});
    EXPECT_EQ(tools.oss, std::vector<std::string>{"LevelToolsUse/tangguozhadan/level0"});
    // The input ended with the hit, without using a step, and the piece is gone.
    EXPECT_EQ(inputResult, std::optional<bool>(true));
    EXPECT_EQ(StepsUsed(), 0);
    EXPECT_EQ(board->Rows(), (Rows{"4142", "B214", ".423"}));
    EXPECT_FALSE(input->IsTipsSuppressed());
}

TEST_F(ToolOperationsTest, TheSpoonBreaksOneLayerOfIceAndLeavesThePiece)
{
    StartTool(Board(kPlain).Buffs({"....", "....", "I..."}), eOperation_ToolsSpone);
    Tap(0, 0);
    Settle();
    ExpectUsed(COperation_ToolsSpone::kGoodsId);
    CElement* piece = TestBoard::At(0, 0);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetValue(), 1);
    auto* ice = dynamic_cast<CBuff_BingDong*>(piece->GetBuff(eElementBuffType_MidBingDong));
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->GetLayers(), 1);
}

// Refusals claim the touch and keep the tool; a touch beside the pieces is not claimed.
TEST_F(ToolOperationsTest, RefusedTouchesKeepTheToolAndTakeNothing)
{
    struct Case
    {
        const char* name;
        eOperationType tool;
        Rows buffs;
        sCoord cell;
        bool claimed;
    };
    const Rows none = {"....", "....", "...."};
    const std::vector<Case> cases = {
        {"spoon on a balloon", eOperation_ToolsSpone, none, {0, 1}, true},
        {"spoon on an empty cell", eOperation_ToolsSpone, none, {0, 3}, false},
        {"exchange on a balloon", eOperation_ToolsExchange, none, {0, 1}, true},
        {"exchange on a locked piece", eOperation_ToolsExchange, {"....", "....", "l..."}, {0, 0}, true},
        {"buff on a row piece", eOperation_ToolsBuff, {"....", "....", "h..."}, {0, 0}, true},
        {"buff on a balloon", eOperation_ToolsBuff, none, {0, 1}, true},
        {"add effect on ice", eOperation_ToolsAddEffect, {"....", "....", "i..."}, {0, 0}, true},
        {"add effect off the board", eOperation_ToolsAddEffect, none, {7, 7}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rows buffs = c.buffs;
        // The board gets an empty row on top so that (0, 3) is a cell without a piece. The buffs
        // need the same extra row to stay lined up with the pieces; (0, 0) is still the start of
        // the last string.
        buffs.insert(buffs.begin(), "....");
        StartTool(Board({"....", "4142", "B214", "1423"}).Buffs(buffs), c.tool);
        // Calls the operation itself instead of tapping, because the return value is what tells a
        // claimed refusal from an unclaimed touch.
        EXPECT_EQ(input->GetCurOperation()->OnTouchBegan(TouchAt(c.cell.x, c.cell.y)), c.claimed);
        Settle();
        ExpectUnused(c.tool);
        EXPECT_TRUE(tools.buffMsgs.empty());
        unit->Release();
        unit = nullptr;
        board.reset();
    }
}

TEST_F(ToolOperationsTest, WithoutAPackTheToolStaysCurrent)
{
    tools.hasPack = false;
    for (eOperationType tool : {eOperation_ToolsSpone, eOperation_ToolsAddEffect})
    {
        SCOPED_TRACE(tool);
        StartTool(Board(kPlain), tool);
        // (1, 2) holds a plain piece without buffs, so the missing pack is what keeps the tool
        // from being used.
        Tap(1, 2);
        Settle();
        ExpectUnused(tool);
        EXPECT_TRUE(tools.oss.empty());
        EXPECT_FALSE(inputResult.has_value());
        unit->Release();
        unit = nullptr;
        board.reset();
    }
}

TEST_F(ToolOperationsTest, TheExchangeSwapsFarPiecesAndTheEliminationClearsTheirLines)
{
    // The corners swapped line up the top and the bottom rows.
    StartTool(Board({"1443", "5625", "6356", "2114"}), eOperation_ToolsExchange);
    Tap(0, 3);
    Tap(0, 3); // the same piece again does not swap
    EXPECT_FALSE(static_cast<COperation_ToolsExchange*>(input->GetCurOperation())->IsBusy());
    EXPECT_EQ(Movement(TestBoard::At(0, 3)), "dianji");
    Tap(3, 0);
    // Two frames start the movement without finishing it, which the busy checks below rely on.
    Frames(2);
    auto* exchange = static_cast<COperation_ToolsExchange*>(input->GetOperation(eOperation_ToolsExchange));
    EXPECT_TRUE(exchange->IsBusy());
    // A touch during the movement returns false, unlike one on an unsuitable piece, which is
    // claimed with true.
    EXPECT_EQ(input->GetCurOperation()->OnTouchBegan(TouchAt(1, 1)), false) << "busy";
    Settle();
    ExpectUsed(COperation_ToolsExchange::kGoodsId);
    EXPECT_TRUE(tools.hidden.empty());
    EXPECT_EQ(tools.oss, std::vector<std::string>{"LevelToolsUse/qiangzhijiaohuan/level0"});
    EXPECT_EQ(inputResult, std::optional<bool>(true));
    EXPECT_EQ(StepsUsed(), 0);
    // The swap made the top row 4443 and the bottom row 2111, so three pieces went from each and
    // the 3 and the 2 stay.
    EXPECT_EQ(board->Rows(), (Rows{"...3", "5625", "6356", "2..."}));
}

TEST_F(ToolOperationsTest, AnExchangeThatLinesUpNothingStillCounts)
{
    StartTool(Board(kPlain), eOperation_ToolsExchange);
    // The 1 at (0, 0) and the 2 at (3, 2) trade places, giving 4141 on top and 2423 at the bottom.
    // Unlike a touched swap without a line, this one is not moved back and the goods stay spent.
    TapTap({0, 0}, {3, 2});
    Settle();
    ExpectUsed(COperation_ToolsExchange::kGoodsId);
    EXPECT_EQ(board->Rows(), (Rows{"4141", "B214", "2423"}));
    for (sCoord cell : {sCoord{0, 0}, sCoord{3, 2}})
    {
        CElement* piece = TestBoard::At(cell.x, cell.y);
        EXPECT_EQ(piece->GetRootNode()->GetPosition().x, Centre(cell.x, cell.y).x);
        EXPECT_EQ(piece->GetRootNode()->GetLocalZOrder(), 0);
        EXPECT_EQ(Movement(piece), "normal");
    }
}

TEST_F(ToolOperationsTest, TheBuffToolAsksTheBarAndAddsTheChosenBuff)
{
    StartTool(Board(kPlain), eOperation_ToolsBuff);
    Tap(2, 1);
    // A failed size check has to stop the test here, as the lines below read the first message.
    ASSERT_EQ(tools.buffMsgs.size(), 1u);
    EXPECT_EQ(tools.buffMsgs[0].value, 1);
    EXPECT_EQ(tools.buffMsgs[0].cell, (sCoord{2, 1}));
    EXPECT_TRUE(tools.taken.empty()) << "nothing is used before the choice";
    // Plays the bar's answer. This call, not the tap, takes the goods, adds the buff and brings
    // the swap back.
    tools.buffMsgs[0].callback(eElementBuffType_Zong);
    Settle();
    ExpectUsed(COperation_ToolsBuff::kGoodsId);
    EXPECT_EQ(CurType(), eOperation_Game);
    EXPECT_NE(TestBoard::At(2, 1)->GetBuff(eElementBuffType_Zong), nullptr);
    EXPECT_EQ(tools.oss, std::vector<std::string>{"LevelToolsUse/tiandianqianghua/level0"});
    // A late second choice changes nothing.
    tools.buffMsgs[0].callback(eElementBuffType_Heng);
    EXPECT_EQ(TestBoard::At(2, 1)->GetBuff(eElementBuffType_Heng), nullptr);
    EXPECT_EQ(tools.taken.size(), 1u);
}

TEST_F(ToolOperationsTest, AddEffectRaisesOneColourUntilTheLoopEnds)
{
    StartTool(Board(kPlain), eOperation_ToolsAddEffect);
    // (1, 0) holds a 4, so the four 4s of the board rise to 2 while the 1 at (0, 0) keeps its
    // value of 1.
    Tap(1, 0);
    Settle();
    ExpectUsed(COperation_ToolsAddEffect::kGoodsId);
    EXPECT_EQ(CurType(), eOperation_Game);
    EXPECT_FALSE(inputResult.has_value()) << "the move is still to come";
    auto effect = [](int x, int y)
    { return dynamic_cast<CEliminateElement*>(TestBoard::At(x, y))->GetEffectValue(); };
    for (sCoord blue : {sCoord{1, 0}, sCoord{0, 2}, sCoord{3, 1}, sCoord{2, 2}})
        EXPECT_EQ(effect(blue.x, blue.y), 2) << blue.x << "," << blue.y;
    EXPECT_EQ(effect(0, 0), 1);
    // Fires the end of the loop by hand, without a move; the raised value then drops from 2 back
    // to 1.
    rules::FireFightEvent(EVENT_FIGHT_LOOP_END, 0, nullptr, 0);
    EXPECT_EQ(effect(1, 0), 1);
}

TEST_F(ToolOperationsTest, AddStepsRaisesTheLimitAtOnce)
{
    player.props[IFightHost::eProp_StepsLimit] = 20;
    Start(Board(kPlain));
    // Needs no touch: the limit goes from 20 to 25 and the swap is current again when the call
    // returns. StartTool would fail here, since it asserts that the tool stays current.
    input->ApplyOperation(eOperation_ToolsAddSteps);
    EXPECT_EQ(player.props[IFightHost::eProp_StepsLimit], 25);
    EXPECT_EQ(CurType(), eOperation_Game);
    ExpectUsed(COperation_ToolsAddSteps::kGoodsId);
    EXPECT_TRUE(tools.oss.empty());
    EXPECT_TRUE(input->IsWorking());
}

} // namespace
