/*
 * Turns prices into ladder positions and back by way of the step. A price is divided by the step
 * into a fractional tick, TickToIndex squeezes the hidden ranges out of it, PointOf rounds the
 * result, and PointOfIndex expands it again through IndexToTick and multiplies by the step, so a
 * point's price lies on the grid. Refresh has to run after a change of symbol, ratio or tick to
 * take the new step; it leaves the range mode at 0 until UpdateFromDom builds the ranges from a
 * depth snapshot.
 */
#include "grid/PriceScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "grid/ScaleCompression.h"
#include "module/hub/IZShellMgr.h"
#include "ordermodel/OrderPricing.h"

namespace {

constexpr double kEpsilon = OM_PRICE_TOLERANCE;

bool FitsIndex(double value)
{
    // The lowest 32-bit value is left out because ScalePoint uses it as its invalid mark. The test
    // also keeps the later cast of the double within its defined range.
    return std::isfinite(value) && value > std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

bool FitsIndex(std::int64_t value)
{
    return value > std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

double HalfAwayFromZero(double value) { return value > 0.0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5); }

}  // namespace

void ScalePoint::Advance(int n, const PriceScale& scale) { scale.Offset(*this, n); }

PriceScale::PriceScale(const ZGridMarketPrices& market, ScaleCompression* compression)
    : market_(market), bestAsk_(OM_NO_PRICE), bestBid_(OM_NO_PRICE), step_(OM_NO_PRICE), compression_(compression)
{
}

bool PriceScale::IsUsable() const { return source_ && IsPrice(step_); }

bool PriceScale::IsCompressionActive() const { return compression_ && compression_->IsActive(); }

void PriceScale::Refresh()
{
    if (!source_)
        return;
    const std::wstring symbol = source_->GetSymbolInfo().Symbol;
    if (compression_) {
        const int ratio = source_->GetScaleCompressionModeState(symbol) ? source_->GetScaleCompressionRatio(symbol) : 1;
        compression_->SetRatio(ratio);
        compression_->SetTickSize(source_->GetSymbolInfo().TickSize);
        // Read after both setters, since either may change the step. Without a compression object
        // the step keeps its initial no price and the scale stays unusable.
        step_ = compression_->GetStep();
    }
    if (!IsPrice(step_) || std::fabs(step_) < kEpsilon)
        step_ = OM_NO_PRICE;
    // Ranges left in the vector have no effect while the mode is 0, as the conversions test the
    // mode first.
    rangeMode_ = 0;
}

bool PriceScale::UpdateFromDom(const ZDOMDataEx& dom)
{
    bestAsk_ = market_.bestAsk;
    bestBid_ = market_.bestBid;
    if (!IsUsable())
        return false;
    std::int32_t mode = source_->GetDomCompressionMode(source_->GetSymbolInfo().Symbol).mode;
    if (!IsPrice(bestAsk_) || !IsPrice(bestBid_))
        mode = 0;
    const bool changed = mode != rangeMode_;
    rangeMode_ = mode;
    RebuildRanges(dom);
    return changed || rangeMode_ != 0;
}

bool PriceScale::TickOf(double price, std::int64_t& tick) const
{
    if (!compression_)
        return false;
    const double rounded = compression_->RoundNearest(price);
    if (!IsPrice(rounded))
        return false;
    // The second rounding absorbs the division error: 0.3 / 0.1 gives slightly less than 3 and
    // still becomes tick 3.
    const double ticks = HalfAwayFromZero(rounded / step_);
    if (!FitsIndex(ticks))
        return false;
    tick = static_cast<std::int64_t>(ticks);
    return true;
}

void PriceScale::RebuildRanges(const ZDOMDataEx& dom)
{
    if (rangeMode_ == 0)
        return;
    ranges_.clear();
    // Hides the ticks strictly between the best prices: bid 100 and ask 105 give the range
    // 101..104 with base 100, so the ask moves to index 101.
    if (rangeMode_ == -1) {
        std::int64_t ask = 0, bid = 0;
        if (TickOf(bestAsk_, ask) && TickOf(bestBid_, bid) && bid + 1 < ask)
            ranges_.push_back(TickRange{static_cast<std::int32_t>(bid + 1), static_cast<std::int32_t>(ask - 1),
                                        static_cast<std::int32_t>(bid)});
    } else if (rangeMode_ == -2) {
        std::vector<std::int64_t> ticks;
        for (const auto& [price, entry] : dom.levels) {
            const ZDOMLevel* level = entry.level;
            std::int64_t tick = 0;
            if (level && (level->bidQuantity != 0 || level->askQuantity != 0) && TickOf(price, tick))
                ticks.push_back(tick);
        }
        // Each base subtracts the ticks hidden so far. Ticks 10, 15, 20 give 11..14 with base 10
        // and 16..19 with base 15 - 4 = 11, which puts them at indexes 10, 11, 12. Equal ticks, as
        // when prices round together, open no range.
        std::sort(ticks.begin(), ticks.end());
        std::int64_t hidden = 0;
        for (std::size_t i = 1; i < ticks.size(); ++i) {
            const std::int64_t p = ticks[i - 1], c = ticks[i];
            if (p + 1 < c && FitsIndex(p - hidden)) {
                ranges_.push_back(TickRange{static_cast<std::int32_t>(p + 1), static_cast<std::int32_t>(c - 1),
                                            static_cast<std::int32_t>(p - hidden)});
                hidden += c - p - 1;
            }
        }
    }
}

double PriceScale::TickToIndex(double tick) const
{
    if (!HasRanges() || ranges_.empty() || ranges_.front().first - tick >= kEpsilon)
        return tick;
    for (auto it = ranges_.rbegin(); it != ranges_.rend(); ++it) {
        const TickRange& r = *it;
        if (tick - r.last >= kEpsilon)
            return tick - r.last + r.base;
        if (r.first - tick < kEpsilon) {
            // The width counts the steps between the two visible neighbours: for 101..104 with
            // base 100 it is 5, and tick 102 becomes 100 + 2 / 5 = 100.4.
            const double width = r.last >= r.first ? static_cast<double>(r.last) - r.first + 2.0 : 2.0;
            return r.base + (tick - r.first + 1.0) / width;
        }
    }
    return 0.0;
}

std::int32_t PriceScale::IndexToTick(std::int32_t index) const
{
    if (!HasRanges() || ranges_.empty() || ranges_.front().base >= index)
        return index;
    for (auto it = ranges_.rbegin(); it != ranges_.rend(); ++it) {
        const TickRange& r = *it;
        if (r.base < index) {
            const std::int64_t tick = static_cast<std::int64_t>(index) - r.base + r.last;
            return FitsIndex(tick) ? static_cast<std::int32_t>(tick) : ScalePoint::kInvalid;
        }
        if (r.base == index)
            return r.first - 1;
    }
    return 0;
}

ScalePoint PriceScale::PointOfIndex(double index) const
{
    if (!FitsIndex(index))
        return ScalePoint{};
    ScalePoint point;
    point.index = static_cast<std::int32_t>(index);
    point.tick = IndexToTick(point.index);
    if (point.tick == ScalePoint::kInvalid)
        return ScalePoint{};
    point.price = point.tick * step_;
    return point;
}

ScalePoint PriceScale::PointOf(double price, Rounding rounding) const
{
    if (!IsUsable() || !std::isfinite(price) || !IsPrice(price))
        return ScalePoint{};
    const double t = TickToIndex(price / step_);
    switch (rounding) {
    case Rounding::Nearest:
        return PointOfIndex(HalfAwayFromZero(t));
    case Rounding::Up:
        // The tolerance keeps a value already on a position there: 3 drops just below 3, truncates
        // to 2 and gains 1. 2.3 gives 3, -2.3 gives -2, and 100.4 inside a hidden range gives the
        // visible 101.
        return PointOfIndex(std::trunc(t - kEpsilon) + (t > 0.0 ? 1.0 : 0.0));
    case Rounding::Down:
        // The mirror case: 2.3 gives 2, while -2.3 truncates to -2 and loses 1.
        return PointOfIndex(std::trunc(t + kEpsilon) - (t < 0.0 ? 1.0 : 0.0));
    }
    return ScalePoint{};
}

ScalePoint PriceScale::PointOfPrice(double price) const { return PointOf(price, Rounding::Nearest); }
ScalePoint PriceScale::PointAtOrAbove(double price) const { return PointOf(price, Rounding::Up); }
ScalePoint PriceScale::PointAtOrBelow(double price) const { return PointOf(price, Rounding::Down); }

ScalePoint& PriceScale::Offset(ScalePoint& point, int n) const
{
    if (!IsUsable() || !point.IsValid()) {
        point = ScalePoint{};
        return point;
    }
    // The sum is made in 64 bits so that it cannot overflow. Moving by index crosses a hidden
    // range in one position.
    point = PointOfIndex(static_cast<double>(static_cast<std::int64_t>(point.index) + n));
    return point;
}

double PriceScale::PriceAtOffset(double price, int n) const
{
    ScalePoint point = PointOfPrice(price);
    return Offset(point, n).price;
}

double PriceScale::TicksOfPrice(double price) const
{
    if (!IsPrice(step_) || !IsPrice(price))
        return OM_NO_PRICE;
    return price / step_;
}
