// The order-entry panel with its buy/sell and cancel rows: a full repaint of the panel and its buttons
// against the plain drawing of the same picture (target at most 5), and a quantity change painted to
// the screen against that repaint (at most 1). The plain drawing fills the panel, draws each button's
// face as the buttons look (the bevel's three octagon halves as polylines and the two gradient halves
// of the face) and the captions' lines in their fonts on one memory DC, and copies each window's part
// onto that window. (It once filled the rectangles flat and drew the texts only, leaving out the bevels
// and gradients that are most of the buttons' pixels: other work than the repaint's.)
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "bench/panel/PanelBench.h"
#include "bench/support/build_resources.h"
#include "bench/support/ratio_reporter.h"
#include "module/hub/CancelOrdersReport.h"
#include "panel/ZBuySellControlRow.h"
#include "panel/ZCancelControlRow.h"
#include "panel/ZTrelvoCtrlPanel.h"
#include "platform/core/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/window/desktop.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

namespace {

// A panel with rows 0 (both pairs) and 1 as the first and second panel of a view would show them.
struct Panel {
    Panel()
    {
        vexa::bench::UseBuildResources(VEXA_RESOURCE_DIR);
        RECT r{0, 0, 500, 200};
        host.Create(nullptr, &r, L"", WS_POPUP | WS_VISIBLE);
        panel.Create(1, host, RECT{0, 0, 500, 120});
        panel.SetFont(panel_bench::Font(-12, 700));
        panel.AddRow(0, &executor, 4, true);
        panel.ShowInsideMarketButtons(true);
        panel.ShowMarketButtons(true);
        panel.AddRow(1, &executor, 4, true);
        panel.SetQuantity(1, L"1");
        CancelOrdersReport report;
        report.buyOrders = 2;
        report.sellOrders = 3;
        panel.OnCancelReport(report);
        panel.Move(RECT{0, 0, 500, 120});
        platform::PumpMessages();
    }
    ~Panel() { host.DestroyWindow(); }
    // The panel's window and its buttons' windows with their rectangles in the panel.
    std::vector<std::pair<HWND, RECT>> Windows()
    {
        std::vector<std::pair<HWND, RECT>> out{{panel.m_hWnd, panel.GetClientRectangle()}};
        for (const auto& row : panel.GetChildren())
            for (const auto& child : dynamic_cast<ZComplexControl&>(*row.control).GetChildren())
                out.emplace_back(child.control->GetWindowHandle(), child.rect);
        return out;
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    panel_bench::Host host;
    CEmptyIZCommandExecutioner executor;
    ZTrelvoCtrlPanel panel{ZTrelvoCtrlPanelCallbacks{}};
};

void BM_PanelRepaint(benchmark::State& state)
{
    Panel p;
    panel_bench::RepaintEachIteration(state, p.panel.m_hWnd);
}
BENCHMARK(BM_PanelRepaint);

void Octagon(HDC dc, HPEN pen, std::initializer_list<POINT> points)
{
    const HGDIOBJ old = SelectObject(dc, pen);
    Polyline(dc, points.begin(), static_cast<int>(points.size()));
    SelectObject(dc, old);
}

void Gradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom)
{
    const auto channel = [](BYTE value) { return static_cast<COLOR16>(value << 8); };
    TRIVERTEX vertices[2] = {
        {r.left, r.top, channel(GetRValue(top)), channel(GetGValue(top)), channel(GetBValue(top)), 0xFF00},
        {r.right, r.bottom, channel(GetRValue(bottom)), channel(GetGValue(bottom)), channel(GetBValue(bottom)),
         0xFF00}};
    GRADIENT_RECT mesh{0, 1};
    GradientFill(dc, vertices, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
}

void BM_PlainDrawingOfTheSamePicture(benchmark::State& state)
{
    Panel p;
    const std::vector<std::pair<HWND, RECT>> windows = p.Windows();
    // The captions' lines in their cells' fonts: the market buttons' two lines, the inside-market
    // buttons, the cancel buttons' glyph, count and label.
    struct Line {
        std::wstring text;
        HFONT font;
    };
    const auto make = [](int height, const wchar_t* face = L"Tahoma", BYTE charset = DEFAULT_CHARSET) {
        LOGFONTW f = panel_bench::Font(height, 700, face);
        f.lfCharSet = charset;
        return CreateFontIndirectW(&f);
    };
    const HFONT first = make(-10);
    const HFONT second = make(-7);
    const HFONT inside = make(-8);
    const HFONT label = make(-7);
    const HFONT symbol = make(-7, L"Webdings", SYMBOL_CHARSET);
    const std::vector<Line> lines = {{L"Buy 1", first},  {L"MKT", second}, {L"Bid", inside}, {L"Offer", inside},
                                     {L"Sell 1", first}, {L"MKT", second}, {L"r", symbol},   {L"(2)", label},
                                     {L"Buys", label},   {L"r", symbol},   {L"(3)", label},  {L"Sells", label},
                                     {L"r", symbol},     {L"(5)", label},  {L"All", label},  {L"r", symbol},
                                     {L"Global", label}, {L"r", symbol},   {L"All", label},  {L"Liquidate", label}};
    HBRUSH brush = CreateSolidBrush(0x919191);
    HPEN frame = CreatePen(PS_SOLID, 1, 0x404040), light = CreatePen(PS_SOLID, 1, 0xF0F0F0),
         shade = CreatePen(PS_SOLID, 1, 0x606060);
    // One memory DC of the panel's size stands for the windows' surfaces.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 500, 120);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
    const auto draw = [&] {
        FillRect(dc, &windows[0].second, brush);
        for (std::size_t w = 1; w < windows.size(); ++w) {
            const RECT& b = windows[w].second;
            const LONG l = b.left, t = b.top, r = b.right - 1, m = b.bottom - 1;
            Octagon(dc, frame, {{r, t + 3}, {r, m - 3}, {r - 3, m}, {l + 3, m}, {l, m - 3}});
            Octagon(dc, light, {{l, m - 3}, {l, t + 2}, {l + 2, t}, {r - 3, t}, {r - 1, t + 2}});
            Octagon(dc, shade, {{r - 1, t + 2}, {r - 1, m - 3}, {r - 3, m - 1}, {l + 2, m - 1}, {l, m - 3}});
            const int half = (m - 1 - (t + 1)) / 2;
            Gradient(dc, RECT{l + 1, t + 1, r - 1, m - 1 - half}, 0xE0E0E0, 0xC0C0C0);
            Gradient(dc, RECT{l + 1, t + 1 + half, r - 1, m - 1}, 0xB0B0B0, 0xD0D0D0);
        }
        std::size_t i = 0;
        for (const Line& line : lines) {
            RECT r = windows[1 + i++ % (windows.size() - 1)].second;
            const HGDIOBJ old = SelectObject(dc, line.font);
            DrawTextW(dc, line.text.c_str(), static_cast<int>(line.text.size()), &r, DT_CENTER | DT_SINGLELINE);
            SelectObject(dc, old);
        }
        for (const auto& [window, rect] : windows) {
            HDC target = GetDC(window);
            RECT client{};
            GetClientRect(window, &client);
            BitBlt(target, 0, 0, client.right, client.bottom, dc, rect.left, rect.top, SRCCOPY);
            ReleaseDC(window, target);
        }
    };
    draw();  // the fonts' first use loads their faces, which the panel's windows did before
    for (auto _ : state)
        draw();
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    for (HFONT f : {first, second, inside, label, symbol})
        DeleteObject(f);
    for (HPEN pen : {frame, light, shade})
        DeleteObject(pen);
    DeleteObject(brush);
}
BENCHMARK(BM_PlainDrawingOfTheSamePicture);

void BM_SetQuantity(benchmark::State& state)
{
    Panel p;
    int quantity = 1;
    for (auto _ : state) {
        quantity = quantity == 1 ? 12 : 1;
        p.panel.SetQuantity(quantity, std::to_wstring(quantity));
        platform::PumpMessages();
    }
}
BENCHMARK(BM_SetQuantity);

}  // namespace

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_PanelRepaint", "BM_PlainDrawingOfTheSamePicture", 5);
        times.PrintRatio("BM_SetQuantity", "BM_PanelRepaint", 1);
    });
}
