// The most recent last-trade prices of the current instrument, most recent first, each price once.
// A recent price weighs more in the depth snapshot the more recent it is.
#pragma once

#include <vector>

class ZDOMDataEx;

class RecentTrades {
public:
    // Off with one slot until the count is set.
    RecentTrades();

    // 0 switches the list off and keeps one slot; any other count switches it on. A changed count keeps
    // the first prices that still fit; new slots hold no price.
    void SetCount(unsigned int count);
    unsigned int GetCount() const { return static_cast<unsigned int>(prices_.size()); }
    bool IsEnabled() const { return enabled_; }

    // The price becomes the most recent; it stands in the list once (an equal older entry is dropped,
    // else the oldest falls off). Nothing changes when it already is the most recent.
    void Push(double price);
    // Every slot holds no price.
    void Clear();
    // While the list is on, the i-th most recent price of n gets the weight (n - i + 1) / n in the
    // snapshot; a price without an entry gets a new one without a level.
    void ApplyWeights(ZDOMDataEx& snapshot) const;

private:
    bool enabled_ = false;
    std::vector<double> prices_;
};
