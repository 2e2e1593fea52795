// The radial menu against a plain layered window of its size. One pointer move: the menu redraws its
// moving parts and presents them, against a 950 x 950 fill and one UpdateLayeredWindow of the plain
// window. Opening: ShowAt up to the first composed frame, then Close, against creating, filling,
// updating, showing, composing and destroying the plain window. The binary's main prints both ratios.
#include <benchmark/benchmark.h>

#include "bench/popups/popup_bench_texts.h"
#include "ordermodel/OrderOptionsEnablements.h"
#include "platform/window/compositor.h"
#include "platform/window/window.h"
#include "popups/ZgMenu.h"

namespace {

constexpr POINT kAt{640, 500};
constexpr int kSize = zgmenu::kSize;

// Both sides of each comparison build this first. Its constructor registers the window class that
// the plain layered windows reuse, and it is declared ahead of the menu, so the menu is destroyed
// before the owner window and the enablements it was given by address.
struct Owner {
    Owner()
    {
        vexa::bench::RegisterPopupTexts();
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.lpszClassName = L"VexaBenchMenuOwner";
        RegisterClassW(&wc);  // a class already there stays
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 600, nullptr, nullptr,
                               nullptr, nullptr);
        enablements.SetAll(true);
    }
    ~Owner()
    {
        DestroyWindow(hwnd);
        // Handles what the destruction left in the queue, so that the next benchmark's first pump
        // does not pay for it.
        platform::PumpMessages();
    }
    void Configure(ZgMenu& menu) const
    {
        menu.Configure(ZOrderType::Stop(false, false), ZOrderType::Limit(false, false, false),
                       ZOrderDurationFillPolicy(ZDurationFillPolicyType::Day()), &enablements, false, true);
    }
    HWND hwnd = nullptr;
    OrderOptionsEnablements enablements;
};

// The source constant alpha is 255 and the alpha format is 0, so pixels have no alpha of their
// own; the colour key is 0, which makes pure black transparent. The null destination point leaves
// the window where it is.
void FillAndUpdate(HWND window, HDC memory, COLORREF colour)
{
    const RECT all{0, 0, kSize, kSize};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    HDC screen = GetDC(nullptr);
    SIZE size{kSize, kSize};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
    UpdateLayeredWindow(window, screen, nullptr, &size, memory, &source, 0, &blend, ULW_COLORKEY | ULW_ALPHA);
    ReleaseDC(nullptr, screen);
}

void BM_MenuPointerMove(benchmark::State& state)
{
    Owner owner;
    ZgMenu menu([](const PlaceOrderInfo&) {});
    owner.Configure(menu);
    menu.ShowAt(owner.hwnd, kAt.x, kAt.y);
    platform::PumpMessages();
    // Without an open window in this mode the moves would time something other than the layered
    // redraw, so the run ends with an error instead of a figure.
    if (menu.GetMode() != 1 || !menu.GetWindow()) {
        state.SkipWithError("the menu is not open in layered mode");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        // Alternates between 700 and 701 so that no move repeats the position before it.
        const int x = 700 + (step++ % 2);
        // SendMessageW returns only once the window procedure has handled the move, so that work
        // is timed without pumping.
        SendMessageW(menu.GetWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(x, 475));
    }
    if (!menu.HasChoice())
        state.SkipWithError("the moves highlight nothing");
    menu.Close();
}
BENCHMARK(BM_MenuPointerMove);

void BM_PlainLayeredFillAndUpdate(benchmark::State& state)
{
    Owner owner;
    // Centred on kAt as a 950-pixel square: 640 - 475 = 165 and 500 - 475 = 25 give the top left
    // corner.
    const HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"VexaBenchMenuOwner",
                                        nullptr, WS_POPUP, kAt.x - 475, kAt.y - 475, kSize, kSize, owner.hwnd, nullptr,
                                        nullptr, nullptr);
    ShowWindow(window, SW_SHOWNA);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    int step = 0;
    for (auto _ : state)
        FillAndUpdate(window, memory, (step++ % 2) ? 0x000000 : 0x000001);
    // The bitmap must be out of the DC before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DestroyWindow(window);
}
BENCHMARK(BM_PlainLayeredFillAndUpdate);

void BM_ShowMenu(benchmark::State& state)
{
    Owner owner;
    ZgMenu menu([](const PlaceOrderInfo&) {});
    owner.Configure(menu);
    // One menu serves the whole run, so its construction and Configure stay outside the timing,
    // and Close at the end of each pass lets the next ShowAt open it afresh.
    for (auto _ : state) {
        menu.ShowAt(owner.hwnd, kAt.x, kAt.y);
        platform::PumpMessages();
        platform::ComposeDesktop();
        if (!menu.GetWindow()) {
            state.SkipWithError("the menu does not open");
            break;
        }
        menu.Close();
    }
}
BENCHMARK(BM_ShowMenu);

void BM_PlainLayeredWindowShown(benchmark::State& state)
{
    Owner owner;
    for (auto _ : state) {
        const HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"VexaBenchMenuOwner",
                                            nullptr, WS_POPUP, kAt.x - 475, kAt.y - 475, kSize, kSize, owner.hwnd,
                                            nullptr, nullptr, nullptr);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
        ReleaseDC(nullptr, screen);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        // Filled before it is shown, since a layered window displays nothing until its first
        // update. The colour is one step off black, so the key does not make it transparent.
        FillAndUpdate(window, memory, 0x000001);
        ShowWindow(window, SW_SHOWNA);
        platform::PumpMessages();
        platform::ComposeDesktop();
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        DestroyWindow(window);
    }
}
BENCHMARK(BM_PlainLayeredWindowShown);

}  // namespace
