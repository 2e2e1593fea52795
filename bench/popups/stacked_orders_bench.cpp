// The stacked-orders window against plain windows of the same picture.
// - A broadcast that changes one order's fill in an open window of 20 orders, pumped until the window
//   is painted, against a RedrawWindow (invalidate and update now) of the same grid with no change.
// - ShowAt over 5 orders to the first painted frame, then closed, against a plain popup of the same
//   final size whose WM_PAINT draws the same cell texts with DrawText in the same font.
// The binary's main prints both ratios after the run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/popups/popup_bench_hub.h"
#include "bench/popups/popup_bench_texts.h"
#include "ordermodel/OMOrderStatusList.h"
#include "ordermodel/OMPlaceOrder.h"
#include "platform/core/text.h"
#include "platform/mfc/app.h"
#include "platform/resources/library.h"
#include "platform/window/window.h"
#include "popups/ZStackedOrderWnd.h"
#include "shell/faces/IZStackedPopupController.h"

namespace {

constexpr POINT kCorner{700, 600};
constexpr double kPrice = 100.0;

class FixedPopupOwner : public IZStackedPopupController {
public:
    void OnPopupClosed() override {}
    double GetPopupPrice() const override { return kPrice; }
    int GetPopupSide() const override { return 1; }
};

// A hub holding n buy limit orders at kPrice, placed a minute apart, and the window over it.
struct Scene {
    explicit Scene(int n)
    {
        vexa::bench::RegisterPopupTexts();
        // The order icons are resources of the English module.
        resources = LoadLibraryW((platform::WideFromUtf8(VEXA_RESOURCE_DIR) + L"/VexaRes.dll").c_str());
        previous = AfxGetResourceHandle();
        AfxSetResourceHandle(resources);
        OMOrderStatusList list;
        for (int i = 0; i < n; ++i) {
            auto status = std::make_unique<OMOrderStatus>();
            auto* order = new OMPlaceLimitOrder();
            order->SetPrimaryPrice(kPrice);
            order->UEGUID = CString(("order" + std::to_string(i)).c_str());
            order->Side = OM_ORDER_SIDE_BUY;
            order->Size = 10 + i;
            status->PlaceOrder = order;
            status->OStat = OM_O_STAT_IN_ORDER_BOOK;
            status->TimeFirst = COleDateTime(2026, 1, 1, 9, i, 0);
            list.Add(status.get());
            statuses.push_back(std::move(status));
        }
        base.hub.OnOrderEvent(list);
        window = std::make_unique<ZStackedOrderWnd>(&owner, nullptr, &base.hub, nullptr);
    }
    ~Scene()
    {
        window.reset();
        platform::PumpMessages();
        AfxSetResourceHandle(previous);
        FreeLibrary(resources);
    }
    // Opens the window; false when it does not show with its rows.
    bool Open()
    {
        window->ShowAt(ZStackedOrderWnd::MakeTitle(1, L"100"), kCorner.x, kCorner.y, nullptr);
        platform::PumpMessages();
        return window->IsVisible() && window->GetOrderGrid().GetRowCount() == statuses.size();
    }
    // One order's fill through the hub.
    void Fill(OMOrderStatus& status)
    {
        status.FillSize = status.FillSize == 1 ? 2 : 1;
        OMOrderStatusList list;
        list.Add(&status);
        base.hub.OnOrderEvent(list);
    }

    HMODULE resources = nullptr;
    HINSTANCE previous = nullptr;
    vexa::bench::PopupBenchHub base;
    FixedPopupOwner owner;
    std::vector<std::unique_ptr<OMOrderStatus>> statuses;
    std::unique_ptr<ZStackedOrderWnd> window;
};

void BM_StackedOrderFill(benchmark::State& state)
{
    Scene scene(20);
    if (!scene.Open()) {
        state.SkipWithError("the window did not open with its orders");
        return;
    }
    OMOrderStatus& order = *scene.statuses[5];
    for (auto _ : state) {
        scene.Fill(order);
        platform::PumpMessages();
    }
    if (!scene.window->IsVisible())
        state.SkipWithError("the window closed during the run");
}
BENCHMARK(BM_StackedOrderFill)->Unit(benchmark::kMicrosecond);

void BM_RedrawOfTheSameGrid(benchmark::State& state)
{
    Scene scene(20);
    if (!scene.Open()) {
        state.SkipWithError("the window did not open with its orders");
        return;
    }
    const HWND grid = scene.window->GetOrderGrid().GetGridWindow();
    for (auto _ : state) {
        RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        platform::PumpMessages();
    }
}
BENCHMARK(BM_RedrawOfTheSameGrid)->Unit(benchmark::kMicrosecond);

void BM_ShowStackedOrders(benchmark::State& state)
{
    Scene scene(5);
    for (auto _ : state) {
        if (!scene.Open()) {
            state.SkipWithError("the window did not open with its orders");
            return;
        }
        scene.window->Hide(true);
    }
    platform::PumpMessages();
}
BENCHMARK(BM_ShowStackedOrders)->Unit(benchmark::kMicrosecond);

// What the plain popup paints: the shown window's cells (in its client coordinates) and texts.
struct Picture {
    RECT window{};
    std::vector<std::pair<RECT, std::wstring>> cells;
    HFONT font = nullptr;
};

Picture& ThePicture()
{
    static Picture picture;
    return picture;
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const Picture& p = ThePicture();
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    const HGDIOBJ old = SelectObject(dc, p.font);
    SetBkMode(dc, TRANSPARENT);
    for (const auto& [cell, text] : p.cells) {
        RECT r = cell;
        DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

void BM_PlainPopupOfTheSameCells(benchmark::State& state)
{
    Scene scene(5);
    if (!scene.Open()) {
        state.SkipWithError("the window did not open with its orders");
        return;
    }
    Picture& p = ThePicture();
    GetWindowRect(scene.window->GetPopupWindow(), &p.window);
    ZOrderGrid& grid = scene.window->GetOrderGrid();
    p.cells.clear();
    for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
        for (ROWCOL c = 1; c < ZOrderGrid::kColumnCount; ++c) {
            RECT cell = grid.CalcRectFromRowCol(r, c);
            MapWindowPoints(grid.GetGridWindow(), scene.window->GetPopupWindow(), reinterpret_cast<POINT*>(&cell), 2);
            p.cells.emplace_back(cell, std::wstring(grid.GetValueRowCol(r, c)));
        }
    const LOGFONTW font = grid.GetGridFont();
    p.font = CreateFontIndirectW(&font);
    scene.window->Hide(true);
    platform::PumpMessages();

    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = L"VexaBenchPlainStacked";
    RegisterClassW(&wc);
    const RECT r = p.window;
    for (auto _ : state) {
        const HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP, r.left,
                                           r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr,
                                           nullptr);
        ShowWindow(popup, SW_SHOW);
        platform::PumpMessages();
        DestroyWindow(popup);
    }
    platform::PumpMessages();
    DeleteObject(p.font);
    p.font = nullptr;
}
BENCHMARK(BM_PlainPopupOfTheSameCells)->Unit(benchmark::kMicrosecond);

}  // namespace
