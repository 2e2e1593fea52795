// The framed popups' tests: a desktop of two monitors (the second with its task bar at the top), the
// English texts, an owner window that logs every message it gets (item messages and the menu's
// closing notice among them), and helpers for rectangles, fonts and the mouse.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/window/compositor.h"
#include "platform/window/input.h"
#include "platform/window/window.h"
#include "popups/ZMenuPopupWnd.h"
#include "popups/ZOverlayBox.h"
#include "resources/library/Fonts.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/synthetic_font.h"
#include "tests/support/test_window.h"

// Rectangles in failure messages.
inline void PrintTo(const RECT& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace vexa::test {

// The primary monitor 1280 x 1024 with its task bar at the bottom; the second to its right with its
// task bar at the top. Layered windows are there when the process's desktop has them.
inline platform::DesktopSettings TwoMonitors()
{
    platform::DesktopSettings settings = platform::DesktopSettings::SingleMonitor();
    settings.layeredWindowFunctions = platform::Desktop().layeredWindowFunctions;
    platform::MonitorSettings second;
    second.monitor = RECT{1280, 0, 2560, 1024};
    second.work = RECT{1280, 40, 2560, 1024};
    settings.monitors.push_back(second);
    return settings;
}
inline constexpr RECT kPrimaryWork{0, 0, 1280, 984};
inline constexpr RECT kSecondWork{1280, 40, 2560, 1024};

inline RECT ScreenRect(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}
inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

// The caption font of a box: 8 points bold of face text 256 at 96 dpi.
inline LOGFONTW CaptionFont()
{
    LOGFONTW font{};
    font.lfHeight = -MulDiv(8, 96, 72);
    font.lfWeight = FW_BOLD;
    SetLogFontFaceName(font, GetOverlayBoxCaptionFontFace());
    return font;
}

// The close button of a box (its child with id 1).
inline HWND CloseButtonOf(HWND box) { return GetDlgItem(box, ZOverlayBox::kCloseButtonId); }

// Moves there, presses and releases, and lets the messages arrive.
inline void ClickAt(POINT screen)
{
    platform::input::Click(screen);
    platform::PumpMessages();
}
inline POINT CentreOf(HWND hwnd)
{
    const RECT r = ScreenRect(hwnd);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class FramedPopupTest : public ::testing::Test {
protected:
    FramedPopupTest() { RegisterEnglishResources(); }

    // How many messages of a kind the owner got.
    std::size_t OwnerGot(UINT message) const { return owner.Received(message).size(); }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_{TwoMonitors()};
    TestWindow owner{WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300}};
};

// A grid popup menu owned by the owner window: kItems[i] is row i + 1's message; the menu opens at
// kMenuCorner by its bottom-right corner. Owned, so that the screen shows its own pixels.
class MenuPopupTest : public FramedPopupTest {
protected:
    static constexpr UINT kItems[] = {0x1408, 0x1409, 0x140A};
    static constexpr POINT kMenuCorner{600, 500};

    // Shows the menu with one item per text (kItems in order), and places it.
    void Open(ZMenuPopupWnd& m, const std::vector<std::wstring>& texts = {L"Close tab", L"Rename", L"Move"})
    {
        m.Show(-1, -1, owner);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int row = m.AddItem(kItems[i], false);
            ASSERT_EQ(row, static_cast<int>(i) + 1);
            ASSERT_EQ(m.SetItemText(static_cast<unsigned>(row), 1, texts[i]), 1);
        }
        m.Reposition(L"", kMenuCorner.x, kMenuCorner.y);
        platform::PumpMessages();
    }
    // The screen point at the middle of a row's cell, toward its right end (away from the text).
    static POINT RowPoint(ZMenuPopupWnd& m, int row, int fromRight = 4)
    {
        ZMenuGrid& grid = *m.GetMenuGrid();
        const RECT cell = grid.CalcRectFromRowCol(static_cast<ROWCOL>(row), 1);
        POINT p{cell.right - fromRight, (cell.top + cell.bottom) / 2};
        ClientToScreen(grid.GetGridWindow(), &p);
        return p;
    }
    static int Selected(ZMenuPopupWnd& m) { return m.GetMenuGrid()->GetSelectedRow(); }
    static void Press(int key)
    {
        platform::input::KeyPress(key);
        platform::PumpMessages();
    }
    // The messages of kItems and WM_MENU_HIDDEN the owner got, in order.
    std::vector<UINT> MenuMessages() const
    {
        std::vector<UINT> found;
        for (const LoggedMessage& m : owner.log)
            if (m.message == ZMenuPopupWnd::WM_MENU_HIDDEN || (m.message >= kItems[0] && m.message <= kItems[2]))
                found.push_back(m.message);
        return found;
    }

    ZMenuPopupWnd menu{2, false, L""};
};

}  // namespace vexa::test
