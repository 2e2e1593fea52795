// A resize of the trading view between two heights at one width, which keeps the fitted font: the layout
// pass with its drawing frozen and one repaint of the whole view at the end, against that repaint alone
// (the same redraw flags). The pass should cost little more than the repaint it ends with.
#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"
#include "host/TestHost.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/site/DornSiteService.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/resources/library.h"
#include "platform/window/desktop.h"
#include "platform/window/window.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "shell/ZShell.h"

#pragma GCC visibility push(hidden)

namespace {

// The resource module of the build tree: the dialogs of the view and its ladders, their texts and icons.
void UseBuildResources()
{
    static const bool registered = [] {
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"VexaRes.dll", L"en", L"en",
                                                     platform::WideFromUtf8(VEXA_RESOURCE_DIR), true);
        ATL::_AtlBaseModule.SetResourceInstance(
            LoadLibraryW(platform::WideFromUtf8(std::string(VEXA_RESOURCE_DIR) + "/VexaRes.dll").c_str()));
        platform::RegisterFlexGrid();
        return true;
    }();
    (void)registered;
}

// A view wired as the control wires it, without the panels, in a parent window.
struct View {
    View()
    {
        UseBuildResources();
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 900, nullptr, nullptr, nullptr,
                                 nullptr);
        host.currentAccount = vexa::host::HostAccount{};
        site.Init(host.Unknown());
        router.SetSite(&site);
        ZColorScheme colours;
        SetDefaultSchemeColors(colours);
        shell = std::make_unique<ZShell>(nullptr, colours, &router, nullptr);
        shell->SetSiteService(&site);
        const RECT rect{0, 0, 400, 700};
        hub.Init(&router, shell.get(), parent, &rect);
        router.Attach(&hub, shell.get());
        platform::PumpMessages();
    }
    ~View()
    {
        if (shell->IsWindow())
            shell->DestroyWindow();
        shell.reset();
        DestroyWindow(parent);
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    HWND parent = nullptr;
    vexa::host::TestHost host;
    DornSiteService site;
    DornManager router{0};
    ZShellMgr hub;
    std::unique_ptr<ZShell> shell;
};

void BM_Resize(benchmark::State& state)
{
    View view;
    int height = 700;
    for (auto _ : state) {
        height = height == 700 ? 740 : 700;
        const RECT rect{0, 0, 400, height};
        view.shell->SetWindowRect(&rect, true);
    }
}
BENCHMARK(BM_Resize);

void BM_Repaint(benchmark::State& state)
{
    View view;
    for (auto _ : state)
        RedrawWindow(view.shell->m_hWnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
BENCHMARK(BM_Repaint);

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(
        argc, argv, [](const vexa::bench::RatioReporter& times) { times.PrintRatio("BM_Resize", "BM_Repaint", 1.5); });
}
