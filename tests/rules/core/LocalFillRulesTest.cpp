/*
 * Plays the local fill plugin and the core's rules on the same random Fuben boards and checks that
 * both end alike. Each round starts a fight, empties some cells to compare the fill, then
 * recolours the board to compare the stalemate repair. The core goes first, on a captured board
 * and a copy of the global generator; the plugin then works on the managers and the generator
 * itself. Comparing the generators' states afterwards also catches a side that reaches the same
 * board with other draws.
 */
#include "../FillFixture.h"

#include "board/CFubenElement.h"
#include "board/CFubenZhadanElement.h"
#include "engine/base/Rand48.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/FillRules.h"
#include "rules/core/Reshuffle.h"

#include <string>
#include <vector>

namespace
{

using rules::core::CRulesEvents;
using rules::core::eRulesEvent;
using rules::core::sBoardState;

sBoardState Captured()
{
    sBoardState state;
    rules::core::CaptureBoard(rules::core::sBoardManagers::Registered(), state);
    return state;
}

class LocalFillRulesTest : public FillTest
{
protected:
    // A Fuben stage of that size with holes here and there, its first board made by the plugin.
    void StartRandom(eng::Rand48& dice)
    {
        auto roll = [&](int n) { return static_cast<int>(dice.NextLong() % n); };
        // Both sides run from 2 to 9 cells, as roll(8) gives 0 to 7.
        const int width = 2 + roll(8);
        const int height = 2 + roll(8);
        Rows cells;
        for (int r = 0; r < height; ++r)
        {
            std::string row;
            for (int x = 0; x < width; ++x)
                row += roll(10) == 0 ? '#' : '.';
            cells.push_back(row);
        }
        sFightData data = BoardBuilder(cells).FightData();
        local = new CFillPluginLocal();
        ASSERT_TRUE(Start(data, {local}));
        Frames(1); // the first births have played
    }
    // Pieces of random colours (few colours: groups; many: stalemates) and bombs.
    void Recolour(eng::Rand48& dice, int colours)
    {
        const sCoord area = Pieces()->GetArea();
        for (int x = 0; x < area.x; ++x)
            for (int y = 0; y < area.y; ++y)
            {
                if (!At(x, y))
                    continue;
                At(x, y)->Release();
                CElement* e = nullptr;
                if (dice.NextLong() % 12 == 0)
                    e = new CFubenZhadanElement();
                else
                {
                    e = new CFubenElement();
                    e->SetValue(static_cast<eElementValue>(1 + dice.NextLong() % colours));
                }
                e->Create(x, y);
                e->InsertToMgr(Pieces());
                e->LoadFacade(Pieces()->GetLayer());
            }
    }

    CFillPluginLocal* local = nullptr;
};

TEST_F(LocalFillRulesTest, TheCoreFillsAndRepairsAsTheStageDoes)
{
    eng::Rand48 dice(5);
    int repaired = 0;
    for (int n = 0; n < 120 && !HasFailure(); ++n)
    {
        SCOPED_TRACE(n);
        StartRandom(dice);
        // An ASSERT inside StartRandom returns from that helper alone, so the test has to stop
        // here itself.
        if (HasFatalFailure())
            return;

        // The fill: some cells emptied.
        const sCoord area = Pieces()->GetArea();
        // The bound is drawn again before each pass, which gives one to six tries: k = 0 is below
        // any bound and k = 6 below none. A try on a cell without a piece empties nothing.
        for (int k = 0; k < 1 + static_cast<int>(dice.NextLong() % 6); ++k)
            if (CElement* e = At(static_cast<int>(dice.NextLong() % area.x),
                                 static_cast<int>(dice.NextLong() % area.y)))
                e->Release();
        sBoardState state = Captured();
        // Copied before the plugin draws from the global generator; later, the two runs would
        // start from different states.
        eng::Rand48 random = eng::GlobalRandom();
        CRulesEvents happened;
        rules::core::LocalFill(state, random, happened);
        local->LocalFill();
        EXPECT_EQ(random.State(), eng::GlobalRandom().State());
        EXPECT_TRUE(rules::core::SameBoard(Captured(), state));
        for (const auto& e : happened)
        {
            EXPECT_EQ(e.type, eRulesEvent::Born);
            EXPECT_EQ(state.Piece(e.cell).id, e.id);
        }
        Frames(1);

        // The repair, on colours that leave a stalemate now and then.
        Recolour(dice, n % 2 == 0 ? 5 : 3);
        state = Captured();
        random = eng::GlobalRandom();
        happened.Clear();
        rules::core::RepairLocalStalemate(state, random, happened);
        local->Stalemate();
        EXPECT_EQ(random.State(), eng::GlobalRandom().State());
        EXPECT_TRUE(rules::core::SameBoard(Captured(), state));
        // A round counts only if the core reported events, so the final check fails when the
        // boards hardly ever needed a repair.
        repaired += happened.Count() > 0 ? 1 : 0;
        unit->Release();
        unit = nullptr;
    }
    EXPECT_GT(repaired, 10);
}

} // namespace
