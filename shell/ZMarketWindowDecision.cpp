#include "shell/ZMarketWindowDecision.h"

namespace {

using Decision = ZMarketWindowDecision;

Decision Make(Decision::Kind kind, bool above, std::optional<std::int64_t> target = std::nullopt)
{
    return Decision{kind, above, target};
}

}  // namespace

void SetHiddenMarketRange(ZMarketWindowState& state, std::int32_t centre)
{
    state.marketBottom = static_cast<std::int64_t>(centre) - static_cast<std::int64_t>(state.rows / 2);
    state.marketTop = state.marketBottom + static_cast<std::int64_t>(state.rows) - 1;
}

ZMarketWindowDecision DecideMarketWindow(const ZMarketWindowState& s)
{
    // 64-bit arithmetic throughout: offsets of a row count from an index never wrap.
    const std::int64_t n = s.rows, total = s.total;
    const std::int64_t mB = s.marketBottom, mT = s.marketTop, mB2 = mB - 2, mT2 = mT + 2;
    const std::int64_t lB = s.mainBottom, lT = s.mainTop;
    const bool above = s.above;
    if (n == 0)
        return Make(Decision::eTakeRowCount, above);
    if (n >= total)
        return s.shown ? Make(Decision::eHide, above, lT) : Make(Decision::eNothing, above);
    // The market inside the main ladder: the market window goes, the ladder keeps its top (market window
    // above) or its bottom (below).
    if (lB <= mB && lT >= mT)
        return s.shown ? Make(Decision::eHide, above, above ? lT : lB + total - 1) : Make(Decision::eNothing, above);
    // The main ladder inside the market window.
    if (s.shown && mB <= lB && mT >= lT)
        return Make(Decision::eHide, above, above ? mT : mB + total - 1);
    // A current row of none lies below every price.
    const std::int64_t cur = s.current ? *s.current : INT64_MIN;
    const bool near = (mB2 < lT && lT < mT) || (mB < lB && lB < mT2);
    if (near) {
        const bool up = lT < mT;
        if (cur > mB2 && cur < mT2) {
            const std::int64_t target = up ? mT : mB + total - 1;
            return Make(s.shown ? Decision::eHide : Decision::eScroll, above, target);
        }
        const std::int64_t mainRows = total - n;
        if (s.shown)
            return Make(Decision::eHide, above, up ? lT : mT + mainRows);
        if (up) {
            const std::int64_t p = mB2 - (mainRows - 1);
            const std::int64_t keepBottom = lB + mainRows - 1;
            return Make(Decision::eShow, true, cur <= mB2 && cur >= p ? mB2 : keepBottom);
        }
        const std::int64_t q = mT2 + mainRows - 1;
        return Make(Decision::eShow, false, cur <= q && cur >= mT2 ? q : lT);
    }
    const bool up = lT <= mB2;
    if (s.shown)
        return up != above ? Make(Decision::eSwap, up) : Make(Decision::eNothing, above);
    // The distance is compared as unsigned: a current row above the top is farther than any.
    const auto distance = static_cast<std::uint32_t>(s.currentDistance);
    std::optional<std::int64_t> target;
    if (up) {
        if (distance < n)
            target = s.current ? std::optional<std::int64_t>(cur) : std::nullopt;
        else
            target = lT - n;  // the price in row N
    } else {
        const std::int64_t lim = total - n;
        if (distance > static_cast<std::uint64_t>(lim))
            target = s.current ? std::optional<std::int64_t>(cur + lim - 1) : std::nullopt;
        else
            target = lT;
    }
    return Make(Decision::eShow, up, target);
}
