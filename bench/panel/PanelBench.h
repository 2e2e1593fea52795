// What the panel's benchmarks share: a host window that reflects its children's notifications (so the
// owner-drawn children draw themselves), the panel's font, and the full repaint of a panel they measure
// against.
#pragma once

#include <benchmark/benchmark.h>

#include <cwchar>

#include "platform/atl/atl.h"
#include "platform/window/window.h"

namespace panel_bench {

class Host : public ATL::CWindowImpl<Host> {
public:
    BEGIN_MSG_MAP(Host)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

inline LOGFONTW Font(int height, int weight, const wchar_t* face = L"Tahoma")
{
    LOGFONTW f{};
    f.lfHeight = height;
    f.lfWeight = weight;
    std::wcscpy(f.lfFaceName, face);
    return f;
}

// The panel's window and every child window, invalidated and painted at once, per iteration.
inline void RepaintEachIteration(benchmark::State& state, HWND panel)
{
    for (auto _ : state)
        RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace panel_bench
