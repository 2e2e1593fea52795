/*
 * Runs the ladder grid inside a real dialog window and checks what comes out of it: calls to its
 * owner, trace lines, repainted areas, drawn pixels and the mode's log. A typical test opens the
 * grid through the fixture, injects keys, window messages or hub events, pumps the message queue
 * and compares a recorded list with the expected one. The order of the entries matters in those
 * lists, so logs that several cases share are cleared between them. Failure cases swap the
 * registered control, a switch or the resource module and put it back before the next case. Some
 * tests never open a window and use only the grid's answers about prices, orders and volumes.
 */
#include "grid/ZGrid.h"

#include <gtest/gtest.h>

#include "grid/CCellRow.h"
#include "grid/CPriceCell.h"
#include "grid/CStudyValueBoxProcessor.h"
#include "module/hub/ZFormatter.h"
#include "ordermodel/OrderPricing.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/resources/dialog_template.h"
#include "platform/resources/library.h"
#include "platform/window/input.h"
#include "tests/grid/ZGridFixture.h"
#include "tests/module/router/FakeUnknown.h"
#include "tests/platform/controls/dialog_items.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_window.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)
namespace input = platform::input;

namespace {

// An object of the grid's class id that answers nothing but IUnknown.
using PlainControl = routertest::FakeUnknown<IUnknown>;

// A resource module whose dialog 26007 holds a grid of that many columns.
class LadderDialogModule {
public:
    // Writes the dialog and its control data as two resources under one id into a .res file, then
    // loads that file as a module. UseResources must be given the handle before a grid is created,
    // or the dialog is looked up elsewhere.
    explicit LadderDialogModule(LONG columns)
    {
        platform::DialogTemplate dialog;
        dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
        dialog.cx = 175;
        dialog.cy = 307;
        dialog.pointSize = 8;
        dialog.faceName = L"MS Sans Serif";
        // An ActiveX control stands in a dialog template under its class id in braces, where an
        // ordinary control has its window class name.
        dialog.items = {vexa::test::DialogItem(0, L"{C0A63B86-4B21-11D3-BD95-D426EF2C7949}", WS_VISIBLE,
                                               ZGrid::kGridItem, 0, 0, 213, 307)};
        platform::FlexGridInit init;
        init.rows = 20;
        init.cols = columns;
        platform::ResourceFileWriter writer;
        writer.Add(platform::ResourceType::Dialog, ZGrid::IDD, platform::EncodeDialogTemplate(dialog));
        // The init data is matched to its control by item id, so it has to carry the same
        // kGridItem as the dialog item above.
        writer.Add(platform::ResourceType::DialogInit, ZGrid::IDD,
                   platform::EncodeDialogInit(
                       {{static_cast<std::uint32_t>(ZGrid::kGridItem), platform::EncodeFlexGridInit(init)}}));
        // A fatal ASSERT cannot be used in a constructor. A failed write is therefore recorded as
        // a test failure and the code still goes on to the load.
        EXPECT_TRUE(writer.WriteTo(dir_ / "ladder.res"));
        module_ = LoadLibraryW(platform::WideFromUtf8((dir_ / "ladder.res").string()).c_str());
    }
    // The destructor's body runs before the members are destroyed, so the module is released while
    // the directory that holds its file still exists.
    ~LadderDialogModule() { FreeLibrary(module_); }
    HMODULE Get() const { return module_; }

private:
    vexa::test::TempDir dir_;
    HMODULE module_ = nullptr;
};

// Returns at most 63 characters, since the buffer also holds the terminator. The buffer starts
// zeroed, so a window without text gives an empty string.
std::wstring WindowText(HWND hwnd)
{
    wchar_t text[64] = {};
    GetWindowTextW(hwnd, text, 64);
    return text;
}

}  // namespace

TEST_F(ZGridTest, TheDialogHostsTheGridWithItsRowsAtSixteenPixelsAndTheLadderTitle)
{
    ASSERT_TRUE(grid->Create(parent_));
    // Each refusal to serve the ladder that is traced leaves a line here, as the next test shows,
    // so an empty list means none of those checks failed.
    EXPECT_TRUE(traces.empty());
    wchar_t className[16] = {};
    GetClassNameW(grid->m_hWnd, className, 16);
    // This is the system's window class for dialogs.
    EXPECT_STREQ(className, L"#32770");
    EXPECT_EQ(WindowText(grid->m_hWnd), L"Trelvo::ZGrid");
    // Made hidden and 0 x 0: the trading view shows and sizes it.
    RECT window{};
    GetWindowRect(grid->m_hWnd, &window);
    EXPECT_EQ(window.right - window.left, 0);
    EXPECT_EQ(window.bottom - window.top, 0);
    EXPECT_FALSE(IsWindowVisible(grid->m_hWnd));

    const HWND host = grid->GetGridHostWindow();
    ASSERT_EQ(host, GetDlgItem(grid->m_hWnd, ZGrid::kGridItem));
    // The mask picks two bits out of the style and both must be set. The border matters later: the
    // coloured frame is drawn on it.
    EXPECT_EQ(GetWindowLongW(host, GWL_STYLE) & (WS_CLIPCHILDREN | WS_BORDER), WS_CLIPCHILDREN | WS_BORDER);
    EXPECT_EQ(grid->GetFlexWindow(), grid->GetFlexGrid().GethWnd());
    EXPECT_EQ(GetFocus(), grid->GetFlexWindow());  // the host passes the focus on to the grid
    // There are 1440 twips to an inch, so at 96 pixels an inch one pixel is 15 twips.
    EXPECT_EQ(grid->GetTwipsPerPixel(), 15.0);
    EXPECT_EQ(grid->GetRowCount(), 50);
    EXPECT_EQ(grid->GetRows().Count(), 50);
    // Row heights are in twips: 240 / 15 gives the 16 pixels. Rows 0 and 49 are the first and last
    // of the 50.
    EXPECT_EQ(grid->GetFlexGrid().GetRowHeight(0), 240);
    EXPECT_EQ(grid->GetFlexGrid().GetRowHeight(49), 240);
    EXPECT_TRUE(grid->GetMemoryDC());
    EXPECT_TRUE(grid->IsAdvised());
    EXPECT_FALSE(grid->IsSymbolEditorOpen());
}

// Each case breaks one thing that Create depends on and expects false with no window left behind.
// The cases run in a fixed order because their trace lines are compared as one list.
TEST_F(ZGridTest, AGridThatCannotServeTheLadderLeavesNoWindow)
{
    // A control of the grid's class without its interface.
    ATL::AtlAxRegisterControl(CLSID_VSFlexGrid,
                              [](HWND host, std::span<const std::uint8_t>, CComPtr<IUnknown>& object) {
                                  // The factory reports success, as its static window is made.
                                  // Creation therefore gets past the control and fails only when
                                  // the object is asked for the grid's interface.
                                  object = new PlainControl;
                                  return CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, host,
                                                         nullptr, nullptr, nullptr) != nullptr;
                              });
    EXPECT_FALSE(grid->Create(parent_));
    EXPECT_FALSE(grid->IsWindow());
    // Puts the working control back under the class id; the next cases need one that gets past the
    // interface query.
    platform::RegisterFlexGrid();

    // A grid whose events cannot be advised.
    platform::FlexGridSwitches().refuseEvents = true;
    // A fresh grid for each failure keeps one case's half-done creation out of the next. Columns
    // are added before Create because the control's column count is compared with them.
    ZGrid silent(ZColorScheme{}, 0);
    AddTradingViewColumns(silent);
    EXPECT_FALSE(silent.Create(parent_));
    EXPECT_FALSE(silent.IsWindow());
    platform::FlexGridSwitches().refuseEvents = false;

    // Grids of 9 and 11 columns for the ladder's 10.
    for (LONG columns : {9, 11}) {
        LadderDialogModule module(columns);
        UseResources(module.Get());
        ZGrid ladder(ZColorScheme{}, 0);
        AddTradingViewColumns(ladder);
        EXPECT_FALSE(ladder.Create(parent_)) << columns;
        EXPECT_FALSE(ladder.IsWindow()) << columns;
        // The module is freed at the end of the loop body, so the resource lookup has to be turned
        // away from it first.
        UseResources(nullptr);
    }
    // One line for the missing interface, one for the refused events and one for each wrong column
    // count, in the order of the cases. The last case below runs after this comparison.
    EXPECT_EQ(traces, (std::vector<std::string>{"4 VSFlex grid is not registered (QueryControl - failed)!\n",
                                                "4 VSFlex grid is not registered! (AtlAdviseSinkMap - failed)\n",
                                                "4 VSFlex contains wrong column's number.\n",
                                                "4 VSFlex contains wrong column's number.\n"}));

    // Without the grid control the dialog itself cannot be made.
    platform::UnregisterFlexGrid();
    platform::FlexGridSwitches().unregistered = true;
    platform::RegisterFlexGrid();
    ZGrid absent(ZColorScheme{}, 0);
    AddTradingViewColumns(absent);
    EXPECT_FALSE(absent.Create(parent_));
}

// Every case presses the held keys and then the key itself, ends the editor with Enter if it
// opened, releases everything in reverse and compares the whole list of calls the owner got.
TEST_F(ZGridTest, KeysOpenTheSymbolEditorOrReachTheOwner)
{
    ASSERT_TRUE(Open());
    struct Case {
        const char* name;
        std::vector<int> held;
        int key;
        bool typing;
        bool ownerTakesLetters;
        // Each key entry holds the key code and the shift state after that event: 1 for Shift, 2
        // for Control, 3 for both. Releasing Shift while Control is still down therefore gives
        // "OnKeyUp 16 2".
        std::vector<std::string> calls;
        // What IsKeyPending answers while the key is still down. It is false where the editor
        // opened, because the key was used up there; after the release it must be false in every
        // case.
        bool pending;
    };
    // Only the letter cases with typing on ask the owner through OnTypedChar first. F2 and Shift+2
    // open the editor without asking, and with Control held the key goes to the owner as an
    // ordinary one.
    const Case cases[] = {
        // A letter the owner does not take opens the editor with it; Enter commits it as the symbol and
        // the focus comes back to the ladder, which then has the keys released.
        {"letter",
         {},
         'Q',
         true,
         false,
         {"OnTypedChar 81 0", "OnFocusLost", "ChangeSymbol Q", "OnKeyUp 13 0", "OnKeyUp 81 0"},
         false},
        {"letter taken", {}, 'Q', true, true, {"OnTypedChar 81 0", "OnKeyDown 81 0", "OnKeyUp 81 0"}, true},
        {"letter without typing", {}, 'Q', false, false, {"OnKeyDown 81 0", "OnKeyUp 81 0"}, true},
        // F2 opens it empty: Enter then ends it without a symbol.
        {"F2", {}, VK_F2, true, false, {"OnFocusLost", "OnKeyUp 13 0", "OnKeyUp 113 0"}, false},
        // The editor takes the focus, which forgets the held Shift.
        {"Shift+2",
         {VK_SHIFT},
         '2',
         true,
         false,
         {"OnKeyDown 16 1", "OnFocusLost", "ChangeSymbol @", "OnKeyUp 13 1", "OnKeyUp 50 1", "OnKeyUp 16 0"},
         false},
        {"Ctrl+Shift+2",
         {VK_CONTROL, VK_SHIFT},
         '2',
         true,
         false,
         {"OnKeyDown 17 2", "OnKeyDown 16 3", "OnKeyDown 50 3", "OnKeyUp 50 3", "OnKeyUp 16 2", "OnKeyUp 17 0"},
         true},
        {"F2 without typing", {}, VK_F2, false, false, {"OnKeyDown 113 0", "OnKeyUp 113 0"}, true},
        // Control alone is no pending key.
        {"Ctrl", {}, VK_CONTROL, true, false, {"OnKeyDown 17 2", "OnKeyUp 17 0"}, false},
    };
    for (const Case& c : cases) {
        owner.calls.clear();
        owner.takesTypedChars = c.ownerTakesLetters;
        grid->SetTypingEnabled(c.typing);
        // Injected keys go to the window with the focus, so every case has to start from the grid.
        SetFocus(grid->GetFlexWindow());
        for (int key : c.held)
            input::KeyDown(key);
        input::KeyDown(c.key);
        // Key messages wait in the queue until they are pumped; without this the checks below
        // would see the state before the key.
        Pump();
        EXPECT_EQ(grid->IsKeyPending(), c.pending) << c.name;
        if (grid->IsSymbolEditorOpen()) {
            // The press of Enter goes to the editor, which closes and returns the focus. The
            // release then arrives at the grid, which is why the lists hold "OnKeyUp 13" but no
            // matching OnKeyDown.
            input::KeyPress(VK_RETURN);
            Pump();
            EXPECT_FALSE(grid->IsSymbolEditorOpen()) << c.name;
            EXPECT_EQ(GetFocus(), grid->GetFlexWindow()) << c.name;
        }
        input::KeyUp(c.key);
        // Released last to first, so that the shift states in the expected lists shrink step by
        // step, as from 3 to 2 to 0.
        for (auto key = c.held.rbegin(); key != c.held.rend(); ++key)
            input::KeyUp(*key);
        Pump();
        EXPECT_FALSE(grid->IsKeyPending()) << c.name;
        EXPECT_EQ(owner.calls, c.calls) << c.name;
    }
}

TEST_F(ZGridTest, AnyKeyCodeAndShiftStateReachesTheOwnerUnchanged)
{
    ASSERT_TRUE(Open());
    // With typing on, some codes would open the editor and not reach the owner.
    grid->SetTypingEnabled(false);
    // The limits of a short, with -1 and 0 or 7 between them, give 16 pairs. A handler that
    // masked, widened unsigned or range-checked either value would change the text for some of
    // them.
    for (short key : {short(SHRT_MIN), short(-1), short(0), short(SHRT_MAX)})
        for (short shift : {short(SHRT_MIN), short(-1), short(7), short(SHRT_MAX)}) {
            owner.calls.clear();
            // The handlers take the code by pointer, so each pair gets its own copy and the loop's
            // value cannot be changed through it.
            short code = key;
            grid->OnKeyDownText(&code, shift);
            grid->OnFlexKeyUp(&code, shift);
            const std::string expected = std::to_string(key) + " " + std::to_string(shift);
            EXPECT_EQ(owner.calls, (std::vector<std::string>{"OnKeyDown " + expected, "OnKeyUp " + expected}));
        }
    owner.calls.clear();
    // Without a code there is nothing to report: both handlers must return before they call the
    // owner.
    grid->OnKeyDownText(nullptr, 0);
    grid->OnFlexKeyUp(nullptr, 0);
    EXPECT_TRUE(owner.calls.empty());
}

// Covers the two ways the editor touches the grid below it: the focus it hands back when it
// closes, and the cells it makes the grid repaint when its rectangle changes.
TEST_F(ZGridTest, TheEditorCancelledGivesTheFocusBackAndItsGrowthRepaintsTheCellsUnderIt)
{
    ASSERT_TRUE(Open());
    grid->OpenSymbolEditor();
    ASSERT_TRUE(grid->IsSymbolEditorOpen());
    input::KeyPress(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(grid->IsSymbolEditorOpen());
    EXPECT_EQ(GetFocus(), grid->GetFlexWindow());
    // The press of Escape ends the editor, so only its release reaches the grid. No ChangeSymbol
    // appears, which tells cancelling from committing.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"OnFocusLost", "OnKeyUp 27 0"}));

    // Rectangles in screen pixels over the grid's cells: rows of 16 pixels.
    POINT origin{0, 0};
    ClientToScreen(grid->GetFlexWindow(), &origin);
    const auto screen = [&](int left, int top, int right, int bottom) {
        return RECT{origin.x + left, origin.y + top, origin.x + right, origin.y + bottom};
    };
    // Reads the pending update area first and pumps afterwards. Pumping paints and so empties the
    // area, which leaves a clean start for the next measurement; in the other order the result
    // would always be empty.
    const auto dirty = [&] {
        RECT update{};
        const bool any = GetUpdateRect(grid->GetFlexWindow(), &update, FALSE);
        Pump();
        return any ? update : RECT{};
    };
    ZPopupEdit& editor = *grid->GetSymbolEditor();
    const RECT old = screen(10, 20, 60, 40);
    // None of these is growth: an empty rectangle, one with its edges swapped, one inside the old
    // one and the old one itself.
    for (const RECT& unchanged : {RECT{}, screen(60, 40, 10, 20), screen(12, 22, 58, 38), old}) {
        editor.ResizeSignal()(old, unchanged);
        const RECT none = dirty();
        EXPECT_TRUE(IsRectEmpty(&none)) << unchanged.left << " " << unchanged.top << " " << none.left << " " << none.top
                                        << " " << none.right << " " << none.bottom;
    }
    // Growing to rows 1 to 4: those rows are refreshed with the row above and the column on the left.
    editor.ResizeSignal()(old, screen(10, 20, 60, 70));
    const RECT update = dirty();
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.bottom, 5 * 16);
    // Reaching beyond the cells: nothing to refresh.
    editor.ResizeSignal()(old, screen(10, 20, 60, 2000));
    const RECT beyond = dirty();
    EXPECT_TRUE(IsRectEmpty(&beyond));
}

TEST_F(ZGridTest, ANewSizeMovesTheGridCancelsTheEditorAndLetsTheModeAnswer)
{
    ASSERT_TRUE(Open(300, 400));
    RecordingMode* first = new RecordingMode("first", modeLog);
    // The mode is handed over as a raw pointer and nothing here deletes it. Once it is replaced it
    // is gone, as the log's "first deleted" shows, so the test must not use it afterwards.
    grid->Modes().Install(first);
    RecordingMode* next = new RecordingMode("next", modeLog);
    // The mode that this callback returns takes the place of the one that was asked.
    first->onGridChanged = [next] { return next; };
    grid->OpenSymbolEditor();
    ASSERT_TRUE(grid->IsSymbolEditorOpen());

    grid->MoveWindow(0, 0, 250, 161);
    RECT host{};
    GetWindowRect(grid->GetGridHostWindow(), &host);
    // Converts the rectangle's two corners together from screen to dialog coordinates, so that
    // they can be compared with the size given to MoveWindow.
    MapWindowPoints(nullptr, grid->m_hWnd, reinterpret_cast<POINT*>(&host), 2);
    EXPECT_EQ(host.left, 0);
    EXPECT_EQ(host.top, 0);
    EXPECT_EQ(host.right, 250);
    EXPECT_EQ(host.bottom, 161);
    // The grid's window fills the host inside its border.
    RECT flex{};
    GetClientRect(grid->GetFlexWindow(), &flex);
    // The border takes one pixel on each side: 250 - 2 = 248 across and 161 - 2 = 159 down.
    EXPECT_EQ(flex.right, 248);
    EXPECT_EQ(flex.bottom, 159);
    EXPECT_FALSE(grid->IsSymbolEditorOpen());
    EXPECT_EQ(grid->GetMode(), next);
    EXPECT_EQ(modeLog, (std::vector<std::string>{"first OnGridChanged", "first deleted"}));
}

TEST_F(ZGridTest, TheFrameIsDrawnOnTheHostsBorderInTheGridLineOrTheFrameColours)
{
    ASSERT_TRUE(Open(200, 161));
    const HWND host = grid->GetGridHostWindow();
    // The border lies outside the client area, so the pixel is read from the desktop at the
    // window's own position.
    const auto border = [&](int x, int y) {
        RECT r{};
        GetWindowRect(host, &r);
        return platform::DesktopPixel(r.left + x, r.top + y);
    };
    const auto repaint = [&] {
        // RDW_FRAME has the non-client area repainted too, but only together with RDW_INVALIDATE.
        // A plain invalidate would leave the old frame on the screen.
        RedrawWindow(host, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
    };
    const COLORREF gridLine = grid->GetColorTable().colors[eGridLine];
    repaint();
    // The host is 200 x 161, so its last column is 199 and its last row 160. The points touch all
    // four edges.
    for (const POINT p : {POINT{0, 0}, POINT{199, 0}, POINT{0, 80}, POINT{199, 80}, POINT{100, 160}})
        EXPECT_EQ(border(p.x, p.y), gridLine) << p.x << "," << p.y;

    grid->SetFrameTopColor(RGB(255, 0, 0));
    grid->SetFrameBottomColor(RGB(0, 0, 255));
    grid->InstallFlexInterceptors();  // installing again keeps the frame
    repaint();
    EXPECT_EQ(border(100, 0), RGB(255, 0, 0));
    EXPECT_EQ(border(0, 0), RGB(255, 0, 0));  // the top line runs over the side edges' first pixel
    EXPECT_EQ(border(100, 160), RGB(0, 0, 255));
    EXPECT_EQ(border(0, 80), gridLine);
    EXPECT_EQ(border(199, 80), gridLine);

    grid->ResetFrameColors();
    repaint();
    EXPECT_EQ(border(100, 0), gridLine);
    EXPECT_EQ(border(100, 160), gridLine);
}

// Subscribe answers true only when it adds the grid, so the test uses its result to learn whether
// the grid was on the hub's list.
TEST_F(ZGridTest, TheHubIsSubscribedOnceAndLeftWhenTakenAway)
{
    ASSERT_TRUE(Open());
    EXPECT_FALSE(hub.Subscribe(grid.get()));  // already there
    EXPECT_EQ(grid->GetPriceScale()->GetSource(), &hub);
    // New callbacks make a new scale that reads the same hub; missing callbacks are stubs.
    grid->SetCallbacks(nullptr, nullptr, ZGridCallbacks{}, &compression);
    EXPECT_EQ(grid->GetPriceScale()->GetSource(), &hub);
    EXPECT_EQ(grid->GetScaleCompression(), &compression);
    short key = 'Q';
    // The callbacks are now empty, so the stub does not take the letter and the editor opens. The
    // old owner must hear nothing of it.
    grid->OnKeyDownText(&key, 0);
    EXPECT_TRUE(grid->IsSymbolEditorOpen());
    EXPECT_TRUE(owner.calls.empty());

    grid->SetMessageSender(nullptr);
    EXPECT_EQ(grid->GetDataSource(), nullptr);
    EXPECT_EQ(grid->GetPriceScale()->GetSource(), nullptr);
    EXPECT_TRUE(hub.Unsubscribe(grid.get()));
    EXPECT_TRUE(hub.Subscribe(grid.get()));  // it was no longer subscribed
    // Undoes the subscription made by hand just above, so that the hub does not keep a pointer to
    // a grid that is about to go.
    hub.Unsubscribe(grid.get());
}

TEST_F(ZGridTest, TheGridCallsNoSinkOnceTheLadderWindowIsGone)
{
    ASSERT_TRUE(Open());
    // This reference keeps the control alive after the ladder has let go of it, so the test can
    // tell a disconnected sink from a destroyed control.
    CComPtr<IVSFlexGrid> control(grid->GetFlexGrid().GetInterfacePtr());
    EXPECT_TRUE(grid->IsAdvised());
    grid->DestroyWindow();
    EXPECT_FALSE(grid->IsAdvised());
    LONG rows = 0;
    EXPECT_EQ(control->get_Rows(&rows), S_OK);  // the control itself answers on
    grid.reset();
    EXPECT_EQ(control->get_Rows(&rows), S_OK);
}

TEST_F(ZGridTest, PrintWithoutADeviceContextDrawsNothing)
{
    ASSERT_TRUE(Open());
    // The first parameter of WM_PRINTCLIENT is the device context to draw into; here it is null
    // and the handler has to return without drawing.
    EXPECT_EQ(SendMessageW(grid->m_hWnd, WM_PRINTCLIENT, 0, 0), 0);
    EXPECT_TRUE(IsWindow(grid->m_hWnd));
}

TEST_F(ZGridTest, EnterAndEscapeLeaveTheDialogOpenAndItsBackgroundIsNeverErased)
{
    ASSERT_TRUE(Open());
    for (const WORD command : {WORD{IDOK}, WORD{IDCANCEL}}) {
        // The dialog manager sends these two commands for Enter and Escape. Default handling of a
        // dialog could close it, and the ladder would vanish from the trading view.
        EXPECT_EQ(SendMessageW(grid->m_hWnd, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0), 0) << command;
        Pump();
        EXPECT_TRUE(IsWindow(grid->m_hWnd)) << command;
        EXPECT_TRUE(IsWindowVisible(grid->m_hWnd)) << command;
    }
    // The grid covers the client area: an erase answers done and draws nothing.
    vexa::test::Canvas canvas(20, 20, RGB(1, 2, 3));
    // A nonzero answer tells Windows that the background is dealt with, so it does not erase it
    // itself and the grid does not flicker.
    EXPECT_EQ(SendMessageW(grid->m_hWnd, WM_ERASEBKGND, HandleValue(canvas.dc), 0), 1);
    EXPECT_EQ(canvas.InkBox(RGB(1, 2, 3)), (RECT{0, 0, 0, 0}));
}

// Side 0 asks for an order on any side. The steps change one set of orders in turn, so each row's
// answers depend on all the rows before it.
TEST_F(ZGridTest, OrdersOnASideNeedAPriceAndThatSide)
{
    hubtest::Orders orders;
    ZSymbolInfo symbol;
    symbol.Symbol = L"ES";
    symbol.TickSize = 0.25;
    hub.OnSymbolInfo(symbol);
    grid->SetMessageSender(&hub);
    EXPECT_FALSE(grid->HasOrdersOnSide(0));
    hub.OnOrderEvent(*hubtest::Orders::List({&orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0)}));
    EXPECT_TRUE(grid->HasOrdersOnSide(0));
    EXPECT_TRUE(grid->HasOrdersOnSide(OM_ORDER_SIDE_BUY));
    EXPECT_FALSE(grid->HasOrdersOnSide(OM_ORDER_SIDE_SELL));

    // Orders without a price count for no side, wherever the others stand; each row is one order event
    // and what the three questions answer after it.
    constexpr eOMOrderStat working = OM_O_STAT_IN_ORDER_BOOK, cancelled = OM_O_STAT_CANCELLED;
    struct Step {
        const wchar_t* key;
        eOMOrderType type;
        eOMOrderSide side;
        double price;
        eOMOrderStat stat;
        bool any, buy, sell;
    };
    // After "low" turns buy, "high" is the only sell left, so cancelling it clears that side.
    // Cancelling "b" still leaves "low" as a buy. Once "low" is cancelled too, only the unpriced
    // "m" remains and all three answers are false.
    const Step steps[] = {
        {L"m", OM_ORDER_TYPE_MARKET, OM_ORDER_SIDE_SELL, OM_NO_PRICE, working, true, true, false},  // no price
        {L"low", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, -3.0e9, working, true, true, true},       // below "m"
        {L"high", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 1.0e300, working, true, true, true},
        {L"low", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, -3.0e9, working, true, true, true},  // turns buy
        {L"high", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_SELL, 1.0e300, cancelled, true, true, false},
        {L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.0, cancelled, true, true, false},
        {L"low", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, -3.0e9, cancelled, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "after " << step.key);
        // Using a key again updates that order and does not add another, which is how "low"
        // changes its side and how orders get cancelled.
        hub.OnOrderEvent(
            *hubtest::Orders::List({&orders.Make(step.key, step.type, step.side, step.price, 1, step.stat)}));
        EXPECT_EQ(grid->HasOrdersOnSide(0), step.any);
        EXPECT_EQ(grid->HasOrdersOnSide(OM_ORDER_SIDE_BUY), step.buy);
        EXPECT_EQ(grid->HasOrdersOnSide(OM_ORDER_SIDE_SELL), step.sell);
    }

    ZOrderStatus unpriced;
    EXPECT_FALSE(ZGrid::IsOrderOnSide(0, unpriced));
    unpriced.price = 99.0;  // a price but no status: no side
    EXPECT_TRUE(ZGrid::IsOrderOnSide(0, unpriced));
    EXPECT_FALSE(ZGrid::IsOrderOnSide(OM_ORDER_SIDE_BUY, unpriced));
    grid->SetMessageSender(nullptr);
    EXPECT_FALSE(grid->HasOrdersOnSide(0));
}

namespace {

// Writes a price with the scale parts it was given.
class ScaleFormatter : public ZFormatter {
public:
    // The price is written in whole hundredths, so 100.25 becomes 10025. Both scale parts follow
    // in the order received, so a swapped or lost part shows in the text.
    std::wstring FormatPrice(double price, std::uint16_t low, std::uint16_t high) override
    {
        return std::to_wstring(static_cast<int>(price * 100)) + L"/" + std::to_wstring(low) + L"/" +
               std::to_wstring(high);
    }
    std::wstring FormatFloatingValue(double, std::uint8_t, std::int32_t, std::int32_t) override { return {}; }
    std::wstring FormatOTE(double) override { return {}; }
    std::wstring GetDateFormat() override { return {}; }
    double UnformatPrice(const std::wstring&, std::uint16_t, std::uint16_t) override { return 0.0; }
};

}  // namespace

TEST_F(ZGridTest, PriceTextsStepsAndVolumesComeFromTheHubAndTheCompression)
{
    EXPECT_EQ(grid->FormatPrice(100.0), L"");
    // With the step of 0.5 used further down, 100.5 would be position 201, a multiple of three.
    // Without a step no price can be on one.
    EXPECT_FALSE(grid->IsPriceOnStep(100.5));
    EXPECT_TRUE(grid->GetVolumeMap().volumes.empty());
    EXPECT_FALSE(IsPrice(grid->GetTickSize()));

    grid->SetCallbacks(nullptr, nullptr, owner.All(), &compression);
    grid->SetMessageSender(&hub);
    EXPECT_EQ(grid->FormatPrice(100.0), L"");  // no formatter yet
    hub.SetFormatter(new ScaleFormatter);
    grid->SetPriceScaleParts(2, 7);
    EXPECT_EQ(grid->FormatPrice(100.25), L"10025/2/7");

    view.ratio = 2;
    view.compressionOn = true;
    ZSymbolInfo symbol;
    symbol.Symbol = L"ES";
    symbol.TickSize = 0.25;
    hub.OnSymbolInfo(symbol);
    grid->GetPriceScale()->Refresh();
    EXPECT_EQ(grid->GetTickSize(), 0.25);
    // The compression joins two ticks into a row: 2 x 0.25.
    EXPECT_EQ(grid->GetStep(), 0.5);
    // Positions of 0.5: 99.0 is position 198, every third position is a watermark row.
    EXPECT_TRUE(grid->IsPriceOnStep(99.0));
    EXPECT_TRUE(grid->IsPriceOnStep(99.4));  // the position at or below
    // This is position 199, and 199 divided by 3 leaves 1.
    EXPECT_FALSE(grid->IsPriceOnStep(99.5));
    EXPECT_FALSE(grid->IsPriceOnStep(OM_NO_PRICE));

    ZVolumeMap volumes;
    // 99.25 is no multiple of 0.5 and goes up to the bucket at 99.5, where the second entry
    // already lies. The two prices therefore end as one.
    volumes.volumes[99.25] = {3, 4};
    volumes.volumes[99.5] = {1, 1};
    hub.OnVolumeData(volumes, true, false);
    const ZVolumeMap& aggregated = grid->GetVolumeMap();
    ASSERT_EQ(aggregated.volumes.size(), 1u);  // both in the bucket at or above 99.25
    EXPECT_EQ(aggregated.volumes.begin()->first, 99.5);
}

TEST_F(ZGridTest, TheLooksRepaintEveryCellAndTheStudyValuesStayConnectedUntilReplaced)
{
    ASSERT_TRUE(Open(300, 200));
    // True when the pending update area equals the whole client area. It pumps afterwards, so the
    // next call measures only what came after this one.
    const auto allDirty = [&] {
        RECT update{}, client{};
        GetUpdateRect(grid->GetFlexWindow(), &update, FALSE);
        GetClientRect(grid->GetFlexWindow(), &client);
        Pump();
        return EqualRect(&update, &client) != FALSE;
    };
    grid->SetFlatButtons(true);
    EXPECT_TRUE(grid->IsFlatButtons());
    EXPECT_TRUE(allDirty());
    CGradientControl::SetGradientMode(false);
    EXPECT_TRUE(grid->IsFlat());
    CGradientControl::SetGradientMode(true);
    // The flat buttons are still switched on here, so IsFlat follows the gradient mode and not
    // that setting.
    EXPECT_FALSE(grid->IsFlat());
    EXPECT_TRUE(allDirty());

    CStudyValueBoxProcessor first(nullptr, &compression), second(nullptr, &compression);
    grid->SetStudyValueBoxProcessor(&first);
    // The number of slots is the number of connections to the signal. A new processor must take
    // the only connection over, or the old one could still call the grid.
    EXPECT_EQ(first.ValuesChanged.num_slots(), 1u);
    grid->SetStudyValueBoxProcessor(&second);
    EXPECT_EQ(first.ValuesChanged.num_slots(), 0u);
    EXPECT_EQ(second.ValuesChanged.num_slots(), 1u);
    second.ValuesChanged();
    // The processors are locals and die at the end of the test, so the grid is destroyed first and
    // has to disconnect itself from the one still in use.
    grid.reset();
    EXPECT_EQ(second.ValuesChanged.num_slots(), 0u);
}

TEST_F(ZGridTest, ATradeAtTheSettlementPriceMarksItsRowsPriceCell)
{
    ASSERT_TRUE(Open());
    ZSymbolInfo symbol;
    symbol.Symbol = L"ES";
    symbol.TickSize = 0.25;
    hub.OnSymbolInfo(symbol);
    grid->GetPriceScale()->Refresh();
    // Row 0 gets 100.0 and each row below it 0.25 less, so row 1 holds 99.75 and row 2 holds 99.5.
    // The trade at 99.6 falls between them.
    for (int row = 0; row < grid->GetRowCount(); ++row)
        grid->GetRows().As<CCellRow>(row).GetCellAs<CPriceCell>(ePrice)->SetPrice(100.0 - 0.25 * row);
    const auto mark = [&](int row) {
        return grid->GetRows().As<CCellRow>(row).GetCellAs<CPriceCell>(ePrice)->GetTradeMarkKind();
    };
    ZDOMDataEx snapshot;
    snapshot.lastTradePrice = 99.6;
    grid->MarkTradePriceCell(snapshot);  // not the settlement
    EXPECT_EQ(mark(2), CPriceCell::kVolumeCircle);
    snapshot.settlement = true;
    grid->MarkTradePriceCell(snapshot);
    EXPECT_EQ(mark(2), CPriceCell::kSymbolMark);  // 99.5, the row at or below
    EXPECT_EQ(mark(1), CPriceCell::kVolumeCircle);
    snapshot.lastTradePrice = 200.0;  // above every row
    // No row is at or above this price, and the next call has no price at all. Both only have to
    // return; the marks are not checked again.
    grid->MarkTradePriceCell(snapshot);
    snapshot.lastTradePrice = OM_NO_PRICE;
    grid->MarkTradePriceCell(snapshot);
}

TEST_F(ZGridTest, AFailedGridCallEndsTheHandlerThatMadeItAndNothingElse)
{
    ASSERT_TRUE(Open());
    // A grid of fewer columns than the ladder refuses the refresh of the ladder's last columns.
    grid->GetFlexGrid().PutCols(5);
    EXPECT_THROW(grid->InvalidateAll(), _com_error);

    RecordingMode* mode = new RecordingMode("mode", modeLog);
    grid->Modes().Install(mode);
    // The refused refresh throws before the return is reached, so the mode is neither asked twice
    // nor replaced.
    mode->onGridChanged = [&]() -> IZGridMode* {
        grid->InvalidateAll();
        return nullptr;
    };
    // The exception has to end inside the message handler. MoveWindow returns normally here, and
    // the mode stays installed with a single entry in the log.
    grid->MoveWindow(0, 0, 280, 300);  // WM_SIZE ends with the refused refresh
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode OnGridChanged"}));
    EXPECT_EQ(grid->GetMode(), mode);
    CGradientControl::SetGradientMode(false);  // its repaint is refused too
    CGradientControl::SetGradientMode(true);
    EXPECT_TRUE(IsWindow(grid->m_hWnd));
}

#pragma GCC visibility pop
