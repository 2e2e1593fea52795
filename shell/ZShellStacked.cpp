// The stacked-orders window of the shell: opening it at the cell that holds several working orders,
// the shell's faces toward the window and its working-orders grid, and the typed size shown in the grid.
#include "module/hub/IZShellMgr.h"
#include "module/hub/ZFormatter.h"
#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OMPlaceOrder.h"
#include "ordermodel/QuantityFormatting.h"
#include "platform/window/window.h"
#include "shell/ZLadderPressRules.h"
#include "shell/ZShell.h"

void ZShell::ShowStackedOrdersPopup()
{
    // GetPopup makes the window on first use, so this test also creates it; Open further down does
    // nothing without one.
    if (!hub_ || !stacked_.GetPopup())
        return;
    std::list<std::wstring> orders;
    CollectActionOrders(orders);
    if (!stacked_.ShouldOpen(orders.size()))
        return;
    const double price = main_.GetCurrentRowPrice();
    const ZSymbolInfo& symbol = hub_->GetSymbolInfo();
    const std::wstring priceText = FormatPriceText(price, symbol.scaleLow, symbol.scaleHigh);
    int column = -1, row = -1;
    main_.GetCurrentCell(column, row);
    RECT cell{};
    main_.GetCellScreenRect(cell, column, row);
    // The cell's lower left corner on the screen, so the popup opens just beneath the cell and
    // leaves it in view.
    stacked_.Open(price, priceText, GetPopupSide(), POINT{cell.left, cell.bottom});
}

void ZShell::ShowTypedQuantity(int quantity, const std::wstring& text, int filled)
{
    stacked_.ShowTypedQuantity(modifyList_, quantity, text, filled);
}

void ZShell::RestoreModifiedOrderQuantity()
{
    IZOrderGrid* grid = GetBusyOrderGrid();
    if (!hub_ || !grid || !grid->IsWindow() || modifyList_.size() != 1)
        return;
    const std::unique_ptr<ZOrderStatus> order = hub_->FindOrder(modifyList_.front());
    if (!order || !order->status)
        return;
    // Without a placed order both numbers stay 0; the filled size is read only together with the
    // order's own size.
    const OMPlaceOrder* placed = order->status->PlaceOrder;
    const int quantity = placed ? placed->Size : 0;
    const int filled = placed ? order->status->FillSize : 0;
    // Takes the same path as a typed size, so the order's real size replaces what was typed in the
    // grid.
    ShowTypedQuantity(quantity, FormatQuantityShort(quantity), filled);
}

std::wstring ZShell::FormatPriceText(double price, std::uint8_t format1, std::uint8_t format2)
{
    ZFormatter* formatter = hub_ ? hub_->GetFormatter() : nullptr;
    return formatter ? formatter->FormatPrice(price, format1, format2) : std::wstring();
}

bool ZShell::IsQuantityEntryKey(UINT key)
{
    return ZLadderPressRules::IsQuantityEntryKey(key, main_.GetModeId(), modifyQuantity_.CanAcceptKey(key));
}

// IZStackedPopupController

void ZShell::OnPopupClosed()
{
    // Closing the popup ends a modification in progress; in another mode the ladder is left as it
    // is.
    if (main_.GetModeId() == eModifyMode)
        LeaveModifyMode(false);
}

double ZShell::GetPopupPrice() const { return stacked_.GetPrice(); }

int ZShell::GetPopupSide() const
{
    return ZLadderPressRules::GetPopupSide(main_.GetColumnType(main_.GetCurrentColumn()));
}

// IZActionController

bool ZShell::PreTranslateKeyMessage(HWND, UINT message, UINT key, UINT repeatCount, UINT flags)
{
    const HWND flex = main_.GetFlexWindow();
    // Packed as a key message expects it, repeat count in the low word and flags in the high one:
    // count 1 with flags 0x1E gives 0x001E0001.
    const LPARAM lParam = static_cast<LPARAM>((repeatCount & 0xFFFF) | ((flags & 0xFFFF) << 16));
    if (message == WM_KEYDOWN) {
        // A key that belongs to the size being typed is not taken, so it is left to its normal
        // handling.
        if (IsQuantityEntryKey(key))
            return false;
        if (main_.IsWindow())
            ::SetFocus(main_.m_hWnd);
        SendMessageW(flex, WM_KEYDOWN, key, lParam);
        return true;
    }
    if (message == WM_KEYUP || message == WM_CHAR) {
        // The null test matters: GetFocus can return null as well, and would then match a missing
        // grid window.
        if (!flex || ::GetFocus() != flex)
            return false;
        SendMessageW(flex, message, key, lParam);
        return true;
    }
    return false;
}

void ZShell::ExecuteKey(UINT key)
{
    // The popup comes first: a key that closes it goes no further, so Escape does not also act on
    // the ladder.
    if (stacked_.CloseByKey(key))
        return;
    OnGridKeyDown({static_cast<int>(key), ZModifierKeys::HeldNow()});
}

void ZShell::StartDragAtCurrentCell()
{
    int column = -1, row = -1;
    main_.GetCurrentCell(column, row);
    main_.StartDrag(column, row);
}

void ZShell::DragOverMouseCell()
{
    int column = -1, row = -1;
    main_.GetMouseCell(column, row);
    main_.DragOver(column, row);
}

void ZShell::DropAtMouseCell()
{
    int column = -1, row = -1;
    main_.GetMouseCell(column, row);
    main_.Drop(column, row);
}

void ZShell::SelectCurrentRow(const std::wstring&)
{
    int column = -1, row = -1;
    main_.GetCurrentCell(column, row);
    // A row of -1 means there is no current cell, and the ladder is not scrolled.
    if (row >= 0)
        main_.CenterRow(row);
}

void ZShell::HighlightOrder(const std::wstring& orderId) { HighlightOcoOf(orderId); }

bool ZShell::IsModifyMode() const { return main_.CurrentModeId() == eModifyMode; }
