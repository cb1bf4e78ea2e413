/*
 * Plays the tap-to-clear stage through its real input plugin and checks clearing, combos, bombs,
 * gifts, pause and time up. `Start` builds a stage and lays out the given pieces, `Tap` sends a
 * touch to the input plugin, and `Settle` steps frames until the input opens again. Results are
 * read from the board, from `host.props`, from the recorded events and from `paid`, which the gift
 * reward sink fills. A stage must be released before `Start` is called again.
 */
#include "../rules/FillFixture.h"

#include "board/CFubenElement.h"
#include "board/CFubenZhadanElement.h"
#include "board/CGiftElement.h"
#include "config/CGameDataCenter.h"
#include "config/CScriptLoader.h"
#include "engine/io/FileSystem.h"
#include "modes/CFightUnit_Tools.h"
#include "rules/CEliminatePlugin_Piece.h"
#include "rules/CInputPlugin_Click.h"
#include "rules/RulesCommon.h"

#include <map>
#include <string>
#include <vector>

namespace
{

// Key in `host.props` of the combo count, which the tests set before a tap and read after it.
constexpr int kCombo = 10;

// The stage on a test board: the real plugins and chain, without the level map and layouts.
class TestStage : public CFightUnit_Tools
{
public:
    bool Init() override
    {
        CCoordTransform::getInstance()->Init(0, 0, CCoordTransform::kArtSize, CCoordTransform::kArtSize);
        // A failure here stops before the plugins are added, and `Start` reports it through its
        // assertion.
        if (!InitBackGroundElement())
            return false;
        AddStagePlugins();
        return true;
    }
};

class FightUnitToolsTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        auto& files = eng::FileSystem::Get();
        files.SetContentRoot(SN_CONTENT_DIR);
        files.AddSearchPath("scp");
        scripts = new CScriptLoader();
        ASSERT_TRUE(scripts->Create());
        client->SetScriptLoader(scripts);
        center = CreateGameDataCenter(); // bombs at combos 3, 6, 9; gifts by combo range
        client->SetGameDataCenter(center);
    }
    void TearDown() override
    {
        // The stage goes first, while the scripts and the data centre still exist. The sink
        // captures this fixture, so it is cleared before the fixture dies, and the client lets go
        // of each object before that object is released.
        if (stage)
            stage->Release();
        CGiftElement::SetRewardSink({});
        client->SetGameDataCenter(nullptr);
        center->Release();
        client->SetScriptLoader(nullptr);
        scripts->Release();
        RulesTest::TearDown();
    }

    // A 5 x 5 stage holding `rows` (top first): '1'..'5' pieces, 'Z' bombs, 'a'..'e' gifts of
    // colour 1..5 and reward level 1. The input is open.
    void Start(const Rows& rows)
    {
        // The fight data describes a board of the same size filled with ones; the characters for
        // bombs, gifts and gaps are understood only by `Place`.
        fight = BoardBuilder(Rows(rows.size(), std::string(rows[0].size(), '1'))).FightData();
        stage = new TestStage();
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(stage->Create(root, &fight) && stage->Init());
        CGiftElement::SetRewardSink([this](int goods, int amount) { paid[goods] += amount; });
        Place(rows);
        // The launch comes after `Place`, so the stage starts with the wanted pieces.
        stage->Launch();
    }
    static CElementMgr* Pieces() { return CElementMgr::GetElementMgr("ElementMgr"); }
    static CElement* At(int x, int y) { return Pieces()->GetNode(x, y); }
    static void Place(const Rows& rows)
    {
        // The ids are gathered before anything is released, so the manager's contents aren't
        // walked while they shrink.
        std::vector<int> ids;
        Pieces()->GetAllNode(ids);
        for (int id : ids)
            Pieces()->GetNode(id)->Release();
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            {
                const char ch = rows[r][c];
                CElement* e = nullptr;
                // Any other character, such as '.', creates nothing and leaves the cell empty.
                if (ch == 'Z')
                    e = new CFubenZhadanElement();
                else if (ch >= '1' && ch <= '5')
                    e = new CFubenElement();
                else if (ch >= 'a' && ch <= 'e')
                {
                    auto* gift = new CGiftElement();
                    // The letter picks the goods id, 'a' giving 1000 and 'c' 1002, always with an
                    // amount of 7, so a payment can be traced to its gift.
                    gift->SetRewardId(1000 + (ch - 'a'), 7);
                    gift->SetRewardLevel(1);
                    e = gift;
                }
                if (!e)
                    continue;
                if (ch >= '1' && ch <= '5')
                    e->SetValue(static_cast<eElementValue>(ch - '0'));
                if (ch >= 'a' && ch <= 'e')
                    e->SetValue(static_cast<eElementValue>(ch - 'a' + 1));
                // Rows are written top first while y grows upwards: with five rows, row 0 lands on
                // y 4 and row 4 on y 0.
                e->Create(c, height - 1 - r);
                e->InsertToMgr(Pieces());
                e->LoadFacade(Pieces()->GetLayer());
                e->SysFacadeCrood();
            }
    }
    CInputPlugin_Click* Input() { return static_cast<CInputPlugin_Click*>(stage->GetPlugin(ePlugin_Input)); }
    // Start and end are the same point, so this is never a drag. A refused touch gets no end
    // event, and the result tells whether it was accepted.
    bool Tap(int x, int y)
    {
        eng::Touch touch;
        touch.location = rules::CellCentre(sCoord{x, y});
        touch.startLocation = touch.location;
        const bool accepted = Input()->onTouchBegan(touch);
        if (accepted)
            Input()->onTouchEnded(touch);
        return accepted;
    }
    // Frames until the input is open again.
    bool Settle()
    {
        // The input is checked before each step, so an open one costs no frame. The limit of 300
        // turns a stage that never settles into a failed test instead of a hang.
        for (int i = 0; i < 300; ++i)
        {
            if (Input()->IsWorking())
                return true;
            Frames(1);
        }
        return false;
    }
    // Gives -1 for an empty cell, so a missing piece fails a comparison instead of crashing.
    static int ClassAt(int x, int y)
    {
        CElement* e = At(x, y);
        return e ? e->GetClass() : -1;
    }

    CScriptLoader* scripts = nullptr;
    CGameDataCenter* center = nullptr;
    sFightData fight;
    TestStage* stage = nullptr;
    // Total amount paid out by opened gifts, by goods id.
    std::map<int, int> paid;
};

TEST_F(FightUnitToolsTest, TapClearsGroupsOfThreeOrMoreAndCountsTheCombo)
{
    struct Case
    {
        const char* name;
        int x, y;
        int comboBefore;
        int comboAfter;
        // On this board (0,4) belongs to the three ones of the top row, (0,3) to a pair of twos,
        // and (2,0) is a three with no equal neighbour.
        int eliminated;
    } const cases[] = {
        {"group of three", 0, 4, 1, 2, 3},
        {"group of two shakes and ends the combo", 0, 3, 4, 0, 0},
        {"single piece", 2, 0, 4, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start({"11143", "22345", "34523", "45234", "52315"});
        host.props[kCombo] = c.comboBefore;
        // Cleared after `Start`, so that only events caused by the tap are counted.
        events.Clear();
        ASSERT_TRUE(Tap(c.x, c.y));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(host.props[kCombo], c.comboAfter);
        EXPECT_EQ(static_cast<int>(Count(EVENT_FIGHT_ELEMENT_ELIMINATED)), c.eliminated);
        // Cleared cells are refilled in place.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                EXPECT_NE(At(x, y), nullptr);
        // `Start` makes a new stage each pass. The pointer is cleared too, or `TearDown` would
        // release the last stage a second time.
        stage->Release();
        stage = nullptr;
    }
}

TEST_F(FightUnitToolsTest, TapOnAnEmptyCellIsRefusedAndTheInputStaysOpen)
{
    Start({"11.43", "22345", "34523", "45234", "52315"});
    // The gap in the top row, at x 2 and y 4.
    EXPECT_FALSE(Tap(2, 4));
    EXPECT_TRUE(Input()->IsWorking());
}

TEST_F(FightUnitToolsTest, ThreeAtAListedComboLeaveABombOnTheTappedCell)
{
    Start({"31143", "22145", "34523", "45234", "52315"});
    // The count before the tap decides: 3 is a listed combo, and it is already 4 when the bomb is
    // checked.
    host.props[kCombo] = 3;
    ASSERT_TRUE(Tap(2, 3)); // the lower end of the group
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ClassAt(2, 3), eElementClass_FubenZhadan);
    // Only the tapped cell gets the bomb; the other cells of the group are refilled with plain
    // pieces.
    EXPECT_EQ(ClassAt(1, 4), eElementClass_Fuben);
    EXPECT_EQ(host.props[kCombo], 4);
}

TEST_F(FightUnitToolsTest, FiveAtAnUnlistedComboLeaveAGiftOfTheTappedColour)
{
    Start({"11111", "22345", "34523", "45234", "52315"});
    host.props[kCombo] = 1;
    ASSERT_TRUE(Tap(3, 4));
    ASSERT_TRUE(Settle());
    auto* gift = dynamic_cast<CGiftElement*>(At(3, 4));
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->GetValue(), eElementValue_Red);
    EXPECT_EQ(gift->GetRewardLevel(), 1); // the row of combos 0 to 5
    // The reward is one of two entries, and either will do; id and amount must come from the same
    // entry.
    const bool listed = (gift->GetRewardId() == 1000 && gift->GetRewardNum() == 100) ||
                        (gift->GetRewardId() == 1001 && gift->GetRewardNum() == 2);
    EXPECT_TRUE(listed) << gift->GetRewardId() << "=" << gift->GetRewardNum();
}

TEST_F(FightUnitToolsTest, ABombSetsOffItsNeighbourAndGiftsPayWhenTheyGo)
{
    Start({"ZZ143", "2a345", "34523", "45234", "52315"});
    host.props[kCombo] = 2;
    events.Clear();
    ASSERT_TRUE(Tap(0, 4));
    ASSERT_TRUE(Settle());
    // The chain of two bombs counts as one step of the combo.
    EXPECT_EQ(host.props[kCombo], 3);
    // Both bombs' blocks: columns 0 to 2 of the two top rows, the gift among them.
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_ELIMINATED), 6u);
    EXPECT_EQ(Count(EVENT_FIGHT_GIFT_OPENED), 1u);
    // The gift at (1,3) carries 'a', so it pays 7 of goods 1000, and nothing else is paid.
    EXPECT_EQ(paid, (std::map<int, int>{{1000, 7}}));
    EXPECT_NE(ClassAt(0, 4), eElementClass_FubenZhadan);
}

TEST_F(FightUnitToolsTest, ASecondWithoutATapEndsTheCombo)
{
    Start({"11143", "22345", "34523", "45234", "52315"});
    host.props[kCombo] = 5;
    // The count must survive 30 frames and be gone after 70 in all, on either side of one second
    // at 60 frames.
    Frames(30);
    EXPECT_EQ(host.props[kCombo], 5);
    Frames(40);
    EXPECT_EQ(host.props[kCombo], 0);
}

TEST_F(FightUnitToolsTest, PauseHoldsTheComboClock)
{
    Start({"11143", "22345", "34523", "45234", "52315"});
    host.props[kCombo] = 5;
    // The event carries an int: 1 pauses and 0 resumes.
    int paused = 1;
    rules::FireFightEvent(EVENT_FIGHT_PAUSE, 0, &paused, sizeof paused);
    Frames(120);
    EXPECT_EQ(host.props[kCombo], 5);
    int running = 0;
    rules::FireFightEvent(EVENT_FIGHT_PAUSE, 0, &running, sizeof running);
    // The 120 paused frames would have ended the combo twice over; only frames after the resume
    // count.
    Frames(70);
    EXPECT_EQ(host.props[kCombo], 0);
}

TEST_F(FightUnitToolsTest, AfterTimeUpTouchesAreRefusedEvenDuringAnElimination)
{
    eng::ContentMode::SetInstant(false); // let the clearing animate
    Start({"11143", "22345", "34523", "45234", "52315"});
    ASSERT_TRUE(Tap(0, 4));
    // Makes sure the elimination is still running, so that time up really arrives in the middle of
    // it.
    ASSERT_FALSE(Input()->IsWorking());
    rules::FireFightEvent(EVENT_FIGHT_TIME_UP, 0, nullptr, 0);
    EXPECT_FALSE(Tap(3, 3));
    // Long enough for the clearing to finish, which would normally open the input again. After
    // time up it must stay shut.
    for (int i = 0; i < 200; ++i)
        Frames(1);
    EXPECT_FALSE(Tap(3, 3));
    EXPECT_FALSE(Input()->IsTimerRunning());
}

TEST_F(FightUnitToolsTest, IdleSecondsShowTheHandOnAGroupOfThree)
{
    Start({"11143", "22345", "34523", "45234", "52315"});
    Frames(60 * 5 + 10); // no "config.ini": no hints
    EXPECT_FALSE(Input()->IsTipsShowing());
    // Asks for the hint directly, since waiting showed none.
    Input()->OnTipsSwap();
    ASSERT_NE(Input()->GetHand(), nullptr);
    EXPECT_TRUE(Input()->GetHand()->IsVisible());
    // The hand's position is turned back into a cell. The ones in the top row are the only group
    // of three here, so the piece under it must be red.
    const sCoord cell = CCoordTransform::getInstance()->ScreenToCoord(Input()->GetHand()->GetPosition());
    EXPECT_EQ(At(cell.x, cell.y)->GetValue(), eElementValue_Red);
    ASSERT_TRUE(Tap(4, 0));
    // Any accepted touch will do, even on a single piece. The hand may be gone or merely hidden.
    EXPECT_FALSE(Input()->GetHand() && Input()->GetHand()->IsVisible());
}

} // namespace
