// IZGrid: how a trading view drives one of its ladders. It switches the interaction mode, reads prices,
// cells and sizes, arranges and shows columns, applies fonts, colours and display settings, moves and
// sizes the ladder window and scrolls it.
//
// Cells are addressed by grid column index and row index, both from 0; a column index is a position in
// the grid, not a column type, unless the operation says otherwise. Operations that take a column and a
// row take the column first, except SelectCell, GetCellEnabledAt and IsCellFreeForDrop. Prices are
// doubles, OM_NO_PRICE for none. Rows and columns outside the ladder answer -1, no price, false or 3.
// A failed call into the grid raises its _com_error to the caller. Without the grid control (before the
// ladder's window is made, or when it could not be made) the operations do nothing or answer -1, no
// price or false instead of raising E_POINTER, so that a view whose ladder has no window goes on working.
//
// The slots are in their fixed order: the trading view's faces call them by position.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "grid/GridFontSet.h"
#include "grid/ZGridColumn.h"
#include "grid/ZGridModeId.h"
#include "module/site/ZColorScheme.h"
#include "module/typelib/VexaAxEnums.h"
#include "platform/gdi/gdi_types.h"

class IZGrid {
public:
    virtual ~IZGrid() = default;

    // Highlight batches: a shell that changes several things between them gets one re-highlight of
    // the current mode at the last EndUpdate.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // The tracking limits of the ladder window; with tenRows the minimum height holds ten rows.
    virtual void GetMinMaxSize(SIZE& min, SIZE& max, bool tenRows) = 0;
    // An EZGridModeId; eMarketMode without a mode.
    virtual int GetModeId() = 0;
    // Switches the interaction mode to an EZGridModeId; true when the mode of that id is current
    // afterwards.
    virtual bool SetMode(int id) = 0;
    virtual double GetCurrentRowPrice() const = 0;
    virtual double GetRowPrice(int row) const = 0;
    // The grid's cell under the mouse; -1 outside the cells.
    virtual void GetMouseCell(int& column, int& row) const = 0;
    // (-1, -1) before the first one.
    virtual void GetCurrentCell(int& column, int& row) const = 0;
    virtual void GetCellScreenRect(RECT& rect, int column, int row) const = 0;
    // The screen rectangle narrowed to the cell's icon box.
    virtual void GetCellIconScreenRect(RECT& rect, int column, int row) const = 0;
    // The cell's kind flag; false while the symbol editor is open or outside the cells.
    virtual bool GetCellKindFlag(int column, int row) const = 0;
    virtual void GetCurrentCellOrders(std::list<std::wstring>& orders) const = 0;
    virtual bool MoveCurrentRow(int n) = 0;
    virtual bool StepCurrentOrder(int direction, bool wrap) = 0;
    // The first row whose cell of the column lists the order key; -1 when none.
    virtual int FindRowOfOrder(const std::wstring& orderId, const EColumnType& column) const = 0;
    virtual void SetQuantity(int quantity, const std::wstring& text) = 0;
    virtual void SetFontRatios(const std::vector<GridFontSet::Entry>& ratios) = 0;
    virtual const std::vector<GridFontSet::Entry>& GetFontRatios() const = 0;
    virtual bool ApplyFont(const LOGFONTW& font) = 0;
    virtual const LOGFONTW& GetFont() const = 0;
    virtual bool UpdateOrderColumnsOrder() = 0;
    virtual bool IsBuyColumnFirst() const = 0;
    // Entry i is the column type of grid column i.
    virtual void GetColumnTypes(std::vector<int>& types) const = 0;
    // Moves the columns so that grid column i shows types[i].
    virtual void SetColumnTypes(const std::vector<int>& types) = 0;
    virtual void SetRowCount(int rows) = 0;
    virtual void SelectRowByPrice(double price) = 0;
    virtual void SelectCell(int row, int column) = 0;
    virtual void ScrollToPrice(double price) = 0;
    virtual void ScrollToPriceAtBottom(double price) = 0;
    // The prices of row 0 and of the last row; the ladder must have rows.
    virtual double GetTopPrice() const = 0;
    virtual double GetBottomPrice() const = 0;
    virtual void Redraw() = 0;
    virtual int GetRowCount() const = 0;
    virtual int GetCurrentColumn() const = 0;
    virtual void ShowColumn(EColumnType type, bool show) = 0;
    virtual bool IsDomTipShown() const = 0;
    virtual void HideHover() = 0;
    virtual void HideDomTip() = 0;
    virtual void ShowOrderTip(int column, int row, bool hideInstead) = 0;
    virtual void HideOrderTip() = 0;
    virtual bool IsOrderTipShown() const = 0;
    virtual void ShowStudyBox(int column, int row, bool hideInstead) = 0;
    virtual void HideStudyBox() = 0;
    virtual bool IsStudyBoxShown() const = 0;
    virtual void RefreshStudyBox() = 0;
    // The row's price moves to the middle row, which becomes current.
    virtual void CenterRow(int row) = 0;
    // The market's row in the market mode.
    virtual void SetFixedRowOffset(int offset) = 0;
    virtual int GetFixedRowOffset() const = 0;
    virtual void GetRowsAroundOffset(int& above, int& below) const = 0;
    virtual bool IsDragging() const = 0;
    // On enables the refresh batcher; off flushes and disables it.
    virtual void SetBatchRefresh(bool on) = 0;
    // Row -1 sets every row.
    virtual void SetRowHeight(int row, int pixels) = 0;
    virtual int GetRowHeight(int row) const = 0;
    virtual int GetColumnWidth(int column) const = 0;
    // The font-size matcher's width for the largest font whose rows are not higher than that.
    virtual int GetWidthForRowHeight(int pixels) = 0;
    virtual void MoveColumn(int from, int to) = 0;
    virtual void AddColumn(const ZGridColumn& column) = 0;
    virtual void SetWatermarksMode(eZGridWatermarksMode mode) = 0;
    virtual void SetShowVolumeFlag(bool show) = 0;
    virtual bool GetShowVolumeFlag() const = 0;
    virtual void SetDefaultStopAction(eZStopAction action) = 0;
    virtual void SetColorTable(const ZColorScheme& colours) = 0;
    virtual const ZColorScheme& GetColorTable() const = 0;
    virtual const ZColorScheme& GetDefaultColorTable() const = 0;
    virtual void SetTypingEnabled(bool enabled) = 0;
    virtual bool IsTypingEnabled() const = 0;
    // The grid's own window.
    virtual HWND GetFlexWindow() const = 0;
    // Places the ladder window in the rectangle, as high as a whole number of rows plus one pixel.
    virtual void MoveTo(RECT rect, bool forceFit) = 0;
    virtual void SetDisplayTradeVolumeMode(eZDisplayTradeVolumeMode mode) = 0;
    virtual void SetVolumeForLastTradeDisplayMode(eZVolumeForLastTradeDisplayMode mode) = 0;
    virtual void SetMarketFlowVisible(bool visible) = 0;
    // The EZGridModeId noted at the last press.
    virtual int GetModeIdAtMouseDown() const = 0;
    // Scale positions from the row's price down to the price; -2147483648 without a usable scale.
    virtual int GetScaleDistance(int row, double price) const = 0;
    virtual void SetHighlightLastTrade(bool on) = 0;
    // The cell must exist.
    virtual bool GetCellEnabledAt(int row, int column) const = 0;
    // 0 above, 1 in, 2 below the market; 3 outside the rows.
    virtual int GetRowMarketPosition(int row) const = 0;
    virtual void SetShowLastTradeVolume(bool show) = 0;
    // Whether a drag may drop on the cell; flags bit 2 refuses an order cell that shows anything.
    virtual bool IsCellFreeForDrop(int row, int column, int flags) const = 0;
};
