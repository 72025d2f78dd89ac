/*
 * Pins down the update on which a StepCounter phase ends and the level codes for which LevelTable
 * has a row.
 */
#include "enemies/common/LevelTable.h"
#include "enemies/common/StepCounter.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using morva::action::obj::enemy::LevelTable;
using morva::action::obj::enemy::StepCounter;

TEST(StepCounterTest, APhaseOfNUpdatesEndsOnTheUpdateAfterTheNth)
{
    StepCounter step;
    step.enter(3);
    int updates = 0;
    // countTo(4) is false for four calls and true on the fifth, so updates stops at 4. The bound
    // of 10 ends the test if the phase never does.
    while (!step.countTo(4)) {
        ++updates;
        ASSERT_LT(updates, 10);
    }
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(step.state, 3);
    step.enter(4);
    EXPECT_EQ(step.counter, 0);
}

TEST(LevelTableTest, OnlyTheFiveLevelCodesHaveARow)
{
    constexpr LevelTable<int> table{{10, 11, 12, 13, 14}};
    EXPECT_EQ(*table.find(LEVEL_ONE_HIT), 10);
    EXPECT_EQ(*table.find(LEVEL_NIGHTMARE), 14);
    EXPECT_EQ(table.find(LEVEL_ONE_HIT - 1), nullptr);
    EXPECT_EQ(table.find(LEVEL_NIGHTMARE + 1), nullptr);
    EXPECT_EQ(table.find(0), nullptr);
}

}  // namespace
}  // namespace morva::test
