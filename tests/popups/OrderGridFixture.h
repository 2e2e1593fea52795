// The working-orders grid's tests: the real hub with a fake view, host order statuses, a recording
// action controller (which can flip its modify mode inside ExecuteKey and run a hub broadcast there), a
// recording popup controller (price and side), and a grid in a parent that logs its messages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "module/hub/ZFormatter.h"
#include "popups/ZOrderGrid.h"
#include "shell/faces/IZActionController.h"
#include "shell/faces/IZStackedPopupController.h"
#include "tests/module/hub/HubFixtures.h"
#include "tests/popups/FramedPopupFixture.h"
#include "tests/support/class_library_resources.h"

namespace vexa::test {

// "<operation> <argument>" for every call; the order the shell would read (GetSelectedOrderId of the
// active grid) is noted inside ExecuteKey.
class RecordingActions : public IZActionController {
public:
    void SetActiveAction(IZOrderGrid* grid) override
    {
        active = grid;
        Note("SetActiveAction");
    }
    void ClearActiveAction(IZOrderGrid* grid) override
    {
        if (active == grid)
            active = nullptr;
        Note("ClearActiveAction");
    }
    bool PreTranslateKeyMessage(HWND, UINT message, UINT key, UINT, UINT) override
    {
        if (message == WM_KEYDOWN)
            Note("PreTranslate " + std::to_string(key));
        return takeKeys;
    }
    void ExecuteKey(UINT key) override
    {
        Note("ExecuteKey " + std::to_string(key) + " " +
             (active ? Narrow(std::wstring(active->GetSelectedOrderId())) : std::string("-")));
        if (flipModifyMode)
            modifyMode = !modifyMode;
        if (duringExecuteKey)
            duringExecuteKey();
    }
    void StartDragAtCurrentCell() override { Note("StartDrag"); }
    void DragOverMouseCell() override { Note("DragOver"); }
    void DropAtMouseCell() override { Note("Drop"); }
    void CloseStackedPopup() override
    {
        Note("CloseStackedPopup");
        if (onClose)
            onClose();
    }
    void SelectCurrentRow(const std::wstring& orderId) override { Note("SelectCurrentRow " + Narrow(orderId)); }
    void HighlightOrder(const std::wstring& orderId) override { Note("HighlightOrder " + Narrow(orderId)); }
    bool IsModifyMode() const override { return modifyMode; }

    // Calls other than the registration, taken.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c != "SetActiveAction")
                out.push_back(c);
        calls.clear();
        return out;
    }

    bool takeKeys = false;
    bool modifyMode = false;
    bool flipModifyMode = false;
    std::function<void()> duringExecuteKey;
    std::function<void()> onClose;
    IZOrderGrid* active = nullptr;
    std::vector<std::string> calls;

private:
    static std::string Narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

class RecordingPopupOwner : public IZStackedPopupController {
public:
    void OnPopupClosed() override { ++closed; }
    double GetPopupPrice() const override { return price; }
    int GetPopupSide() const override { return side; }

    double price = 100.0;
    int side = 1;
    int closed = 0;
};

// Prices with two decimals.
class TwoDecimals : public ZFormatter {
public:
    std::wstring FormatPrice(double price, std::uint16_t, std::uint16_t) override
    {
        wchar_t text[32];
        swprintf(text, 32, L"%.2f", price);
        return text;
    }
    std::wstring FormatFloatingValue(double, std::uint8_t, std::int32_t, std::int32_t) override { return {}; }
    std::wstring FormatOTE(double) override { return {}; }
    std::wstring GetDateFormat() override { return {}; }
    double UnformatPrice(const std::wstring&, std::uint16_t, std::uint16_t) override { return 0.0; }
};

class OrderGridTest : public FramedPopupTest, protected hubtest::HubWithView {
protected:
    OrderGridTest() { hub.SetFormatter(new TwoDecimals); }

    // Order events of host statuses through the hub, and the messages they cause.
    void Send(std::initializer_list<OMOrderStatus*> statuses)
    {
        hub.OnOrderEvent(*hubtest::Orders::List(statuses));
        platform::PumpMessages();
    }
    // A limit order at the price with its key "o<n>".
    OMOrderStatus& Limit(const std::wstring& key, eOMOrderSide side = OM_ORDER_SIDE_BUY, double price = 100.0,
                         int size = 10)
    {
        return orders.Make(key, OM_ORDER_TYPE_LIMIT, side, price, size);
    }
    static void Finish(OMOrderStatus& status, eOMOrderStat stat) { status.OStat = stat; }

    // The grid in the owner window (which logs the grid's notices), at (0, 0) in its client area.
    void Open(ZOrderGrid& grid)
    {
        ASSERT_TRUE(grid.Create(CWnd::FromHandle(owner), RECT{0, 0, 280, 180}, nullptr));
        platform::PumpMessages();
    }
    static std::wstring Cell(ZOrderGrid& grid, int row, ROWCOL col)
    {
        return std::wstring(grid.GetValueRowCol(static_cast<ROWCOL>(row), col));
    }
    // The order keys of the rows, top first.
    static std::vector<std::wstring> RowKeys(ZOrderGrid& grid)
    {
        std::vector<std::wstring> keys;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            CGXStyle style;
            grid.ComposeStyleRowCol(r, ZOrderGrid::eSideColumn, style);
            keys.emplace_back(style.GetUserAttribute(1));
        }
        return keys;
    }
    // The screen point in the middle of a cell.
    static POINT CellPoint(ZOrderGrid& grid, int row, ROWCOL col)
    {
        const RECT r = grid.CalcRectFromRowCol(static_cast<ROWCOL>(row), col);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(grid.GetGridWindow(), &p);
        return p;
    }
    static void Press(int key)
    {
        platform::input::KeyPress(key);
        platform::PumpMessages();
    }

    // The order icons come from the module's resources.
    ScopedClassLibraryResources classResources;
    hubtest::Orders orders;
    RecordingActions actions;
    RecordingPopupOwner popupOwner;
};

}  // namespace vexa::test
