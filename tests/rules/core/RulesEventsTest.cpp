#include "rules/core/RulesEvents.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace rules::core;

// Events are made in a room reused from move to move: one made in place must not keep what an
// earlier move left in its slot, and one past the room must not reach the room's last event.
TEST(RulesEventsTest, EventsMadeInPlaceStartFreshAndStopAtTheRoom)
{
    auto events = std::make_unique<CRulesEvents>();
    sRulesEvent stale;
    stale.type = eRulesEvent::Died;
    stale.kind = 3;
    stale.cell = 7;
    stale.to = 8;
    stale.value = 9;
    stale.id = 10;
    stale.param = 11;
    stale.reason.kind = 12;
    stale.reason.pointX = 13;
    events->Add(stale);
    events->Clear();

    sRulesEvent& made = events->Next(eRulesEvent::Born);
    made.id = 5;
    const sRulesEvent& first = (*events)[0];
    EXPECT_EQ(first.type, eRulesEvent::Born);
    EXPECT_EQ(first.id, 5);
    const sRulesEvent fresh;
    EXPECT_EQ(first.kind, fresh.kind);
    EXPECT_EQ(first.cell, fresh.cell);
    EXPECT_EQ(first.to, fresh.to);
    EXPECT_EQ(first.value, fresh.value);
    EXPECT_EQ(first.param, fresh.param);
    EXPECT_EQ(first.reason.kind, fresh.reason.kind);
    EXPECT_EQ(first.reason.pointX, fresh.reason.pointX);

    for (int id = 2; events->Count() < CRulesEvents::kRoom; ++id)
        events->Next(eRulesEvent::Moved).id = id;
    EXPECT_FALSE(events->Overflowed());
    events->Next(eRulesEvent::Hit).id = -1;
    events->Add(stale);
    EXPECT_TRUE(events->Overflowed());
    EXPECT_EQ(events->Count(), CRulesEvents::kRoom);
    EXPECT_EQ((*events)[CRulesEvents::kRoom - 1].type, eRulesEvent::Moved);
    EXPECT_EQ((*events)[CRulesEvents::kRoom - 1].id, CRulesEvents::kRoom);
}

} // namespace
