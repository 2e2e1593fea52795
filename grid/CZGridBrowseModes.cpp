/*
 * Moves the highlighted current row through the price ladder and scrolls when a step leaves it.
 * The dynamic mode also refills the rows around the centred prices while holding the cursor on its
 * price. The highlight acts on the current row, so it is cleared before that row changes and set
 * again afterwards.
 */
#include "grid/CZGridBrowseModes.h"

#include "grid/ZGrid.h"
#include "ordermodel/OrderPricing.h"

// Browse prices.

void CZGridBrowsePricesMode::Enter()
{
    Highlight(true);
    InvalidateCurrentColumn();
}

bool CZGridBrowsePricesMode::MoveCurrentRow(int n)
{
    ZGrid& ladder = Ladder();
    const int rows = ladder.GetRows().Count();
    const int current = ladder.CurrentRow();
    // Without a current row (-1), a step up counts from the end: with 20 rows, -1 gives row 19,
    // while +1 gives row 0. The wide type keeps the sum from overflowing.
    const long long target = current < 0 && n < 0 ? static_cast<long long>(rows) + n
                                                  : static_cast<long long>(current) + n;
    int row = current;
    bool moveCursor = true;
    if (target >= 0 && target < rows) {
        row = static_cast<int>(target);
    } else {
        // The cursor keeps its row index here while the prices scroll.
        ScrollBy(n);
        moveCursor = !IsDynamic();
    }
    if (moveCursor) {
        Highlight(false);
        ladder.SetCurrentRow(row);
        KeepCentred();
    }
    Highlight(true);
    ladder.GetCallbacks().ui->OnGridStateChanged(!IsDynamic());
    return true;
}

void CZGridBrowsePricesMode::Highlight(bool on)
{
    if (on)
        SetCurrentActive();
    else
        ClearCurrentActive();
}

// Dynamic browse prices.

void CZGridDynBrowsePricesMode::Enter()
{
    KeepCentred();
    Highlight(true);
    InvalidateCurrentColumn();
}

IZGridMode* CZGridDynBrowsePricesMode::OnGridChanged()
{
    // Comes first because KeepCentred may change the current row, which would leave the old one
    // highlighted.
    Highlight(false);
    KeepCentred();
    Highlight(true);
    return this;
}

void CZGridDynBrowsePricesMode::Highlight(bool on)
{
    if (on)
        KeepCentred();
    CZGridBrowsePricesMode::Highlight(on);
}

void CZGridDynBrowsePricesMode::KeepCentred()
{
    ZGrid& ladder = Ladder();
    const PriceScale* scale = ladder.GetPriceScale();
    if (!scale || !scale->IsUsable())
        return;
    const double top = ladder.GetRowMapping().GetCenteredTopPrice();
    if (!IsPrice(top) || ComparePrices(top, RowPrice(0)) == 0)
        return;
    // Read before the refill, which puts other prices in the rows; the cursor is then found again
    // by price, not by index.
    const double price = CurrentRowPrice();
    const double bottom = ladder.GetRowMapping().GetCenteredBottomPrice();
    // If the cursor's price would fall outside the centred range, the rows stay as they are.
    if (!IsPrice(price) || ComparePrices(bottom, price) > 0 || ComparePrices(price, top) > 0)
        return;
    RefillFrom(top);
    const int row = ladder.GetRows().FindRowByPrice(price);
    if (IsRowInside(row))
        ladder.SetCurrentRow(row);
}
