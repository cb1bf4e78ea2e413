/*
 * Tests the bot that plays swap levels: which move it picks, that it repeats itself for a seed,
 * and that the outcome it foresees agrees with what the game then does. Look gathers a view of the
 * current board with its legal moves; Choose picks one of them, and Play tries a move and returns
 * its outcome. Look reads the board that stands at that moment, so Build or Start has to come
 * first. The last test runs the real plugins beside the trial and adds up points and clears from
 * the fired events.
 */
#include "rules/FillFixture.h"

#include "app/level/LevelBot.h"
#include "modes/LevelGrades.h"
#include "rules/CEliminatePlugin.h"
#include "rules/CInputPlugin_Swap.h"
#include "rules/COperation_GameSwap.h"

#include <algorithm>
#include <cstring>

namespace
{

class LevelBotTest : public FillTest
{
protected:
    // What a move does on a copy of the view's board.
    static sBotOutcome Play(const sBotView& view, const sBotMove& move)
    {
        // The fixed seed gives each trial the same births, so the outcome depends on the view and
        // the move alone.
        return CLevelBot::Play(view, move, eng::Rand48(1)).outcome;
    }
};

TEST_F(LevelBotTest, TheBestMoveIsTheOneThatServesTheGoals)
{
    // Red lines up on row 1 (three or four of them), blue on row 0 over two covers.
    TestBoard board = Build(Board({"3636", "1121", "4414"}).Covers({"....", "....", "11.."}));
    // In the bottom row 4414, swapping x 2 and 3 gives 4441, a blue line over the covers at x 0
    // and 1. Swapping (2,0) with (2,1) instead turns row 1 into 1111, a red line that leaves the
    // covers alone.
    struct Case
    {
        const char* what;
        // A goal is written as its kind, what it wants and how many are still needed: {1, 4, 5}
        // asks for five blue pieces, {2, 0, 2} for two covers.
        std::vector<sBotGoal> goals;
        int colour;       // cleared by the move chosen
        int coversBroken; // at least
    } const cases[] = {
        {"blue wanted", {{1, 4, 5}}, 4, 2},
        {"red wanted", {{1, 1, 5}}, 1, 0},
        {"covers wanted", {{2, 0, 2}}, 4, 2},
        // A goal already met weighs nothing: the score decides, and covers pay the most.
        {"red done", {{1, 1, 0}}, 4, 2},
    };
    for (CLevelBot::eKind kind : {CLevelBot::eKind::Greedy, CLevelBot::eKind::Lookahead})
        for (const Case& c : cases)
        {
            sBotView view = CLevelBot::Look(nullptr);
            // Look is given no unit here, so the goals and the steps left are put into the view by
            // hand.
            view.goals = c.goals;
            view.stepsLeft = 10;
            CLevelBot bot(kind, 1);
            const sBotMove move = bot.Choose(view);
            ASSERT_TRUE(move.valid) << c.what;
            // The choice is judged by what it clears and not by its cells, since more than one
            // swap lines up red.
            const sBotOutcome outcome = Play(view, move);
            EXPECT_GT(outcome.cleared[static_cast<size_t>(c.colour)], 0)
                << CLevelBot::KindName(kind) << ": " << c.what;
            EXPECT_GE(outcome.coversBroken, c.coversBroken) << CLevelBot::KindName(kind) << ": " << c.what;
        }
}

TEST_F(LevelBotTest, EveryBotPlaysLegalMovesTheSameWayForItsSeed)
{
    TestBoard board = Build(Board({"123456", "215346", "314256", "451263", "121212", "343434"}));
    const sBotView view = CLevelBot::Look(nullptr);
    ASSERT_FALSE(view.legal.empty());
    for (CLevelBot::eKind kind :
         {CLevelBot::eKind::Random, CLevelBot::eKind::Greedy, CLevelBot::eKind::Lookahead})
        for (long long seed : {1LL, 2LL, 99LL})
        {
            // Two bots of one seed are asked in step for three turns on the same view, so whatever
            // they carry over between choices has to run alike as well.
            CLevelBot first(kind, seed);
            CLevelBot again(kind, seed);
            for (int turn = 0; turn < 3; ++turn)
            {
                const sBotMove a = first.Choose(view);
                const sBotMove b = again.Choose(view);
                ASSERT_TRUE(a.valid);
                EXPECT_TRUE(a.from == b.from && a.to == b.to)
                    << CLevelBot::KindName(kind) << " seed " << seed;
                // The move has to be listed in the view in the same direction; from and to
                // exchanged would not match.
                EXPECT_TRUE(std::any_of(view.legal.begin(), view.legal.end(),
                                        [&](const sBotMove& m) { return m.from == a.from && m.to == a.to; }))
                    << CLevelBot::KindName(kind);
            }
        }
    // A default view lists no legal move, and the bot must answer with an invalid move.
    sBotView empty;
    CLevelBot bot(CLevelBot::eKind::Greedy, 1);
    EXPECT_FALSE(bot.Choose(empty).valid);
}

TEST_F(LevelBotTest, TheBotNeitherReadsNorShiftsTheGamesGenerator)
{
    // Births top the board: what a trial draws for them comes from the bot's own generator.
    TestBoard board = Build(Board({"123456", "215346", "314256", "451263", "121212", "343434"})
                                .Cells({"bbbbbb", "......", "......", "......", "......", "......"}));
    for (CLevelBot::eKind kind : {CLevelBot::eKind::Greedy, CLevelBot::eKind::Lookahead})
    {
        std::vector<sBotMove> chosen;
        for (long long gameSeed : {3LL, 4LL})
        {
            // The bot's seed stays 7 while the game's changes. Drawing from the game's generator
            // would advance its state and could make the two choices differ. The state is noted
            // before Look, so Look is held to this too.
            eng::GlobalRandom().Seed(gameSeed);
            const uint64_t before = eng::GlobalRandom().State();
            sBotView view = CLevelBot::Look(nullptr);
            view.stepsLeft = 10;
            CLevelBot bot(kind, 7);
            chosen.push_back(bot.Choose(view));
            EXPECT_EQ(eng::GlobalRandom().State(), before) << CLevelBot::KindName(kind);
        }
        ASSERT_TRUE(chosen[0].valid);
        EXPECT_TRUE(chosen[0].from == chosen[1].from && chosen[0].to == chosen[1].to) << CLevelBot::KindName(kind);
    }
}

TEST_F(LevelBotTest, KindsAreReadByName)
{
    for (CLevelBot::eKind kind :
         {CLevelBot::eKind::Random, CLevelBot::eKind::Greedy, CLevelBot::eKind::Lookahead})
    {
        CLevelBot::eKind read = CLevelBot::eKind::Random;
        EXPECT_TRUE(CLevelBot::ParseKind(CLevelBot::KindName(kind), read));
        EXPECT_EQ(read, kind);
    }
    CLevelBot::eKind read = CLevelBot::eKind::Greedy;
    // An unknown name is refused and the caller's value stays as it was.
    EXPECT_FALSE(CLevelBot::ParseKind("mcts", read));
    EXPECT_EQ(read, CLevelBot::eKind::Greedy);
}

// A trial judged against the game: the move made through a level's plugins (swap input,
// elimination, drop fill), its fight events graded as the level mode grades them and its
// clears counted as the level's conditions count them, and the same move tried by the bot beforehand with a
// copy of the game's generator (so it meets the same births).
TEST_F(LevelBotTest, ATrialCountsAndGradesWhatTheGamesMoveDoes)
{
    struct Case
    {
        const char* what;
        // Four pictures of the same board, top row first. Empty buffs or covers mean that the
        // builder is not given that layer.
        Rows pieces, cells, buffs, covers;
    } const cases[] = {
        {"a line with falls and births",
         {"123456", "214365", "351624", "142536", "613245", "251463"},
         {"bbbbbb", "......", "......", "......", "......", "......"},
         {},
         {}},
        {"boxes, ice, a lock, covers and a balloon to its exit",
         {"12B456", "2W4365", "351624", "14w536", "613245", "251463"},
         {"bbbbbb", "......", "......", "......", "......", "eeeeee"},
         {"......", "......", "..i...", ".l....", "...I..", "......"},
         {"......", "......", "..1...", ".13...", "1.....", "......"}},
        {"specials fire and a pair combines",
         {"123456", "214365", "351624", "142536", "613245", "251463"},
         {"bbbbbb", "......", "......", "......", "......", "......"},
         {"......", "......", ".h....", "...v..", "ho....", "......"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BoardBuilder builder(c.pieces);
        builder.WithDisplay(root).Cells(c.cells);
        if (!c.buffs.empty())
            builder.Buffs(c.buffs);
        if (!c.covers.empty())
            builder.Covers(c.covers);
        sFightData data = builder.FightData();
        data.steps = 100;
        SetWeights(data, {1, 1, 1, 1, 1, 1});
        // The plugin is kept by pointer because the swap is made through its operation later on.
        auto* input = new CInputPlugin_Swap();
        ASSERT_TRUE(Start(data, {new CEliminatePlugin_Three(), new CFillPluginDrop(), input}));
        unit->Launch();
        Frames(2);
        for (int move = 0; move < 3; ++move)
        {
            SCOPED_TRACE("move " + std::to_string(move));
            sBotView view = CLevelBot::Look(unit);
            ASSERT_FALSE(view.legal.empty());
            const sBotMove chosen = view.legal.back(); // the special pairs come last
            // This trial, the one below and the game's own swap must all start from the same
            // generator state, or their births would differ. Nothing may draw from the global
            // generator between here and ExSwapElement.
            const sBotOutcome outcome = CLevelBot::Play(view, chosen, eng::GlobalRandom()).outcome;
            ASSERT_TRUE(outcome.lined);
            // Judged without the board after it (no stalemate checks), the outcome is the same.
            const sBotOutcome judged = CLevelBot::Play(view, chosen, eng::GlobalRandom(), false).outcome;
            EXPECT_EQ(judged.points, outcome.points);
            EXPECT_EQ(judged.cleared, outcome.cleared);
            EXPECT_EQ(judged.coversBroken, outcome.coversBroken);

            // Clearing right before the swap leaves only this move's events to add up. The loop
            // count is read after it, so that both readings of the count start from the same
            // point.
            events.Clear();
            const std::size_t loops = Count(EVENT_FIGHT_LOOP_END);
            auto* swap = static_cast<COperation_GameSwap*>(input->GetOperation(eOperation_Game));
            ASSERT_TRUE(swap->ExSwapElement(chosen.from, chosen.to));
            // The swap plays out over frames, until a fight loop ends. The limit of 600 lets a
            // move that never settles fail at the next check instead of hanging the test.
            for (int frame = 0; frame < 600 && Count(EVENT_FIGHT_LOOP_END) == loops; ++frame)
                Frames(1);
            ASSERT_GT(Count(EVENT_FIGHT_LOOP_END), loops);

            int points = 0;
            std::array<int, 9> cleared{};
            int covers = 0;
            for (const auto& call : events.Calls())
            {
                const char* payload = reinterpret_cast<const char*>(call.payload.data());
                if (call.eventId == EVENT_FIGHT_ELEMENT_DIED)
                {
                    // A death is graded whatever its class, and one of the Grid class also counts
                    // as a broken cover. Clears come from the eliminated event instead, so the two
                    // must not be added up from one another.
                    const sElement_Dead dead = Dead(call);
                    points += LevelGrades::ElementGrade(dead);
                    covers += dead.elementClass == eElementClass_Grid ? 1 : 0;
                }
                else if (call.eventId == EVENT_FIGHT_ELEMENT_ELIMINATED)
                {
                    const sElement_Dead dead = Dead(call);
                    // The range test protects the index: cleared has nine places, of which 0 stays
                    // unused.
                    if (dead.elementClass == eElementClass_Eliminate && dead.value >= 1 && dead.value <= 8)
                        ++cleared[static_cast<size_t>(dead.value)];
                }
                else if (call.eventId == EVENT_FIGHT_BUFF_ACTIVE || call.eventId == EVENT_FIGHT_COMBO_ACTIVE)
                {
                    // The payload begins with two 4-byte integers, copied out because a byte
                    // buffer promises no alignment. The second one matters only for the grade of a
                    // buff.
                    int kind = 0, source = 0;
                    std::memcpy(&kind, payload, 4);
                    std::memcpy(&source, payload + 4, 4);
                    points += call.eventId == EVENT_FIGHT_BUFF_ACTIVE ? LevelGrades::BuffGrade(kind, source)
                                                                      : LevelGrades::CommboxGrade(kind);
                }
                else if (call.eventId == EVENT_FIGHT_HP_CUT)
                {
                    sElement_HpCut cut;
                    std::memcpy(&cut, payload, sizeof cut);
                    points += LevelGrades::BuffCutHpGrade(cut.reason.kind, cut.reason.param);
                }
            }
            EXPECT_EQ(outcome.points, points);
            EXPECT_EQ(outcome.cleared, cleared);
            EXPECT_EQ(outcome.coversBroken, covers);
        }
        // Each case starts a unit of its own, so this one has to be gone before the next Start.
        unit->Release();
        unit = nullptr;
    }
}

} // namespace
