// A working-orders grid as its owner sees it: the stacked-orders popup's grid implements it and
// registers itself with the shell's IZActionController while its window exists.
#pragma once

#include <string>

#include "platform/core/cstring.h"

class IZOrderGrid {
public:
    virtual ~IZOrderGrid() = default;
    // The grid window exists.
    virtual bool IsWindow() const = 0;
    // The grid is dragging an order, executing a key or waiting for a modification to finish.
    virtual bool IsBusy() const = 0;
    // The order of the pressed button row, else of the selected row; empty without a window or a row.
    virtual CString GetSelectedOrderId() const = 0;
    // Shows size, filled and the typed text on the row of the order, marked as overridden; nothing when
    // no row holds the order.
    virtual void UpdateOrder(const CString& orderId, int size, int filled, const std::wstring& text) = 0;
    // Ends whatever mouse mode the grid window is in (WM_CANCELMODE).
    virtual void CancelMode() = 0;
    // false takes a lock on closing the popup on focus loss, true releases one; answers the new count.
    virtual int LockAutoClose(bool release) = 0;
};
