/*
 * Two window classes share one procedure, which logs each message in the fixture alive at the
 * time, then offers it to the window's handler and falls back to DefWindowProcW. A window
 * procedure is a plain function without an object, so the constructor publishes the fixture
 * through a static pointer. The query methods copy matching entries out of the log in arrival
 * order.
 */
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {

WindowTest* WindowTest::current_ = nullptr;

namespace {

void RegisterLoggingClass(const wchar_t* name, UINT style, WNDPROC proc)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);  // the class outlives the test; a second registration fails harmlessly
}

}  // namespace

WindowTest::WindowTest()
{
    current_ = this;
    RegisterLoggingClass(L"Logged", 0, Procedure);
    RegisterLoggingClass(L"LoggedDbl", CS_DBLCLKS, Procedure);
}

// This body runs before the members are destroyed, so a message sent while desktop_ goes finds a
// null current_ and does not touch the dead log.
WindowTest::~WindowTest() { current_ = nullptr; }

LRESULT CALLBACK WindowTest::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowTest* t = current_;
    if (t) {
        // Logging comes before the handler, so messages the handler sends itself appear after this
        // one.
        t->log_.push_back(Logged{hwnd, message, wParam, lParam});
        auto it = t->handlers_.find(hwnd);
        if (it != t->handlers_.end())
            if (auto answer = it->second(hwnd, message, wParam, lParam))
                return *answer;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND WindowTest::Make(DWORD style, RECT rect, HWND parent, int id, DWORD exStyle, bool doubleClicks)
{
    // The rect holds edges: {100, 100, 400, 300} gives a window of 300 x 200.
    return CreateWindowExW(exStyle, doubleClicks ? L"LoggedDbl" : L"Logged", L"", style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

std::vector<UINT> WindowTest::Messages(HWND hwnd, const std::set<UINT>& skip) const
{
    std::vector<UINT> out;
    for (const Logged& l : log_)
        if (l.hwnd == hwnd && !skip.count(l.message))
            out.push_back(l.message);
    return out;
}

std::vector<std::pair<HWND, UINT>> WindowTest::All(const std::set<UINT>& skip) const
{
    std::vector<std::pair<HWND, UINT>> out;
    for (const Logged& l : log_)
        if (!skip.count(l.message))
            out.emplace_back(l.hwnd, l.message);
    return out;
}

std::vector<Logged> WindowTest::Entries(HWND hwnd, UINT message) const
{
    std::vector<Logged> out;
    for (const Logged& l : log_)
        if (l.hwnd == hwnd && l.message == message)
            out.push_back(l);
    return out;
}

std::set<UINT> WindowTest::Noise()
{
    return {WM_NCHITTEST, WM_SETCURSOR, WM_GETTEXT, WM_GETTEXTLENGTH, WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
}

}  // namespace vexa::test
