/*
 * Gives the window procedures of the controls their common plumbing: notifications to a parent
 * window, the background brush, the drawing font and the stock handling of font and text messages.
 * The functions hold no state of their own. The caller passes in the window handles, the stored
 * font and the text, so that state stays with the control.
 */
#include "platform/controls/control_support.h"

#include <algorithm>

#include "platform/window/control_colors.h"
#include "platform/window/mouse.h"
#include "platform/window/paint.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_class.h"
#include "platform/window/window_dc.h"

namespace platform::controls {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

void Notify(HWND target, HWND control, WORD code)
{
    // The target may be gone by the time a control reports to it; the notification is then
    // dropped.
    if (!IsWindow(target))
        return;
    SendMessageW(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetWindowLongPtrW(control, GWLP_ID)), code),
                 reinterpret_cast<LPARAM>(control));
}

HBRUSH AskControlColor(HWND target, UINT message, HDC dc, HWND control)
{
    HBRUSH brush = nullptr;
    if (IsWindow(target))
        brush = reinterpret_cast<HBRUSH>(
            SendMessageW(target, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    // Covers both a target that is gone and one that answers with no brush.
    return brush ? brush : DefaultControlColor(message, dc);
}

HFONT DrawingFont(HFONT stored) { return stored ? stored : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

bool HandleFontAndText(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font, LRESULT& result)
{
    switch (message) {
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(font);
        return true;
    case WM_SETTEXT:
        result = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return true;
    default:
        return false;
    }
}

LRESULT CopyTextOut(const std::wstring& text, WPARAM wParam, LPARAM lParam)
{
    if (!wParam || !lParam)
        return 0;
    // wParam counts the terminator: with wParam 5 and a text of 8 characters, n is 4 and buffer[4]
    // takes the zero. The test above keeps wParam - 1 from wrapping at 0.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(wParam) - 1);
    auto* buffer = reinterpret_cast<LPWSTR>(lParam);
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = L'\0';
    return static_cast<LRESULT>(n);
}

void RegisterControlClass(const wchar_t* name, UINT style, WNDPROC procedure, LPCWSTR cursor)
{
    RegisterSystemClass(name, style, procedure, 0, cursor);
}

}  // namespace platform::controls
