// The control as a host meets it. Creation: CoCreateInstance of the registered module up to the first
// painted frame with the instrument and the book, against the same through the module's CreateVexa.
// Host events: bursts of ten market events between two pumps, counted against the main ladder's
// repaints, and a burst's time against filling the view's client area once.
#include <benchmark/benchmark.h>

#include "bench/control/ControlBenchHost.h"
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

void BM_HostEventBursts(benchmark::State& state)
{
    EventRun run;
    if (!run.opened || !run.ladder)
        return state.SkipWithError("the control did not open");
    long long events = 0;
    const unsigned paintsBefore = platform::PaintCount(run.ladder);
    for (auto _ : state) {
        run.Burst();
        events += 10;
    }
    const unsigned paints = platform::PaintCount(run.ladder) - paintsBefore;
    eventsPerRepaint = paints ? static_cast<double>(events) / paints : 0;
}
BENCHMARK(BM_HostEventBursts)->Iterations(1000);

void BM_FillClientArea(benchmark::State& state)
{
    EventRun run;
    if (!run.opened)
        return state.SkipWithError("the control did not open");
    const HWND view = run.control->GetShell()->m_hWnd;
    RECT client{};
    GetClientRect(view, &client);
    HBRUSH brush = CreateSolidBrush(RGB(30, 60, 90));
    for (auto _ : state) {
        HDC dc = GetDC(view);
        FillRect(dc, &client, brush);
        ReleaseDC(view, dc);
    }
    DeleteObject(brush);
}
BENCHMARK(BM_FillClientArea);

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
        times.PrintRatio("BM_HostEventBursts/iterations:1000", "BM_FillClientArea", 20);
    });
}
