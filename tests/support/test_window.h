// A window for tests of controls: a top-level popup or a child whose messages a test answers with a
// function and which logs every message it gets; the composed desktop's pixel at a window's client
// point, whether a colour shows in a window, and a window's centre on the screen. Header-only; the binary links the platform.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/window/compositor.h"
#include "platform/window/window.h"

namespace vexa::test {

// What the screen shows at a client point of the window.
inline COLORREF ScreenPixel(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    return platform::DesktopPixel(p.x, p.y);
}

// Whether the screen shows the colour anywhere in the window's client area.
inline bool ScreenShows(HWND window, COLORREF colour)
{
    RECT client{};
    GetClientRect(window, &client);
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x)
            if (ScreenPixel(window, x, y) == colour)
                return true;
    return false;
}

// The centre of the window's rectangle on the screen.
inline POINT WindowCentre(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct LoggedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class TestWindow {
public:
    // nullopt lets the default processing answer.
    using Handler = std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)>;

    // WS_POPUP windows are top-level at the screen rectangle; WS_CHILD windows sit in parent's client
    // area.
    TestWindow(DWORD style, RECT rect, HWND parent = nullptr, int id = 0)
    {
        static const ATOM atom = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Procedure;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
            wc.lpszClassName = L"VexaTestWindow";
            return RegisterClassExW(&wc);
        }();
        (void)atom;
        hwnd = CreateWindowExW(0, L"VexaTestWindow", L"", style, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               nullptr, this);
    }
    ~TestWindow()
    {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    operator HWND() const { return hwnd; }

    // The messages of one kind received so far.
    std::vector<LoggedMessage> Received(UINT message) const
    {
        std::vector<LoggedMessage> found;
        for (const LoggedMessage& m : log)
            if (m.message == message)
                found.push_back(m);
        return found;
    }

    HWND hwnd = nullptr;
    Handler handler;
    std::vector<LoggedMessage> log;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self) {
            self->log.push_back(LoggedMessage{message, wParam, lParam});
            if (self->handler)
                if (auto answer = self->handler(message, wParam, lParam))
                    return *answer;
            if (message == WM_NCDESTROY)
                SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
};

}  // namespace vexa::test
