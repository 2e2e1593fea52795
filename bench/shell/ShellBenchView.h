// A trading view wired as the control wires it, without the panels, in a parent window, over the
// resource module of the build tree (the dialogs of the view and its ladders, their texts and icons),
// on the manual clock and a desktop of its own.
#pragma once

#include <memory>
#include <string>

#include "bench/support/build_resources.h"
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

inline void UseBuildResources()
{
    static const bool registered = [] {
        vexa::bench::UseBuildResources(VEXA_RESOURCE_DIR);
        platform::RegisterFlexGrid();
        return true;
    }();
    (void)registered;
}

struct ShellBenchView {
    ShellBenchView()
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
        router.SetShellLayoutBatch(&shell->GetLayoutBatch());
        router.Attach(&hub, shell.get());
        platform::PumpMessages();
    }
    ~ShellBenchView()
    {
        if (shell->IsWindow())
            shell->DestroyWindow();
        shell.reset();
        DestroyWindow(parent);
    }
    ShellBenchView(const ShellBenchView&) = delete;
    ShellBenchView& operator=(const ShellBenchView&) = delete;

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    HWND parent = nullptr;
    vexa::host::TestHost host;
    DornSiteService site;
    DornManager router{0};
    ZShellMgr hub;
    std::unique_ptr<ZShell> shell;
};

#pragma GCC visibility pop
