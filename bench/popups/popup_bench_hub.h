// A hub for the popups' benchmarks: connected, with the router and a neutral view attached, and its own
// hidden parent window.
#pragma once

#include "host/session/NeutralView.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "platform/window/window.h"

namespace vexa::bench {

struct PopupBenchHub {
    PopupBenchHub()
    {
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        const RECT rect{0, 0, 10, 10};
        hub.Init(&router, &view, parent, &rect);
        router.Attach(&hub, &view);
        COrderRoutingConnectionState connected;
        connected.connected = true;
        hub.OnConnectionState(connected);
    }
    ~PopupBenchHub() { DestroyWindow(parent); }
    PopupBenchHub(const PopupBenchHub&) = delete;
    PopupBenchHub& operator=(const PopupBenchHub&) = delete;

    HWND parent = nullptr;
    DornManager router{0};
    host::NeutralView view;
    ZShellMgr hub;
};

}  // namespace vexa::bench
