/*
 * Checks which order counts a cancel command is predicted to leave, by running a fixed report
 * through PredictCancelReport and comparing all seven values. Commands 13 and 14 clear one side,
 * 15 and 16 both, 17 also the all-symbols counts and the positions flag, and 18 changes nothing.
 */
#include "shell/ZCommandHighlight.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

CancelOrdersReport Report()
{
    CancelOrdersReport report;
    // The six counts all differ, so a mixed-up field shows; command 13 takes the 2 buys off the
    // global 11, leaving 9.
    report.buyOrders = 2;
    report.sellOrders = 3;
    report.buyOrdersAllSymbols = 5;
    report.sellOrdersAllSymbols = 7;
    report.buyOrdersGlobal = 11;
    report.sellOrdersGlobal = 13;
    report.hasOpenPositions = true;
    return report;
}

auto Counts(const CancelOrdersReport& r)
{
    return std::make_tuple(r.buyOrders, r.sellOrders, r.buyOrdersAllSymbols, r.sellOrdersAllSymbols, r.buyOrdersGlobal,
                           r.sellOrdersGlobal, r.hasOpenPositions);
}

}  // namespace

TEST(ZCommandHighlight, EachCancelCommandClearsWhatItWillCancel)
{
    struct Case {
        int command;
        decltype(Counts(Report())) expected;
    } cases[] = {
        {13, {0, 3, 5, 7, 9, 13, true}}, {14, {2, 0, 5, 7, 11, 10, true}},  {15, {0, 0, 5, 7, 9, 10, true}},
        {16, {0, 0, 5, 7, 0, 0, true}},  {17, {0, 0, 0, 0, 11, 13, false}}, {18, {2, 3, 5, 7, 11, 13, true}},
    };
    for (const Case& c : cases) {
        CancelOrdersReport report = Report();
        ZCommandHighlight::PredictCancelReport(c.command, report);
        EXPECT_EQ(Counts(report), c.expected) << c.command;
    }
    // Counts a host got wrong saturate.
    CancelOrdersReport report;
    report.buyOrders = 5;
    // Taking 5 from the lowest int would overflow, so the count stays where it is.
    report.buyOrdersGlobal = -2147483647 - 1;
    ZCommandHighlight::PredictCancelReport(13, report);
    EXPECT_EQ(report.buyOrdersGlobal, -2147483647 - 1);
}
