#include "tools/CTimer.h"

#include <cstdio>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

namespace tools {
namespace {

LRESULT CALLBACK AuxiliaryWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* window = reinterpret_cast<CTimer::CTimerAuxiliaryWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    LRESULT result = 0;
    if (window && window->ProcessWindowMessage(hwnd, message, wParam, lParam, result))
        return result;
    if (message == WM_NCDESTROY && window)
        window->m_hWnd = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The class of the auxiliary windows, registered on first use with the window-library defaults: a
// generated name, redraw on resizing, double clicks, the window colour and the arrow cursor.
ATOM AuxiliaryClass()
{
    static const ATOM atom = [] {
        static const char tag = 0;  // its address makes the name unique
        static wchar_t name[32];
        std::swprintf(name, 32, L"ATL:%p", static_cast<const void*>(&tag));
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = AuxiliaryWindowProc;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = name;
        return RegisterClassExW(&wc);
    }();
    return atom;
}

}  // namespace

BOOL CTimer::CTimerAuxiliaryWnd::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result,
                                                       DWORD msgMapId)
{
    if (msgMapId != 0 || message != WM_TIMER)
        return FALSE;
    if (wParam != timerId) {
        result = 1;
        return TRUE;
    }
    tick();
    result = 0;
    return TRUE;
}

bool CTimer::CTimerAuxiliaryWnd::Create()
{
    const ATOM atom = AuxiliaryClass();
    if (!atom)
        return false;
    m_hWnd = CreateWindowExW(0, MAKEINTATOM(atom), nullptr, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, HWND_MESSAGE, nullptr, nullptr, this);
    return m_hWnd != nullptr;
}

void CTimer::CTimerAuxiliaryWnd::DestroyWindow()
{
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

CTimer::CTimer(unsigned interval) : interval_(interval) { window_.Create(); }

CTimer::~CTimer()
{
    if (window_.m_hWnd)
        KillTimer(window_.m_hWnd, window_.timerId);
    window_.DestroyWindow();
    window_.tick.disconnect_all_slots();
}

void CTimer::Start()
{
    if (interval_ != 0 && window_.m_hWnd)
        SetTimer(window_.m_hWnd, window_.timerId, interval_, nullptr);
}

void CTimer::Stop()
{
    if (interval_ != 0 && window_.m_hWnd)
        KillTimer(window_.m_hWnd, window_.timerId);
}

}  // namespace tools
