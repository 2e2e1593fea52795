// The seeded storm on the control (host/storm/ControlStorm.h), sized for the suite: the trader's random
// actions with a host that answers from inside every call; bench/storm runs a longer one.
#include <gtest/gtest.h>

#include "host/storm/ControlStorm.h"
#include "tests/module/control/ControlFixture.h"

namespace controltest {
namespace {

TEST_F(ControlTest, AStormOfTradersActionsAndHostEventsFromInsideItsCallsKeepsEveryRequestSound)
{
    const vexa::host::StormFigures figures = vexa::host::RunControlStorm(3, 120);
    for (const std::string& fault : figures.faults)
        ADD_FAILURE() << fault;
    EXPECT_EQ(figures.traderActions, 120);
    // The storm exercised what it is about.
    EXPECT_GT(figures.hostReactions, 100);
    EXPECT_GT(figures.placed, 10);
    EXPECT_GT(figures.modified, 0);
    EXPECT_GT(figures.cancelled, 0);
    EXPECT_EQ(figures.comparisons, 3);
    EXPECT_GT(figures.workingOrders, 0);
}

}  // namespace
}  // namespace controltest
