// A full repaint of a 60-row ladder with 7 visible columns, every cell filled through its own setters
// (prices, depth and its bars, volumes, an order in each order column every fourth row), against the
// same primitives drawn on one memory DC of the grid's size and copied once: each cell's background,
// its two grid lines, its texts in the same fonts and the order icons. Only the paint is timed: the
// ladder side invalidates the grid's window and paints it at once (UpdateWindow); nothing is composed
// onto the screen. Prints the ratio after the run.
//
// And a ladder fed by the hub: one depth snapshot that changes one level's size, with the paint it
// causes, against the full-frame repaint of the same ladder.
//
// And a left click on a price cell, pressed and released as input and pumped, through the ladder's
// mouse road to an owner that places a limit order at the row's price through the hub (router, site
// service, test host with a tradeable account), against the hub's PlaceOrder of the same request.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/plain_cells.h"
#include "bench/support/ratio_reporter.h"
#include "grid/CBarCell.h"
#include "grid/CCellRow.h"
#include "grid/CDomCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "grid/OrderIconSet.h"
#include "grid/ScaleCompression.h"
#include "grid/ZGrid.h"
#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "host/session/NeutralView.h"
#include "host/session/VexaControlForwarder.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/site/DornSiteService.h"
#include "module/site/ZColorScheme.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/mfc/app.h"
#include "platform/resources/library.h"
#include "platform/text/fonts.h"
#include "platform/window/input.h"
#include "platform/window/mouse.h"
#include "platform/window/window.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

constexpr int kRows = 60;
constexpr int kWidth = 400;
// The columns the ladder hides: 7 of its 10 stay.
constexpr EColumnType kHidden[] = {eCumDOMBar, eAvgPrice, eLastType};

// The view's font fitting, answering one size for every width.
class FixedSizeMatcher : public IFontSizeMatcher<unsigned int> {
public:
    unsigned int GetWidthForFont(const LOGFONTW&, bool) override { return kWidth; }
    unsigned int FindFontSizeForWidth(unsigned int) override { return 9; }
    unsigned int FindFontSizeForHeight(unsigned int) override { return 9; }
    unsigned int FindFontSizeForSize(const SIZE&) override { return 9; }
    unsigned int GetMinWidth() override { return 0; }
    unsigned int GetMaxWidth() override { return kWidth; }
    bool IsValid() override { return true; }
};

HWND MakeWindow(RECT r)
{
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.lpszClassName = L"VexaLadderBench";
        return RegisterClassW(&wc);
    }();
    (void)atom;
    return CreateWindowExW(0, L"VexaLadderBench", L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

// The resource module of the build tree: the ladder's dialog, its texts and its icons.
HMODULE Resources()
{
    static const HMODULE module = [] {
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"VexaRes.dll", L"en", L"en",
                                                     platform::WideFromUtf8(VEXA_RESOURCE_DIR), true);
        const HMODULE loaded = LoadLibraryW(
            platform::WideFromUtf8(std::string(VEXA_RESOURCE_DIR) + "/VexaRes.dll").c_str());
        _AtlBaseModule.SetResourceInstance(loaded);
        AfxSetResourceHandle(loaded);
        platform::RegisterFlexGrid();
        return loaded;
    }();
    return module;
}

// The ladder's window of 60 rows with 7 visible columns, laid out and shown; no window when it cannot
// be made.
struct LadderWindow {
    LadderWindow()
    {
        Resources();
        parent = MakeWindow(RECT{0, 0, kWidth + 20, 1400});
        ZColorScheme colours;
        SetDefaultSchemeColors(colours);
        grid = std::make_unique<ZGrid>(colours, 0);
        for (const ZGridColumn& column : TradingViewColumns())
            grid->AddColumn(column);
        if (!grid->Create(parent))
            return;
        grid->InstallFlexInterceptors();
        grid->SetCallbacks(&matcher, nullptr, ZGridCallbacks{}, &compression);
        grid->ResizeRows(kRows);
        for (EColumnType type : kHidden)
            grid->GetFlexGrid().PutColHidden(grid->GetColumnIndex(type), true);
        grid->ApplyFontAndFit(grid->GetFontSet().GetBaseFont(), kWidth, true);
        const int rowHeight = grid->Pixels(grid->GetFlexGrid().GetRowHeight(0));
        // The rows, their closing line and the host's border.
        const int height = kRows * rowHeight + 1 + 2;
        MoveWindow(parent, 0, 0, kWidth + 2, height, TRUE);
        grid->MoveWindow(0, 0, kWidth + 2, height);
        grid->ResizeDrawingBitmap();
        grid->Show(true);
    }
    ~LadderWindow()
    {
        grid.reset();
        DestroyWindow(parent);
        platform::PumpMessages();
    }
    void Paint()
    {
        platform::PumpMessages();
        UpdateWindow(grid->GetFlexWindow());
    }

    FixedSizeMatcher matcher;
    ScaleCompression compression;
    HWND parent = nullptr;
    std::unique_ptr<ZGrid> grid;
};

// A ladder of 60 filled rows, painted once.
struct Ladder : LadderWindow {
    Ladder()
    {
        if (!grid->IsWindow())
            return;
        Fill();
        Paint();
    }
    // Made, with every row in view and its cells painted by the ladder (a cell the grid draws itself
    // shows the window colour).
    bool IsReady() const
    {
        if (!grid->IsWindow() || grid->GetFlexGrid().GetBottomRow() != kRows - 1)
            return false;
        const HWND flex = grid->GetFlexWindow();
        const HDC dc = GetDC(flex);
        const COLORREF pixel = GetPixel(dc, 5, 5);
        ReleaseDC(flex, dc);
        return pixel != GetSysColor(COLOR_WINDOW);
    }

    void Fill()
    {
        for (int row = 0; row < kRows; ++row) {
            CCellRow& cells = grid->GetRows().As<CCellRow>(row);
            const double price = 5000.0 - 0.25 * row;
            auto* priceCell = cells.GetCellAs<CPriceCell>(ePrice);
            priceCell->SetPrice(price);
            priceCell->SetPriceText(std::to_wstring(static_cast<int>(price)) + L"." +
                                    std::to_wstring(static_cast<int>(price * 100) % 100));
            priceCell->SetMarketPosition(row < kRows / 2 ? CCell::kAboveMarket : CCell::kBelowMarket);
            const std::int32_t ask = row < kRows / 2 ? 10 + row * 37 : 0, bid = row < kRows / 2 ? 0 : 20 + row * 29;
            cells.GetCellAs<CDomCell>(eDOM)->SetSizes(bid, ask);
            cells.GetCellAs<CDomCell>(eCumDOM)->SetSizes(bid * 3, ask * 3);
            cells.GetCellAs<CBarCell>(eDOMBar)->SetSizes(2500, ask, bid);
            cells.GetCellAs<CVolumeCell>(eVolume)->SetVolume(100.0 + row * 13, CVolumeCell::kPlainVolume);
            if (row % 4 == 1)
                for (EColumnType side : {eBuy, eSell}) {
                    auto* order = cells.GetCellAs<COrderCell>(side);
                    order->GetOrderIds().push_back(L"order" + std::to_wstring(row));
                    order->SetQuantityText(std::to_wstring(row));
                    order->SetOrderState(COrderCell::kWorking);
                    order->SetPrimaryIcon(OrderIcon(side == eBuy ? 0 : 1, false, false));
                }
        }
    }
};

void BM_LadderFullFrame(benchmark::State& state)
{
    Ladder ladder;
    if (!ladder.IsReady()) {
        state.SkipWithError("the ladder window could not be made or does not paint its cells");
        return;
    }
    const HWND flex = ladder.grid->GetFlexWindow();
    for (auto _ : state) {
        InvalidateRect(flex, nullptr, FALSE);
        UpdateWindow(flex);
    }
}
BENCHMARK(BM_LadderFullFrame)->Unit(benchmark::kMicrosecond);

void BM_SamePrimitivesOnOneDC(benchmark::State& state)
{
    Ladder ladder;
    if (!ladder.IsReady()) {
        state.SkipWithError("the ladder window could not be made or does not paint its cells");
        return;
    }
    ZGrid& grid = *ladder.grid;
    std::vector<std::pair<int, int>> shown;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < grid.ColumnCount(); ++column)
            if (!grid.GetFlexGrid().GetColHidden(column))
                shown.emplace_back(row, column);
    RECT client{};
    GetClientRect(grid.GetFlexWindow(), &client);
    vexa::bench::PlainCells cells(grid, shown, client);
    for (auto _ : state)
        cells.Paint();
}
BENCHMARK(BM_SamePrimitivesOnOneDC)->Unit(benchmark::kMicrosecond);

// The same ladder fed by the hub: an instrument of tick 0.25 and a depth of one level per row, asks
// above 5000 and bids at and below it, laid out and painted once.
struct DepthLadder : LadderWindow {
    DepthLadder()
    {
        if (!grid->IsWindow())
            return;
        const RECT rect{0, 0, 10, 10};
        hub.Init(&router, &view, parent, &rect);
        router.Attach(&hub, &view);
        grid->SetMessageSender(&hub);
        ZSymbolInfo symbol;
        symbol.Symbol = L"ES";
        symbol.TickSize = 0.25;
        symbol.LastPrice = 5000.0;
        hub.OnSymbolInfo(symbol);
        for (int i = 0; i < kRows / 2; ++i) {
            Level(5000.25 + 0.25 * i, 0, 10 + i * 37);
            Level(5000.0 - 0.25 * i, 20 + i * 29, 0);
        }
        hub.OnDomData(update);
        Paint();
    }
    // The ladder leaves the hub before the hub goes.
    ~DepthLadder() { grid.reset(); }
    void Level(double price, std::int32_t bid, std::int32_t ask)
    {
        ZDOMLevel& level = levels.emplace_back();
        level.price = price;
        level.bidQuantity = bid;
        level.askQuantity = ask;
        level.lastTradeHere = false;
        update.levels.push_back(&level);
    }
    bool IsReady() const { return grid->IsWindow() && grid->GetBestAsk() == 5000.25; }

    DornManager router{0};
    vexa::host::NeutralView view;
    ZShellMgr hub;
    std::deque<ZDOMLevel> levels;
    ZDOMUpdate update;
};

void BM_LadderOneDepthLevel(benchmark::State& state)
{
    DepthLadder ladder;
    if (!ladder.IsReady()) {
        state.SkipWithError("the ladder window could not be made or took no depth");
        return;
    }
    const HWND flex = ladder.grid->GetFlexWindow();
    // The third best ask goes from 84 to 85 and back.
    ZDOMLevel& level = ladder.levels[4];
    for (auto _ : state) {
        level.askQuantity ^= 1;
        ladder.hub.OnDomData(ladder.update);
        UpdateWindow(flex);
    }
}
BENCHMARK(BM_LadderOneDepthLevel)->Unit(benchmark::kMicrosecond);

void BM_LadderDepthFullFrame(benchmark::State& state)
{
    DepthLadder ladder;
    if (!ladder.IsReady()) {
        state.SkipWithError("the ladder window could not be made or took no depth");
        return;
    }
    const HWND flex = ladder.grid->GetFlexWindow();
    for (auto _ : state) {
        InvalidateRect(flex, nullptr, FALSE);
        UpdateWindow(flex);
    }
}
BENCHMARK(BM_LadderDepthFullFrame)->Unit(benchmark::kMicrosecond);

// The trading view's part in a click until the view has its own: a press on a cell places a buy limit
// order of one at the row's price through the hub.
class ClickOwner final : public IZGridMouseEvents {
public:
    void OnMouseDown(int row, int, int button, bool, bool, bool) override
    {
        if (button != 1 || !grid || !manager)
            return;
        ZOrderRequest request;
        request.price = grid->GetRowPrice(row);
        request.quantity = 1;
        if (manager->PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, request, 0, 0))
            ++placed;
    }
    void OnNcLButtonDown(POINT) override {}
    void OnCellDoubleClick(int, int) override {}
    void OnMouseUp(int) override {}
    void OnMouseMove() override {}
    void OnNcMouseMove(POINT) override {}

    ZGrid* grid = nullptr;
    IZOrderManager* manager = nullptr;
    int placed = 0;
};

// A mode that makes no decision of its own, so every press reaches the owner.
class PlainMode final : public IZGridMode {
public:
    IZGridMode* OnCellClick(EColumnType, int) override { return this; }
    IZGridMode* ChangeMode(int) override { return this; }
    IZGridMode* OnGridChanged() override { return this; }
    int GetModeId() override { return 0; }
    bool MoveCurrentRow(int) override { return false; }
    bool StepCurrentOrder(int, bool) override { return false; }
    void Highlight(bool) override {}
    void BeginDrag(int, int, int) override {}
    void SetDragOrderTypes(int, int, int) override {}
    void EndDrag() override {}
    void DragOver(int, int) override {}
};

// The ladder over a hub that a router connects with the test host, which has a tradeable account and
// the simulated market's instrument; the mouse rests on a price cell. The clock is the manual one, so
// that two clicks are a double click only when the benchmark says.
struct ClickLadder : LadderWindow {
    ClickLadder()
    {
        if (!grid->IsWindow())
            return;
        host.currentAccount = vexa::host::HostAccount{};
        host.market = &market;
        host.control = &control;
        site.Init(host.Unknown());
        router.SetSite(&site);
        const RECT rect{0, 0, 10, 10};
        hub.Init(&router, &view, parent, &rect);
        router.Attach(&hub, &view);
        owner.grid = grid.get();
        owner.manager = &hub;
        ZGridCallbacks callbacks;
        callbacks.mouse = &owner;
        grid->SetCallbacks(&matcher, nullptr, callbacks, &compression);
        grid->SetMessageSender(&hub);
        market.DeliverSymbol(control);
        market.Deliver(control);
        grid->Modes().Install(new PlainMode);
        Paint();
        RECT cell{};
        grid->GetCellScreenRect(cell, grid->GetColumnIndex(ePrice), kRows / 2);
        platform::input::MoveTo(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        platform::PumpMessages();
        request.price = grid->GetRowPrice(kRows / 2);
        request.quantity = 1;
    }
    // The ladder leaves the hub before the hub goes.
    ~ClickLadder() { grid.reset(); }
    // One click, never the second of a double click.
    void Click()
    {
        clock.Advance(GetDoubleClickTime() + 1);
        platform::input::ButtonDown();
        platform::input::ButtonUp();
        platform::PumpMessages();
    }
    // The hub takes the request, and a click places it.
    bool IsReady()
    {
        if (!grid->IsWindow() || !hub.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, request, 0, 0))
            return false;
        const int before = owner.placed;
        Click();
        return owner.placed == before + 1;
    }

    platform::ScopedManualClock clock;
    vexa::host::TestHost host;
    vexa::host::SimulatedMarket market;
    DornSiteService site;
    DornManager router{0};
    vexa::host::NeutralView view;
    ZShellMgr hub;
    vexa::host::VexaControlForwarder control{router};
    ClickOwner owner;
    ZOrderRequest request;
};

void BM_LadderClickPlacesOrder(benchmark::State& state)
{
    ClickLadder ladder;
    if (!ladder.IsReady()) {
        state.SkipWithError("the ladder window could not be made or a click placed no order");
        return;
    }
    const int before = ladder.owner.placed;
    for (auto _ : state)
        ladder.Click();
    if (ladder.owner.placed - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a click placed no order");
}
BENCHMARK(BM_LadderClickPlacesOrder)->Unit(benchmark::kMicrosecond);

void BM_HubPlacesOrder(benchmark::State& state)
{
    ClickLadder ladder;
    if (!ladder.IsReady()) {
        state.SkipWithError("the ladder window could not be made or a click placed no order");
        return;
    }
    for (auto _ : state)
        if (!ladder.hub.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, ladder.request, 0, 0))
            state.SkipWithError("the hub placed no order");
}
BENCHMARK(BM_HubPlacesOrder)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& r) {
        r.PrintRatio("BM_LadderFullFrame", "BM_SamePrimitivesOnOneDC", 2.0);
        r.PrintRatio("BM_LadderOneDepthLevel", "BM_LadderDepthFullFrame", 0.25);
        r.PrintMilliseconds("BM_LadderOneDepthLevel", "BM_LadderOneDepthLevel", 16);
        r.PrintRatio("BM_LadderClickPlacesOrder", "BM_HubPlacesOrder");
        r.PrintMicroseconds("a click to the host's PlaceOrder", "BM_LadderClickPlacesOrder", 100);
    });
}
