// What the benchmarks of the control share: its module registered in a registry file of the binary's
// own with its texts chosen, a host window with the test host and the simulated market, and one control
// of the binary's own classes opened in it, with its main ladder's window.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>

#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "module/control/VexaControl.h"
#include "platform/com/bstr.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/modules/proc_address.h"
#include "platform/registry/registry.h"
#include "platform/window/desktop.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "shell/ZShell.h"

#pragma GCC visibility push(hidden)

namespace vexa::bench {

inline const std::wstring& ControlModule()
{
    static const std::wstring module = platform::WideFromUtf8(VEXA_CONTROL_MODULE);
    return module;
}

// The module's export; the module stays loaded for the process.
template <typename Function>
Function* ModuleExport(const char* name)
{
    static const HMODULE module = LoadLibraryW(ControlModule().c_str());
    return reinterpret_cast<Function*>(GetProcAddress(module, name));
}

// The module registered in a registry file of this binary's own and its texts chosen, once per process.
inline bool PrepareModule()
{
    using SetResourcesLocaleFunction = BOOL(BSTR, BSTR, BSTR, BSTR);
    static const bool ready = [] {
        const std::filesystem::path registry = std::filesystem::temp_directory_path() /
                                               ("vexa-" + std::string(program_invocation_short_name) + ".reg");
        std::filesystem::remove(registry);
        setenv("VEXA_REGISTRY", registry.c_str(), 1);
        platform::RegisterFlexGrid();
        if (FAILED(platform::RegisterServerModule(ControlModule())))
            return false;
        auto* locale = ModuleExport<SetResourcesLocaleFunction>("SetResourcesLocale");
        const std::wstring folder = std::filesystem::path(ControlModule()).parent_path().wstring();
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

// One control of this binary's own classes, opened on its own desktop, so that its main ladder's window
// is known.
struct ControlRun {
    ControlRun()
    {
        PrepareModule();
        CComObject<VexaControl>::CreateInstance(&control);
        control->AddRef();
        opened = host.Open(static_cast<IVexaControl*>(control));
        host.host.control = control;
        if (opened && control->GetShell())
            ladder = control->GetShell()->GetMainGrid().GetFlexWindow();
    }
    ~ControlRun()
    {
        host.host.control = nullptr;
        control->Release();
    }
    ControlRun(const ControlRun&) = delete;
    ControlRun& operator=(const ControlRun&) = delete;

    platform::ScopedDesktop desktop;
    Host host;
    CComObject<VexaControl>* control = nullptr;
    HWND ladder = nullptr;
    bool opened = false;
};

}  // namespace vexa::bench

#pragma GCC visibility pop
