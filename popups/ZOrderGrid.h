// ZOrderGrid: a grid window of working orders, one row per order, in the order they were placed or last
// modified. It listens to the hub, lets its filter choose the orders it lists (none: every order) and
// shows for each its type icon, side, quantity with fills, price, type and, when asked for, its status,
// with a cancel button ("X") at the end of the row.
//
// The grid trades nothing itself: keys, drags, the cancel button and row changes go to its owner, the
// view's IZActionController, which acts on the main ladder. While such an action runs the grid reports
// itself busy and the owner reads the order to act on from GetSelectedOrderId.
//
// Columns (0 is the hidden header): 1 icon, 2 side (the row's order id is the cell's user attribute 1),
// 3 quantity, 4 the working-order text, 5 price, 6 type name, 7 status (hidden unless asked for), 8 the
// cancel button. Colour sets: 0 normal row, 1 selected row, 2 hovered row or button, 3 pressed button,
// 4 selected row while a modification is pending.
//
// The parent window hears WM_CONTENT_SIZE_CHANGED (sent while the grid lays itself out; the parent may
// destroy the grid's window inside it) and WM_CLOSE_REQUEST (posted when the grid lost the focus for
// good). Every step after a layout checks that the window still exists and stops when it is gone; the
// next window of the grid reloads its rows from the hub.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "controls/ZColoredGrid.h"
#include "module/hub/IZMessenger.h"
#include "popups/IZOrderFilter.h"
#include "shell/faces/IZOrderGrid.h"

class IZActionController;
class IZShellMgr;
class IZShellObject;
class IZTransactionBalloon;
class CGXStaticEx;

class ZOrderGrid : public ZColoredGrid, public IZOrderGrid, public IZMessenger {
public:
    static constexpr int kColumnCount = 9;
    enum Column : ROWCOL {
        eIconColumn = 1,
        eSideColumn = 2,
        eQuantityColumn = 3,
        eWorkingColumn = 4,
        ePriceColumn = 5,
        eTypeColumn = 6,
        eStatusColumn = 7,
        eCancelColumn = 8,
    };
    // The control of the icon and side cells, and of the cancel button.
    static constexpr WORD kStaticControlId = 52513;
    static constexpr WORD kButtonControlId = 26084;
    static constexpr UINT WM_CLOSE_REQUEST = WM_USER + 2;
    static constexpr int kFontPointSize = 10;
    static constexpr int kButtonFontPointSize = 9;
    // The icon value of a market order: no icon.
    static constexpr unsigned kNoIcon = 31;

    using CGXStaticEx = ::CGXStaticEx;

    // Owner, hub and shell object are not owned; each may be null (no owner: keys, drags and the cancel
    // button do nothing; no hub: no rows; no shell object: no balloon).
    ZOrderGrid(IZActionController* owner, IZShellMgr* hub, bool showStatusColumn, IZShellObject* shell);
    // Destroys its window while the whole object still answers WM_DESTROY; leaves the hub and the owner
    // when that did not happen otherwise.
    ~ZOrderGrid() override;

    // Takes the filter (null: every order) and reloads when the window exists.
    void SetFilter(std::unique_ptr<IZOrderFilter> filter);
    IZOrderFilter* GetFilter() const { return filter_.get(); }

    // The base's window, then RefreshGrid.
    using ZColoredGrid::Create;
    BOOL Create(CWnd* parent, const RECT& rect, HWND owner = nullptr) override;
    // Keeps the font; with rows, columns 2 to 7 of every row take it; then a layout.
    void SetGridFont(const LOGFONTW& font) override;

    // The full reload inside a redraw lock (the status column hidden unless asked for), a layout, and
    // the balloon hidden. Only while the window exists.
    void RefreshGrid();
    // Every order of the hub through OnOrders, laid out once at the end.
    void RefreshAll();
    // No rows, no orders.
    void ClearAll();
    // Adds, updates or removes the entry's row as the filter decides; answers whether the grid changed.
    bool ProcessOrder(const ZOrderStatus& entry);
    // Rows in sort-time order (stable), keeping the selected order selected and the focus where it was.
    void SortRows();
    // Fits rows and columns to their contents, tells the parent when the content size changed, and
    // gives column 6 the rest of the width.
    void UpdateLayout() override;
    void FitColumnsToWidth() override;
    // The row whose column-2 user attribute is the id (compared exactly); -1 when none.
    int FindRowById(const CString& id);
    // The quantity cell: the override text when asked for and not empty; else the size, or the
    // remaining quantity with the fills ("7(3F)"). A negative fill (not known) counts as none.
    void SetQuantityCell(int row, int size, int filled, bool useOverride);
    // The quantity text of size and filled without an override.
    static std::wstring FormatQuantityText(int size, int filled);
    // Whether any order grid is sorting its rows.
    static bool IsSorting() { return sorting_; }

    // IZOrderGrid
    bool IsWindow() const override;
    bool IsBusy() const override;
    CString GetSelectedOrderId() const override;
    void UpdateOrder(const CString& orderId, int size, int filled, const std::wstring& text) override;
    void CancelMode() override;
    int LockAutoClose(bool release) override;

    // IZMessenger
    void OnOrders(const std::list<ZOrderStatus>& orders) override;
    void OnSymbolInfo(const ZSymbolInfo&) override { RefreshGrid(); }
    void OnAccountChanged(int) override { RefreshGrid(); }
    void OnConnectionState(const COrderRoutingConnectionState&) override { RefreshGrid(); }

    // Kit hooks: the controls, the subscription and the owner's registration, the colour sets and the
    // sort key of column 2.
    void InitializeGrid() override;
    void OnGridInitialized() override;
    void OnQueryCellStyle(ROWCOL row, ROWCOL col, CGXStyle& style) override;
    CString GetSortKey(ROWCOL row, ROWCOL col) override;

    // Input (ZOrderGridInput.cpp).
    BOOL OnMouseOverCell(ROWCOL row, ROWCOL col, UINT flags, POINT point) override;
    BOOL OnLeftButtonHit(ROWCOL row, ROWCOL col, POINT point, UINT flags, GXHitState state) override;
    BOOL OnRightClickCell(ROWCOL row, ROWCOL col, UINT flags, POINT point) override;
    BOOL ProcessKeys(HWND sender, UINT message, UINT key, UINT repeat, UINT flags) override;
    BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnGridKillFocus(HWND newFocus) override;
    void OnRowChosen(int row) override;
    // Ends a drag: dropped outside the client area on the ladder, else (or cancelled) the popup closes.
    void EndDrag(bool cancelled);
    // Runs a key through the owner, with the auto-close lock held and the override order set aside.
    void ExecuteOwnerKey(UINT key);
    void SetModifyPending(bool pending);
    // Toggles the order's transaction balloon at a client point (x or y kAtRowCentre: the row's centre).
    void ShowOrderBalloon(int row, int x, int y);
    static constexpr int kAtRowCentre = -1;

    // State for the view and for tests.
    bool IsDragging() const { return dragging_; }
    bool IsExecutingKey() const { return executingKey_; }
    bool IsModifyPending() const { return modifyPending_; }
    int GetAutoCloseLockCount() const { return autoCloseLocks_; }
    int GetPressedButtonRow() const { return pressedButtonRow_; }
    int GetHoveredButtonRow() const { return hoveredButtonRow_; }
    bool IsStatusColumnShown() const { return showStatusColumn_; }
    std::size_t GetOrderCount() const { return orderTimes_.size(); }
    IZTransactionBalloon* GetBalloon();
    // The colour set the style hook gives a data cell.
    int GetCellColorSet(ROWCOL row, ROWCOL col) const;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnMouseLeave();
    // The kit's press, then the owner shows the selected order on the ladder.
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

private:
    bool HasWindow() const;
    // The parent of the grid window; null without a window.
    HWND ParentWindow() const;
    // Leaves the hub and the owner (once each).
    void Detach();
    bool AddOrder(const CString& id, const ZOrderStatus& entry);
    int AddRow(const CString& id, const ZOrderStatus& entry);
    bool UpdateOrderRow(const CString& id, const ZOrderStatus& entry);
    bool RemoveOrder(const CString& id);
    void FillRowValues(int row, const ZOrderStatus& entry);
    // The order's sort time: its last acknowledged modification, else its first time.
    static COleDateTime SortTimeOf(const OMOrderStatus& status);
    CString RowOrderId(int row);
    void RedrawCell(int row, ROWCOL col);
    // The height of "#" in the grid font.
    int TextRowHeight();
    void HideBalloon();

    IZActionController* owner_;
    IZShellMgr* hub_;
    IZShellObject* shell_;
    std::unique_ptr<IZOrderFilter> filter_;
    std::unique_ptr<IZTransactionBalloon> balloon_;
    std::map<CString, COleDateTime> orderTimes_;
    bool dragging_ = false;
    bool executingKey_ = false;
    int autoCloseLocks_ = 0;
    RECT dragStart_{0, 0, 0, 0};
    int pressedButtonRow_ = -1;
    int hoveredButtonRow_ = -1;
    bool modifyPending_ = false;
    bool autoFit_ = true;
    bool showStatusColumn_;
    std::wstring overrideText_;
    CString overrideOrderId_;
    LOGFONTW buttonFont_{};
    bool subscribed_ = false;
    bool registered_ = false;

    static bool sorting_;
};
