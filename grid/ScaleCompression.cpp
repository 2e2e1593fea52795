/*
 * Rounds prices onto a step of ratio times tick and merges the depth and volume levels that round
 * to the same multiple. The setters recompute the step and empty the copies; while the step is
 * unknown the roundings answer no price, which makes both merges skip the level. AggregateDom
 * fills buckets_ first and then points the levels of aggregatedDom_ at them, so the two have to be
 * emptied and rebuilt together.
 */
#include "grid/ScaleCompression.h"

#include <cmath>

#include "grid/CheckedQuantity.h"
#include "ordermodel/OrderPricing.h"

namespace {

// Adds one part to a merged size: parts that hold no size (negative) are skipped, a merged size that
// holds none takes the part, and sums saturate at 2147483647.
void AddSize(std::int32_t& merged, std::int32_t part)
{
    if (part < 0)
        return;
    if (merged < 0) {
        merged = part;
        return;
    }
    CheckedQuantity sum(merged);
    sum.Add(part);
    merged = sum.GetValue();
}

bool IsUsablePrice(double value) { return std::isfinite(value) && IsPrice(value); }

// One side of a depth level as the merge into buckets sees it. The levels come in ascending prices, so
// the last ask of a bucket and the first bid are the ones farthest from the market.
struct DepthSide {
    std::int32_t ZDOMLevel::*size;
    std::int32_t ZDOMLevel::*cumulative;
    double ZDOMLevel::*value;
    double (ScaleCompression::*round)(double) const;
    bool farthestComesLast;
};
// Asks round up and bids down, so a merged row does not show a better price than its levels had:
// with a step of 0.5, 100.25 goes to 100.5 as an ask and to 100 as a bid.
const DepthSide kAskSide{&ZDOMLevel::askQuantity, &ZDOMLevel::askCount, &ZDOMLevel::askPrice,
                         &ScaleCompression::RoundUp, true};
const DepthSide kBidSide{&ZDOMLevel::bidQuantity, &ZDOMLevel::bidCount, &ZDOMLevel::bidPrice,
                         &ScaleCompression::RoundDown, false};

}  // namespace

ScaleCompression::ScaleCompression() : tickSize_(OM_NO_PRICE), step_(OM_NO_PRICE) { ClearCopies(); }

void ScaleCompression::SetRatio(std::int32_t ratio)
{
    if (ratio <= 0)
        return;
    // Kept even while the tick is unknown; SetTickSize applies it later.
    ratio_ = ratio;
    if (IsPrice(tickSize_)) {
        FollowStep();
        ClearCopies();
    }
}

void ScaleCompression::SetTickSize(double tick)
{
    if (!IsPrice(tick))
        return;
    tickSize_ = std::isfinite(tick) && tick >= OM_PRICE_TOLERANCE ? tick : OM_NO_PRICE;
    FollowStep();
    ClearCopies();
}

void ScaleCompression::FollowStep()
{
    step_ = IsPrice(tickSize_) ? ratio_ * tickSize_ : OM_NO_PRICE;
    if (!std::isfinite(step_))
        step_ = OM_NO_PRICE;
}

void ScaleCompression::ClearCopies()
{
    aggregatedDom_ = ZDOMDataEx();
    buckets_.clear();
    aggregatedVolumes_ = ZVolumeMap();
}

bool ScaleCompression::StepsOf(double price, double& steps) const
{
    if (!IsPrice(step_) || !IsUsablePrice(price))
        return false;
    steps = price / step_;
    return std::isfinite(steps);
}

double ScaleCompression::RoundUp(double price) const
{
    double q = 0.0;
    // The tolerance keeps a price on the grid in its place: a quotient a hair above 3 from
    // division error gives 3, not 4.
    return StepsOf(price, q) ? std::ceil(q - OM_PRICE_TOLERANCE) * step_ : OM_NO_PRICE;
}

double ScaleCompression::RoundDown(double price) const
{
    double q = 0.0;
    return StepsOf(price, q) ? std::floor(q + OM_PRICE_TOLERANCE) * step_ : OM_NO_PRICE;
}

double ScaleCompression::RoundNearest(double price) const
{
    double q = 0.0;
    if (!StepsOf(price, q))
        return OM_NO_PRICE;
    return (q > 0.0 ? std::trunc(q + 0.5) : std::trunc(q - 0.5)) * step_;
}

const ZDOMDataEx& ScaleCompression::AggregateDom(const ZDOMDataEx& dom)
{
    aggregatedDom_ = ZDOMDataEx();
    buckets_.clear();
    if (!IsPrice(tickSize_))
        return aggregatedDom_;
    aggregatedDom_.lastTradePrice = dom.lastTradePrice;
    aggregatedDom_.settlement = dom.settlement;
    aggregatedDom_.lastTradeVolume = dom.lastTradeVolume;

    // A bucket made by either side starts with nothing on the other side.
    const auto bucketAt = [this](double price, bool& made) -> ZDOMLevel& {
        // Keys are whole multiples of one step, so levels of one row produce the identical double
        // and find the same bucket.
        auto [it, inserted] = buckets_.try_emplace(price);
        made = inserted;
        if (inserted) {
            ZDOMLevel& level = it->second;
            level.lastTradeHere = true;
            level.bidQuantity = level.bidCount = level.askQuantity = level.askCount = 0;
            level.bidPrice = level.askPrice = OM_NO_PRICE;
            level.price = price;
        }
        return it->second;
    };
    // With a step of 1, asks of 5 at 100.25 and 7 at 100.75 share bucket 101 with size 12, and a
    // known cumulative size and value come from 100.75. A size of 0 makes no bucket.
    const auto merge = [&](const ZDOMLevel& level, double price, const DepthSide& side) {
        if (level.*side.size == 0)
            return;
        const double at = (this->*side.round)(price);
        if (!IsPrice(at))
            return;
        bool made = false;
        ZDOMLevel& bucket = bucketAt(at, made);
        // A new bucket takes the size as it is, even a negative one, which AddSize would drop.
        if (made)
            bucket.*side.size = level.*side.size;
        else
            AddSize(bucket.*side.size, level.*side.size);
        // The bucket's cumulative size and price value are those of its level farthest from the market.
        if (side.farthestComesLast ? level.*side.cumulative != 0 : bucket.*side.cumulative == 0)
            bucket.*side.cumulative = level.*side.cumulative;
        if (side.farthestComesLast ? IsPrice(level.*side.value) : !IsPrice(bucket.*side.value))
            bucket.*side.value = level.*side.value;
    };
    for (const auto& [price, entry] : dom.levels) {
        if (!entry.level)
            continue;
        merge(*entry.level, price, kAskSide);
        merge(*entry.level, price, kBidSide);
    }
    // Done after the merging, when the bucket contents are final. std::map keeps its elements in
    // place, so the pointers hold until buckets_ is cleared.
    for (const auto& [price, bucket] : buckets_)
        aggregatedDom_.levels.try_emplace(price, ZDOMDataEx::Entry{&bucket, 0.0});
    return aggregatedDom_;
}

const ZVolumeMap& ScaleCompression::AggregateVolumes(const ZVolumeMap& volumes)
{
    aggregatedVolumes_ = ZVolumeMap();
    if (!IsPrice(tickSize_))
        return aggregatedVolumes_;
    aggregatedVolumes_ = volumes;
    // The whole copy brings the statistics along; the price levels are dropped and built anew on
    // the step grid.
    aggregatedVolumes_.volumes.clear();
    for (const auto& [price, counts] : volumes.volumes) {
        const double at = RoundUp(price);
        if (!IsPrice(at))
            continue;
        auto [it, made] = aggregatedVolumes_.volumes.try_emplace(at, counts);
        // When several prices meet in one bucket, the counts of the first are the start and the
        // others are added with saturation.
        if (!made) {
            AddSize(it->second.first, counts.first);
            AddSize(it->second.second, counts.second);
        }
    }
    return aggregatedVolumes_;
}
