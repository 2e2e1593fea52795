// The real ladder in dialog 26007 of the build tree's resource module over the real flex grid, with a
// recording owner of its callbacks and the real hub with a fake view; and a mode that records what the
// ladder asks of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "grid/CCellRow.h"
#include "grid/IZGridMode.h"
#include "grid/ZGrid.h"
#include "tests/grid/GridFixtures.h"
#include "tests/platform/window/window_fixture.h"

// Module-local, as the ladder it holds.
#pragma GCC visibility push(hidden)

namespace gridtest {

// The columns of a trading view's ladder, in its grid order.
void AddTradingViewColumns(ZGrid& grid);

// A mode that notes every operation as "<name> <operation>" in a shared log (and "<name> deleted" when
// it goes) and answers with its fields; the functions, when set, run inside the operations.
class RecordingMode : public IZGridMode {
public:
    RecordingMode(std::string name, std::vector<std::string>& log, int id = 0)
        : name_(std::move(name)), log_(log), id_(id)
    {
    }
    ~RecordingMode() override { Note("deleted"); }

    IZGridMode* OnCellClick(EColumnType type, int row) override;
    IZGridMode* ChangeMode(int id) override;
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return id_; }
    bool MoveCurrentRow(int n) override;
    bool StepCurrentOrder(int direction, bool wrap) override;
    void Highlight(bool on) override;
    void BeginDrag(int first, int second, int quantity) override;
    void SetDragOrderTypes(int first, int second, int quantity) override;
    void EndDrag() override;
    void DragOver(int column, int row) override;

    // Run inside OnGridChanged; what it answers is the operation's answer (this mode without one).
    std::function<IZGridMode*()> onGridChanged;
    // Run inside Highlight.
    std::function<void()> onHighlight;

private:
    void Note(const std::string& what) { log_.push_back(name_ + " " + what); }

    std::string name_;
    std::vector<std::string>& log_;
    int id_;
};

// A ladder of the trading view's columns in a visible parent, with dialog 26007 of VexaRes.dll, the
// flex grid registered, the English texts, a hub and a recording owner; the ladder's traces are kept and
// the grid's test switches go back to their defaults at the end.
class ZGridTest : public vexa::test::WindowTest {
protected:
    ZGridTest();
    ~ZGridTest() override;

    // Creates the ladder's window in the parent, runs the rest of the creation sequence (interceptors,
    // the owner's callbacks, the hub), sizes it to width x height with its drawing bitmap and shows it;
    // false when the window cannot be made.
    bool Open(int width = 300, int height = 400);
    // The messages waiting, then what is invalid painted.
    void Pump();
    // The pixel at a client point of the grid's own window, read from the screen.
    COLORREF FlexPixel(int x, int y) const;
    // Uses another resource module for the ladder's dialog; null goes back to VexaRes.dll.
    void UseResources(HMODULE module);

    // Opens the ladder and gives it that many rows.
    bool OpenRows(int rows, int width = 300, int height = 400);
    // The instrument "ES" with its tick and last price, through the hub (the ladder re-centres on it).
    void SendSymbol(double tick = 0.25, double lastPrice = 100.0);
    // A depth event of (price, bid, ask) levels, through the hub.
    void SendDepth(const std::vector<std::tuple<double, int, int>>& levels, double lastTrade = OM_NO_PRICE);
    // Order events of host statuses (made with orders), through the hub.
    void SendOrders(std::initializer_list<OMOrderStatus*> statuses);
    // The cell of the type in the row, which the trading view's columns always have.
    template <class Cell>
    Cell& CellAt(int row, EColumnType type)
    {
        return *grid->GetRows().As<CCellRow>(row).GetCellAs<Cell>(type);
    }
    int RowOf(double price) const { return grid->GetRows().FindRowByPrice(price); }
    // The prices of the rows, top first.
    std::vector<double> RowPrices() const;
    // The cells the grid repaints after the call: (row, grid column) of each cell it draws.
    std::vector<std::pair<int, int>> PaintedCells(const std::function<void()>& change);

    HWND parent_ = nullptr;
    ZShellMgr hub;
    hubtest::FakeRouter router;
    CompressionView view;
    hubtest::ParentWindow hubParent;
    ScaleCompression compression;
    RecordingGridOwner owner;
    hubtest::Orders orders;
    std::vector<std::string> modeLog;
    // The ladder's traces as "<level> <text>".
    std::vector<std::string> traces;
    std::unique_ptr<ZGrid> grid;

private:
    HMODULE resources_ = nullptr;
    HINSTANCE previous_ = nullptr;
};

}  // namespace gridtest

#pragma GCC visibility pop
