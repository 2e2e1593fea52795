// The order-entry panel with its buy/sell and cancel rows: a full repaint of the panel and its buttons
// against filling the same rectangles and drawing the captions' texts in their fonts with plain calls
// (target at most 5), and a quantity change painted to the screen against that repaint (at most 1).
#include <benchmark/benchmark.h>

#include <string>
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
    std::vector<RECT> Rectangles()
    {
        std::vector<RECT> out{panel.GetClientRectangle()};
        for (const auto& row : panel.GetChildren())
            for (const auto& child : dynamic_cast<ZComplexControl&>(*row.control).GetChildren())
                out.push_back(child.rect);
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

void BM_PlainPrimitives(benchmark::State& state)
{
    Panel p;
    const std::vector<RECT> rects = p.Rectangles();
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
    // One memory DC of the panel's size stands for the windows' surfaces.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 500, 120);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const auto draw = [&] {
        for (const RECT& r : rects)
            FillRect(dc, &r, brush);
        std::size_t i = 0;
        for (const Line& line : lines) {
            RECT r = rects[1 + i++ % (rects.size() - 1)];
            const HGDIOBJ old = SelectObject(dc, line.font);
            DrawTextW(dc, line.text.c_str(), static_cast<int>(line.text.size()), &r, DT_CENTER | DT_SINGLELINE);
            SelectObject(dc, old);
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
    DeleteObject(brush);
}
BENCHMARK(BM_PlainPrimitives);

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
        times.PrintRatio("BM_PanelRepaint", "BM_PlainPrimitives", 5);
        times.PrintRatio("BM_SetQuantity", "BM_PanelRepaint", 1);
    });
}
