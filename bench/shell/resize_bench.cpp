// A resize of the trading view between two heights at one width, which keeps the fitted font: the layout
// pass with its drawing frozen and one repaint of the whole view at the end, against that repaint alone
// (the same redraw flags, the frames included: the pass redraws its children's frames, which its moves
// drew nothing of while drawing was frozen). The pass should cost little more than the repaint it ends
// with.
#include <benchmark/benchmark.h>

#include "bench/shell/ShellBenchView.h"
#include "bench/support/ratio_reporter.h"

#pragma GCC visibility push(hidden)

namespace {

using View = ShellBenchView;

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
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
BENCHMARK(BM_Repaint);

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(
        argc, argv, [](const vexa::bench::RatioReporter& times) { times.PrintRatio("BM_Resize", "BM_Repaint", 1.5); });
}
