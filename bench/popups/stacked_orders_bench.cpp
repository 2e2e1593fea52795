// The stacked-orders window against plain windows of the same picture.
// - A broadcast that changes one order's fill in an open window of 20 orders, pumped until the window
//   is painted, against a RedrawWindow (invalidate and update now) of the same grid with no change.
// - ShowAt over 5 orders to the first painted frame, then closed, against a plain popup of the same
//   picture: a popup of the same final size and the same constant alpha (the box is a layered window),
//   whose WM_PAINT fills the box, draws the caption and the close button's text in their fonts, and
//   for every cell of the grid its background, its right and bottom grid lines, its text in the grid's
//   font, the order icon of the icon column and the button face and "X" of the cancel column. (The
//   plain popup once drew the cell texts only, on an opaque window: a third of the picture.)
// The binary's main prints both ratios after the run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/popups/popup_bench_hub.h"
#include "bench/popups/popup_bench_texts.h"
#include "grid/OrderIconSet.h"
#include "ordermodel/OMOrderStatusList.h"
#include "ordermodel/OMPlaceOrder.h"
#include "platform/core/text.h"
#include "platform/gdi/icons.h"
#include "platform/mfc/app.h"
#include "platform/resources/library.h"
#include "platform/text/fonts.h"
#include "platform/window/compositor.h"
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

// What the plain popup paints, in its client coordinates: the box, the caption and close texts, and
// the grid's cells with their texts.
struct Picture {
    RECT window{};
    COLORREF background = 0;
    COLORREF lines = 0;
    RECT caption{};
    std::wstring title;
    RECT close{};
    HFONT captionFont = nullptr;
    HFONT font = nullptr;
    HICON icon = nullptr;
    struct Cell {
        RECT rect;
        std::wstring text;
        ROWCOL column;
    };
    std::vector<Cell> cells;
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
    RECT client{};
    GetClientRect(hwnd, &client);
    const HBRUSH box = CreateSolidBrush(p.background);
    const HBRUSH face = CreateSolidBrush(RGB(220, 220, 220));
    const HPEN pen = CreatePen(PS_SOLID, 0, p.lines);
    FillRect(dc, &client, box);
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ oldFont = SelectObject(dc, p.captionFont);
    RECT caption = p.caption;
    DrawTextW(dc, p.title.c_str(), -1, &caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    RECT close = p.close;
    DrawTextW(dc, L"x", 1, &close, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(dc, p.font);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    for (const Picture::Cell& cell : p.cells) {
        RECT r = cell.rect;
        FillRect(dc, &r, box);
        MoveToEx(dc, r.right - 1, r.top, nullptr);
        LineTo(dc, r.right - 1, r.bottom);
        MoveToEx(dc, r.left, r.bottom - 1, nullptr);
        LineTo(dc, r.right, r.bottom - 1);
        if (cell.column == ZOrderGrid::eIconColumn) {
            DrawIconEx(dc, r.left + 1, r.top + 1, p.icon, 16, 16, 0, nullptr, DI_NORMAL);
        } else if (cell.column == ZOrderGrid::eCancelColumn) {
            RECT inner{r.left + 1, r.top + 1, r.right - 2, r.bottom - 2};
            FillRect(dc, &inner, face);
            DrawTextW(dc, L"X", 1, &inner, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        } else {
            DrawTextW(dc, cell.text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(pen);
    DeleteObject(face);
    DeleteObject(box);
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
    const HWND shown = scene.window->GetPopupWindow();
    GetWindowRect(shown, &p.window);
    BYTE alpha = 255;
    DWORD layering = 0;
    const bool layered = GetLayeredWindowAttributes(shown, nullptr, &alpha, &layering) && (layering & LWA_ALPHA);
    ZOrderGrid& grid = scene.window->GetOrderGrid();
    p.background = GetSysColor(COLOR_WINDOW);
    p.lines = GetSysColor(COLOR_BTNSHADOW);
    RECT gridRect{};
    GetWindowRect(grid.GetGridWindow(), &gridRect);
    MapWindowPoints(nullptr, shown, reinterpret_cast<POINT*>(&gridRect), 2);
    RECT client{};
    GetClientRect(shown, &client);
    p.caption = RECT{4, 0, client.right - 16, gridRect.top};
    p.close = RECT{client.right - 16, 0, client.right, gridRect.top};
    wchar_t title[256] = {};
    GetWindowTextW(shown, title, 256);
    p.title = title;
    p.cells.clear();
    for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
        for (ROWCOL c = 1; c < ZOrderGrid::kColumnCount; ++c) {
            RECT cell = grid.CalcRectFromRowCol(r, c);
            if (IsRectEmpty(&cell))
                continue;
            MapWindowPoints(grid.GetGridWindow(), shown, reinterpret_cast<POINT*>(&cell), 2);
            p.cells.push_back(Picture::Cell{cell, std::wstring(grid.GetValueRowCol(r, c)), c});
        }
    const LOGFONTW font = grid.GetGridFont();
    p.font = CreateFontIndirectW(&font);
    LOGFONTW bold = font;
    bold.lfWeight = FW_BOLD;
    p.captionFont = CreateFontIndirectW(&bold);
    p.icon = OrderIconSet::Get(0).GetIcon(0);
    scene.window->Hide(true);
    platform::PumpMessages();

    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = L"VexaBenchPlainStacked";
    RegisterClassW(&wc);
    const RECT r = p.window;
    for (auto _ : state) {
        const HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | (layered ? WS_EX_LAYERED : 0),
                                           wc.lpszClassName, L"", WS_POPUP, r.left, r.top, r.right - r.left,
                                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        if (layered)
            SetLayeredWindowAttributes(popup, 0, alpha, LWA_ALPHA);
        ShowWindow(popup, SW_SHOW);
        platform::PumpMessages();
        DestroyWindow(popup);
    }
    platform::PumpMessages();
    DeleteObject(p.font);
    DeleteObject(p.captionFont);
    p.font = p.captionFont = nullptr;
}
BENCHMARK(BM_PlainPopupOfTheSameCells)->Unit(benchmark::kMicrosecond);

}  // namespace
