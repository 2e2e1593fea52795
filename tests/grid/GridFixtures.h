// Fixtures of the ladder tests: an owner that implements the five callback interfaces and records
// every call, a row that shows a price, and a ladder's scale over the real hub (with a view whose
// per-symbol compression settings a test sets) and a row store.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "grid/CCellRowStore.h"
#include "grid/ScaleCompression.h"
#include "grid/ZGridCallbacks.h"
#include "grid/ZGridRowMapping.h"
#include "tests/module/hub/HubFixtures.h"

namespace gridtest {

// Records every call as "Name arguments" and answers with its fields.
class RecordingGridOwner : public IZGridKeyboardEvents,
                           public IZGridMouseEvents,
                           public IZGridUIOperations,
                           public IZGridDraggingOperations,
                           public IZGridTradingOperations {
public:
    // IZGridKeyboardEvents
    void OnKeyDown(int keyCode, int shift) override { Note("OnKeyDown", keyCode, shift); }
    void OnKeyUp(int keyCode, int shift) override { Note("OnKeyUp", keyCode, shift); }
    void OnMouseWheel(int notches) override { Note("OnMouseWheel", notches); }
    bool OnTypedChar(int keyCode, int shift) override
    {
        Note("OnTypedChar", keyCode, shift);
        return takesTypedChars;
    }
    // IZGridMouseEvents
    void OnMouseDown(int row, int column, int button, bool enabled, bool consulted, bool notHover) override
    {
        Note("OnMouseDown", row, column, button, enabled, consulted, notHover);
    }
    void OnNcLButtonDown(POINT point) override { Note("OnNcLButtonDown", point.x, point.y); }
    void OnCellDoubleClick(int row, int column) override { Note("OnCellDoubleClick", row, column); }
    void OnMouseUp(int button) override { Note("OnMouseUp", button); }
    void OnMouseMove() override { Note("OnMouseMove"); }
    void OnNcMouseMove(POINT point) override { Note("OnNcMouseMove", point.x, point.y); }
    // IZGridUIOperations
    void OnGridStateChanged(bool changed) override { Note("OnGridStateChanged", changed); }
    void OnRowsRefilled(double& bottom, double& top) override
    {
        Note("OnRowsRefilled", bottom, top);
        if (onRowsRefilled)
            onRowsRefilled();
    }
    void OnFocusInTrelvoMode() override { Note("OnFocusInTrelvoMode"); }
    void OnFocusInMarketWindow(int value) override { Note("OnFocusInMarketWindow", value); }
    void OnFocusLost() override { Note("OnFocusLost"); }
    void ScrollLadder(int steps, bool flag) override { Note("ScrollLadder", steps, flag); }
    ZCellLayoutSettingsPtr GetCellLayoutSettings(FontHeightSource fontHeight) override
    {
        Note("GetCellLayoutSettings");
        return std::make_unique<ZCellLayoutSettings>(std::move(fontHeight));
    }
    bool FindDropTarget(int& column, int& row, bool outside) override
    {
        Note("FindDropTarget", outside);
        column = dropColumn;
        row = dropRow;
        return dropColumn >= 0;
    }
    void GetClickOrderTypes(double& price, double& last, double& bid, double& ask, ZOrderType& buy,
                            ZOrderType& sell) override
    {
        Note("GetClickOrderTypes", price, last, bid, ask);
        buy = clickBuy;
        sell = clickSell;
    }
    bool IsActionCell(int row, int column) override
    {
        Note("IsActionCell", row, column);
        return actionCells;
    }
    void OnHoverChanged(double price, bool buy, bool flag) override { Note("OnHoverChanged", price, buy, flag); }
    // IZGridDraggingOperations
    bool CanDragNewOrder() override
    {
        Note("CanDragNewOrder");
        return canDragNewOrder;
    }
    bool IsDragDisabled(int mode) override
    {
        Note("IsDragDisabled", mode);
        return dragDisabled;
    }
    bool IsOrderEntryActive() override
    {
        Note("IsOrderEntryActive");
        return orderEntryActive;
    }
    bool CanStartDrag(EColumnType column, ZOrderType& first, ZOrderType& second, int& quantity) override
    {
        Note("CanStartDrag", static_cast<int>(column));
        first = clickBuy;
        second = clickSell;
        quantity = dragQuantity;
        return canStartDrag;
    }
    void OnDrop(EColumnType target) override { Note("OnDrop", static_cast<int>(target)); }
    void OnDragCancelled() override { Note("OnDragCancelled"); }
    bool CanDragOrder() override
    {
        Note("CanDragOrder");
        return canDragOrder;
    }
    std::list<std::wstring> GetDraggedOrderIds() override
    {
        Note("GetDraggedOrderIds");
        return draggedOrders;
    }
    // IZGridTradingOperations
    void OnModifyModeChanged(bool modify) override { Note("OnModifyModeChanged", modify); }
    bool IsOrderHotSpot(int row, int column, int flags) override
    {
        Note("IsOrderHotSpot", row, column, flags);
        return hotSpots;
    }
    void ChangeSymbol(const std::wstring& symbol) override
    {
        Note("ChangeSymbol", std::string(symbol.begin(), symbol.end()));
    }

    // All five, for ZGrid::SetCallbacks.
    ZGridCallbacks All() { return ZGridCallbacks{this, this, this, this, this}; }

    bool takesTypedChars = false;
    bool actionCells = false;
    bool canDragNewOrder = false;
    bool dragDisabled = false;
    bool orderEntryActive = false;
    bool canStartDrag = false;
    bool canDragOrder = false;
    bool hotSpots = false;
    int dropColumn = -1;
    int dropRow = -1;
    int dragQuantity = 0;
    ZOrderType clickBuy;
    ZOrderType clickSell;
    std::list<std::wstring> draggedOrders;
    // Run inside OnRowsRefilled.
    std::function<void()> onRowsRefilled;

    std::vector<std::string> calls;

private:
    template <class... Args>
    void Note(const char* name, const Args&... args)
    {
        std::ostringstream text;
        text << name;
        ((text << ' ' << args), ...);
        calls.push_back(text.str());
    }
};

// A ladder row that shows a price.
class PricedRow : public ICellRow {
public:
    double GetPrice() const override { return price; }
    double price = OM_NO_PRICE;
};

// A view whose per-symbol compression settings the test sets.
class CompressionView : public hubtest::FakeView {
public:
    int GetScaleCompressionRatio(const std::wstring&) override { return ratio; }
    bool GetScaleCompressionModeState(const std::wstring&) override { return compressionOn; }
    const CDomCompressionMode& GetDomCompressionMode(const std::wstring&) override { return mode; }
    bool IsDynamicMode() override { return dynamicMode; }

    int ratio = 1;
    bool dynamicMode = true;
    bool compressionOn = false;
    CDomCompressionMode mode{0};
};

// One ladder's scale, row store and mapping over the real hub.
class LadderScale {
public:
    LadderScale();

    PriceScale& Scale() { return *mapping.GetPriceScale(); }
    // A new symbol with its tick and last price, then the scale's refresh.
    void Symbol(double tick, double lastPrice = OM_NO_PRICE);
    // A depth event of (price, bid, ask) levels; the ladder's best prices follow it, then the scale
    // rebuilds its ranges. Answers UpdateFromDom's answer.
    bool Depth(const std::vector<std::tuple<double, int, int>>& levels, double lastTrade = OM_NO_PRICE);
    // Rows that show the scale from the top price downward, one position each.
    void Fill(double topPrice, int rows);
    // The prices the rows show.
    std::vector<double> RowPrices() const;
    PricedRow& Row(int row) { return rows.As<PricedRow>(row); }

    ZShellMgr hub;
    hubtest::FakeRouter router;
    CompressionView view;
    hubtest::ParentWindow parent;
    ScaleCompression compression;
    ZGridMarketPrices market;
    CCellRowStore rows{[] { return std::make_unique<PricedRow>(); }};
    ZGridRowMapping mapping{market, rows};
};

}  // namespace gridtest
