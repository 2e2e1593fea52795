// The mode fixture's ladder wide enough to show every column, with mouse input injected and delivered,
// for the tests of the drag modes.
#pragma once

#include "platform/window/input.h"
#include "tests/grid/ModeFixture.h"

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace gridtest {

class DragModeTest : public ModeTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenRows(7, 640, 400));
        SendSymbol(1.0, 12.0);
        ASSERT_TRUE(grid->SetMode(0));
        grid->SetQuantity(7, L"7");
    }
    static void MoveTo(POINT screen)
    {
        platform::input::MoveTo(screen);
        platform::PumpMessages();
    }
    static void MoveTo(int x, int y) { MoveTo(POINT{x, y}); }
    static void Button(bool down)
    {
        down ? platform::input::ButtonDown() : platform::input::ButtonUp();
        platform::PumpMessages();
    }
    // The middle of the cell of the type at the price, on the screen.
    POINT CellCentre(double price, EColumnType type)
    {
        RECT r{};
        grid->GetCellScreenRect(r, grid->GetColumnIndex(type), RowOf(price));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The ladder dialog's window rectangle on the screen.
    RECT LadderRect() const
    {
        RECT r{};
        GetWindowRect(grid->m_hWnd, &r);
        return r;
    }
};

}  // namespace gridtest

#pragma GCC visibility pop
