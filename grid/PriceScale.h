// The vertical price scale of one ladder. Scale compression makes one position worth several ticks
// (the step is ratio x tick); range compression, the symbol's depth compression mode, hides runs of
// empty ticks, which then collapse into the gap between two neighbouring positions. Every conversion
// answers the invalid point or no price while the scale has no hub or no known step.
#pragma once

#include <cstdint>
#include <vector>

#include "grid/ScalePoint.h"
#include "grid/ZGridMarketPrices.h"

class IZShellMgr;
class ScaleCompression;
class ZDOMDataEx;

class PriceScale {
public:
    // The market prices are the ladder's (read for its best bid and ask); compression may be null.
    PriceScale(const ZGridMarketPrices& market, ScaleCompression* compression);

    // The hub the scale reads the symbol and the per-symbol settings from; null until the ladder has one.
    void SetSource(IZShellMgr* source) { source_ = source; }
    IZShellMgr* GetSource() const { return source_; }
    ScaleCompression* GetCompression() const { return compression_; }

    // Reloads ratio and tick of the current symbol into the compression and takes its step; the range
    // mode goes back to 0. Nothing without a hub.
    void Refresh();
    // Takes the ladder's best prices and the symbol's depth compression mode (0 while a side of the book
    // is empty) and rebuilds the hidden ranges from the snapshot; true when the mode changed or ranges
    // are on, so the ladder refills its rows.
    bool UpdateFromDom(const ZDOMDataEx& dom);

    // The nearest position (halves away from zero), the lowest at or above, the highest at or below.
    ScalePoint PointOfPrice(double price) const;
    ScalePoint PointAtOrAbove(double price) const;
    ScalePoint PointAtOrBelow(double price) const;
    // Moves the point by n positions in place; an invalid point, or one moved off the scale, is invalid.
    ScalePoint& Offset(ScalePoint& point, int n) const;
    // The price n positions away from the nearest position of the price.
    double PriceAtOffset(double price, int n) const;
    // price / step; no price while the step is unknown.
    double TicksOfPrice(double price) const;
    // A raw tick as a scale index: a tick inside a hidden range maps to a fraction between the indexes
    // of its neighbours.
    double TickToIndex(double tick) const;
    // The tick a scale index shows; the invalid value stays invalid.
    std::int32_t IndexToTick(std::int32_t index) const;

    bool HasRanges() const { return rangeMode_ != 0; }
    bool IsCompressionActive() const;
    // No price while unknown.
    double GetStep() const { return step_; }
    // Whether conversions work: a hub and a known step.
    bool IsUsable() const;
    std::int32_t GetRangeMode() const { return rangeMode_; }
    const std::vector<TickRange>& GetRanges() const { return ranges_; }

private:
    enum class Rounding { Nearest, Up, Down };
    ScalePoint PointOf(double price, Rounding rounding) const;
    // The point of an index, invalid when its tick falls off the 32-bit range.
    ScalePoint PointOfIndex(double index) const;
    void RebuildRanges(const ZDOMDataEx& dom);
    // The tick of a price rounded onto the compression's step; false when there is none.
    bool TickOf(double price, std::int64_t& tick) const;

    const ZGridMarketPrices& market_;
    double bestAsk_;
    double bestBid_;
    double step_;
    IZShellMgr* source_ = nullptr;
    ScaleCompression* compression_;
    std::int32_t rangeMode_ = 0;
    std::vector<TickRange> ranges_;
};
