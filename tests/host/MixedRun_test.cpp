// The mixed run of host events with re-entrant confirmations, accounts sent again and churning
// listeners, sized for the suite (the full run is bench/mixed_run).
#include <gtest/gtest.h>

#include "host/session/MixedRun.h"

namespace {

TEST(MixedRunTest, EveryOrderEventArrivesOnceAndTheHubEndsWithTheHostsOrders)
{
    const vexa::host::MixedRunFigures figures = vexa::host::RunMixedSession(18, 20000);
    for (const std::string& fault : figures.faults)
        ADD_FAILURE() << fault;
    EXPECT_GE(figures.events, 20000);
    // The run exercised what it is about.
    EXPECT_GT(figures.orderEvents, 2000);
    EXPECT_GT(figures.modified, 500);
    EXPECT_GT(figures.answeredInsideCalls, 500);
    EXPECT_GT(figures.heldOrderEvents, 500);
    EXPECT_GT(figures.accountsSentAgain, 200);
    EXPECT_GT(figures.subscriptionChanges, 1000);
    EXPECT_GT(figures.workingOrders, 0);
}

}  // namespace
