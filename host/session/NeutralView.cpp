/*
 * Registers one window class on first use and creates the plain windows built on it: the view's
 * child window and the hidden top-level window that can be its parent. Both destructors test the
 * handle first, because Windows destroys child windows along with their parent.
 */
#include "host/session/NeutralView.h"

#include "platform/window/window.h"

namespace vexa::host {
const wchar_t* SessionWindowClass()
{
    // The initialiser of a local static runs once, on the first call, so the class exists before a
    // window names it.
    static const wchar_t* name = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"VexaSessionWindow";
        RegisterClassExW(&wc);
        return L"VexaSessionWindow";
    }();
    return name;
}

NeutralView::~NeutralView()
{
    if (IsWindow(window_))
        DestroyWindow(window_);
}

HWND NeutralView::Create(HWND parent)
{
    window_ = CreateWindowExW(0, SessionWindowClass(), L"", WS_CHILD, 0, 0, 300, 400, parent, nullptr, nullptr,
                              nullptr);
    return window_;
}

void NeutralView::GetMinMaxSize(SIZE* minSize, SIZE* maxSize, bool)
{
    *minSize = {0, 0};
    *maxSize = {0, 0};
}

void NeutralView::SetMarketWindowRowCount(unsigned int rows)
{
    // A zero leaves the earlier count in force.
    if (rows > 0)
        marketWindowRows_ = rows;
}

bool NeutralView::SetQuantity(int quantity)
{
    quantity_ = quantity;
    return true;
}

ParentWindow::ParentWindow()
    : window_(CreateWindowExW(0, SessionWindowClass(), L"", WS_OVERLAPPED, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                              nullptr))
{
}

ParentWindow::~ParentWindow()
{
    if (IsWindow(window_))
        DestroyWindow(window_);
}

}  // namespace vexa::host
