// The font fitter's query of the layout: the size for a width and one part's height at a font, which
// the layout runs on every resize, against the one device-context read of the resolution that it needs.
// The query is a table lookup, so it should cost little more than that read.
#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"
#include "platform/core/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/window/desktop.h"
#include "platform/window/window_dc.h"
#include "shell/ZPositionMgr.h"

namespace {

// A part that grows with the font: 10 pixels of width and 2 of height per pixel of font height.
class GrowingPart : public IZWnd {
public:
    SIZE GetPreferredSize(const LOGFONTW* font) override
    {
        const LONG height = font->lfHeight < 0 ? -font->lfHeight : font->lfHeight;
        return SIZE{10 * height, 2 * height};
    }
    void SetFont(const LOGFONTW&) override {}
    void Move(const RECT&) override {}
};

struct Fitted {
    Fitted()
    {
        for (int kind = 0; kind < 6; ++kind)
            fitter.RegisterControl(static_cast<EZCtrlType>(kind), &parts[kind]);
        font.lfHeight = -13;
        fitter.Init(font, nullptr, 6, 30, nullptr);
    }
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    GrowingPart parts[6];
    ZPositionMgr fitter;
    LOGFONTW font{};
};

void BM_FitterQuery(benchmark::State& state)
{
    Fitted fitted;
    unsigned int width = 200;
    for (auto _ : state) {
        const unsigned int size = fitted.fitter.FindFontSizeForWidth(width);
        benchmark::DoNotOptimize(size);
        benchmark::DoNotOptimize(fitted.fitter.GetControlHeight(fitted.font, eEntryPanelCtrl, false));
        width = width == 200 ? 260 : 200;
    }
}
BENCHMARK(BM_FitterQuery);

void BM_ResolutionRead(benchmark::State& state)
{
    Fitted fitted;
    for (auto _ : state) {
        const HDC dc = GetDC(nullptr);
        benchmark::DoNotOptimize(GetDeviceCaps(dc, LOGPIXELSY));
        ReleaseDC(nullptr, dc);
    }
}
BENCHMARK(BM_ResolutionRead);

}  // namespace

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_FitterQuery", "BM_ResolutionRead", 3.0);
    });
}
