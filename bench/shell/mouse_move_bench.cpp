// A mouse move over the main ladder of the trading view, injected and pumped, so that it takes the whole
// road of a move (the ladder's hover, the shell's order types of the clicks and its tips), against a
// refill of the ladder's rows called directly. Two kinds of move, each with the cells it draws:
// - within one cell of the buy column: no cell's look changes, so no cell is drawn;
// - to the same column of the next row: four cells change their look, the buy cell the pointer leaves
//   and the one it enters (their hover highlight) and the price cells of both rows (the fast-click
//   underline of the hot spot follows the hovered row); the ladder's refresh batches widen every
//   column's dirty rows by one row upward, so the cell above each pair is drawn too: six cells.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/shell/ShellBenchView.h"
#include "bench/support/draw_cell_counter.h"
#include "bench/support/ratio_reporter.h"
#include "host/SimulatedMarket.h"
#include "host/session/VexaControlForwarder.h"
#include "platform/window/input.h"

#pragma GCC visibility push(hidden)

namespace {

// The view with the simulated market's instrument and book.
struct MarketView : ShellBenchView {
    MarketView()
    {
        host.market = &market;
        host.control = &control;
        market.DeliverSymbol(control);
        market.Deliver(control);
        platform::PumpMessages();
    }
    vexa::host::SimulatedMarket market;
    vexa::host::VexaControlForwarder control{router};
};

constexpr int kWithinCell = 0, kToNextRow = 1;
double cellsPerMove[2] = {-1.0, -1.0};

// Moves the pointer back and forth between two points over cells of the buy column without orders: two
// points of row 3, or the middles of rows 3 and 2.
void MoveBetween(benchmark::State& state, int kind)
{
    MarketView view;
    ZGrid& main = view.shell->GetMainGrid();
    vexa::bench::DrawCellCounter counter(main.GetFlexGrid().GetInterfacePtr());
    if (!counter.Attached()) {
        state.SkipWithError("the ladder's grid control takes no second sink");
        return;
    }
    const int column = main.GetColumnIndex(eBuy);
    RECT lower{}, upper{};
    main.GetCellScreenRect(lower, column, 3);
    main.GetCellScreenRect(upper, column, 2);
    const POINT middle{(lower.left + lower.right) / 2, (lower.top + lower.bottom) / 2};
    const POINT other = kind == kWithinCell ? POINT{middle.x + 2, middle.y + 1}
                                            : POINT{(upper.left + upper.right) / 2, (upper.top + upper.bottom) / 2};
    const POINT at[2] = {other, middle};
    platform::input::MoveTo(middle);
    platform::PumpMessages();
    counter.Take();
    long long moves = 0;
    for (auto _ : state) {
        platform::input::MoveTo(at[moves++ % 2]);
        platform::PumpMessages();
    }
    cellsPerMove[kind] = moves ? static_cast<double>(counter.Take()) / static_cast<double>(moves) : -1.0;
}

void BM_MouseMoveWithinCell(benchmark::State& state) { MoveBetween(state, kWithinCell); }
BENCHMARK(BM_MouseMoveWithinCell);

void BM_MouseMoveToNextRow(benchmark::State& state) { MoveBetween(state, kToNextRow); }
BENCHMARK(BM_MouseMoveToNextRow);

void BM_Refill(benchmark::State& state)
{
    MarketView view;
    ZGrid& main = view.shell->GetMainGrid();
    for (auto _ : state)
        main.RecenterOnMarket(false);
}
BENCHMARK(BM_Refill);

void PrintCells(const char* label, double cells, const char* target)
{
    if (cells >= 0)
        std::printf("cells drawn per %s = %.2f (target %s)\n", label, cells, target);
    else
        std::printf("cells drawn per %s = not measured (target %s)\n", label, target);
}

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_MouseMoveWithinCell", "BM_Refill", 1.5);
        times.PrintRatio("BM_MouseMoveToNextRow", "BM_Refill", 1.5);
        PrintCells("move within one cell", cellsPerMove[kWithinCell], "0");
        PrintCells("move to the next row", cellsPerMove[kToNextRow],
                   "6: 4 cells change their look, widened by the row above");
    });
}
