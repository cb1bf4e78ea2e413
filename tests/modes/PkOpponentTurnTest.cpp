/*
 * Runs the computer opponent of a PK battle on a board that offers it no swap, and checks when its
 * callback fires. Launch builds the board and starts the opponent, whose results collect in
 * `ends`; the tests then advance frames and look at that list.
 */
#include "rules/RulesFixture.h"

#include "board/CBoardLoader.h"
#include "modes/CAiPlugin_Pk.h"

#include <optional>
#include <vector>

namespace
{

class PkOpponentTurnTest : public RulesTest
{
protected:
    void TearDown() override
    {
        // A test that has released the opponent itself must null the pointer, or it would be
        // released twice here.
        if (ai)
            ai->Release();
        board.reset();
        RulesTest::TearDown();
    }
    // Launches the opponent on the board; the results of its runs land in `ends`.
    void Launch(const BoardBuilder& builder)
    {
        board.emplace(Build(builder));
        board->Background()->Create(board->Area());
        CBoardLoader::LoadBackground(builder.FightData(), board->Background(), true);
        ai = new CAiPlugin_Pk();
        ai->Create(nullptr);
        ai->SetSkill(100);
        ai->Launch([this](bool result, CPluginBase*) { ends.push_back(result); });
    }

    std::optional<TestBoard> board;
    CAiPlugin_Pk* ai = nullptr;
    std::vector<bool> ends;
};

TEST_F(PkOpponentTurnTest, WithoutASwapTheTurnEndsAfterTheWaitWithoutAMove)
{
    Launch(BoardBuilder({"1234", "5612"}));
    Frames(60); // one second: still thinking
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(ai->IsWorking());
    Frames(90);
    EXPECT_EQ(ends, std::vector<bool>{false}) << "the turn passes instead of waiting for a move";
    EXPECT_FALSE(ai->IsWorking());
}

TEST_F(PkOpponentTurnTest, AReleasedOpponentIsNotCalledBackAfterItsWait)
{
    Launch(BoardBuilder({"1234", "5612"}));
    Frames(30);
    ai->Release();
    ai = nullptr;
    // With the 30 frames before, this makes 180, past the 150 by which the test above has its
    // answer.
    Frames(150);
    EXPECT_TRUE(ends.empty());
}

} // namespace
