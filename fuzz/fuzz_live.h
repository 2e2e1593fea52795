// The platform's live counts that one fuzz input must leave as it found them: windows, GDI objects,
// icons and surfaces (their count and their pixel bytes). A target that makes windows or draws takes
// them at the start of each input, inside its desktop, and checks them at the end, so that growth is a
// finding of the input that caused it instead of a memory limit reached after minutes.
#pragma once

#include <cstddef>
#include <cstdio>

#include "fuzz/fuzz_check.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icons.h"
#include "platform/gdi/surface.h"
#include "platform/window/window.h"

namespace fuzzsupport {

struct LiveCounts {
    std::size_t windows = 0;
    std::size_t objects = 0;
    std::size_t icons = 0;
    std::size_t surfaces = 0;
    std::size_t surfaceBytes = 0;

    // The counts now, after what the layer makes once and keeps: the screen's surface at the desktop's
    // size and the default bitmap every memory DC starts with.
    static LiveCounts Take()
    {
        ReleaseDC(nullptr, GetDC(nullptr));
        DeleteDC(CreateCompatibleDC(nullptr));
        return LiveCounts{platform::LiveWindowCount(), platform::gdi::LiveObjectCount(), platform::gdi::LiveIconCount(),
                          platform::gdi::LiveSurfaceCount(), platform::gdi::LiveSurfaceBytes()};
    }
};

// Every count is back where the input found it; the counts that are not are printed.
inline void CheckNothingLeft(const LiveCounts& before, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    const LiveCounts now = LiveCounts::Take();
    bool same = true;
    const auto compare = [&](const char* what, std::size_t was, std::size_t is) {
        if (was != is) {
            std::fprintf(stderr, "live %s: %zu before the input, %zu after it\n", what, was, is);
            same = false;
        }
    };
    compare("windows", before.windows, now.windows);
    compare("GDI objects", before.objects, now.objects);
    compare("icons", before.icons, now.icons);
    compare("surfaces", before.surfaces, now.surfaces);
    compare("surface bytes", before.surfaceBytes, now.surfaceBytes);
    Check(same, file, line);
}

}  // namespace fuzzsupport
