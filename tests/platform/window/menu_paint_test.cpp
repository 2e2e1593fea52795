// What the menu windows show: string items, separators, the highlight, owner-drawn items by the owner.
#include <gtest/gtest.h>

#include "platform/window/compositor.h"
#include "tests/platform/window/window_fixture.h"

namespace {

using vexa::test::WindowTest;
namespace input = platform::input;

// Scans composed desktop pixels, so the window in question must be on screen during the call.
// Right and bottom are exclusive as usual for a RECT, and an empty rectangle gives false.
bool AnyPixelOf(const RECT& screen, COLORREF colour)
{
    for (int y = screen.top; y < screen.bottom; ++y)
        for (int x = screen.left; x < screen.right; ++x)
            if (platform::DesktopPixel(x, y) == colour)
                return true;
    return false;
}

// TrackPopupMenu does not return until the menu closes, so the checks on what is painted run in
// the modal-loop hook, spread over two idle calls, and the draw request is examined after the
// return.
TEST_F(WindowTest, MenuWindowsShowTheirItemsAndTheSelection)
{
    const HWND owner = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 400});
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Buy");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // For an owner-drawn item the text argument carries application data, which comes back as
    // itemData.
    AppendMenuW(menu, MF_OWNERDRAW, 2, reinterpret_cast<LPCWSTR>(0x55));
    // Holds a copy because the structure behind lParam is only good during the message. It stays
    // empty if the owner is never asked to draw, and a later request replaces an earlier one.
    std::optional<DRAWITEMSTRUCT> drawn;
    Handle(owner, [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
            mis->itemWidth = 60;
            mis->itemHeight = 20;
            return TRUE;
        }
        if (m == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
            drawn = *dis;
            HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
            FillRect(dis->hDC, &dis->rcItem, green);
            DeleteObject(green);
            return TRUE;
        }
        return std::nullopt;
    });
    platform::PumpMessages();
    // Declared outside the hook, because the rectangle found on the first idle call is used again
    // on the second.
    RECT buy{}, owned{};
    int idles = 0;
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        if (!loop.idle)
            return;
        ++idles;
        // The first idle call sees the menu with nothing selected. The mouse move queued at its
        // end is handled by the loop, and the next idle call sees the result.
        if (idles == 1) {
            GetMenuItemRect(owner, menu, 0, &buy);
            GetMenuItemRect(owner, menu, 2, &owned);
            EXPECT_TRUE(AnyPixelOf(buy, GetSysColor(COLOR_MENUTEXT))) << "the text of \"Buy\"";
            EXPECT_FALSE(AnyPixelOf(buy, GetSysColor(COLOR_HIGHLIGHT)));
            EXPECT_TRUE(AnyPixelOf(owned, RGB(0, 200, 0))) << "the owner drew its item";
            input::MoveTo((buy.left + buy.right) / 2, (buy.top + buy.bottom) / 2);
        } else if (idles == 2) {
            EXPECT_TRUE(AnyPixelOf(buy, GetSysColor(COLOR_HIGHLIGHT))) << "the selected item is highlighted";
            // Ends the loop, and with it the TrackPopupMenu call below. No other step in this test
            // closes the menu.
            EndMenu();
        }
    });
    TrackPopupMenu(menu, 0, 150, 160, 0, owner, nullptr);
    // Stops here if no request came, since the lines below dereference the optional.
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->CtlType, ODT_MENU);
    EXPECT_EQ(drawn->itemID, 2u);
    EXPECT_EQ(drawn->itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn->itemData, 0x55u);
    // For menus hwndItem carries the menu handle and not a window.
    EXPECT_EQ(drawn->hwndItem, reinterpret_cast<HWND>(menu));
    EXPECT_EQ(drawn->rcItem.bottom - drawn->rcItem.top, 20);
    // Shows that the highlight check was reached; a menu ending after one idle call would have
    // skipped it.
    EXPECT_GE(idles, 2);
    DestroyMenu(menu);
}

// The owner receives a DC whose origin is the first item's corner. The test compares the
// rectangles seen while drawing with the item rectangles on the screen, and then looks at the
// pixels around the item.
TEST_F(WindowTest, OwnerDrawnMenuItemsDrawInTheCoordinatesOfTheItemArea)
{
    const HWND owner = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 400});
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_OWNERDRAW, 1, nullptr);
    AppendMenuW(menu, MF_STRING, 2, L"Cancel");
    std::vector<RECT> items, clips;
    Handle(owner, [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
            mis->itemWidth = 80;
            mis->itemHeight = 18;
            return TRUE;
        }
        if (m == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
            // One entry is added to each list per request, so items and clips stay parallel and
            // their fronts describe the same drawing.
            items.push_back(dis->rcItem);
            RECT clip{};
            GetClipBox(dis->hDC, &clip);
            clips.push_back(clip);
            // Drawn relative to the origin, wider than the area: the clip keeps it inside.
            HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
            const RECT corner{0, 0, 1000, 2};
            FillRect(dis->hDC, &corner, green);
            DeleteObject(green);
            return TRUE;
        }
        return std::nullopt;
    });
    platform::PumpMessages();
    RECT first{}, second{};
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        if (!loop.idle)
            return;
        GetMenuItemRect(owner, menu, 0, &first);
        GetMenuItemRect(owner, menu, 1, &second);
        const COLORREF green = RGB(0, 200, 0);
        // The strip is two rows high and starts at (0, 0) of the DC, so it must appear at rows
        // first.top and first.top + 1 on the screen.
        EXPECT_EQ(platform::DesktopPixel(first.left, first.top), green);
        EXPECT_EQ(platform::DesktopPixel(first.right - 1, first.top + 1), green);
        // The strip asks for 1000 columns. Staying green up to right - 1 and not at right shows
        // the clip cutting it at the item's edge.
        EXPECT_NE(platform::DesktopPixel(first.right, first.top), green) << "the frame stays";
        EXPECT_NE(platform::DesktopPixel(first.left - 1, first.top), green);
        EXPECT_NE(platform::DesktopPixel(first.left, first.top - 1), green);
        EndMenu();
    });
    TrackPopupMenu(menu, 0, 150, 160, 0, owner, nullptr);
    ASSERT_FALSE(items.empty());
    // Taken from the shown item and not from the measured 80, as the menu may add to the width the
    // owner asked for.
    const LONG width = first.right - first.left;
    EXPECT_EQ(items.front(), (RECT{0, 0, width, 18}));
    // The clip spans both items, from the top of the first to the bottom of the second, and not
    // just the item being drawn. An owner drawing too low would therefore paint over the next
    // item.
    EXPECT_EQ(clips.front(), (RECT{0, 0, width, second.bottom - first.top}));
    DestroyMenu(menu);
}

}  // namespace
