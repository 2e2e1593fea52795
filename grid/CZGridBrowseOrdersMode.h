// The browse-orders mode (id 2 in the eBuy column, id 3 in the eSell column): the trader's working
// orders of one side are highlighted one cell at a time, and the owner's keys step from order to order
// (MoveCurrentRow, StepCurrentOrder), scrolling the ladder to show the next one and wrapping around at
// the ends. The row of the limit price of a highlighted stop-limit order carries the price cell's
// limit-price mark.
//
// The mode flips between 2 and 3 in place when its highlight meets an empty cell whose other order
// column holds orders, switches the ladder to browse prices (SetMode(1)) when neither does, and leaves
// to the market mode (7 with the dynamic preference, else 0) when the orders of its side are gone. Its
// highlight may thus replace it: every operation that ends with the highlight answers null then and
// touches nothing of its own afterwards (RecheckHighlight).
#pragma once

#include <optional>

#include "grid/CZGridMode.h"
#include "module/hub/ZOrderStatus.h"

class COrderCell;

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridBrowseOrdersMode : public CZGridMode {
public:
    // The id is 2 or 3.
    CZGridBrowseOrdersMode(ZGrid& ladder, int id) : CZGridMode(ladder), modeId_(id) {}
    // Empties the ladder's keys of cancelled chain orders.
    ~CZGridBrowseOrdersMode() override;

    // The highlight (RecheckHighlight) and the current column repainted.
    void Enter() override;
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return modeId_; }
    // |n| order steps with wrap, up for a negative n (0: one step of direction 0); true when any step
    // was, and then the owner hears the state changed once.
    bool MoveCurrentRow(int n) override;
    // One order step; the owner hears the state changed when it was made.
    bool StepCurrentOrder(int direction, bool wrap) override;
    void Highlight(bool on) override;

    // Runs the highlight and answers whether the ladder's mode is still the one it was.
    bool RecheckHighlight();
    // One step: 0 does nothing (true), +1 to the next order below, -1 to the next above, 2 to the highest
    // order of the side; the ladder moves to show it. False for other directions or when no order is
    // found.
    bool StepOrder(int direction, bool wrap);
    // The row whose price cell carries the limit-price mark; -1 for none.
    int GetSecondPriceRow() const { return secondPriceRow_; }

protected:
    IZGridMode* Stay() override;

private:
    // 1 (buy) in mode 2, 2 (sell) in mode 3.
    int Side() const;
    // The order cell of the current cell; null when the current cell is not inside or not an order cell.
    COrderCell* CurrentOrderCell() const;
    void HighlightOrderCell();
    void UnhighlightOrderCell();
    void JumpToNearestOrder();
    // The next order of the side below or above the current row, past the orders of the row itself;
    // with wrap the highest or the lowest order when none is.
    std::optional<ZOrderStatus> FindNextOrder(bool below, bool wrap) const;
    std::optional<ZOrderStatus> FindNextOrderBelow(bool wrap) const { return FindNextOrder(true, wrap); }
    std::optional<ZOrderStatus> FindNextOrderAbove(bool wrap) const { return FindNextOrder(false, wrap); }
    // Walking the orders from first: past the ones on the current row, the first of the side.
    template <class Iterator>
    std::optional<ZOrderStatus> FirstOrderOffTheCurrentRow(Iterator first, Iterator last) const;
    int RowOfOrder(const ZOrderStatus& order) const;
    bool IsOrderOfSide(const ZOrderStatus& order) const;
    // The highest (or lowest) order of the side over all prices.
    std::optional<ZOrderStatus> FindOuterOrder(bool highest) const;
    double DisplayPriceOf(const ZOrderStatus& order) const;
    // The row of a price, after a refill from it when no row shows it (refilled is then set); -1 when
    // none does then.
    int RowShowingPrice(double price, bool& refilled);
    // The top price that puts a price below the rows into the last row; no price without a usable scale.
    double TopPriceShowingAtBottom(double price) const;
    // How many steps of MoveCurrentRow(n) reach where |n| steps would.
    long long StepCount(int n) const;
    // The mode the ladder leaves to when the orders are gone.
    IZGridMode* Leave();

    int modeId_;
    int secondPriceRow_ = -1;
    bool stepping_ = false;
};

#pragma GCC visibility pop
