// Where a ladder shows a price: the scale position it centres on, the prices of its top and bottom row
// when centred, the row of a market price and the row at which an order is shown. It works over the
// ladder's market prices, its row store and the price scale it owns; the ladder exposes these members
// as its own.
#pragma once

#include <memory>

#include "grid/CCellRowStore.h"
#include "grid/PriceScale.h"

class IZShellMgr;
class OMOrderStatus;
class ScaleCompression;
struct ZOrderStatus;

class ZGridRowMapping {
public:
    ZGridRowMapping(const ZGridMarketPrices& market, const CCellRowStore& rows) : market_(market), rows_(rows) {}

    // A new scale over the compression (which may be null), replacing the old one; it has no hub yet.
    void ResetScale(ScaleCompression* compression);
    // The scale; null before the first ResetScale.
    PriceScale* GetPriceScale() const { return scale_.get(); }

    // The position the ladder centres on: the depth's centre price for the instrument tick, else the
    // symbol's last price; invalid without one, without a hub or without a known step. A price counts
    // only when every row of a centred ladder around it lies on the scale.
    ScalePoint GetCenterPoint() const;
    // The prices of the top and the bottom row of a centred ladder of the store's row count.
    double GetCenteredTopPrice() const;
    double GetCenteredBottomPrice() const;

    // The row of the scale position at or above, at or below, or nearest the price; -1 when no row
    // shows it.
    int RowOfPriceAtOrAbove(double price) const;
    int RowOfPriceAtOrBelow(double price) const;
    int RowOfNearestPrice(double price) const;
    // The row of a market price: while a compression is on, the best ask goes to the row at or above,
    // the best bid to the row at or below, any other price to the nearest row; -1 for none.
    int PriceToRow(double price) const;

    // The price level at which an order's price is shown: rounded onto the step by side (buys down,
    // sells up), or placed on the scale by side (trailing orders by where the price stands against the
    // market) while ranges are hidden. The price unchanged while the scale is not usable.
    double GetDisplayPriceOfOrder(double price, const OMOrderStatus& status) const;
    // The row of the order's filed price, or of its previous price with second; -1 without one.
    int RowOfOrder(const ZOrderStatus& order, bool second) const;
    // The row of the limit price of a stop-limit order (the stop row when both prices are equal); -1
    // for other orders or a limit price that no row shows.
    int RowOfStopLimitSecondPrice(const ZOrderStatus& order) const;

private:
    bool IsUsable() const { return scale_ && scale_->IsUsable(); }
    double MovedCentre(int positions) const;
    // The point of the price when a centred ladder's rows around it all lie on the scale; else invalid.
    ScalePoint CentredPoint(double price) const;

    const ZGridMarketPrices& market_;
    const CCellRowStore& rows_;
    std::unique_ptr<PriceScale> scale_;
};
