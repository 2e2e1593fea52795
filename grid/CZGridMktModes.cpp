#include "grid/CZGridMktModes.h"

#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"

// Market mode.

void CZGridMktMode::Enter()
{
    SetCurrentColumnType(ePrice);
    SelectMarketRow();
    Highlight(true);
    InvalidateCurrentColumn();
}

IZGridMode* CZGridMktMode::OnGridChanged()
{
    SelectMarketRow();
    return this;
}

IZGridMode* CZGridMktMode::Stay()
{
    SelectMarketRow();
    return this;
}

void CZGridMktMode::SelectMarketRow()
{
    if (busy_)
        return;
    busy_ = true;
    Highlight(false);
    ZGrid& ladder = Ladder();
    const double last = ladder.GetLastTradePrice();
    if (!IsPrice(last)) {
        // Without a last trade a book that lies off the rows still brings the ladder back to it; a
        // ladder without a book on both sides stays where it is.
        if (IsPrice(ladder.GetLowerMarketBound()) && IsPrice(ladder.GetUpperMarketBound()) && AreBoundsOutside())
            RefillFrom(ladder.GetRowMapping().GetCenteredTopPrice());
        ladder.SetCurrentRow(ladder.GetRows().Count() / 2);
    } else {
        if (AreBoundsOutside())
            RefillFrom(ladder.GetRowMapping().GetCenteredTopPrice());
        ladder.SetCurrentRow(ladder.GetRowMapping().PriceToRow(last));
    }
    busy_ = false;
    Highlight(true);
}

bool CZGridMktMode::AreBoundsOutside() const
{
    const ZGrid& ladder = Ladder();
    const double lower = ladder.GetLowerMarketBound();
    const double upper = ladder.GetUpperMarketBound();
    // A bound that is no price lies below every row and above none.
    if (!IsPrice(lower))
        return true;
    const double top = RowPrice(0);
    const double bottom = RowPrice(LastRow());
    // Rows without prices show no market at all.
    if (!IsPrice(top) || !IsPrice(bottom))
        return true;
    if (bottom - lower >= OM_PRICE_TOLERANCE)
        return true;
    return IsPrice(upper) && upper - top >= OM_PRICE_TOLERANCE;
}

// Dynamic market mode.

void CZGridDynMktMode::Enter()
{
    SetCurrentColumnType(ePrice);
    Recentre();
    InvalidateCurrentColumn();
}

IZGridMode* CZGridDynMktMode::OnGridChanged()
{
    Recentre();
    return this;
}

IZGridMode* CZGridDynMktMode::Stay()
{
    Recentre();
    return this;
}

void CZGridDynMktMode::Recentre()
{
    ZGrid& ladder = Ladder();
    const double top = ladder.GetRowMapping().GetCenteredTopPrice();
    if (!IsPrice(top))
        return;
    if (ComparePrices(top, RowPrice(0)) != 0)
        RefillFrom(top);
    ClearCurrentActive();
    ladder.SetCurrentRow(ladder.GetRowMapping().PriceToRow(ladder.GetLastTradePrice()));
}

// Market-window mode.

IZGridMode* CZGridMktWindowMode::OnGridChanged()
{
    Centre();
    return this;
}

void CZGridMktWindowMode::Centre()
{
    ZGrid& ladder = Ladder();
    RefillFrom(ladder.GetRowMapping().GetCenteredTopPrice());
    ladder.SetCurrentColumn(-1);
    ladder.SetCurrentRow(-1);
}
