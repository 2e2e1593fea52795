/*
 * Checks how the callbacks that a ladder grid, the tab row and the position row raise become calls
 * on the shell's handler interface. A recording handler writes each call as a line of text, and
 * the tests fire a run of callbacks and compare the whole log at the end, so a missing, extra or
 * reordered call fails. Callbacks that should reach nobody are fired in the same runs and show by
 * their absence. Modifier keys and screen position do not come with the mouse callbacks but from a
 * shared pointer record, which the last test fills through nested scopes.
 */
#include "shell/ZShellAdapters.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// The shell's handlers, noting each call with its arguments; the questions answer what the test sets.
class RecordingHandlers final : public IZShellGridEvents {
public:
    // One line per call in call order: the name, then the noted arguments separated by spaces.
    // Flags print as 1 or 0 and enum values are cast to int first, so the expected texts hold
    // numbers.
    std::vector<std::string> log;
    // Shared by all the yes-or-no questions. A test that wants one refusal sets it to false just
    // before that call, since later questions would be refused too.
    bool answer = true;

    // The last pointer and drop events, whole.
    ZLadderPointerEvent pointer;
    ZLadderDropEvent drop;

    void OnGridKeyDown(const ZLadderKeyEvent& e) override { Note("OnGridKeyDown", e.key, Keys(e.keys)); }
    void OnGridKeyUp(const ZLadderKeyEvent& e) override { Note("OnGridKeyUp", e.key, Keys(e.keys)); }
    void ScrollLadder(int notches) override { Note("ScrollLadder", notches); }
    bool CanAcceptTypedKey(const ZLadderKeyEvent& e) override
    {
        return Answer("CanAcceptTypedKey", e.key, Keys(e.keys));
    }
    void OnMainGridMouseDown(const ZLadderPointerEvent& e) override
    {
        // The copy keeps what the log line leaves out, such as the modifier keys and the screen
        // position, for tests that look at the event itself.
        pointer = e;
        Note("OnMainGridMouseDown", e.row, e.column, e.button, e.cellEnabled, e.modeConsulted, e.notHoverClick);
    }
    void OnMarketWindowMouseDown(const ZLadderPointerEvent& e) override
    {
        pointer = e;
        Note("OnMarketWindowMouseDown", e.row, e.column);
    }
    void OnMainGridDoubleClick(int row, int column) override { Note("OnMainGridDoubleClick", row, column); }
    void OnMainGridMouseUp(const ZLadderPointerEvent& e) override
    {
        pointer = e;
        Note("OnMainGridMouseUp", e.button);
    }
    void OnMarketWindowMouseUp(const ZLadderPointerEvent& e) override
    {
        pointer = e;
        Note("OnMarketWindowMouseUp", e.button);
    }
    void OnGridMouseMove(const ZLadderPointerEvent& e) override
    {
        pointer = e;
        Note("OnGridMouseMove", static_cast<int>(e.ladder));
    }
    void OnGridNcLButtonDown(POINT point) override { Note("OnGridNcLButtonDown", point.x, point.y); }
    void OnGridNcMouseMove(POINT point) override { Note("OnGridNcMouseMove", point.x, point.y); }
    void OnGridModeChanged(bool relayout) override { Note("OnGridModeChanged", relayout); }
    void FocusMainGrid(bool focus) override { Note("FocusMainGrid", focus); }
    void OnGridFocusLost() override { Note("OnGridFocusLost"); }
    ZCellLayoutSettingsPtr MakeCellLayoutSettings(FontHeightSource fontHeight) override
    {
        Note("MakeCellLayoutSettings");
        return std::make_unique<ZCellLayoutSettings>(std::move(fontHeight));
    }
    // The cell is filled in whatever the answer is. Column 4 and row 9 differ, so an adapter that
    // swapped the two outputs would be noticed.
    bool FindDropTarget(const ZLadderDropEvent& e, int& column, int& row) override
    {
        drop = e;
        column = 4;
        row = 9;
        return Answer("FindDropTarget", e.atRelease);
    }
    // Notes the price and leaves the other three numbers untouched. The two order types differ, a
    // limit to buy and a stop to sell, so that a mix-up of the sides shows.
    void GetClickOrderTypes(double& price, double&, double&, double&, ZOrderType& buy, ZOrderType& sell) override
    {
        Note("GetClickOrderTypes", price);
        buy = ZOrderType::Limit(false, false, false);
        sell = ZOrderType::Stop(false, false);
    }
    bool IsActionCell(int row, int column) override { return Answer("IsActionCell", row, column); }
    void MirrorHoverToMarketWindow(double price, bool buy, bool flag) override
    {
        Note("MirrorHoverToMarketWindow", price, buy, flag);
    }
    bool IsOrderEntryActive() override { return Answer("IsOrderEntryActive"); }
    // The quantity 12 is set even when the answer is no; the order types are left as the caller
    // passed them.
    bool CanDragCell(const ZLadderPointerEvent& e, EColumnType column, ZOrderType&, ZOrderType&, int& quantity) override
    {
        pointer = e;
        quantity = 12;
        return Answer("CanDragCell", static_cast<int>(column));
    }
    void OnDragDropOrder(const ZLadderDropEvent& e) override
    {
        drop = e;
        Note("OnDragDropOrder", static_cast<int>(e.target));
    }
    void OnDragCancelled() override { Note("OnDragCancelled"); }
    void CollectActionOrders(std::list<std::wstring>& orders) override
    {
        Note("CollectActionOrders");
        orders = {L"A", L"B"};
    }
    void OnModifyModeChanged(bool modify) override { Note("OnModifyModeChanged", modify); }
    bool IsFastClickCell(int row, int column, int button) override
    {
        return Answer("IsFastClickCell", row, column, button);
    }
    // Each wide character is cut to a char for the log, which keeps plain ASCII symbols such as
    // ESZ6 readable but would garble others.
    void ChangeViewSymbol(const std::wstring& symbol) override
    {
        Note("ChangeViewSymbol", std::string(symbol.begin(), symbol.end()));
    }
    void OnTabSwitching() override { Note("OnTabSwitching"); }

private:
    // The modifier keys as the letters S, C and A; "-" for none.
    static std::string Keys(const ZModifierKeys& keys)
    {
        // Ctrl and Alt together give "CA". The dash keeps a place in the log line, so an event
        // without keys still shows that keys were noted.
        std::string text = std::string(keys.shift ? "S" : "") + (keys.ctrl ? "C" : "") + (keys.alt ? "A" : "");
        return text.empty() ? "-" : text;
    }
    // The fold puts a space before each argument: the name with 3 and 5 becomes "name 3 5", and a
    // call without arguments logs the bare name.
    template <class... Args>
    void Note(const char* name, const Args&... args)
    {
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        log.push_back(line.str());
    }
    // Notes the question before answering, so a refused question leaves the same line in the log
    // as a granted one.
    template <class... Args>
    bool Answer(const char* name, const Args&... args)
    {
        Note(name, args...);
        return answer;
    }
};

using Log = std::vector<std::string>;

}  // namespace

// Fires callbacks on all five faces in a fixed order; the log at the end must list them in that
// order. A callback added here needs its line at the matching place there.
TEST(ZShellAdapters, TheMainLadderReachesEveryHandler)
{
    RecordingHandlers shell;
    ZGridPointerRecord record;
    CMainGridOperImpl adapter(shell, record);
    const ZGridCallbacks callbacks = adapter.GetCallbacks();
    // The calls below go straight through these pointers, so a missing face has to end the test
    // here instead of crashing it.
    ASSERT_TRUE(callbacks.keyboard && callbacks.mouse && callbacks.ui && callbacks.dragging && callbacks.trading);

    // The second argument is a set of modifier bits: 2 reaches the handler as Ctrl and is logged
    // as C, while the 0 of the next call is logged as a dash.
    callbacks.keyboard->OnKeyDown(17, 2);
    callbacks.keyboard->OnKeyUp(17, 0);
    callbacks.keyboard->OnMouseWheel(-2);
    // The character travels as a number, so K is logged as 75.
    EXPECT_TRUE(callbacks.keyboard->OnTypedChar('K', 0));
    callbacks.mouse->OnMouseDown(3, 5, 1, true, false, true);
    callbacks.mouse->OnNcLButtonDown({10, 20});
    callbacks.mouse->OnCellDoubleClick(3, 5);
    callbacks.mouse->OnMouseUp(1);
    callbacks.mouse->OnMouseMove();
    callbacks.mouse->OnNcMouseMove({11, 21});
    callbacks.ui->OnGridStateChanged(true);
    double bottom = 1;
    double top = 2;
    callbacks.ui->OnRowsRefilled(bottom, top);  // no effect
    callbacks.ui->OnFocusInTrelvoMode();        // no effect
    callbacks.ui->OnFocusInMarketWindow(0);
    callbacks.ui->OnFocusLost();
    // The flag is not passed on: the handler takes the notches alone and the log shows just the 3.
    callbacks.ui->ScrollLadder(3, true);
    EXPECT_NE(callbacks.ui->GetCellLayoutSettings(nullptr), nullptr);
    // Starts at -1 so that the 4 and 9 expected below can only have come from the handler.
    int column = -1;
    int row = -1;
    EXPECT_TRUE(callbacks.ui->FindDropTarget(column, row, true));
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 9);
    double price = 101.5;
    double reference = 0;
    double bid = 0;
    double ask = 0;
    ZOrderType buy;
    ZOrderType sell;
    callbacks.ui->GetClickOrderTypes(price, reference, bid, ask, buy, sell);
    EXPECT_EQ(sell, ZOrderType::Stop(false, false));
    EXPECT_TRUE(callbacks.ui->IsActionCell(3, 4));
    callbacks.ui->OnHoverChanged(99.5, true, false);
    // This question and the next two leave no line in the log: the adapter answers them itself,
    // without asking the shell.
    EXPECT_TRUE(callbacks.dragging->CanDragNewOrder());
    EXPECT_FALSE(callbacks.dragging->IsDragDisabled(4));
    EXPECT_TRUE(callbacks.dragging->CanDragOrder());
    EXPECT_TRUE(callbacks.dragging->IsOrderEntryActive());
    int quantity = 0;
    EXPECT_TRUE(callbacks.dragging->CanStartDrag(eDOM, buy, sell, quantity));
    EXPECT_EQ(quantity, 12);
    callbacks.dragging->OnDrop(eBuy);
    callbacks.dragging->OnDragCancelled();
    EXPECT_EQ(callbacks.dragging->GetDraggedOrderIds(), (std::list<std::wstring>{L"A", L"B"}));
    callbacks.trading->OnModifyModeChanged(true);
    // Up to here the shell said yes to everything, which an adapter returning a constant true
    // would also pass. The refusal shows that the shell's own answer comes back.
    shell.answer = false;
    EXPECT_FALSE(callbacks.trading->IsOrderHotSpot(3, 4, 0));
    callbacks.trading->ChangeSymbol(L"ESZ6");

    EXPECT_EQ(shell.log, (Log{"OnGridKeyDown 17 C",
                              "OnGridKeyUp 17 -",
                              "ScrollLadder -2",
                              "CanAcceptTypedKey 75 -",
                              "OnMainGridMouseDown 3 5 1 1 0 1",
                              "OnGridNcLButtonDown 10 20",
                              "OnMainGridDoubleClick 3 5",
                              "OnMainGridMouseUp 1",
                              "OnGridMouseMove 0",
                              "OnGridNcMouseMove 11 21",
                              "OnGridModeChanged 1",
                              "FocusMainGrid 0",
                              "OnGridFocusLost",
                              "ScrollLadder 3",
                              "MakeCellLayoutSettings",
                              "FindDropTarget 1",
                              "GetClickOrderTypes 101.5",
                              "IsActionCell 3 4",
                              "MirrorHoverToMarketWindow 99.5 1 0",
                              "IsOrderEntryActive",
                              "CanDragCell 3",
                              "OnDragDropOrder 4",
                              "OnDragCancelled",
                              "CollectActionOrders",
                              "OnModifyModeChanged 1",
                              "IsFastClickCell 3 4 0",
                              "ChangeViewSymbol ESZ6"}));
}

// The same kinds of callback as for the main ladder, but several must stop at the adapter. The
// handler would answer yes to any question, so each no below was decided without it.
TEST(ZShellAdapters, TheMarketWindowLadderForwardsOnlyItsShare)
{
    RecordingHandlers shell;
    ZGridPointerRecord record;
    CMarketWindowOperImpl adapter(shell, record);
    // Without keyboard, dragging and trading faces the ladder's stubs answer: a wheel turn over the
    // market window browses nothing.
    const ZGridCallbacks callbacks = adapter.GetCallbacks().WithStubs();
    callbacks.keyboard->OnMouseWheel(-2);
    EXPECT_FALSE(callbacks.dragging->CanDragNewOrder());
    EXPECT_FALSE(callbacks.trading->IsOrderHotSpot(1, 4, 0));

    // Of the six arguments the log line holds the row and column; the others travel inside the
    // event.
    callbacks.mouse->OnMouseDown(6, 2, 1, true, true, true);
    callbacks.mouse->OnNcLButtonDown({1, 2});
    callbacks.mouse->OnCellDoubleClick(6, 2);  // nothing
    callbacks.mouse->OnMouseUp(1);
    callbacks.mouse->OnMouseMove();
    callbacks.mouse->OnNcMouseMove({3, 4});
    callbacks.ui->OnGridStateChanged(true);  // nothing
    callbacks.ui->OnFocusInMarketWindow(1);
    callbacks.ui->OnFocusLost();
    callbacks.ui->ScrollLadder(2, false);  // nothing
    EXPECT_NE(callbacks.ui->GetCellLayoutSettings(nullptr), nullptr);
    // Starts at 7 so that the -1 expected below proves the adapter overwrote both outputs when it
    // refused the drop.
    int column = 7;
    int row = 7;
    EXPECT_FALSE(callbacks.ui->FindDropTarget(column, row, true));
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
    double price = 99;
    double other = 0;
    ZOrderType buy;
    ZOrderType sell;
    // One variable can stand for three outputs because the handler writes to none of them.
    callbacks.ui->GetClickOrderTypes(price, other, other, other, buy, sell);
    EXPECT_FALSE(callbacks.ui->IsActionCell(6, 2));
    callbacks.ui->OnHoverChanged(99, true, true);  // nothing

    // The callbacks marked as doing nothing and the refused questions have no line here, which is
    // what this comparison adds to the checks above.
    EXPECT_EQ(shell.log, (Log{"OnMarketWindowMouseDown 6 2", "OnGridNcLButtonDown 1 2", "OnMarketWindowMouseUp 1",
                              "OnGridMouseMove 1", "OnGridNcMouseMove 3 4", "FocusMainGrid 1", "OnGridFocusLost",
                              "MakeCellLayoutSettings", "GetClickOrderTypes 99"}));
}

TEST(ZShellAdapters, TheTabAndPositionRowsReachTheLadderHandlers)
{
    RecordingHandlers shell;
    CUpperTabOperImpl tabs(shell);
    CControlOperImpl position(shell);
    // The tab row's flag is no modifier key: none is held here.
    tabs.OnKeyDown(38, true);
    // The flag is false here and true in the call before, yet both are logged with a dash.
    tabs.OnKeyUp(38, false);
    tabs.ReturnFocus(true);
    tabs.ChangeSymbol(L"NQH7");
    tabs.OnTabSwitching();
    position.OnPositionClicked(true);
    EXPECT_EQ(shell.log, (Log{"OnGridKeyDown 38 -", "OnGridKeyUp 38 -", "FocusMainGrid 1", "ChangeViewSymbol NQH7",
                              "OnTabSwitching", "FocusMainGrid 1"}));
}

TEST(ZShellAdapters, EventsCarryThePointerOfTheLaddersMessage)
{
    RecordingHandlers shell;
    ZGridPointerRecord record;
    CMainGridOperImpl adapter(shell, record);
    const ZGridCallbacks callbacks = adapter.GetCallbacks();
    ZOrderType left, right;
    int quantity = 0;
    {
        // While this scope lives, events take their keys and screen position from it. Its button
        // is 1 and the call below passes 2, so the two sources can be told apart.
        const ZGridPointerRecord::Scope press(record, {1, ZGridPointer::kCtrl | ZGridPointer::kAlt, {300, 400}});
        callbacks.mouse->OnMouseDown(3, 5, 2, false, true, false);
        EXPECT_EQ(shell.pointer.button, 2);  // the face's button, not the record's
        EXPECT_EQ(shell.pointer.keys, (ZModifierKeys{.shift = false, .ctrl = true, .alt = true}));
        EXPECT_EQ(shell.pointer.screen.x, 300);
        EXPECT_EQ(shell.pointer.screen.y, 400);
        EXPECT_FALSE(shell.pointer.cellEnabled);
        EXPECT_TRUE(shell.pointer.modeConsulted);
        EXPECT_FALSE(shell.pointer.notHoverClick);
        {
            // A message handled inside the press (a modal loop's) has its own pointer, until it ends.
            const ZGridPointerRecord::Scope move(record, {1, ZGridPointer::kShift, {310, 410}});
            callbacks.dragging->CanStartDrag(ePrice, left, right, quantity);
            EXPECT_EQ(shell.pointer.keys, (ZModifierKeys{.shift = true, .ctrl = false, .alt = false}));
            EXPECT_EQ(shell.pointer.screen.x, 310);
        }
        // The inner scope has ended, so the position is 300 again and not 310. A move passes no
        // button of its own, and the event gets the record's 1.
        callbacks.mouse->OnMouseMove();
        EXPECT_EQ(shell.pointer.screen.x, 300);
        EXPECT_EQ(shell.pointer.button, 1);
    }
    {
        const ZGridPointerRecord::Scope release(record, {1, ZGridPointer::kShift, {50, 60}});
        int column = -1, row = -1;
        callbacks.ui->FindDropTarget(column, row, true);
        EXPECT_TRUE(shell.drop.atRelease);
        EXPECT_EQ(shell.drop.screen.y, 60);
        callbacks.dragging->OnDrop(eSell);
        EXPECT_EQ(shell.drop.target, eSell);
        EXPECT_TRUE(shell.drop.keys.shift);
        EXPECT_EQ(shell.drop.screen.x, 50);
    }
    // Outside the ladder's messages (a drop that the stacked-orders grid runs) the pointer is the one
    // now: no modifier key is held in this test.
    callbacks.dragging->OnDrop(eBuy);
    // The drop before this one held Shift, so a pointer left over from the ended scope would fail
    // here.
    EXPECT_EQ(shell.drop.keys, ZModifierKeys{});
}
