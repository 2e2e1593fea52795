// ZMarketWindowDecision: whether the market window shows, on which side of the main ladder and where the
// main ladder scrolls, decided from the market's and the main ladder's ranges on the main ladder's price
// scale. Everything is a scale index (one ladder row shows one index, row 0 the highest); the shell reads
// the indexes from its ladders and turns the answer's target index back into a price.
#pragma once

#include <cstdint>
#include <optional>

struct ZMarketWindowState {
    bool shown = false;
    bool above = false;
    // The market window's row count N.
    unsigned int rows = 5;
    // The main ladder's rows, with the market window's when it is shown.
    int total = 0;
    // The market range: around the centre while hidden, the market window's rows while shown; 64 bits,
    // as a range around a centre at the end of the scale reaches past it.
    std::int64_t marketBottom = 0;
    std::int64_t marketTop = 0;
    // The main ladder's bottom and top rows.
    std::int32_t mainBottom = 0;
    std::int32_t mainTop = 0;
    // The current row's index; none without a current row.
    std::optional<std::int32_t> current;
    // The main ladder's scale distance from its top row down to the current row (IZGrid::GetScaleDistance).
    std::int32_t currentDistance = 0;
};

struct ZMarketWindowDecision {
    enum Kind {
        eNothing,
        // The row count was 0: it becomes the market window's own.
        eTakeRowCount,
        eHide,
        eShow,
        eSwap,
        // The main ladder scrolls to the target and the current row is selected again.
        eScroll,
    };
    Kind kind = eNothing;
    // The side after the decision.
    bool above = false;
    // The index that becomes the main ladder's top row; none for no scroll.
    std::optional<std::int64_t> target;

    bool operator==(const ZMarketWindowDecision&) const = default;
};

// The market range of a hidden market window: N rows around the centre's index, the lower half below.
void SetHiddenMarketRange(ZMarketWindowState& state, std::int32_t centre);

ZMarketWindowDecision DecideMarketWindow(const ZMarketWindowState& state);
