// Scale compression: one ladder row stands for several instrument ticks. The object keeps the ratio
// (ticks per row) and the instrument tick of the current symbol, derives the step (the price width of
// one row), rounds prices onto that step, and builds compressed copies of the depth of market and of
// the traded volumes in which every price level is merged into the bucket of its row. One object is
// shared by the two ladders of a trading view.
#pragma once

#include <cstdint>
#include <map>

#include "module/hub/ZDOMDataEx.h"
#include "module/hub/ZMarketRecords.h"

class ScaleCompression {
public:
    ScaleCompression();
    ScaleCompression(const ScaleCompression&) = delete;
    ScaleCompression& operator=(const ScaleCompression&) = delete;

    // A ratio of 0 or less is ignored. With a known tick the step follows and the copies are emptied.
    void SetRatio(std::int32_t ratio);
    // No price is ignored; a tick that is not a finite number of at least the price tolerance makes the
    // tick (and the step) unknown. Otherwise the step follows. The copies are emptied either way.
    void SetTickSize(double tick);

    bool IsActive() const { return ratio_ != 1; }
    std::int32_t GetRatio() const { return ratio_; }
    // No price while unknown.
    double GetTickSize() const { return tickSize_; }
    double GetStep() const { return step_; }

    // The price on the step grid at or above, at or below, or nearest (halves away from zero) the price;
    // no price while the step is unknown or for a value that is no price.
    double RoundUp(double price) const;
    double RoundDown(double price) const;
    double RoundNearest(double price) const;

    // The compressed copy of a depth snapshot: asks merged into the bucket at or above their price, bids
    // into the one at or below it; entries without a level are left out. Empty while the tick is
    // unknown. The reference (and the levels it points to) stays valid until the next call that changes
    // the compressed copies.
    const ZDOMDataEx& AggregateDom(const ZDOMDataEx& dom);
    // The compressed copy of the traded volumes: every price into the bucket at or above it, with the
    // statistics copied whole. Same lifetime rule.
    const ZVolumeMap& AggregateVolumes(const ZVolumeMap& volumes);

private:
    void ClearCopies();
    void FollowStep();
    // The quotient of a price and the step, or nothing usable.
    bool StepsOf(double price, double& steps) const;

    std::int32_t ratio_ = 1;
    double tickSize_;
    double step_;
    ZDOMDataEx aggregatedDom_;
    std::map<double, ZDOMLevel> buckets_;
    ZVolumeMap aggregatedVolumes_;
};
