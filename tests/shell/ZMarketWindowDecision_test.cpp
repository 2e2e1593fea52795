// The market-window decision over scale indexes: a main ladder of 20 rows from index 119 (top) down to
// 100 and a market window of 5 rows, with the market above, inside, near and below the ladder.
#include <gtest/gtest.h>

#include "shell/ZMarketWindowDecision.h"

namespace {

using D = ZMarketWindowDecision;

struct Scenario {
    const char* name;
    bool shown;
    bool above;
    unsigned int rows;
    // Includes the market window's rows while it is shown: in the swap scenario the ladder runs
    // from 105 to 119, 15 rows, and the 5 market rows make 20.
    int total;
    std::int32_t market;  // hidden: the centre; shown: the market window's bottom (5 rows up from it)
    std::int32_t mainBottom;
    // Empty when there is no current row; it may also lie outside the ladder, as 121 does in the
    // last scenario.
    std::optional<std::int32_t> current;
    D expected;
};

ZMarketWindowState StateOf(const Scenario& s)
{
    ZMarketWindowState state;
    state.shown = s.shown;
    state.above = s.above;
    state.rows = s.rows;
    state.total = s.total;
    state.mainTop = 119;
    state.mainBottom = s.mainBottom;
    if (s.shown) {
        state.marketBottom = s.market;
        // Both ends belong to the window, hence the minus one: bottom 108 with 5 rows gives top
        // 112.
        state.marketTop = s.market + static_cast<std::int32_t>(s.rows) - 1;
    } else {
        // Needs state.rows to be set already, since the range is built from it around the centre:
        // centre 110 with 5 rows covers 108 to 112.
        SetHiddenMarketRange(state, s.market);
    }
    state.current = s.current;
    // Measured down from the top, so a row above it is negative: 121 gives -2. A missing row is
    // therefore marked by INT32_MIN, which no scenario's row reaches.
    state.currentDistance = s.current ? 119 - *s.current : INT32_MIN;
    return state;
}

// The third expected value is the scale index that becomes the main ladder's top. Hiding below
// keeps the bottom at 100, and 25 rows give 100 + 25 - 1 = 124. Showing below with current row 101
// leaves 15 rows, and 101 + 14 = 115 makes it the last one. Showing above with current row 110
// moves the top down by the 5 market rows, 119 - 5 = 114.
const Scenario kScenarios[] = {
    {"no rows: the market window's own count", false, false, 0, 20, 110, 100, 110, {D::eTakeRowCount, false}},
    {"as many rows as the main ladder: never shown", false, false, 5, 5, 140, 115, 117, {D::eNothing, false}},
    {"as many rows, shown: hidden at the top", true, true, 5, 5, 140, 119, 117, {D::eHide, true, 119}},
    {"market inside, hidden: nothing", false, false, 5, 20, 110, 100, 110, {D::eNothing, false}},
    {"market inside, above: the top stays", true, true, 5, 25, 108, 100, 110, {D::eHide, true, 119}},
    {"market inside, below: the bottom stays", true, false, 5, 25, 108, 100, 110, {D::eHide, false, 124}},
    {"main inside the market window", true, false, 5, 8, 117, 117, 118, {D::eHide, false, 124}},
    {"far above, current 3 below the top: it becomes the top",
     false,
     false,
     5,
     20,
     140,
     100,
     116,
     {D::eShow, true, 116}},
    {"far above, current 9 below the top: row N goes up", false, false, 5, 20, 140, 100, 110, {D::eShow, true, 114}},
    {"far above without a current row: row N", false, false, 5, 20, 140, 100, std::nullopt, {D::eShow, true, 114}},
    {"far below, current near the top: the top stays", false, true, 5, 20, 80, 100, 116, {D::eShow, false, 119}},
    {"far below, current near the bottom: it becomes the last row",
     false,
     true,
     5,
     20,
     80,
     100,
     101,
     {D::eShow, false, 115}},
    {"far below without a current row: no scroll",
     false,
     true,
     5,
     20,
     80,
     100,
     std::nullopt,
     {D::eShow, false, std::nullopt}},
    {"far above, shown below: the sides swap", true, false, 5, 20, 138, 105, 110, {D::eSwap, true}},
    {"far above, shown above: nothing", true, true, 5, 20, 138, 105, 110, {D::eNothing, true}},
    {"near above, current at the market: scrolled to the market's top",
     false,
     false,
     5,
     20,
     119,
     100,
     118,
     {D::eScroll, false, 121}},
    {"near above, current within a ladder below the margin", false, false, 5, 20, 119, 100, 110, {D::eShow, true, 115}},
    {"near above, current far below: the bottom stays", false, false, 5, 20, 119, 100, 100, {D::eShow, true, 114}},
    {"near above, shown: hidden with the top", true, true, 5, 20, 117, 105, 110, {D::eHide, true, 119}},
    {"near below, current at the market: scrolled to keep the market's bottom",
     false,
     false,
     5,
     20,
     101,
     100,
     100,
     {D::eScroll, false, 118}},
    {"near below, current between the margin and Q: Q", false, true, 5, 20, 101, 100, 110, {D::eShow, false, 119}},
    {"near below, current above Q: the top", false, true, 5, 20, 101, 100, 121, {D::eShow, false, 119}},
};

TEST(ZMarketWindowDecisionTest, Scenarios)
{
    for (const Scenario& s : kScenarios) {
        const D got = DecideMarketWindow(StateOf(s));
        EXPECT_EQ(got.kind, s.expected.kind) << s.name;
        EXPECT_EQ(got.above, s.expected.above) << s.name;
        EXPECT_EQ(got.target, s.expected.target) << s.name;
    }
}

TEST(ZMarketWindowDecisionTest, ExtremeIndexesDoNotWrap)
{
    ZMarketWindowState state;
    // More than a signed 32-bit value holds: read as an int it would turn negative and pass for
    // fewer rows than the ladder has.
    state.rows = 4000000000u;
    state.total = 2147483647;
    SetHiddenMarketRange(state, INT32_MIN + 1);
    EXPECT_EQ(DecideMarketWindow(state).kind, D::eNothing);
    state.rows = 5;
    // Around the lowest index the range reaches below the scale instead of wrapping to its top.
    SetHiddenMarketRange(state, INT32_MIN + 1);
    EXPECT_EQ(state.marketBottom, std::int64_t{INT32_MIN} - 1);
    EXPECT_EQ(state.marketTop, std::int64_t{INT32_MIN} + 3);
    // A ladder at the top of the scale against a market near its lowest index: their distance does
    // not fit 32 bits and must not wrap into a market above.
    state.mainTop = INT32_MAX;
    state.mainBottom = INT32_MAX - 19;
    state.total = 20;
    SetHiddenMarketRange(state, INT32_MIN + 10);
    state.current = INT32_MAX - 3;
    // Has to agree with the current row, which lies three rows below the top.
    state.currentDistance = 3;
    const D got = DecideMarketWindow(state);
    EXPECT_EQ(got.kind, D::eShow);
    EXPECT_FALSE(got.above);
    // As in the far-below scenario with the current row near the top, the top stays, here at
    // INT32_MAX.
    EXPECT_EQ(got.target, std::optional<std::int64_t>(INT32_MAX));
}

}  // namespace
