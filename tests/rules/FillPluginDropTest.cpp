/*
 * Runs the drop fill on small boards and checks where pieces land, what is born, how pieces are
 * shown and when the fill ends. A typical test starts a unit on a described board, clears cells
 * and launches the fill. The board itself changes inside Launch, so a snapshot taken right after
 * it is already final, while the displays move until the end callback comes. Marking the fight as
 * over keeps the reshuffle out where an exact result is needed. The last group runs the same fills
 * on settle time, landing at once and timed, and requires equal outcomes.
 */
#include "FillFixture.h"

#include "board/CBalloonElement.h"
#include "board/CCoordTransform.h"
#include "board/CEliminateElement.h"
#include "engine/anim/Armature.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Rand48.h"
#include "engine/base/Settle.h"
#include "engine/scene/Director.h"
#include "rules/CEliminatePlugin.h"

#include <string>
#include <utility>
#include <vector>

namespace
{

using FillPluginDropTest = FillTest;

// Screen position of the cell's centre, where a resting piece's root node stands. Cells above the
// board are allowed too, which gives the start positions of newborn pieces. The transform is set
// up by the unit's Init, so a unit has to be started first.
eng::Vec2 Centre(int x, int y)
{
    return CCoordTransform::getInstance()->CoordToScreen(x, y);
}

TEST_F(FillPluginDropTest, TheFirstBoardKeepsTheLevelPiecesAndHasNoReadyLine)
{
    for (int seed = 1; seed <= 25; ++seed)
    {
        SCOPED_TRACE(seed);
        eng::GlobalRandom().Seed(seed);
        // '.' is a cell that Init fills at random, '#' is no cell, and digits are fixed pieces.
        ASSERT_TRUE(StartDrop(BoardBuilder({"1..#..", "......", "..2...", "#.....", "......", "...3.."})));
        EXPECT_TRUE(Full());
        EXPECT_EQ(LinesNow(), 0);
        EXPECT_GT(SwapsNow(), 0);
        const Rows board = Snapshot();
        // Rows run top first, so row r is y = 5 - r: board[2][2] is cell (2, 3).
        EXPECT_EQ(board[0][0], '1');
        EXPECT_EQ(board[2][2], '2');
        EXPECT_EQ(board[5][3], '3');
        EXPECT_EQ(board[0][3], '#');
        EXPECT_EQ(board[3][0], '#');
        // The pieces were made with their looks, on the pieces' layer.
        ASSERT_NE(At(1, 1)->GetRootNode(), nullptr);
        EXPECT_EQ(At(1, 1)->GetRootNode()->GetPosition(), Centre(1, 1));
        unit->Release();
        unit = nullptr;
    }
    EXPECT_EQ(Count(EVENT_FIGHT_PLUGIN_END), 0u); // building the board is no run of the plugin
}

TEST_F(FillPluginDropTest, TheLayersOfThePiecesAndTheShelter)
{
    ASSERT_TRUE(StartDrop(BoardBuilder({"123", "156", "214", "365"})));
    eng::Node* layer = Pieces()->GetLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetParent(), root.Get());
    EXPECT_EQ(layer->GetLocalZOrder(), 5);
    // At least to the board's corner, and on to the window's right edge for the shelter.
    EXPECT_GE(layer->GetContentSize().width, Centre(3, 4).x);
    EXPECT_GE(layer->ConvertToWorldSpace({layer->GetContentSize().width, 0}).x,
              eng::Director::Get().GetVisibleSize().width);
    EXPECT_EQ(layer->GetContentSize().height, Centre(3, 4).y + 100);
    CElementMgr* shelter = CElementMgr::FindElementMgr("ShelterLayer");
    ASSERT_NE(shelter, nullptr);
    EXPECT_EQ(shelter->GetArea(), (sCoord{3, 4}));
    ASSERT_NE(shelter->GetLayer(), nullptr);
    EXPECT_EQ(shelter->GetLayer()->GetParent(), layer);
    EXPECT_EQ(shelter->GetLayer()->GetLocalZOrder(), 10);
    EXPECT_FALSE(shelter->GetLayer()->IsVisible());
    EXPECT_EQ(shelter->GetLayer()->GetContentSize().height, 840);
    EXPECT_EQ(CElementMgr::FindElementMgr("PathMgr")->GetArea(), (sCoord{3, 4}));
}

TEST_F(FillPluginDropTest, PiecesFallStraightAndBirthsTakeTheBornFileFirstThenTheWeights)
{
    BoardBuilder builder = Board({"123", "156", "214", "365"}).BirthsOnTopRow();
    sFightData data = builder.FightData();
    data.bornLists[1] = {0, 17, 40, 15}; // only colour codes count: 3, then 1
    // Only the fifth weight is set, so every birth not taken from the list is a 5.
    SetWeights(data, {0, 0, 0, 0, 1, 0});
    drop = new CFillPluginDrop();
    ASSERT_TRUE(Start(data, {drop}));
    unit->SetFightOver(true); // no reshuffle in this test
    ASSERT_EQ(drop->ScriptedLeft(1), 2);

    CElement* falling = At(1, 3);
    CElement* red = At(1, 1);
    Clear(1, 2);
    Clear(1, 1);
    LaunchFill(drop);
    // Decided at once, shown afterwards.
    EXPECT_EQ(Snapshot(), (Rows{"113", "136", "224", "365"}));
    // Column 1 was 2, 5, 1, 6 from the top. With 5 and 1 cleared the 2 falls from y = 3 to y = 1,
    // the first scripted birth, 3, takes y = 2 and the second, 1, ends on top.
    EXPECT_EQ(At(1, 1), falling);
    EXPECT_EQ(At(1, 3), red); // the cleared red piece came back from the pool
    EXPECT_EQ(falling->GetRootNode()->GetPosition(), Centre(1, 3));
    // The newborn displays start as far up as they will fall: y = 4 to 2 and y = 5 to 3, the same
    // two cells as the old piece.
    EXPECT_EQ(At(1, 2)->GetRootNode()->GetPosition(), Centre(1, 4)); // born one cell above
    EXPECT_EQ(At(1, 3)->GetRootNode()->GetPosition(), Centre(1, 5)); // the second two cells above
    EXPECT_EQ(falling->GetRunPath(), (std::vector<sCoord>{{1, 2}, {1, 1}}));
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_TRUE(endResult);
    EXPECT_EQ(falling->GetRootNode()->GetPosition(), Centre(1, 1));
    EXPECT_EQ(At(1, 3)->GetRootNode()->GetPosition(), Centre(1, 3));
    EXPECT_EQ(drop->ScriptedLeft(1), 0);

    // The list is used up now. The pieces 1, 3, 2 drop by one and the new 5 takes the top.
    Clear(1, 0);
    LaunchFill(drop);
    EXPECT_EQ(Snapshot(), (Rows{"153", "116", "234", "325"})); // the weights: green only
    ASSERT_TRUE(RunUntilEnded());
}

TEST_F(FillPluginDropTest, ABlockedHoleIsReachedByOneSlantAndTheColumnBehindFallsStraight)
{
    ASSERT_TRUE(StartDrop(Board({"123", "4W5", "644"})));
    unit->SetFightOver(true);
    // The box at (1, 1) shuts the hole off from above, so a piece has to slide in from (0, 1) or
    // (2, 1), and the one above it falls into its place.
    Clear(1, 0);
    LaunchFill(drop);
    // No birth points: the top cell left behind stays empty.
    const Rows leftSlid{".23", "1W5", "644"};
    const Rows rightSlid{"12.", "4W3", "654"};
    const Rows board = Snapshot();
    EXPECT_TRUE(board == leftSlid || board == rightSlid) << board[0] << "/" << board[1] << "/" << board[2];
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(At(1, 0)->GetRootNode()->GetPosition(), Centre(1, 0));
}

TEST_F(FillPluginDropTest, APieceFallingIntoAnEntryGateComesOutAtItsExit)
{
    ASSERT_TRUE(StartDrop(Board({"1#", "2#", "#3", "#4"}).Gates({"..", "A.", ".a", ".."})));
    unit->SetFightOver(true);
    // The entry is at (0, 2) and the exit at (1, 1). With the 4 gone, the 3 drops to (1, 0), the 2
    // crosses to (1, 1) and the 1 follows to (0, 2).
    CElement* through = At(0, 2);
    Clear(1, 0);
    LaunchFill(drop);
    EXPECT_EQ(Snapshot(), (Rows{".#", "1#", "#2", "#3"}));
    EXPECT_EQ(At(1, 1), through);
    EXPECT_EQ(through->GetRunPath(), (std::vector<sCoord>{{1, 1}}));
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(through->GetRootNode()->GetPosition(), Centre(1, 1));
}

TEST_F(FillPluginDropTest, AGateThatLeadsBackIntoItsOwnColumnDoesNotHoldTheBoard)
{
    // The entry at the bottom leads to the exit two cells up: with a hole in the ring the
    // pieces would go round for ever.
    ASSERT_TRUE(StartDrop(Board({".", "2", "3", "4"}).Gates({".", "a", ".", "A"})));
    unit->SetFightOver(true);
    // The top cell was given as '.', so Init has put a random piece there; clearing it and the 3
    // leaves two pieces and two holes.
    Clear(0, 3);
    Clear(0, 1);
    LaunchFill(drop);
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_TRUE(endResult);
    int pieces = 0;
    for (int y = 0; y < 4; ++y)
        pieces += At(0, y) ? 1 : 0;
    // Where the two pieces stop is left open; with no birth point, neither may be lost or doubled.
    EXPECT_EQ(pieces, 2);
}

TEST_F(FillPluginDropTest, RandomBirthsFollowTheColourWeights)
{
    struct Case
    {
        std::vector<float> weights;
        std::string colours; // every colour that may be born
    } const cases[] = {
        {{1, 0, 0, 0, 0, 0}, "1"},  {{0, 1, 0, 0, 0, 0}, "2"},           {{0, 0, 2, 0, 0, 0}, "3"},
        {{0, 0, 0, 1, 0, 0}, "4"},  {{0, 0, 0, 0, 0.5f, 0}, "5"},        {{0, 0, 0, 0, 0, 1}, "6"},
        {{0, 1, 0, 1, 0, 0}, "24"}, {{0, 0, 0.004f, 0, 0, 0.005f}, "1"}, // below 0.01 in all: red
        {{0, 0, 0, 0, 0, 0}, "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colours);
        sFightData data = Board({"123", "156", "214", "365"}).BirthsOnTopRow().FightData();
        drop = new CFillPluginDrop();
        ASSERT_TRUE(Start(data, {drop}));
        // The unit was created with a pointer to `fight`, so the weights are changed there; `data`
        // was only copied by Start. The starting board was already made with the other weights.
        SetWeights(fight, c.weights);
        unit->SetFightOver(true);
        for (int y = 0; y < 4; ++y)
            Clear(0, y);
        LaunchFill(drop);
        for (int y = 0; y < 4; ++y)
            EXPECT_NE(c.colours.find(Snapshot()[static_cast<size_t>(3 - y)][0]), std::string::npos) << y;
        unit->Release();
        unit = nullptr;
    }
}

// The lowest piece of column 0 that is not a balloon leaves; the fill brings a new one in on top.
class BalloonFillTest : public FillTest
{
protected:
    int BalloonsOnBoard()
    {
        int count = 0;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 6; ++y)
                count += At(x, y) && At(x, y)->GetValue() == eElementValue_Balloon ? 1 : 0;
        return count;
    }
    // Makes one hole in column 0 and fills it. Balloons are passed over, so a drop in their number
    // cannot come from the clearing itself; a column holding only balloons would launch the fill
    // with no hole made.
    void RefillColumn()
    {
        for (int y = 0; y < 6; ++y)
            if (At(0, y) && At(0, y)->GetValue() != eElementValue_Balloon)
            {
                Clear(0, y);
                break;
            }
        LaunchFill(drop);
        ASSERT_TRUE(RunUntilEnded());
    }
};

TEST_F(BalloonFillTest, BalloonsComeOnTheirScheduleAndEarlierWhenNoneIsOnTheBoard)
{
    // In the first run balloons come at step 5 and, 3 steps later, at 8; at 7 only 2 have passed.
    // At 30 the limit of 2 is reached, though no balloon is left. In the second run the board has
    // no balloon at step 6, so the next comes at once instead of at 8, and at 9 the limit holds
    // again.
    struct Step
    {
        int stepsUsed;
        bool clearBalloons; // the balloons left the board before this fill
        bool balloonBorn;
    };
    // BalloonNum 2, BalloonStartStep 5, BalloonGapStep 3.
    const std::vector<std::vector<Step>> runs = {
        {{4, false, false}, {5, false, true}, {7, false, false}, {8, false, true}, {30, true, false}},
        {{5, false, true}, {6, true, true}, {9, true, false}},
    };
    for (const auto& run : runs)
    {
        sFightData data = Board({"536", "366", "651", "426", "121", "342"}).BirthsOnTopRow().FightData();
        data.balloonNum = 2;
        data.balloonStartStep = 5;
        data.balloonGapStep = 3;
        SetWeights(data, {1, 1, 1, 1, 1, 1});
        drop = new CFillPluginDrop();
        ASSERT_TRUE(Start(data, {drop}));
        unit->SetFightOver(true);
        for (const Step& step : run)
        {
            SCOPED_TRACE(step.stepsUsed);
            host.props[IFightHost::eProp_StepsUsed] = step.stepsUsed;
            if (step.clearBalloons)
                for (int x = 0; x < 3; ++x)
                    for (int y = 0; y < 6; ++y)
                        if (At(x, y) && At(x, y)->GetValue() == eElementValue_Balloon)
                            At(x, y)->Release();
            // Counted after the removal, so the difference shows only what the fill brought. A
            // removed balloon leaves a hole of its own, yet just one of the births may be a
            // balloon.
            const int before = BalloonsOnBoard();
            const int made = drop->GetBalloonMade();
            RefillColumn();
            EXPECT_EQ(BalloonsOnBoard() - before, step.balloonBorn ? 1 : 0);
            EXPECT_EQ(drop->GetBalloonMade() - made, step.balloonBorn ? 1 : 0);
        }
        EXPECT_LE(drop->GetBalloonMade(), 2);
        unit->Release();
        unit = nullptr;
    }
}

TEST_F(FillPluginDropTest, PropsTakenIntoALevelApplyOnceEach)
{
    // The host registers itself in its constructor and the props are applied during Init, so the
    // pack must exist and be filled before Start.
    FakeFillHost pack;
    pack.goods = {{1013, 1}, {1008, 1}, {1011, 2}, {1012, 1}, {1007, 5}};
    sFightData data = Board({"......", "......", "......", "......"}).FightData();
    data.steps = 20;
    SetWeights(data, {1, 1, 1, 1, 1, 1});
    drop = new CFillPluginDrop();
    ASSERT_TRUE(Start(data, {drop}));

    EXPECT_EQ(host.props[IFightHost::eProp_DoubleScore], 1);
    // The limit rises from 20 to 23, and one of each item is spent however many the pack holds: 5
    // becomes 4, 2 becomes 1.
    EXPECT_EQ(host.props[IFightHost::eProp_StepsLimit], 23);
    EXPECT_EQ(pack.goods, (std::map<int, int>{{1013, 0}, {1008, 0}, {1011, 1}, {1012, 0}, {1007, 4}}));
    int rowOrColumn = 0;
    int bombs = 0;
    int colourBombs = 0;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y)
        {
            CElement* e = At(x, y);
            std::vector<CBuff*> buffs;
            e->GetAllBuff(buffs);
            EXPECT_LE(buffs.size(), 1u); // each on a piece that had none
            rowOrColumn += e->GetBuff(eElementBuffType_Heng) || e->GetBuff(eElementBuffType_Zong) ? 1 : 0;
            bombs += e->GetBuff(eElementBuffType_BaoZha) ? 1 : 0;
            colourBombs += e->GetBuff(eElementBuffType_SpeiclDanSe) ? 1 : 0;
        }
    EXPECT_EQ(rowOrColumn, 1);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(colourBombs, 1);
}

TEST_F(FillPluginDropTest, APkFightNeverReadsTheProps)
{
    FakeFillHost pack;
    pack.goods = {{1013, 1}, {1007, 1}};
    sFightData data = Board({"...", "...", "..."}).FightData();
    data.steps = 8;
    SetWeights(data, {1, 1, 1, 1, 1, 1});
    drop = new CFillPluginDropPk();
    ASSERT_TRUE(Start(data, {drop}));
    EXPECT_EQ(pack.reads, 0);
    EXPECT_EQ(host.props[IFightHost::eProp_StepsLimit], 8);
    EXPECT_EQ(host.props[IFightHost::eProp_DoubleScore], 0);
}

TEST_F(FillPluginDropTest, TheStalemateTest)
{
    // The boards differ in one piece or row: with "156" as second row, swapping the 2 at (0, 1)
    // with the 1 at (1, 1) stacks three 1s in column 0. The last case ices that 2, which rules the
    // swap out.
    struct Case
    {
        const char* name;
        Rows pieces;
        Rows buffs;
        bool stalemate;
    } const cases[] = {
        {"no move", {"123", "456", "214", "365"}, {}, true},
        {"a swap lines up", {"123", "156", "214", "365"}, {}, false},
        {"a line is ready", {"222", "456", "214", "365"}, {}, false},
        {"two specials side by side", {"123", "456", "214", "365"}, {"hv.", "...", "...", "..."}, false},
        {"a colour bomb beside a piece", {"123", "456", "214", "365"}, {"...", "...", "...", "c.."}, false},
        {"ice keeps a swap from counting", {"123", "156", "214", "365"}, {"...", "...", "i..", "..."}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestBoard board = BoardBuilder(c.pieces).Buffs(c.buffs).Build();
        CFillPluginDrop* plugin = new CFillPluginDrop();
        EXPECT_EQ(plugin->CheckReset(), c.stalemate);
        plugin->Release();
    }
}

TEST_F(FillPluginDropTest, ALoopRunsEliminationAndFillUntilTheBoardIsQuiet)
{
    auto* input = new ScriptedInput();
    sFightData data = Board({"25523", "54651", "51435", "22645", "54462"}).BirthsOnTopRow().FightData();
    SetWeights(data, {1, 1, 1, 1, 1, 1});
    drop = new CFillPluginDrop();
    ASSERT_TRUE(Start(data, {new CEliminatePlugin_Three(), drop, input}));
    unit->Launch();
    ASSERT_EQ(input->launches, 1);

    // The player's swap: column 0 lines up three green pieces.
    CElement* a = At(0, 4);
    CElement* b = At(1, 4);
    // Column 0 reads 2, 5, 5, 2, 5 from the top; the 5 from (1, 4) turns its upper three cells
    // into a line.
    ASSERT_TRUE(Pieces()->SwapNode(a, b));
    a->SysFacadeCrood();
    b->SysFacadeCrood();
    input->Move();
    // A second launch of the input means the loop has come round; the limit only keeps a stuck
    // loop from hanging the test.
    for (int i = 0; i < 1200 && input->launches < 2; ++i)
        Frames(1);

    ASSERT_EQ(input->launches, 2);
    EXPECT_TRUE(Full());
    EXPECT_EQ(LinesNow(), 0);
    EXPECT_GT(SwapsNow(), 0);
    EXPECT_EQ(Count(EVENT_FIGHT_LOOP_END), 1u);
    // Random births may line up again, so more than the three lined-up pieces may die while the
    // loop still ends once.
    EXPECT_GE(Count(EVENT_FIGHT_ELEMENT_DIED), 3u);
    for (int slot : {0, 1})
        EXPECT_FALSE(unit->GetPlugin(static_cast<eFightUnit_Plugin>(slot))->IsWorking());
    // Every piece was shown where it stands.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(At(x, y)->GetRootNode()->GetPosition(), Centre(x, y)) << x << "," << y;
}

// What a settled fill leaves: the board, every piece's id, slant flag, display and movement,
// how long the fill took in settle time and where the generator stands.
struct sSettledFill
{
    Rows board;
    // The lists from here to `playing` run in step, one entry per piece, column by column from the
    // bottom; empty cells have none, so `board` is what shows the holes.
    std::vector<int> ids;
    std::vector<bool> slants;
    std::vector<std::pair<float, float>> shown;
    std::vector<std::string> movements;
    std::vector<bool> playing;
    double took = -1;
    // A number drawn after the fill, equal in both ways only if they leave the generator in step.
    long long nextDraw = 0;
    int ended = 0;

    bool operator==(const sSettledFill& o) const
    {
        // The two ways start at different settle times, so their sums round apart a little.
        const double close = 1e-9;
        return board == o.board && ids == o.ids && slants == o.slants && shown == o.shown &&
               movements == o.movements && playing == o.playing && took - o.took < close &&
               o.took - took < close && nextDraw == o.nextDraw && ended == o.ended;
    }
};

class SettledFillTest : public FillTest
{
protected:
    // Settle time is global, so it is emptied and switched off here; otherwise later tests would
    // inherit it.
    void TearDown() override
    {
        eng::Settle::Clear();
        eng::Settle::SetOn(false);
        FillTest::TearDown();
    }

    // One fill after the cells were cleared, settled; with instant looks the pieces land at
    // once, without them each piece's fall ends at its own settle time.
    sSettledFill Fill(const BoardBuilder& builder, long long seed, const std::vector<sCoord>& cleared,
                      bool instant)
    {
        eng::Settle::SetOn(true);
        eng::ContentMode::SetInstant(instant);
        // Seeded before the unit starts, since Init draws the random pieces too; both ways then
        // begin from the same board and the same births.
        eng::GlobalRandom().Seed(seed);
        sSettledFill out;
        if (!StartDrop(builder))
            return out;
        unit->SetFightOver(true); // the fill alone, no reshuffle after it
        for (sCoord cell : cleared)
            Clear(cell.x, cell.y);
        const double start = eng::Settle::Now();
        LaunchFill(drop);
        eng::Settle::Run();
        out.took = eng::Settle::Now() - start;
        out.ended = ended;
        out.board = Snapshot();
        const sCoord area = Pieces()->GetArea();
        for (int x = 0; x < area.x; ++x)
            for (int y = 0; y < area.y; ++y)
            {
                CElement* e = At(x, y);
                if (!e)
                    continue;
                out.ids.push_back(e->GetID());
                out.slants.push_back(e->GetSlant());
                const eng::Vec2 at = e->GetRootNode() ? e->GetRootNode()->GetPosition() : eng::Vec2{};
                out.shown.push_back({at.x, at.y});
                // A piece with no armature is entered as "-" and not playing, which keeps the
                // lists in step.
                auto* piece = dynamic_cast<CEliminateElement*>(e);
                eng::Armature* armature = piece ? piece->GetAmatureNode() : nullptr;
                out.movements.push_back(armature ? armature->GetMovementName() : "-");
                out.playing.push_back(armature && armature->IsPlaying());
            }
        out.nextDraw = eng::GlobalRandom().NextLong();
        unit->Release();
        unit = nullptr;
        // The second run must not find pieces or managers left by the first, since ids are
        // compared as well.
        CElementMgr::ClearAllMgr();
        CRecycle::ClearAllRecycle();
        return out;
    }
};

// Makes a failed comparison readable: after the rows, each piece is its id, "/" if slanted, "@"
// and its position, ":" and its movement, and "+" if that is playing.
std::string Describe(const sSettledFill& f)
{
    std::string s = "took " + std::to_string(f.took) + " ended " + std::to_string(f.ended) + "\n";
    for (const std::string& row : f.board)
        s += row + "\n";
    for (size_t i = 0; i < f.ids.size(); ++i)
        s += std::to_string(f.ids[i]) + (f.slants[i] ? "/" : "") + "@" + std::to_string(f.shown[i].first) +
             "," + std::to_string(f.shown[i].second) + ":" + f.movements[i] + (f.playing[i] ? "+ " : " ");
    return s;
}

// Settled with instant looks the pieces are put where they land at once: the same board, ids,
// displays, arrivals, draws and end time as the falls timed piece by piece.
TEST_F(SettledFillTest, PiecesLandingAtOnceEndAsTheFallsTimedPieceByPiece)
{
    struct sCase
    {
        std::string name;
        BoardBuilder builder;
        std::vector<sCoord> cleared;
    };
    std::vector<sCase> cases = {
        {"a column falls and two are born",
         Board({"123", "156", "214", "365"}).BirthsOnTopRow(),
         {{1, 2}, {1, 1}}},
        {"a slant past a box", Board({"123", "4W5", "644"}).BirthsOnTopRow(), {{1, 0}}},
        {"no birth point: a hole stays", Board({"123", "4W5", "644"}), {{1, 0}}},
        {"through a gate", Board({"1#", "2#", "#3", "#4"}).Gates({"..", "A.", ".a", ".."}), {{1, 0}}},
        {"a balloon falls", Board({"1B3", "156", "214", "365"}).BirthsOnTopRow(), {{1, 1}, {2, 0}}},
        {"nothing to fill", Board({"123", "456"}).BirthsOnTopRow(), {}},
    };
    // Random boards: holes, boxes and cleared pieces anywhere, births on the top row.
    eng::Rand48 random;
    // A fixed seed gives the same 150 boards each time, so a failing case can be found again by
    // its name.
    random.Seed(2027);
    auto below = [&](int n) { return static_cast<int>(random.NextLong() % n); };
    for (int i = 0; i < 150; ++i)
    {
        const int width = 3 + below(7);
        const int height = 3 + below(7);
        Rows rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
        std::vector<sCoord> cleared;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const int roll = below(20);
                char& c = rows[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)];
                // Of 20 rolls, 0 makes a hole, 1 a box and 2 to 6 a piece to clear. The top row
                // keeps its cells for the births: a 0 there falls through to the last branch and
                // clears the piece.
                if (roll == 0 && y < height - 1)
                    c = '#';
                else if (roll == 1)
                    c = 'W';
                else if (roll < 7)
                    cleared.push_back({x, y});
            }
        cases.push_back({"random " + std::to_string(i), Board(rows).BirthsOnTopRow(), cleared});
    }
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const sSettledFill atOnce = Fill(c.builder, 11, c.cleared, true);
        const sSettledFill timed = Fill(c.builder, 11, c.cleared, false);
        // Two runs that failed to start would compare equal, so the end is checked first.
        ASSERT_EQ(atOnce.ended, 1);
        EXPECT_TRUE(atOnce == timed) << Describe(atOnce) << "\n" << Describe(timed);
    }
}

} // namespace
