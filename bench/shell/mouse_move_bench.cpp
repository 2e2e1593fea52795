// A mouse move over the main ladder of the trading view, injected and pumped, so that it takes the whole
// road of a move (the ladder's mouse handling, the shell's order types of the clicks and its tips),
// against a refill of the ladder's rows called directly. A move over cells whose order types do not
// change draws no cell; the summary prints the cells drawn per move beside the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/shell/ShellBenchView.h"
#include "bench/support/ratio_reporter.h"
#include "host/SimulatedMarket.h"
#include "host/session/VexaControlForwarder.h"
#include "platform/com/connection_point.h"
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

// A second sink of the ladder's grid control that counts the cells the control asks to be drawn.
class DrawCellCounter final : public IDispatch {
public:
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__IVSFlexGridEvents) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override { return --references_; }
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (id == DISPID_FLEXGRID_DRAWCELL)
            ++cells;
        return S_OK;
    }

    long long cells = 0;

private:
    ULONG references_ = 1;
};

double cellsPerMove = -1.0;

void BM_MouseMove(benchmark::State& state)
{
    MarketView view;
    ZGrid& main = view.shell->GetMainGrid();
    DrawCellCounter counter;
    CComQIPtr<IConnectionPointContainer> container(main.GetFlexGrid().GetInterfacePtr());
    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    if (!container || FAILED(container->FindConnectionPoint(DIID__IVSFlexGridEvents, &point)) ||
        FAILED(point->Advise(&counter, &cookie))) {
        state.SkipWithError("the ladder's grid control takes no second sink");
        return;
    }
    // Two cells of the buy column without orders, a row apart.
    const int column = main.GetColumnIndex(eBuy);
    RECT upper{}, lower{};
    main.GetCellScreenRect(upper, column, 2);
    main.GetCellScreenRect(lower, column, 3);
    const POINT at[2] = {{(upper.left + upper.right) / 2, (upper.top + upper.bottom) / 2},
                         {(lower.left + lower.right) / 2, (lower.top + lower.bottom) / 2}};
    platform::input::MoveTo(at[1]);
    platform::PumpMessages();
    counter.cells = 0;
    long long moves = 0;
    for (auto _ : state) {
        platform::input::MoveTo(at[moves++ % 2]);
        platform::PumpMessages();
    }
    point->Unadvise(cookie);
    cellsPerMove = moves ? static_cast<double>(counter.cells) / static_cast<double>(moves) : -1.0;
}
BENCHMARK(BM_MouseMove);

void BM_Refill(benchmark::State& state)
{
    MarketView view;
    ZGrid& main = view.shell->GetMainGrid();
    for (auto _ : state)
        main.RecenterOnMarket(false);
}
BENCHMARK(BM_Refill);

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_MouseMove", "BM_Refill", 1.5);
        if (cellsPerMove >= 0)
            std::printf("cells drawn per move = %.2f (target 0 while no order type changes)\n", cellsPerMove);
        else
            std::printf("cells drawn per move = not measured (target 0 while no order type changes)\n");
    });
}
