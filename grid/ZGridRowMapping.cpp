/*
 * Turns market and order prices into scale positions and ladder rows. A price is first placed on
 * the scale, and the step price this yields is then looked up in the row store; while the scale is
 * not usable, the raw price is looked up instead. Nothing here is cached: centre, step and row are
 * worked out on each call from the scale, the rows and the market prices, which the ladder owns
 * and changes. ResetScale has to run, and the scale has to get its hub, before a centre can be
 * valid.
 */
#include "grid/ZGridRowMapping.h"

#include "grid/ScaleCompression.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/ZOrderStatus.h"
#include "ordermodel/OrderPricing.h"

void ZGridRowMapping::ResetScale(ScaleCompression* compression)
{
    scale_ = std::make_unique<PriceScale>(market_, compression);
}

ScalePoint ZGridRowMapping::GetCenterPoint() const
{
    // Also covers the null scale before the first ResetScale, so the dereferences below rely on
    // it.
    if (!IsUsable())
        return ScalePoint{};
    IZShellMgr* source = scale_->GetSource();
    const ScaleCompression* compression = scale_->GetCompression();
    ScalePoint centre;
    if (const std::unique_ptr<ZDOMDataEx> dom = source->GetDomData())
        centre = CentredPoint(dom->GetCenterPrice(compression ? compression->GetTickSize() : OM_NO_PRICE));
    // Reached without depth data, and also when the depth's centre was refused by CentredPoint.
    if (!centre.IsValid())
        centre = CentredPoint(source->GetSymbolInfo().LastPrice);
    return centre;
}

ScalePoint ZGridRowMapping::CentredPoint(double price) const
{
    if (!IsPrice(price))
        return ScalePoint{};
    const ScalePoint centre = scale_->PointOfPrice(price);
    // A book with a price far off the market (a bid at 1e12, say) has a centre whose rows the scale
    // cannot number; the ladder must not centre there.
    ScalePoint top = centre, bottom = centre;
    // Offset moves the point it is given, hence the two copies. The same split gives the top and
    // bottom prices: with 10 rows, 4 lie above the centre and 5 below; with 9 rows, 4 and 4.
    if (!scale_->Offset(top, (rows_.Count() - 1) / 2).IsValid() ||
        !scale_->Offset(bottom, -(rows_.Count() / 2)).IsValid())
        return ScalePoint{};
    return centre;
}

double ZGridRowMapping::MovedCentre(int positions) const
{
    ScalePoint centre = GetCenterPoint();
    if (!centre.IsValid())
        return OM_NO_PRICE;
    return scale_->Offset(centre, positions).price;
}

double ZGridRowMapping::GetCenteredTopPrice() const { return MovedCentre((rows_.Count() - 1) / 2); }

double ZGridRowMapping::GetCenteredBottomPrice() const { return MovedCentre(-(rows_.Count() / 2)); }

int ZGridRowMapping::RowOfPriceAtOrAbove(double price) const
{
    return rows_.FindRowByPrice(IsUsable() ? scale_->PointAtOrAbove(price).price : price);
}

int ZGridRowMapping::RowOfPriceAtOrBelow(double price) const
{
    return rows_.FindRowByPrice(IsUsable() ? scale_->PointAtOrBelow(price).price : price);
}

int ZGridRowMapping::RowOfNearestPrice(double price) const
{
    return rows_.FindRowByPrice(IsUsable() ? scale_->PointOfPrice(price).price : price);
}

int ZGridRowMapping::PriceToRow(double price) const
{
    if (!IsPrice(price))
        return -1;
    // Without compression and ranges the price needs no rounding before the lookup.
    if (!scale_ || (!scale_->IsCompressionActive() && !scale_->HasRanges()))
        return rows_.FindRowByPrice(price);
    // The ask first: a locked book shows its price at the ask's rule.
    if (ComparePrices(price, market_.bestAsk) == 0)
        return RowOfPriceAtOrAbove(price);
    // Opposite rounding keeps the two best prices apart: on steps of 5, a bid of 103 goes to 100
    // and an ask of 104 to 105, while nearest rounding would put both on 105.
    if (ComparePrices(price, market_.bestBid) == 0)
        return RowOfPriceAtOrBelow(price);
    return RowOfNearestPrice(price);
}

double ZGridRowMapping::GetDisplayPriceOfOrder(double price, const OMOrderStatus& status) const
{
    if (!IsUsable() || !IsPrice(price))
        return price;
    const OMPlaceOrder* order = status.PlaceOrder;
    // A status without an order counts as having no side and ends at the nearest step.
    const int side = order ? order->Side : OM_ORDER_SIDE_ALL;
    if (!scale_->HasRanges()) {
        const ScaleCompression* compression = scale_->GetCompression();
        if (!compression)
            return price;
        if (side == OM_ORDER_SIDE_BUY)
            return compression->RoundDown(price);
        if (side == OM_ORDER_SIDE_SELL)
            return compression->RoundUp(price);
        return compression->RoundNearest(price);
    }
    // The side of a trailing order is ignored here: at the ask or higher it goes up, at the bid or
    // lower it goes down, and otherwise to the nearest position.
    if (order && order->GetExecuteInstructions().IsSet(OMExecuteInstructions::kTrailing)) {
        switch (ClassifyPriceAgainstMarket(price, market_.lastTradePrice, market_.bestBid, market_.bestAsk)) {
        case ePriceAboveMarket:
        case ePriceAtAsk:
            return scale_->PointAtOrAbove(price).price;
        case ePriceAtBid:
        case ePriceBelowMarket:
            return scale_->PointAtOrBelow(price).price;
        default:
            return scale_->PointOfPrice(price).price;
        }
    }
    if (side == OM_ORDER_SIDE_BUY)
        return scale_->PointAtOrBelow(price).price;
    if (side == OM_ORDER_SIDE_SELL)
        return scale_->PointAtOrAbove(price).price;
    return scale_->PointOfPrice(price).price;
}

int ZGridRowMapping::RowOfOrder(const ZOrderStatus& order, bool second) const
{
    if (!order.status)
        return -1;
    const double price = second ? order.previousPrice : order.price;
    if (!IsPrice(price))
        return -1;
    return rows_.FindRowByPrice(GetDisplayPriceOfOrder(price, *order.status));
}

int ZGridRowMapping::RowOfStopLimitSecondPrice(const ZOrderStatus& order) const
{
    if (!order.status || !order.status->PlaceOrder ||
        order.status->PlaceOrder->GetOrderType() != OM_ORDER_TYPE_STOP_LIMIT)
        return -1;
    const double limit = GetOrderSecondaryPrice(*order.status);
    const double stop = GetOrderPrimaryPrice(*order.status);
    const int limitRow = rows_.FindRowByPrice(limit);
    if (limitRow < 0 || limitRow >= rows_.Count())
        return -1;
    const int stopRow = RowOfOrder(order, false);
    if (stopRow < 0 || stopRow >= rows_.Count())
        return limitRow;
    // With equal prices the stop's row wins, because it went through the display rounding of
    // RowOfOrder and the limit's row did not.
    return ComparePrices(limit, stop) == 0 ? stopRow : limitRow;
}
