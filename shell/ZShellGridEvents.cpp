// What the shell does with the events of its ladders, its tab row and its position row: presses,
// double clicks, drags and drops of new and working orders, keys, the wheel, focus and mode changes.
#include <cmath>

#include "controls/ZCellLayoutSettings.h"
#include "module/hub/IZShellMgr.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMPlaceCompoundOrder.h"
#include "ordermodel/OMPlaceOrder.h"
#include "platform/window/window.h"
#include "shell/ZLadderPressRules.h"
#include "shell/ZShell.h"

namespace {

// The button number the ladders report for the right mouse button; it sets the last argument of a
// fast click.
constexpr int kRightButton = 2;

// An event of the faces' arguments, with the pointer and the modifier keys as they are now.
ZLadderPointerEvent PointerNow(EZShellLadder ladder) { return ZLadderPointerEvent::Of(ladder, ZGridPointer::Now()); }

ZLadderDropEvent DropNow() { return ZLadderDropEvent::Of(ZGridPointer::Now()); }

}  // namespace

// The handlers with the faces' arguments.

void ZShell::OnGridKeyDown(int key, int shift) { OnGridKeyDown({key, ZModifierKeys::FromShiftMask(shift)}); }

// The forms with plain arguments only wrap them in an event; the work is done in the forms that
// take the event.
void ZShell::OnGridKeyUp(int key, int shift) { OnGridKeyUp({key, ZModifierKeys::FromShiftMask(shift)}); }

bool ZShell::CanAcceptTypedKey(int key, int shift)
{
    return CanAcceptTypedKey({key, ZModifierKeys::FromShiftMask(shift)});
}

void ZShell::OnMainGridMouseDown(int row, int column, int button, bool cellEnabled, bool modeConsulted,
                                 bool notHoverClick)
{
    OnMainGridMouseDown(ZLadderPointerEvent::Press(EZShellLadder::eMain, ZGridPointer::Now(), row, column, button,
                                                   cellEnabled, modeConsulted, notHoverClick));
}

// The pointer and the modifier keys are read at the time of the call, not stored with the press,
// so these forms must be called while the event is being handled.
void ZShell::OnMarketWindowMouseDown(int row, int column)
{
    ZLadderPointerEvent press = PointerNow(EZShellLadder::eMarketWindow);
    press.row = row;
    press.column = column;
    OnMarketWindowMouseDown(press);
}

void ZShell::OnMainGridMouseUp(int button)
{
    ZLadderPointerEvent release = PointerNow(EZShellLadder::eMain);
    release.button = button;
    OnMainGridMouseUp(release);
}

void ZShell::OnMarketWindowMouseUp(int button)
{
    ZLadderPointerEvent release = PointerNow(EZShellLadder::eMarketWindow);
    release.button = button;
    OnMarketWindowMouseUp(release);
}

// With outside false the search below always fails and leaves column and row untouched.
bool ZShell::FindDropTarget(int& column, int& row, bool outside)
{
    ZLadderDropEvent drop = DropNow();
    drop.atRelease = outside;
    return FindDropTarget(drop, column, row);
}

bool ZShell::CanDragCell(EColumnType column, ZOrderType& left, ZOrderType& right, int& quantity)
{
    return CanDragCell(PointerNow(EZShellLadder::eMain), column, left, right, quantity);
}

void ZShell::OnDragDropOrder(EColumnType target)
{
    // The pointer position read here later decides whether a drop of working orders landed above
    // or below the ladder.
    ZLadderDropEvent drop = DropNow();
    drop.target = target;
    drop.atRelease = true;
    OnDragDropOrder(drop);
}

// Keys and the wheel.

void ZShell::OnGridKeyDown(const ZLadderKeyEvent& event)
{
    const int key = event.key;
    // The focused window is remembered because handling a key can move the focus. It gets the
    // focus back afterwards, unless a stacked popup is open and should keep it.
    const HWND focus = ::GetFocus();
    interaction_.KeyDown(event);
    keys_.OnTradingKey(event, main_.GetModeId());
    // CTRL can change the order types a click would place, so they are worked out again when it
    // goes down and when it comes up.
    if (key == VK_CONTROL)
        RefreshClickOrderTypes();
    if (focus && ::IsWindow(focus) && !IsStackedPopupVisible())
        ::SetFocus(focus);
}

// Releasing an arrow key lifts the arrow key guard. Releasing CTRL refreshes the order types and,
// if interaction_ judges it a tap, moves through the working orders.
void ZShell::OnGridKeyUp(const ZLadderKeyEvent& event)
{
    const int key = event.key;
    if (key == VK_LEFT || key == VK_RIGHT)
        keys_.ClearArrowKeyGuard();
    if (key != VK_CONTROL)
        return;
    RefreshClickOrderTypes();
    // A CTRL tap browses the orders of the left order column, then of the right one.
    const int mode = main_.GetModeId();
    switch (interaction_.CtrlReleased(mode)) {
    case EZCtrlTap::eFirstOrders: {
        const bool buyFirst = main_.IsBuyColumnFirst();
        // The left column is tried first and the right one if the ladder refuses it. When both are
        // refused there is no order to step to.
        if (!main_.SetMode(ZLadderInteraction::LeftOrdersMode(buyFirst)) &&
            !main_.SetMode(ZLadderInteraction::RightOrdersMode(buyFirst)))
            return;
        main_.StepCurrentOrder(2, false);
        break;
    }
    case EZCtrlTap::eNextOrder:
        // While the current column has a further order, stepping to it is all that happens.
        if (main_.StepCurrentOrder(1, false))
            return;
        // At the end of one column the tap moves on to the other. If the ladder refuses that mode,
        // the present one is set again, so the tap starts over in the same column.
        if (!main_.SetMode(ZLadderInteraction::OtherOrdersMode(mode)))
            main_.SetMode(mode);
        main_.StepCurrentOrder(2, false);
        break;
    case EZCtrlTap::eNothing:
        break;
    }
}

// Turns wheel notches into moves of the current row. In a market mode the ladder first changes to
// browsing, and the mode is read again because the move depends on it.
void ZShell::ScrollLadder(int notches)
{
    int mode = main_.GetModeId();
    if (IsMarketModeId(mode)) {
        UpdateBrowseMode();
        mode = main_.GetModeId();
    }
    // A positive notch moves toward row 0, so 2 notches call MoveCurrentRow(-2).
    if (IsBrowsePricesModeId(mode) || IsBrowseOrdersModeId(mode) || mode == eModifyMode)
        main_.MoveCurrentRow(-notches);
    // Browsing prices is judged again after the move, as the current row is now a different one.
    if (IsBrowsePricesModeId(mode))
        UpdateBrowseMode();
}

bool ZShell::CanAcceptTypedKey(const ZLadderKeyEvent& event)
{
    const int mode = main_.GetModeId();
    // Typed digits belong to the working order while orders are browsed or modified, and to the
    // quantity for new orders otherwise. The parser in charge decides whether the key fits.
    tools::CQuantityParser& parser = IsBrowseOrdersModeId(mode) || mode == eModifyMode ? modifyQuantity_ : quantity_;
    return parser.CanAcceptKey(static_cast<unsigned>(event.key));
}

// Mouse.

void ZShell::OnMainGridMouseDown(const ZLadderPointerEvent& event)
{
    // Gathers what is known about the press into one record, lets interaction_.Press choose the
    // action, and carries that action out. The choice is made there, not in the switch.
    const int row = event.row, column = event.column, button = event.button;
    ZLadderPress press;
    press.row = row;
    press.rowCount = main_.GetRowCount();
    press.columnType = main_.GetColumnType(column);
    press.button = button;
    press.cellEnabled = event.cellEnabled;
    press.modeConsulted = event.modeConsulted;
    press.notHoverClick = event.notHoverClick;
    press.modeAtMouseDown = main_.GetModeIdAtMouseDown();
    // A press can come from outside the rows. The fast click and marker tests are skipped for such
    // a row, so they never receive an index beyond the ladder.
    const bool inside = row >= 0 && row < press.rowCount;
    press.fastClickCell = inside && IsFastClickCell(row, column, button);
    press.cursorOnMarker = inside && press.columnType == ePrice && main_.IsCursorOnCellMarker(column, row);
    press.headsUpAvailable = IsHeadsUpMenuEnabled() && router_ != nullptr;
    const ZPressOutcome outcome = interaction_.Press(press);

    switch (outcome.action) {
    case EZPressAction::eFastClick:
        // The right button is passed as a flag, since both buttons can place a fast click.
        PlaceFastClickOrder(row, column, button == kRightButton);
        break;
    case EZPressAction::eCancelOrders:
        CancelActionOrders(main_.GetModeId(), eCancelByRightClick);
        break;
    case EZPressAction::eContextMenu:
        main_.ShowContextMenu(column, row);
        break;
    case EZPressAction::eHeadsUpMenu:
        ShowHeadsUpMenu(m_hWnd, event.screen.x, event.screen.y);
        break;
    case EZPressAction::eRecentre:
        // Closes the popup and the market window and restores the base mode, but leaves the scroll
        // position alone. As no centring is asked for, it also works without known prices.
        ResetView(kKeepScroll, kLeaveCtrlUnmarked);
        break;
    case EZPressAction::eDragNewOrder:
        // Pressing just starts the drag. An order is placed in OnDragDropOrder, and
        // OnDragCancelled leaves the mode again when no drop follows.
        EndTips();
        main_.SetPendingColumn(column);
        main_.SetMode(eDragNewOrderMode);
        break;
    case EZPressAction::eNothing:
        break;
    }
    // Runs after the action, whichever it was, because the outcome asks for it separately.
    if (outcome.restoreMarketMode)
        ApplyBaseGridMode();
}

void ZShell::OnMainGridDoubleClick(int row, int column)
{
    // The second press of a double click raises no press of its own: a fast click places again.
    if (interaction_.IsFastClickInProgress()) {
        PlaceFastClickOrder(row, column, false);
        return;
    }
    const int mode = main_.GetModeId();
    const EColumnType type = main_.GetColumnType(column);
    // A double click on a price centres that row, or returns to the market in dynamic mode. On an
    // order cell it opens the popup, but just when several orders stand there.
    if (IsBrowsePricesModeId(mode) && type == ePrice) {
        // In dynamic mode the ladder follows the market: the double click goes back to it as Home does.
        if (IsDynamicMode())
            OnTradingKey(VK_HOME, mode);
        else
            main_.CenterRow(row);
    } else if (IsBrowseOrdersModeId(mode) && (type == eBuy || type == eSell)) {
        std::list<std::wstring> orders;
        CollectActionOrders(orders);
        if (orders.size() > 1)
            ShowStackedOrdersPopup();
    }
    UpdateMarketWindow();
    scrollButtons_.Update();
}

// Leaves the market window and selects the pressed price in the main ladder. The selection is the
// last step, because the window must close and the ladder must scroll first.
void ZShell::OnMarketWindowMouseDown(const ZLadderPointerEvent& press)
{
    const int row = press.row, column = press.column;
    if (!market_.IsShown())
        return;
    // Read before the window is hidden, while the row still belongs to the rows that were pressed.
    const double price = market_.GetRowPrice(row);
    main_.BeginUpdate();
    // A hidden grid that kept the capture would go on receiving the mouse messages.
    if (::GetCapture() == market_.GetFlexWindow())
        ::ReleaseCapture();
    ShowMarketWindow(false, OM_NO_PRICE);
    main_.ScrollToPrice(main_.GetRowMapping().GetCenteredTopPrice());
    // The distance from row 0 to the price serves as the row number. With 20 rows a distance of 7
    // selects row 7, while 25 or a negative distance lies off the ladder and selects nothing.
    const int target = main_.GetScaleDistance(0, price);
    if (target >= 0 && target < main_.GetRowCount())
        main_.SelectCell(target, column);
    if (main_.IsWindow())
        ::SetFocus(main_.m_hWnd);
    main_.EndUpdate();
    scrollButtons_.Update();
}

void ZShell::OnMainGridMouseUp(const ZLadderPointerEvent&)
{
    // A splitter drag takes precedence. Otherwise the release ends an order drag still in
    // progress; if there is none, little more than interaction_'s drag state is cleared.
    if (splitterDragging_)
        EndGridSplitterDrag();
    else
        OnDragCancelled();
}

void ZShell::OnMarketWindowMouseUp(const ZLadderPointerEvent&)
{
    if (splitterDragging_)
        EndGridSplitterDrag();
}

void ZShell::OnGridMouseMove(const ZLadderPointerEvent& move)
{
    // Mouse moves are frequent, so they ask for the changed cells and not for a refill of all
    // rows.
    RefreshClickOrderTypes(ERowRefill::eChangedTypes);
    tips_.UpdateTipsOnMouseMove(LadderOf(move.ladder));
}

void ZShell::OnGridNcLButtonDown(POINT point)
{
    // The non-client area holds more than the splitter, so other presses there are left alone.
    if (HitTestGridSplitter(point))
        BeginGridSplitterDrag(point);
}

void ZShell::OnGridNcMouseMove(POINT point) { UpdateSplitterCursor(point); }

// Focus, modes and layout questions.

void ZShell::OnGridFocusLost()
{
    // A window without focus may never see the release of a button or key. Splitter drag, order
    // drag, arrow key guard and tips are therefore all ended here, so that none stays active.
    CancelGridSplitterDrag();
    OnDragCancelled();
    RefreshClickOrderTypes();
    keys_.ClearArrowKeyGuard();
    EndTips();
}

// Brings the shell in line with the ladder's new mode: tips end, leftovers of a modification are
// cleared, and the order filter is rebuilt for the orders now selected.
void ZShell::OnGridModeChanged(bool relayout)
{
    EndTips();
    if (relayout)
        UpdateMarketWindow();
    // A quantity or a list left from modify mode is dropped only when that mode is really over. A
    // busy order grid still needs them.
    if ((modifyQuantity_.GetQuantity() != 0 || !modifyList_.empty()) && main_.GetModeId() != eModifyMode &&
        !HasBusyOrderGrid()) {
        // The old quantity is restored while the modified orders are still listed; clearing the
        // list comes after that.
        RestoreModifiedOrderQuantity();
        ShowOrderQuantityInLadder();
        modifyList_.clear();
        modifyQuantity_.SetQuantity(0);
    }
    std::list<std::wstring> orders;
    CollectActionOrders(orders);
    std::wstring group;
    if (hub_)
        for (const std::wstring& key : orders) {
            // The first OCO order among the selected ones names the group, and the search stops
            // there.
            const std::unique_ptr<ZOrderStatus> order = hub_->FindOrder(key);
            if (order && order->status && IsOCOOrder(*order->status)) {
                group = GetCompoundOrderGuid(*order->status).str();
                break;
            }
        }
    // The old filter is removed first, so a selection without an OCO order leaves both ladders
    // unfiltered.
    ForBothLadders([&](ZGrid& ladder) {
        ladder.ClearOrderFilter();
        if (!group.empty())
            ladder.SetOrderFilter(group);
    });
    scrollButtons_.Update();
}

// Does for one given order what OnGridModeChanged does for the selection. Without a hub, or for an
// order that is not found or not OCO, the filters are just cleared.
void ZShell::HighlightOcoOf(const std::wstring& key)
{
    std::wstring group;
    if (hub_)
        if (const std::unique_ptr<ZOrderStatus> order = hub_->FindOrder(key);
            order && order->status && IsOCOOrder(*order->status))
            group = GetCompoundOrderGuid(*order->status).str();
    ForBothLadders([&](ZGrid& ladder) {
        ladder.ClearOrderFilter();
        if (!group.empty())
            ladder.SetOrderFilter(group);
    });
}

ZCellLayoutSettingsPtr ZShell::MakeCellLayoutSettings(FontHeightSource fontHeight)
{
    return std::make_unique<ZCellLayoutSettings>(std::move(fontHeight));
}

// Asked only when the cursor is on no cell of the ladder's grid, which names the cell under the cursor
// even while it holds the capture: a drag over the ladder finds no cell here, and a drop that may leave
// the ladder lands on the current cell while the cursor is within the ladder's width.
bool ZShell::FindDropTarget(const ZLadderDropEvent& drop, int& column, int& row)
{
    if (!drop.atRelease || !main_.IsWindow())
        return false;
    RECT window{};
    main_.GetWindowRect(&window);
    // Only the horizontal position is tested, so a drop above or below the ladder is still
    // accepted here; OnDragDropOrder treats it as a cancellation. Both edges count as inside: with
    // a right edge of 300, x = 300 passes and 301 does not.
    if (drop.screen.x < window.left || drop.screen.x > window.right)
        return false;
    main_.GetCurrentCell(column, row);
    return true;
}

bool ZShell::IsActionCell(int row, int column)
{
    // The bounds are checked first, as the two questions below need an existing cell.
    if (row < 0 || row >= main_.GetRowCount() || column < 0 || column >= main_.ColumnCount())
        return false;
    return main_.GetCellEnabledAt(row, column) || IsFastClickCell(row, column, 0);
}

void ZShell::MirrorHoverToMarketWindow(double price, bool columnIsBuy, bool flag)
{
    // A hidden market window is not told about the hovered order.
    if (market_.IsWindow() && market_.IsShown())
        market_.SetHoveredOrderPrice(price, columnIsBuy, flag);
}

bool ZShell::IsFastClickCell(int row, int column, int button)
{
    // Whether the cell is free is passed as a function, so the ladder is asked only if the rules
    // call for it.
    return ZLadderPressRules::IsFastClickCell(main_.GetModeId(), row, main_.GetRowCount(), column,
                                              main_.GetColumnType(column), settings_.Get().fastClickMode,
                                              [&] { return main_.IsCellFreeForDrop(row, column, button); });
}

// Drags.

bool ZShell::IsOrderEntryActive() { return main_.GetModeId() == eModifyMode && !HasBusyOrderGrid(); }

// Finds the orders an action applies to. An order selected in a busy order grid wins and is then
// the only one; with no selection there, the orders of the ladder's current cell are used.
void ZShell::CollectActionOrders(std::list<std::wstring>& orders)
{
    orders.clear();
    if (IZOrderGrid* grid = GetBusyOrderGrid(); grid && grid->IsWindow()) {
        const CString selected = grid->GetSelectedOrderId();
        if (!selected.IsEmpty()) {
            orders.push_back(selected.str());
            return;
        }
    }
    main_.GetCurrentCellOrders(orders);
}

// Decides whether a drag may start and fills the results for it. The caller must not count on
// every result being set: a refusal sets just the quantity, and a drag of working orders gives no
// order types.
bool ZShell::CanDragCell(const ZLadderPointerEvent& start, EColumnType column, ZOrderType& left, ZOrderType& right,
                         int& quantity)
{
    switch (interaction_.StartDrag(column, start.keys, main_.GetModeId(), IsInvalidContract(), settings_.Get().sweep)) {
    // Without a valid contract both types are emptied, and the quantity is left as the caller had
    // it.
    case EZDragStart::eNoContract:
        left = right = ZOrderType();
        return false;
    case EZDragStart::eRefused:
        quantity = GetQuantity();
        return false;
    case EZDragStart::eModifyOrders: {
        quantity = GetQuantity();
        std::list<std::wstring> orders;
        CollectActionOrders(orders);
        // Dragging working orders means modifying them, so the mode is entered as the drag starts.
        // The drop then works with the orders kept in modifyList_.
        EnterModifyMode(orders);
        return true;
    }
    case EZDragStart::eSweep: {
        const double price = main_.GetCurrentRowPrice();
        // The sweep limit is set for the start price before the sweep quantity is asked for.
        interaction_.SetSweepLimit(IsNearInsideMarket(price));
        quantity = GetSweepQuantity(price);
        break;
    }
    case EZDragStart::eNewOrder:
        quantity = GetQuantity();
        break;
    }
    // Reached by sweeps and new orders alone; the other cases have returned.
    GetClickOrderTypes(&left, &right, kResetDisabled);
    return true;
}

// Tells whether trailing orders were dropped back where they came from: the same price row and the
// column of the same side.
bool ZShell::IsDropOnOwnTrailRow(double trailPrice, int side)
{
    int column = -1, row = -1;
    main_.GetMouseCell(column, row);
    // Before the release a drag off the cells has no drop target (FindDropTarget finds one only then).
    if (column < 0 || row < 0)
        return false;
    const EColumnType type = main_.GetColumnType(column);
    // The row shows the order at its display price, which need not be its stored one.
    const double rowPrice = main_.GetRowPrice(row);
    // Prices are doubles, so they are compared with a small tolerance. A buy order dropped on its
    // own price in the sell column does not count.
    return std::fabs(rowPrice - trailPrice) < 1.1920928955078125e-7 &&
           ((side == OM_ORDER_SIDE_BUY && type == eBuy) || (side == OM_ORDER_SIDE_SELL && type == eSell));
}

// Ends a drag in one of two ways: a new order is placed at the drop, or the dragged working orders
// are moved or cancelled. interaction_.Drop picks the way from the current mode.
void ZShell::OnDragDropOrder(const ZLadderDropEvent& drop)
{
    const EColumnType target = drop.target;
    const EZDropAction action = interaction_.Drop(main_.GetModeId());
    if (action == EZDropAction::ePlaceNewOrder) {
        const int targetIndex = main_.GetColumnIndex(target);
        // The test for a negative index keeps a target that is not on the ladder from matching an
        // order column that is missing as well.
        const bool orderColumn = targetIndex >= 0 && (targetIndex == main_.GetColumnIndex(eBuy) ||
                                                      targetIndex == main_.GetColumnIndex(eSell));
        if (orderColumn) {
            const int columnKey = ZLadderPressRules::GetDropColumnKey(target, main_.IsBuyColumnFirst());
            ZOrderType left, right;
            // The types are fetched twice. This first call keeps disabled types and checks that
            // the target column has one; the second call supplies the types that are placed.
            GetClickOrderTypes(&left, &right, kKeepDisabled);
            const ZOrderType& targetType = columnKey == kLeftColumnKey ? left : right;
            if (columnKey != 0 && !targetType.IsUndefined()) {
                GetClickOrderTypes(&left, &right, kResetDisabled);
                const double price = main_.GetCurrentRowPrice();
                const int quantity = GetDragQuantity(price);
                int column = -1, row = -1;
                main_.GetCurrentCell(column, row);
                // Written before the placement, with the row, price and quantity that the order
                // will use.
                WriteLine(LogDragDropPlacement(interaction_.GetDragSourceColumn(), target, row, price, quantity));
                PlaceColumnOrder(columnKey, left, right, price, quantity, GetInterfaceType(EZOrderGesture::eDragDrop));
            }
        }
        // Reached even when nothing was placed, for example after a drop outside the order
        // columns, so the interaction does not stay in the drag.
        interaction_.EndNewOrderDrop();
    } else if (action == EZDropAction::eModifyOrders) {
        // An empty list must stop here: the count of trailing orders, 0, would equal the list
        // size, 0, and lead to the cancellation below.
        if (modifyList_.empty())
            return;
        int trailing = 0;
        double trailPrice = OM_NO_PRICE;
        int trailSide = 0;
        for (const std::wstring& key : modifyList_) {
            const std::unique_ptr<ZOrderStatus> order = hub_ ? hub_->FindOrder(key) : nullptr;
            // One order that can no longer be found ends the whole modification, so the others are
            // not moved without it.
            if (!order || !order->status) {
                LeaveModifyMode(false);
                return;
            }
            const OMPlaceOrder* placed = order->status->PlaceOrder;
            if (placed && placed->GetExecuteInstructions().IsSet(OMExecuteInstructions::kTrailing)) {
                // Trailing orders are counted, while price and side are kept from the last one
                // found and stand for all of them in the test below.
                ++trailing;
                // Compared with the price at which the ladder shows the order.
                trailPrice = main_.GetRowMapping().GetDisplayPriceOfOrder(order->price, *order->status);
                trailSide = placed->Side;
            }
        }
        auto cancel = [&] {
            CancelActionOrders(eModifyMode, eCancelByDropOutside);
            HideStackedPopup();
        };
        // When every dragged order trails, a drop does not set a new price: on its own row it
        // changes nothing, anywhere else it cancels. With 1 trailing order out of 2 the list is
        // handled by price instead.
        if (trailing == static_cast<int>(modifyList_.size())) {
            if (IsDropOnOwnTrailRow(trailPrice, trailSide))
                LeaveModifyMode(false);
            else
                cancel();
        } else {
            POINT cursor = drop.screen;
            ::ScreenToClient(main_.m_hWnd, &cursor);
            RECT client{};
            main_.GetClientRect(&client);
            // The bottom edge is already outside. In a client area 400 high, y = 399 still moves
            // the orders, while y = 400 or y = -1 cancels them.
            if (cursor.y < client.top || cursor.y >= client.bottom) {
                cancel();
            } else {
                const double price = main_.GetCurrentRowPrice();
                // The modification is logged while modifyList_ is still filled, before the mode is
                // left.
                WriteLine(LogModification(orderlog::eReasonPriceScaleDrag, modifyList_, price, orderlog::kNoQuantity));
                LeaveModifyMode(true);
                // The popup stays if it already belongs to the new price; at another price it
                // would show orders that have moved away.
                if (GetStackedOrderWnd() && GetPopupPrice() != price)
                    HideStackedPopup();
            }
        }
    } else {
        return;
    }
    // A drag that began in a market mode returns the ladder to its base mode, whether it placed,
    // moved or cancelled orders.
    if (IsMarketModeId(main_.GetModeIdAtMouseDown()))
        ApplyBaseGridMode();
    UpdateMarketWindow();
}

void ZShell::OnDragCancelled()
{
    // Also called for an ordinary button release and when the focus is lost. The mode changes only
    // if a new order was being dragged.
    interaction_.CancelDrag();
    if (main_.GetModeId() == eDragNewOrderMode) {
        UpdateBrowseMode();
        RefreshClickOrderTypes();
    }
}

// Trading events.

void ZShell::OnModifyModeChanged(bool modify)
{
    if (panelB_)
        panelB_->EnableQuantityEdit(!modify);
}

void ZShell::ChangeViewSymbol(const std::wstring& symbol)
{
    if (tabRow_)
        tabRow_->SetActiveSymbol(symbol);
    // The popup and the market window of the old symbol are closed before the hub switches to the
    // new one.
    ResetView(kRecenter, kLeaveCtrlUnmarked);
    if (hub_)
        hub_->ChangeSymbol(symbol);
    // The tickets in the radial menu are dropped once the hub has been asked to change.
    if (radialMenu_)
        radialMenu_->ClearTickets();
}

void ZShell::OnTabSwitching()
{
    // Only the holder is told; the shell's own view is not touched at this point.
    if (holder_)
        holder_->ChangeActiveTab();
}
