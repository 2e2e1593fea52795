// The control as a host meets it. Creation: CoCreateInstance of the registered module up to the first
// painted frame with the instrument and the book, against the same through the module's CreateVexa.
// Host events: bursts of ten market events between two pumps, counted against the main ladder's
// repaints, and a burst's time against filling the view's client area once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/ratio_reporter.h"
#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "module/control/VexaControl.h"
#include "platform/com/bstr.h"
#include "platform/com/co_create.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/modules/proc_address.h"
#include "platform/registry/registry.h"
#include "platform/window/desktop.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "shell/ZShell.h"

#pragma GCC visibility push(hidden)

namespace {

const std::wstring kModule = platform::WideFromUtf8(VEXA_CONTROL_MODULE);

using SetResourcesLocaleFunction = BOOL(BSTR, BSTR, BSTR, BSTR);
using CreateVexaFunction = HRESULT(IUnknown**);

// The module's export; the module stays loaded for the process.
template <typename Function>
Function* ModuleExport(const char* name)
{
    static const HMODULE module = LoadLibraryW(kModule.c_str());
    return reinterpret_cast<Function*>(GetProcAddress(module, name));
}

// The module registered in a registry file of its own and its texts chosen, once per process.
bool PrepareModule()
{
    static const bool ready = [] {
        const std::filesystem::path registry = std::filesystem::temp_directory_path() / "vexa-bench-control.reg";
        std::filesystem::remove(registry);
        setenv("VEXA_REGISTRY", registry.c_str(), 1);
        platform::RegisterFlexGrid();
        if (FAILED(platform::RegisterServerModule(kModule)))
            return false;
        auto* locale = ModuleExport<SetResourcesLocaleFunction>("SetResourcesLocale");
        const std::wstring folder = std::filesystem::path(kModule).parent_path().wstring();
        BSTR en = SysAllocString(L"en");
        BSTR dir = SysAllocString(folder.c_str());
        BSTR name = SysAllocString(L"en_US.UTF-8");
        const bool set = locale && locale(en, en, dir, name);
        SysFreeString(en);
        SysFreeString(dir);
        SysFreeString(name);
        return set;
    }();
    return ready;
}

bool OpenOnce();

// One control opened and closed before the measured ones, so that neither creation pays for the
// caches of the process (fonts, skins, the class factory).
bool WarmUp()
{
    static const bool warm = OpenOnce();
    return warm;
}

struct Host {
    Host()
    {
        host.currentAccount = vexa::host::HostAccount{};
        host.market = &market;
        host.SetReply("GetColor", vexa::host::HostReply::Unset());
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 720, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    ~Host() { DestroyWindow(parent); }

    // Initialize, the instrument and the book, and the first frame on the screen.
    bool Open(IUnknown* made)
    {
        CComPtr<IZWindow> window;
        CComPtr<IVexaControl> control;
        if (FAILED(made->QueryInterface(IID_IZWindow, reinterpret_cast<void**>(&window.p))) ||
            FAILED(made->QueryInterface(IID_IVexaControl, reinterpret_cast<void**>(&control.p))) ||
            FAILED(window->Initialize(HandleValue(parent), &host)))
            return false;
        host.control = control;
        market.DeliverSymbol(*control);
        market.Deliver(*control);
        platform::PumpMessages();
        RedrawWindow(parent, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
        host.control = nullptr;
        return true;
    }

    platform::ScopedManualClock clock;
    vexa::host::SimulatedMarket market;
    vexa::host::TestHost host;
    HWND parent = nullptr;
};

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

// One control of this binary's own classes, so that its main ladder's window is known.
struct EventRun {
    EventRun()
    {
        PrepareModule();
        CComObject<VexaControl>::CreateInstance(&control);
        control->AddRef();
        opened = host.Open(static_cast<IVexaControl*>(control));
        host.host.control = control;
        if (opened && control->GetShell())
            ladder = control->GetShell()->GetMainGrid().GetFlexWindow();
    }
    ~EventRun()
    {
        host.host.control = nullptr;
        control->Release();
    }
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

    platform::ScopedDesktop desktop;
    Host host;
    CComObject<VexaControl>* control = nullptr;
    HWND ladder = nullptr;
    bool opened = false;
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
