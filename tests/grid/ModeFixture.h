// A ladder of seven rows with tick 1 centred on the last trade 12 (prices 15 down to 9), in the market
// mode its first re-centre made, with the working orders a test sends through the hub.
#pragma once

#include <functional>
#include <string>

#include "grid/CCellRow.h"
#include "grid/COrderCell.h"
#include "grid/CZGridMode.h"
#include "grid/ZGridModeTables.h"
#include "tests/grid/ZGridFixture.h"

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace gridtest {

class ModeTest : public ZGridTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenRows(7));
        SendSymbol(1.0, 12.0);
        ASSERT_TRUE(grid->SetMode(0));  // the market row: 12
    }

    OMOrderStatus& Limit(const std::wstring& key, eOMOrderSide side, double price)
    {
        return orders.Make(key, OM_ORDER_TYPE_LIMIT, side, price);
    }
    // Buy limit orders at 10, 12 and 15.
    void SendBuysAt10And12And15()
    {
        SendOrders({&Limit(L"b10", OM_ORDER_SIDE_BUY, 10), &Limit(L"b12", OM_ORDER_SIDE_BUY, 12),
                    &Limit(L"b15", OM_ORDER_SIDE_BUY, 15)});
    }

    IZGridMode* Mode() const { return grid->GetMode(); }
    int ModeId() const { return Mode() ? Mode()->GetModeId() : -1; }
    EColumnType CurrentType() const { return grid->GetColumnType(grid->CurrentColumn()); }
    double CurrentPrice() const
    {
        const int row = grid->CurrentRow();
        return row >= 0 && row < grid->GetRows().Count() ? grid->GetRows().At(row).GetPrice() : OM_NO_PRICE;
    }
    CCell& Cell(int row, EColumnType type) { return CellAt<CCell>(row, type); }
    bool IsActive(double price, EColumnType type) { return Cell(RowOf(price), type).IsActive(); }

    // A fresh market mode, entered, as the ladder's mode.
    void RestartInMarketMode()
    {
        std::unique_ptr<CZGridMode> mode = MakeNormalMode(0, *grid);
        CZGridMode* entered = mode.get();
        grid->Modes().Install(mode.release());
        grid->Modes().Call([entered](IZGridMode&) { entered->Enter(); });
    }
    // Runs an operation of the current mode and installs its answer, as the ladder does.
    void Run(const std::function<IZGridMode*(IZGridMode&)>& op) { grid->Modes().Run(op); }
    // The owner's calls from now on.
    std::vector<std::string> OwnerCallsOf(const std::function<void()>& work)
    {
        owner.calls.clear();
        work();
        return owner.calls;
    }
};

}  // namespace gridtest

#pragma GCC visibility pop
