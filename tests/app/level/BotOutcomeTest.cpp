/*
 * Checks ReadOutcome, which turns a list of rules events into the outcome of a bot's move, against
 * a second and plainer reading written here. PlainOutcome walks the board and the events directly
 * and asks LevelGrades for the points. Describe turns both results into text, so one comparison
 * covers the counters and a failure prints them. The first test feeds hand-written event lists on
 * a fixed board, the second 300 rounds of random events on random boards. Both readings must get
 * the board as it stood before the events, because the events name balloons and boxes only by the
 * ids found on it.
 */
#include "app/level/BotOutcome.h"

#include "engine/base/Rand48.h"
#include "modes/LevelGrades.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using rules::core::CRulesEvents;
using rules::core::eRulesEvent;
using rules::core::sBoardState;
using rules::core::sRulesEvent;

// The outcome read the plain way: the board walked for its balloons and boxes, each death
// graded by the level's grading itself.
sBotOutcome PlainOutcome(const sBoardState& before, const CRulesEvents& events)
{
    // Collects the ids of the present pieces of one value. Ids are kept rather than cells because
    // the events name a piece by id, wherever it has moved since.
    auto ids = [&](int value)
    {
        std::vector<int32_t> out;
        for (int i = 0; i < before.width * before.height; ++i)
            if (before.Piece(i).Present() && before.Piece(i).value == value)
                out.push_back(before.Piece(i).id);
        return out;
    };
    auto has = [](const std::vector<int32_t>& list, int32_t id)
    { return std::find(list.begin(), list.end(), id) != list.end(); };
    auto grade = [](int value, int elementClass, int effectCount, const sElementDeadReasion& reason)
    {
        // ElementGrade takes the record the game fires for a dead piece, so the event's fields are
        // packed into one first.
        sElement_Dead dead;
        dead.value = value;
        dead.elementClass = elementClass;
        dead.effectCount = effectCount;
        dead.reason = reason;
        return LevelGrades::ElementGrade(dead);
    };
    // The balloon list can grow, since a Born event may add one midway; the boxes are fixed by the
    // board before the events.
    std::vector<int32_t> balloons = ids(eElementValue_Balloon);
    const std::vector<int32_t> boxes = ids(eElementValue_WoodenBox);
    sBotOutcome out;
    for (const sRulesEvent& e : events)
    {
        // An event feeds at most one branch, and one that fails its branch's extra test adds
        // nothing: a Died event for a wooden box of the Eliminate class falls through the whole
        // chain without points.
        if (e.type == eRulesEvent::Swapped)
            out.lined = true;
        else if (e.type == eRulesEvent::Eliminated && e.kind == eElementClass_Eliminate && e.value >= 1 && e.value <= 8)
            ++out.cleared[static_cast<size_t>(e.value)];
        else if (e.type == eRulesEvent::Died && !(e.kind == eElementClass_Eliminate && e.value == eElementValue_WoodenBox))
            out.points += grade(e.value, e.kind, e.param, e.reason);
        else if (e.type == eRulesEvent::CoverHit && e.value == 0)
        {
            // Value 0 marks the hit that broke the cover. It is graded like the death of one Grid
            // element; a hit with another value adds neither count nor points.
            ++out.coversBroken;
            out.points += grade(0, eElementClass_Grid, 1, e.reason);
        }
        else if (e.type == eRulesEvent::Hit && has(boxes, e.id))
            out.points += LevelGrades::BuffCutHpGrade(e.reason.kind, e.reason.param);
        else if (e.type == eRulesEvent::IceHit || e.type == eRulesEvent::LockOpened)
            out.points += LevelGrades::BuffCutHpGrade(e.reason.kind, e.reason.param);
        else if (e.type == eRulesEvent::PiecePlaced && e.value != 0 && e.kind >= 1 && e.kind <= 7)
        {
            // The guard keeps the kind within 1 to 7, so it can serve as the index. A SpecialAdded
            // event is graded the same way but not counted here.
            ++out.specialsMade[e.kind];
            out.points += LevelGrades::BuffGrade(e.kind, 1);
        }
        else if (e.type == eRulesEvent::SpecialAdded)
            out.points += LevelGrades::BuffGrade(e.kind, 1);
        else if (e.type == eRulesEvent::Combined)
        {
            // A combined pair counts as lined too, so a move can be lined without a Swapped event.
            out.lined = true;
            out.points += LevelGrades::CommboxGrade(e.kind);
        }
        else if (e.type == eRulesEvent::Born && e.value == eElementValue_Balloon)
            balloons.push_back(e.id);
        else if (e.type == eRulesEvent::Moved && has(balloons, e.id))
            ++out.balloonRows;
    }
    return out;
}

// Spells out the counters in a fixed order, so a single EXPECT_EQ compares them together and its
// message shows which one differs.
std::string Describe(const sBotOutcome& o)
{
    std::string out = "lined " + std::to_string(o.lined) + " points " + std::to_string(o.points) + " cleared";
    for (int n : o.cleared)
        out += " " + std::to_string(n);
    out += " covers " + std::to_string(o.coversBroken) + " specials";
    for (int n : o.specialsMade)
        out += " " + std::to_string(n);
    return out + " balloon rows " + std::to_string(o.balloonRows);
}

// A 3 x 3 board: ids 1..9 by cell, balloons on ids 2 and 5, boxes on 3 and 7, cell 8 empty.
sBoardState SmallBoard()
{
    sBoardState board;
    board.width = 3;
    board.height = 3;
    for (int i = 0; i < 9; ++i)
    {
        board.Piece(i).id = i + 1;
        // Values run from 1 to 5 and start over (cells 0 and 5 both get 1) before the special
        // cells are overwritten below.
        board.Piece(i).value = static_cast<uint8_t>(1 + i % 5);
    }
    board.Piece(1).value = eElementValue_Balloon;
    board.Piece(4).value = eElementValue_Balloon;
    board.Piece(2).value = eElementValue_WoodenBox;
    board.Piece(6).value = eElementValue_WoodenBox;
    // This drops the id 9 given in the loop, while lastId stays 9: an event for id 9 names a piece
    // that is on no cell.
    board.Piece(8) = {};
    board.lastId = 9;
    return board;
}

// Builds one event, narrowing the arguments to the event's field widths: the value stays signed,
// so -1 survives, while the kind becomes an unsigned byte.
sRulesEvent Event(eRulesEvent type, int32_t id, int value = 0, int kind = 0, int param = 0,
                  sElementDeadReasion reason = {})
{
    sRulesEvent e;
    e.type = type;
    e.id = id;
    e.value = static_cast<int16_t>(value);
    e.kind = static_cast<uint8_t>(kind);
    e.param = param;
    e.reason = reason;
    return e;
}

TEST(BotOutcomeTest, ReadsMovesAsThePlainReadingDoes)
{
    const sBoardState board = SmallBoard();
    const sElementDeadReasion line{1, 0, 0, 0};
    const sElementDeadReasion bomb{2, 3, 0, 0};
    const sElementDeadReasion odd{9, 40, 0, 0};
    // The second case traced: piece 12 moves before its birth (not counted), is born a balloon and
    // moves again (1), then 13 is born with value 2 and its move is not counted, so the answer is
    // 1.
    struct Case
    {
        const char* what;
        std::vector<sRulesEvent> events;
        int balloonRows; // as read (checked against the plain reading too)
    } const cases[] = {
        {"falls of the board's balloons count, of others not",
         {Event(eRulesEvent::Moved, 2), Event(eRulesEvent::Moved, 5), Event(eRulesEvent::Moved, 1)}, 2},
        {"a balloon born counts from its birth on",
         {Event(eRulesEvent::Moved, 12), Event(eRulesEvent::Born, 12, eElementValue_Balloon),
          Event(eRulesEvent::Moved, 12), Event(eRulesEvent::Born, 13, 2), Event(eRulesEvent::Moved, 13)},
         1},
        {"hits of boxes are graded, of other pieces not",
         {Event(eRulesEvent::Hit, 3, 1, 0, 0, line), Event(eRulesEvent::Hit, 4, 0, 0, 0, bomb),
          Event(eRulesEvent::Hit, 7, 0, 0, 0, bomb)},
         0},
        {"deaths by every reason; a box's is not graded",
         {Event(eRulesEvent::Died, 1, 1, eElementClass_Eliminate, 3, line),
          Event(eRulesEvent::Died, 2, eElementValue_Balloon, eElementClass_Eliminate, 1, line),
          Event(eRulesEvent::Died, 4, 2, eElementClass_Eliminate, 2, bomb),
          Event(eRulesEvent::Died, 6, 3, eElementClass_Grid, 1, bomb),
          Event(eRulesEvent::Died, 7, eElementValue_WoodenBox, eElementClass_Eliminate, 1, line),
          Event(eRulesEvent::Died, 9, 4, eElementClass_Eliminate, 5, odd)},
         0},
        {"covers broken and only hit",
         {Event(eRulesEvent::CoverHit, 0, 0, 0, 0, bomb), Event(eRulesEvent::CoverHit, 0, 1, 0, 0, line),
          Event(eRulesEvent::CoverHit, 0, 0, 0, 0, odd)},
         0},
    };
    // One basis, built once from the board, serves all the cases; its counts are the two balloons
    // and two boxes SmallBoard puts down.
    const CBotOutcomeBasis basis(board);
    EXPECT_EQ(basis.Balloons(), 2);
    EXPECT_EQ(basis.Boxes(), 2);
    for (const Case& c : cases)
    {
        CRulesEvents events;
        for (const sRulesEvent& e : c.events)
            events.Add(e);
        // The balloon rows are also held against a written number, so a mistake shared by both
        // readings would still show there.
        const sBotOutcome read = ReadOutcome(basis, events);
        EXPECT_EQ(Describe(read), Describe(PlainOutcome(board, events))) << c.what;
        EXPECT_EQ(read.balloonRows, c.balloonRows) << c.what;
    }
}

TEST(BotOutcomeTest, ReadsRandomEventsOnRandomBoardsAsThePlainReadingDoes)
{
    // The fixed seed makes a failing round come back exactly on the next run.
    eng::Rand48 dice(20270102);
    auto roll = [&](int n) { return static_cast<int>(dice.NextLong() % n); };
    for (int round = 0; round < 300; ++round)
    {
        sBoardState board;
        board.width = 1 + roll(9);
        board.height = 1 + roll(9);
        // About one cell in eight stays empty. Ids come from 1 to 120 and may repeat, while the
        // events below use ids up to 160, so some of them name no piece on the board.
        for (int i = 0; i < board.width * board.height; ++i)
            if (roll(8) != 0)
            {
                board.Piece(i).id = 1 + roll(120);
                board.Piece(i).value = static_cast<uint8_t>(roll(9));
            }
        CRulesEvents events;
        const int count = roll(120);
        for (int n = 0; n < count; ++n)
        {
            // The ranges reach past the guards: values run from -1 to 8 where clears count from 1,
            // and kinds from 0 to 8 where specials count from 1 to 7.
            const sElementDeadReasion reason{roll(7) - 1, roll(10) - 1, 0, 0};
            events.Add(Event(static_cast<eRulesEvent>(roll(28)), 1 + roll(160), roll(10) - 1, roll(9),
                             roll(6) - 1, reason));
        }
        ASSERT_EQ(Describe(ReadOutcome(board, events)), Describe(PlainOutcome(board, events))) << "round " << round;
    }
}

} // namespace
