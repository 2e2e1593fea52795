// The control as a host meets it. Creation: CoCreateInstance of the registered module up to the first
// painted frame with the instrument and the book, against the same through the module's CreateVexa.
// Host events: bursts of ten market events between two pumps, counted against the main ladder's
// repaints, with the cells a burst draws, and a burst's time against the plain drawing of those cells
// (their backgrounds, grid lines, texts and icons on one memory DC, copied onto the ladder's window).
// The burst was once measured against a FillRect of the view's client area through GetDC, but the view
// clips its children, so that fill touched only the few hundred pixels between them: a baseline of
// other work than the burst's, whose pixels are the cells it draws.
#include <benchmark/benchmark.h>

#include "bench/control/ControlBenchHost.h"
#include "bench/support/draw_cell_counter.h"
#include "bench/support/plain_cells.h"
#include "bench/support/ratio_reporter.h"
#include "platform/com/co_create.h"
#include "platform/window/paint.h"

#pragma GCC visibility push(hidden)

namespace {

using vexa::bench::Host;
using vexa::bench::ModuleExport;
using vexa::bench::PrepareModule;
using CreateVexaFunction = HRESULT(IUnknown**);

bool OpenOnce();

// One control opened and closed before the measured ones, so that neither creation pays for the
// caches of the process (fonts, skins, the class factory).
bool WarmUp()
{
    static const bool warm = OpenOnce();
    return warm;
}

bool OpenOnce()
{
    auto* create = ModuleExport<CreateVexaFunction>("CreateVexa");
    Host host;  // outlives the control, which holds its site
    CComPtr<IUnknown> made;
    return create && SUCCEEDED(create(&made.p)) && host.Open(made);
}

void BM_CoCreateToFirstFrame(benchmark::State& state)
{
    platform::ScopedDesktop desktop;
    if (!PrepareModule() || !WarmUp())
        return state.SkipWithError("the module is not registered");
    for (auto _ : state) {
        Host host;
        CComPtr<IUnknown> made;
        if (FAILED(CoCreateInstance(CLSID_VexaControl, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                    reinterpret_cast<void**>(&made.p))) ||
            !host.Open(made))
            return state.SkipWithError("the control did not open");
    }
}
BENCHMARK(BM_CoCreateToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_CreateVexaToFirstFrame(benchmark::State& state)
{
    platform::ScopedDesktop desktop;
    if (!PrepareModule() || !WarmUp())
        return state.SkipWithError("the module is not registered");
    auto* create = ModuleExport<CreateVexaFunction>("CreateVexa");
    for (auto _ : state) {
        Host host;
        CComPtr<IUnknown> made;
        if (!create || FAILED(create(&made.p)) || !host.Open(made))
            return state.SkipWithError("the control did not open");
    }
}
BENCHMARK(BM_CreateVexaToFirstFrame)->Unit(benchmark::kMillisecond);

// A control whose main ladder the bursts repaint.
struct EventRun : vexa::bench::ControlRun {
    // Ten host events: the market moving a tick and back, with a trade each time. The moves alternate
    // across bursts too, so that the market stays where it is and every burst meets the same ladder
    // and the same volume table (five moves a burst alone would climb a tick a burst).
    void Burst()
    {
        for (int i = 0; i < 5; ++i) {
            host.market.Move(up ? 1 : -1);
            up = !up;
            host.market.Trade(host.market.BestBid(), 1);
            host.market.Deliver(*control);
        }
        platform::PumpMessages();
        UpdateWindow(ladder);
    }

    bool up = true;  // the direction of the next move
};

double eventsPerRepaint = 0;
double cellsPerBurst = -1;

void BM_HostEventBursts(benchmark::State& state)
{
    EventRun run;
    if (!run.opened || !run.ladder)
        return state.SkipWithError("the control did not open");
    vexa::bench::DrawCellCounter cells(run.control->GetShell()->GetMainGrid().GetFlexGrid().GetInterfacePtr());
    long long events = 0;
    const unsigned paintsBefore = platform::PaintCount(run.ladder);
    for (auto _ : state) {
        run.Burst();
        events += 10;
    }
    const unsigned paints = platform::PaintCount(run.ladder) - paintsBefore;
    eventsPerRepaint = paints ? static_cast<double>(events) / paints : 0;
    if (events)
        cellsPerBurst = static_cast<double>(cells.Take()) / static_cast<double>(events / 10);
}
BENCHMARK(BM_HostEventBursts)->Iterations(1000);

// The cells one burst draws, drawn plainly. Bursts end a tick up and a tick down by turns; both draw
// the same cells.
void BM_PlainDrawingOfTheBurstsCells(benchmark::State& state)
{
    EventRun run;
    if (!run.opened || !run.ladder)
        return state.SkipWithError("the control did not open");
    ZGrid& grid = run.control->GetShell()->GetMainGrid();
    std::vector<std::pair<int, int>> drawn;
    {
        vexa::bench::DrawCellCounter counter(grid.GetFlexGrid().GetInterfacePtr());
        run.Burst();
        counter.Record(&drawn);
        run.Burst();
        counter.Record(nullptr);
    }
    if (drawn.empty())
        return state.SkipWithError("a burst drew no cell");
    RECT bounds{};
    for (const auto& [row, column] : drawn) {
        RECT cell{};
        grid.GetCellScreenRect(cell, column, row);
        MapWindowPoints(nullptr, grid.GetFlexWindow(), reinterpret_cast<POINT*>(&cell), 2);
        UnionRect(&bounds, &bounds, &cell);
    }
    vexa::bench::PlainCells cells(grid, drawn, bounds);
    for (auto _ : state)
        cells.Paint();
}
BENCHMARK(BM_PlainDrawingOfTheBurstsCells);

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintMilliseconds("CoCreateInstance to the first frame", "BM_CoCreateToFirstFrame", 100);
        times.PrintRatio("BM_CoCreateToFirstFrame", "BM_CreateVexaToFirstFrame", 1.1);
        if (eventsPerRepaint > 0)
            std::printf("host events per main-ladder repaint = %.1f (target at least 9)\n", eventsPerRepaint);
        else
            std::printf("host events per main-ladder repaint = not measured (target at least 9)\n");
        if (cellsPerBurst >= 0)
            std::printf("main-ladder cells drawn per burst = %.1f (target none: the baseline draws them)\n",
                        cellsPerBurst);
        times.PrintRatio("BM_HostEventBursts/iterations:1000", "BM_PlainDrawingOfTheBurstsCells", 20);
    });
}
