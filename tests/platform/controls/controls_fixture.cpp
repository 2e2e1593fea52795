/*
 * Provides the control tests with a visible parent window and records what the controls send to
 * it: commands, draw requests and measure requests, each in order of arrival. Tests create
 * controls under that parent, feed input, pump messages and then read the records. The helpers
 * turn window positions into screen points for the input and read back text and pixels. At the end
 * all windows except the desktop are destroyed, and after them the fonts.
 */
#include "tests/platform/controls/controls_fixture.h"

#include <cwchar>

#include "platform/window/window_object.h"

namespace vexa::test {

ControlTest::ControlTest()
{
    // The parent is 400 by 300, with its top left corner at (100, 100) on the screen.
    parent_ = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400});
    Record(parent_);
    platform::PumpMessages();
}

ControlTest::~ControlTest()
{
    for (HWND w : platform::WindowSystem::Get().AllWindows())
        if (IsWindow(w) && w != GetDesktopWindow())
            DestroyWindow(w);
    // Fonts go last, when no window uses them any more.
    for (HFONT f : fonts_)
        DeleteObject(f);
}

void ControlTest::Record(HWND window)
{
    Handle(window, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_COMMAND)
            notes_.push_back(Note{hwnd, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam)});
        if (message == WM_DRAWITEM)
            draws_.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        if (message == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Noted before the height is filled in, so the record shows what the control sent.
            measures_.push_back(*mis);
            mis->itemHeight = mis->itemID == static_cast<UINT>(-1) ? 20 : 14;
            return TRUE;
        }
        return std::nullopt;
    });
}

HWND ControlTest::Control(LPCWSTR className, DWORD style, RECT r, int id, LPCWSTR text, HWND parent)
{
    // The rectangle gives corners, while the call wants a size. For a child window the menu
    // argument carries the control's id.
    return CreateWindowExW(0, className, text, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           parent ? parent : parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}

// Filters by sender only; which window received the command is in the note's to field.
std::vector<WORD> ControlTest::Codes(HWND from) const
{
    std::vector<WORD> codes;
    for (const Note& n : notes_)
        if (n.from == from)
            codes.push_back(n.code);
    return codes;
}

POINT ControlTest::Centre(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Takes client coordinates, which may lie outside the window: x = -20 gives a point to its left.
POINT ControlTest::ScreenPoint(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

std::wstring ControlTest::Text(HWND hwnd)
{
    // Text beyond 511 characters is cut off.
    wchar_t buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 512);
    return buffer;
}

COLORREF ControlTest::Pixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

HFONT ControlTest::SyntheticFont(int pixels)
{
    LOGFONTW lf{};
    // A negative height asks for the character height rather than the cell height.
    lf.lfHeight = -pixels;
    std::wcscpy(lf.lfFaceName, platform::text::kSyntheticFaceName);
    fonts_.push_back(CreateFontIndirectW(&lf));
    return fonts_.back();
}

}  // namespace vexa::test
