/*
 * Builds a real ZGrid in a visible parent window and drives it for the tests. The constructor
 * prepares what the grid depends on and the destructor takes it down in a fixed order; Open makes
 * the window and connects the owner and the hub, and OpenRows adds the rows. Symbols, depth and
 * orders go in through the hub, and Pump has to run before anything is read from the screen.
 * RecordingMode writes its calls into a log owned by the test, so their order can be checked.
 */
#include "tests/grid/ZGridFixture.h"

#include "module/site/ZColorScheme.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/resources/library.h"
#include "platform/window/message_queue.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_window.h"

namespace gridtest {

void AddTradingViewColumns(ZGrid& grid)
{
    for (const ZGridColumn& column : TradingViewColumns())
        grid.AddColumn(column);
}

IZGridMode* RecordingMode::OnCellClick(EColumnType type, int row)
{
    Note("OnCellClick " + std::to_string(type) + " " + std::to_string(row));
    return this;
}

IZGridMode* RecordingMode::ChangeMode(int id)
{
    Note("ChangeMode " + std::to_string(id));
    return this;
}

IZGridMode* RecordingMode::OnGridChanged()
{
    // Noted before the function runs, so whatever that function logs comes after this entry.
    Note("OnGridChanged");
    return onGridChanged ? onGridChanged() : this;
}

bool RecordingMode::MoveCurrentRow(int n)
{
    Note("MoveCurrentRow " + std::to_string(n));
    return false;
}

bool RecordingMode::StepCurrentOrder(int direction, bool wrap)
{
    Note("StepCurrentOrder " + std::to_string(direction) + " " + std::to_string(wrap));
    return false;
}

void RecordingMode::Highlight(bool on)
{
    Note(std::string("Highlight ") + (on ? "1" : "0"));
    if (onHighlight)
        onHighlight();
}

void RecordingMode::BeginDrag(int first, int second, int quantity)
{
    Note("BeginDrag " + std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(quantity));
}

void RecordingMode::SetDragOrderTypes(int first, int second, int quantity)
{
    Note("SetDragOrderTypes " + std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(quantity));
}

void RecordingMode::EndDrag() { Note("EndDrag"); }

void RecordingMode::DragOver(int column, int row)
{
    Note("DragOver " + std::to_string(column) + " " + std::to_string(row));
}

ZGridTest::ZGridTest()
{
    vexa::test::RegisterEnglishResources();
    const std::wstring path = platform::WideFromUtf8((vexa::test::BuildDir() / "resources" / "VexaRes.dll").string());
    resources_ = LoadLibraryW(path.c_str());
    EXPECT_TRUE(resources_);
    // This instance is shared by the whole module, so the old one is kept for the destructor to
    // put back.
    previous_ = _AtlBaseModule.SetResourceInstance(resources_);
    platform::RegisterFlexGrid();
    parent_ = Make(WS_POPUP | WS_VISIBLE, RECT{50, 50, 650, 650});
    hub.Init(&router, &view, hubParent.Get(), nullptr);
    ZColorScheme colours;
    SetDefaultSchemeColors(colours);
    // Set before the grid is made, so that traces from its construction are kept too.
    ZGrid::Trace() = [this](int level, const char* text) { traces.push_back(std::to_string(level) + " " + text); };
    grid = std::make_unique<ZGrid>(colours, 0);
    AddTradingViewColumns(*grid);
}

ZGridTest::~ZGridTest()
{
    // The grid goes first, while the trace sink, the flex grid's registration and the resource
    // module are still in place.
    grid.reset();
    // The old sink captured this fixture and would dangle once it is gone.
    ZGrid::Trace() = [](int, const char*) {};
    platform::UnregisterFlexGrid();
    platform::FlexGridSwitches() = {};
    _AtlBaseModule.SetResourceInstance(previous_);
    // Freed only after the module has stopped pointing at it.
    FreeLibrary(resources_);
}

void ZGridTest::UseResources(HMODULE module) { _AtlBaseModule.SetResourceInstance(module ? module : resources_); }

bool ZGridTest::Open(int width, int height)
{
    if (!grid->Create(parent_))
        return false;
    grid->InstallFlexInterceptors();
    grid->SetCallbacks(nullptr, nullptr, owner.All(), &compression);
    grid->SetMessageSender(&hub);
    grid->MoveWindow(0, 0, width, height);
    grid->ResizeDrawingBitmap();
    grid->Show(true);
    Pump();
    return true;
}

void ZGridTest::Pump()
{
    // Handling a message can invalidate more, so the queue is emptied before UpdateWindow paints
    // what is pending, parent first.
    platform::PumpMessages();
    UpdateWindow(parent_);
    if (grid->IsWindow()) {
        UpdateWindow(grid->GetGridHostWindow());
        UpdateWindow(grid->GetFlexWindow());
    }
}

COLORREF ZGridTest::FlexPixel(int x, int y) const { return vexa::test::ScreenPixel(grid->GetFlexWindow(), x, y); }

}  // namespace gridtest

namespace gridtest {

bool ZGridTest::OpenRows(int rows, int width, int height)
{
    if (!Open(width, height))
        return false;
    grid->ResizeRows(rows);
    // Open sized the bitmap before these rows existed, so it is sized again for the cells there
    // are now.
    grid->ResizeDrawingBitmap();
    Pump();
    return true;
}

void ZGridTest::SendSymbol(double tick, double lastPrice)
{
    ZSymbolInfo symbol;
    symbol.Symbol = L"ES";
    symbol.TickSize = tick;
    symbol.LastPrice = lastPrice;
    hub.OnSymbolInfo(symbol);
}

void ZGridTest::SendDepth(const std::vector<std::tuple<double, int, int>>& levels, double lastTrade)
{
    hubtest::DepthUpdate update;
    for (const auto& [price, bid, ask] : levels)
        update.Level(price, bid, ask);
    update.LastTrade(lastTrade);
    hub.OnDomData(update.update);
}

void ZGridTest::SendOrders(std::initializer_list<OMOrderStatus*> statuses)
{
    hub.OnOrderEvent(*hubtest::Orders::List(statuses));
}

std::vector<double> ZGridTest::RowPrices() const
{
    std::vector<double> prices;
    for (int row = 0; row < grid->GetRows().Count(); ++row)
        prices.push_back(grid->GetRows().At(row).GetPrice());
    return prices;
}

// Finds the cells by comparing their rectangles with the update region the change leaves behind,
// before any of it is painted.
std::vector<std::pair<int, int>> ZGridTest::PaintedCells(const std::function<void()>& change)
{
    // Empties the update region, so that what it holds later comes from the change.
    Pump();
    change();
    const HWND flex = grid->GetFlexWindow();
    const HRGN update = CreateRectRgn(0, 0, 0, 0);
    // Has to be read before the next Pump, because painting validates the region.
    GetUpdateRgn(flex, update, FALSE);
    std::vector<std::pair<int, int>> cells;
    const LONG top = grid->GetFlexGrid().GetTopRow(), bottom = grid->GetFlexGrid().GetBottomRow();
    for (LONG row = top; row <= bottom; ++row)
        for (int column = 0; column < grid->ColumnCount(); ++column) {
            RECT rect{};
            grid->GetCellScreenRect(rect, column, row);
            // Two points convert both corners from screen to client coordinates, which the update
            // region uses.
            MapWindowPoints(nullptr, flex, reinterpret_cast<POINT*>(&rect), 2);
            if (!IsRectEmpty(&rect) && RectInRegion(update, &rect))
                cells.emplace_back(row, column);
        }
    DeleteObject(update);
    Pump();
    return cells;
}

}  // namespace gridtest
