/*
 * Exercises a panel that adds, orders, feeds and removes its rows. In most tests rows 2 and 3 are
 * recording rows that write what the panel tells them into one shared log, so the order of the
 * calls can be compared, while rows 0 and 1 are the panel's own. A counting hub shows when row 3
 * is subscribed and when it leaves. A panel must let go of a hub before that hub is destroyed, so
 * the tests with a local hub end by setting a null one. The last test uses the default rows with
 * their windows and typed input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PanelFixtures.h"
#include "module/hub/CancelOrdersReport.h"
#include "module/hub/IZMessenger.h"
#include "module/hub/ZShellMgr.h"
#include "panel/ZBuySellControlRow.h"
#include "panel/ZCancelControlRow.h"
#include "panel/ZDefaultQuantityEdit.h"
#include "panel/ZQtyControlRow.h"
#include "panel/ZTrelvoCtrlPanel.h"

namespace {

using Log = std::vector<std::string>;

// The real hub, counting who subscribes and unsubscribes.
class CountingHub : public ZShellMgr {
public:
    bool Subscribe(IZMessenger* listener) override
    {
        ++subscribed;
        return ZShellMgr::Subscribe(listener);
    }
    bool Unsubscribe(IZMessenger* listener) override
    {
        ++unsubscribed;
        return ZShellMgr::Unsubscribe(listener);
    }
    // Each hub can be given its own text, which lets a test tell which hub the special row's
    // callback asked.
    std::wstring GetOptionModelAbbr() override { return abbreviation; }
    int subscribed = 0;
    int unsubscribed = 0;
    std::wstring abbreviation = L"B&S";
};

// A row of the given face that records what the panel tells it; 20 pixels high.
template <class Face>
class RecordingRow : public Face {
public:
    // All rows share the caller's log by reference, so it shows the order of calls across rows and
    // has to outlive them.
    RecordingRow(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    using Face::SetQuantity;
    // The height depends on the font: 20 only for a height of -12, else 5, also for a null font. A
    // preferred height of 20 in the panel proves that the row was measured in the panel's font.
    SIZE GetPreferredSize(const LOGFONTW* f) override { return SIZE{100, f && f->lfHeight == -12 ? 20 : 5}; }
    SIZE GetFullSize(const LOGFONTW* f) override { return GetPreferredSize(f); }
    void SetFont(const LOGFONTW& f) override { Note("SetFont"); }
    void Move(const RECT&) override {}
    void Create(UINT id, HWND, const RECT&) override { Note("Create " + std::to_string(id)); }
    void Destroy() override { Note("Destroy"); }
    void Show(bool) override {}
    void Invalidate() override {}
    void SetColors(const ZPanelColors& c) override { Note("SetColors " + std::to_string(c[0])); }
    void SetState(int s) override
    {
        IZControl::SetState(s);
        Note("SetState " + std::to_string(s));
    }
    void SetQuantity(int q) override { Note("SetQuantity " + std::to_string(q)); }
    IZWnd* Parent() const { return this->parent; }

protected:
    void Note(const std::string& s) { log_.push_back(name_ + " " + s); }
    std::string name_;
    Log& log_;
};

class QuantityRow : public RecordingRow<IZQtyControlRow> {
public:
    using RecordingRow::RecordingRow;
    using RecordingRow::SetQuantity;
    void SetQuantity(int q, const std::wstring& text) override
    {
        Note("SetQuantity " + std::to_string(q) + " " + std::string(text.begin(), text.end()));
    }
    void SetQuantities(const std::vector<std::int32_t>& q) override
    {
        Note("SetQuantities " + std::to_string(q.size()));
    }
    void EnableQuantityEdit(bool e) override { Note("EnableQuantityEdit " + std::to_string(e)); }
};

class SpecialRow : public RecordingRow<IZOrderSpecialPropertiesControlRow>, public IZMessenger {
public:
    SpecialRow(Log& log, std::function<std::wstring()> abbreviation)
        : RecordingRow("special", log), abbreviation(std::move(abbreviation))
    {
    }
    void SetPropertyVisible(int property, bool visible) override
    {
        Note("SetPropertyVisible " + std::to_string(property) + " " + std::to_string(visible));
    }
    // The row is its own messenger, so this object is what the panel subscribes to the hub.
    IZMessenger& GetMessenger() override { return *this; }
    zdocviewmodel::ZCompositeView<ZDatamodule>& GetDocumentView() override { return view; }
    std::function<std::wstring()> abbreviation;
    ZDatamoduleUser<ZDatamodule> view;
};

class ZTrelvoCtrlPanelTest : public panel_test::PanelTest {
protected:
    ZTrelvoCtrlPanelTest()
        : panel(ZTrelvoCtrlPanelCallbacks{},
                ZTrelvoCtrlPanel::RowMakers{
                    [this](IZCommandExecutioner*) {
                        // The test keeps just a weak pointer, so the panel decides how long the
                        // row lives and a removed row is really gone.
                        auto row = std::make_shared<QuantityRow>("qty", log);
                        quantityRows.push_back(row);
                        return row;
                    },
                    [this](const ZTrelvoCtrlPanelCallbacks&, std::function<std::wstring()> abbreviation) {
                        auto row = std::make_shared<SpecialRow>(log, std::move(abbreviation));
                        specialRows.push_back(row);
                        return row;
                    }})
    {
        panel.Create(1, host, RECT{0, 0, 600, 150});
        panel.SetFont(panel_test::PanelFont());
    }
    std::vector<UINT> Order()
    {
        std::vector<UINT> ids;
        for (const auto& e : panel.GetChildren())
            ids.push_back(e.id);
        return ids;
    }

    Log log;
    std::vector<std::weak_ptr<QuantityRow>> quantityRows;
    std::vector<std::weak_ptr<SpecialRow>> specialRows;
    // The hub comes before the panel and so is destroyed after it; a panel that goes away with a
    // special row still unsubscribes from its hub.
    CountingHub hub;
    ZTrelvoCtrlPanel panel;
};

TEST_F(ZTrelvoCtrlPanelTest, AddAndRemoveSequencesGiveTheChildOrderAndSubscriptions)
{
    // The before field is the type of the row to insert in front of. If no such row is present,
    // the new one is appended, as with 4 or 9.
    struct Step {
        char op;  // a add, r remove, h set the hub
        int type, before;
    };
    struct Case {
        std::vector<Step> steps;
        std::vector<UINT> order;
        int subscribed, unsubscribed;
    };
    // In the last case types 7, -1 and 5 name no row and are ignored, row 0 is added and removed
    // again, and row 1 finds no row 9 to go before, so {1} is left.
    const Case cases[] = {
        {{{'a', 0, 4}, {'a', 3, 0}}, {0}, 0, 0},                            // no hub: no row 3
        {{{'a', 0, 4}, {'h', 0, 0}, {'a', 3, 0}}, {3, 0}, 1, 0},            // above row 0 by beforeType
        {{{'a', 1, 2}, {'a', 2, 4}}, {1, 2}, 0, 0},                         // row 2 missing: appended
        {{{'a', 2, 4}, {'a', 1, 2}, {'a', 1, 4}}, {1, 2}, 0, 0},            // in front of row 2; a second add stays
        {{{'h', 0, 0}, {'a', 3, 4}, {'r', 3, 0}, {'a', 3, 4}}, {3}, 1, 0},  // collapsed and back: one subscription
        {{{'a', 0, 4}, {'a', 7, 4}, {'a', -1, 4}, {'r', 0, 0}, {'r', 5, 0}, {'a', 1, 9}}, {1}, 0, 0},
    };
    for (const Case& c : cases) {
        ZTrelvoCtrlPanel p(
            ZTrelvoCtrlPanelCallbacks{},
            ZTrelvoCtrlPanel::RowMakers{
                [this](IZCommandExecutioner*) { return std::make_shared<QuantityRow>("qty", log); },
                [this](const ZTrelvoCtrlPanelCallbacks&, auto a) { return std::make_shared<SpecialRow>(log, a); }});
        CountingHub h;
        p.Create(1, host, RECT{0, 0, 600, 150});
        for (const Step& s : c.steps) {
            if (s.op == 'a')
                p.AddRow(s.type, &executor, s.before, true);
            else if (s.op == 'r')
                p.RemoveRow(s.type);
            else
                p.SetShellMgr(&h);
        }
        std::vector<UINT> order;
        for (const auto& e : p.GetChildren())
            order.push_back(e.id);
        EXPECT_EQ(order, c.order);
        for (int type = 0; type < 4; ++type) {
            const bool present = std::find(order.begin(), order.end(), static_cast<UINT>(type)) != order.end();
            EXPECT_EQ(p.GetRow(type) != nullptr, present) << type;
        }
        EXPECT_EQ(h.subscribed, c.subscribed);
        EXPECT_EQ(h.unsubscribed, c.unsubscribed);
        // The hub h is declared after p and is destroyed first, so the panel has to let go of it
        // here. The counts are checked before this, because leaving the hub adds an
        // unsubscription.
        p.SetShellMgr(nullptr);
    }
}

TEST_F(ZTrelvoCtrlPanelTest, SpecialRowCollapsesStaysSubscribedAndLeavesItsHub)
{
    panel.SetShellMgr(&hub);
    panel.AddRow(3, &executor, 4, true);
    IZControl* row = panel.GetRow(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(specialRows.at(0).lock()->abbreviation(), L"B&S");
    // Unlike the other rows, row 3 is not destroyed on removal: the same object stays, collapsed
    // with state 1, and keeps its subscription. Adding it again brings it back with state 0.
    panel.RemoveRow(3);
    EXPECT_EQ(panel.GetRow(3), row);
    EXPECT_EQ(row->GetState(), 1);
    panel.AddRow(3, &executor, 4, true);
    EXPECT_EQ(panel.GetRow(3), row);
    EXPECT_EQ(row->GetState(), 0);
    EXPECT_EQ(hub.subscribed, 1);

    CountingHub other;
    other.abbreviation = L"BLK";
    panel.SetShellMgr(&other);
    EXPECT_EQ(hub.unsubscribed, 1);
    EXPECT_EQ(other.subscribed, 1);
    // The callback asks for the hub at the moment of the call, so the row made under the first hub
    // now gets the second one's text.
    EXPECT_EQ(specialRows.at(0).lock()->abbreviation(), L"BLK");
    panel.ShowGreekSelection(true);
    panel.ShowOptionModelButton(false);
    EXPECT_EQ(log.end()[-2], "special SetPropertyVisible 1 1");
    EXPECT_EQ(log.end()[-1], "special SetPropertyVisible 0 0");
    {
        ZTrelvoCtrlPanel doomed(ZTrelvoCtrlPanelCallbacks{},
                                ZTrelvoCtrlPanel::RowMakers{nullptr, [this](const ZTrelvoCtrlPanelCallbacks&, auto a) {
                                                                return std::make_shared<SpecialRow>(log, a);
                                                            }});
        doomed.SetShellMgr(&hub);
        doomed.AddRow(3, &executor, 4, false);
    }
    // The inner panel subscribed its row to this hub and took it off in its destructor, so both
    // counts go from 1 to 2.
    EXPECT_EQ(hub.subscribed, 2);
    EXPECT_EQ(hub.unsubscribed, 2);
    panel.SetShellMgr(nullptr);
    EXPECT_EQ(other.unsubscribed, 1);
}

TEST_F(ZTrelvoCtrlPanelTest, NewRowsGetParentColoursAndFontBeforeTheirMeasure)
{
    ZPanelColors colors;
    colors[0] = 1234;
    panel.SetColors(colors);
    log.clear();
    panel.AddRow(2, &executor, 4, true);
    // The row has its colours before it makes its windows, and its font before it is measured.
    EXPECT_EQ(log, (Log{"qty SetColors 1234", "qty Create 2", "qty SetFont"}));
    EXPECT_EQ(quantityRows.at(0).lock()->Parent(), static_cast<IZWnd*>(&panel));
    EXPECT_EQ(panel.GetChildren()[0].preferred.cy, 20);  // measured in the panel's font
    EXPECT_EQ(panel.GetColors()[0], 1234u);
}

TEST_F(ZTrelvoCtrlPanelTest, QuantityReachesEveryRowAndTheQuantityRowTwice)
{
    panel.AddRow(2, &executor, 4, true);
    panel.AddRow(0, &executor, 2, true);
    log.clear();
    panel.SetQuantity(10000, L"10000");
    // The quantity row first gets the number like any other row, then the number with its text.
    // The buy and sell buttons shorten 10000 to 10K.
    EXPECT_EQ(log, (Log{"qty SetQuantity 10000", "qty SetQuantity 10000 10000"}));
    EXPECT_EQ(panel.GetBuySellRow()->Button(ZBuySellControlRow::kBuyMarket).ExpandText(L"(q)"), L"10K");
    panel.SetQuantities({1, 2, 3});
    panel.EnableQuantityEdit(false);
    EXPECT_EQ(log.end()[-2], "qty SetQuantities 3");
    panel.RemoveRow(2);
    log.clear();
    panel.SetQuantity(5, L"5");
    panel.SetQuantities({1});
    EXPECT_TRUE(log.empty());
}

TEST_F(ZTrelvoCtrlPanelTest, PairFlagsRemoveTheEmptyRowAndComeBackWithTheNextOne)
{
    panel.ShowMarketButtons(true);  // no row: nothing
    EXPECT_EQ(panel.GetRow(0), nullptr);
    panel.AddRow(0, &executor, 4, true);
    panel.ShowInsideMarketButtons(true);
    panel.ShowMarketButtons(true);
    // The inside market pair is still on, so hiding the market pair leaves the row. At the end of
    // the test both are turned off and the row goes.
    panel.ShowMarketButtons(false);
    ASSERT_NE(panel.GetBuySellRow(), nullptr);
    panel.ShowMarketButtons(true);
    panel.RemoveRow(0);  // the preferences hid the row: its pairs wait in the panel
    panel.AddRow(0, &executor, 4, true);
    ASSERT_NE(panel.GetBuySellRow(), nullptr);
    EXPECT_TRUE(panel.GetBuySellRow()->IsInsideMarketButtonsVisible());
    EXPECT_TRUE(panel.GetBuySellRow()->IsMarketButtonsVisible());
    panel.ShowInsideMarketButtons(false);
    panel.ShowMarketButtons(false);
    EXPECT_EQ(panel.GetRow(0), nullptr);
}

TEST_F(ZTrelvoCtrlPanelTest, CancelButtonFlagsComeBackWithTheNextCancelRow)
{
    panel.SetCancelButtonsVisible(false, true, true, true, true);  // no row: reaches nothing
    panel.AddRow(1, &executor, 4, true);
    // The flags set above had no row to go to and are not kept, so a new row starts with all five
    // buttons. Flags set while a row exists are kept by the panel and handed to the next one.
    EXPECT_EQ(panel.GetCancelRow()->GetButtonsVisible(), (std::array<bool, 5>{true, true, true, true, true}));
    panel.SetCancelButtonsVisible(true, false, true, false, true);
    panel.RemoveRow(1);
    panel.AddRow(1, &executor, 4, true);
    EXPECT_EQ(panel.GetCancelRow()->GetButtonsVisible(), (std::array<bool, 5>{true, false, true, false, true}));
    CancelOrdersReport report;
    report.buyOrders = 2;
    panel.OnCancelReport(report);
    EXPECT_EQ(panel.GetCancelRow()->Button(ZCancelControlRow::kCancelBuys).ExpandText(L"(q)"), L"(2)");
}

TEST_F(ZTrelvoCtrlPanelTest, LayoutRequestsClimbOnlyWithAParent)
{
    struct Root : RecordingRow<IZControl> {
        using RecordingRow::RecordingRow;
        void RequestLayout() override { Note("RequestLayout"); }
    } root("root", log);
    panel.AddRow(2, &executor, 4, false);
    // Without a parent the request goes no further than the panel, and its row stays measured at
    // 20. Once a parent is set, a row's request climbs through the panel to it.
    panel.RequestLayout();  // the second panel: no parent
    EXPECT_EQ(panel.GetChildren()[0].preferred.cy, 20);
    EXPECT_TRUE(log.empty() || log.back() != "root RequestLayout");
    panel.SetParent(&root);
    quantityRows.at(0).lock()->RequestLayout();
    EXPECT_EQ(log.back(), "root RequestLayout");
}

TEST_F(ZTrelvoCtrlPanelTest, RowsWithoutWindowsAndWithoutExecutionerTakeEverything)
{
    panel.AddRow(0, nullptr, 4, false);
    panel.AddRow(1, nullptr, 4, false);
    panel.SetQuantity(2147483647, L"2147483647");
    panel.SetQuantity(0, L"0");
    CancelOrdersReport report;
    report.buyOrders = -5;
    panel.OnCancelReport(report);
    panel.ShowInsideMarketButtons(true);
    EXPECT_EQ(Order(), (std::vector<UINT>{0, 1}));
    // With a null executioner the command reports failure by returning false; the negative count
    // and the largest int above are accepted.
    EXPECT_FALSE(
        panel.GetCancelRow()->Button(ZCancelControlRow::kCancelBuys).GetCommand()->Execute(kNoCommandArgument));
}

TEST_F(ZTrelvoCtrlPanelTest, DocumentReachesTheBuySellRowThroughThePanel)
{
    ZDatamodule document;
    // The document is set before the row exists, so the panel has to keep it and pass it on to a
    // row added later.
    panel.SetDatamodule(&document);
    panel.AddRow(0, &executor, 4, true);
    ZSymbolInfo bond;
    bond.contractType = eCTBond;
    document.SetSymbolInfo(bond);
    EXPECT_EQ(panel.GetBuySellRow()->GetBondState(), 1);
    document.SetOrderType(ZOrderType::Stop(false, true));
    EXPECT_EQ(OrderTypeBitmapId(panel.GetBuySellRow()->Indicator().GetOrderType()), 26466u);
}

using ZTrelvoCtrlPanelDefaultsTest = panel_test::PanelTest;

TEST_F(ZTrelvoCtrlPanelDefaultsTest, TheQuantityRowShowsTheShellsQuantityAndSendsTheTypedOne)
{
    // No row makers are given, so the panel builds its default rows; the fixture above replaces
    // rows 2 and 3.
    ZTrelvoCtrlPanel panel{ZTrelvoCtrlPanelCallbacks{}};
    panel.Create(1, host, RECT{0, 0, 600, 150});
    panel.SetFont(panel_test::PanelFont());
    panel.AddRow(2, &executor, 4, true);
    panel.Move(RECT{0, 0, 600, 150});
    auto* row = dynamic_cast<ZQtyControlRow*>(panel.GetRow(2));
    ASSERT_NE(row, nullptr);
    ZDefaultQuantityEdit* edit = row->GetQuantityEdit();
    ASSERT_NE(edit, nullptr);
    platform::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(edit->m_hWnd));
    // The row has no window between the two: its edit is a direct child of the panel's window.
    EXPECT_EQ(GetParent(edit->m_hWnd), static_cast<IZTrelvoCtrlPanel&>(panel).GetWindow());
    RECT placed{};
    GetWindowRect(edit->m_hWnd, &placed);
    EXPECT_FALSE(IsRectEmpty(&placed));

    panel.SetQuantity(250, L"250");
    EXPECT_EQ(std::wstring(edit->GetDisplayText(false).GetString()), L"250");
    panel.SetQuantities({2, 4, 6, 8, 10, 25000});
    EXPECT_EQ(row->GetQuantities(), (std::vector<std::int32_t>{2, 4, 6, 8, 10, 25000}));
    panel.EnableQuantityEdit(false);
    EXPECT_FALSE(IsWindowEnabled(edit->m_hWnd));
    panel.EnableQuantityEdit(true);

    ClickOn(edit->m_hWnd);
    platform::input::KeyPress('4');
    platform::input::KeyPress('2');
    platform::PumpMessages();
    // Each key sends the number typed so far: 4, then 42. The first digit replaces the 250, or the
    // first call would carry a longer number.
    EXPECT_EQ(executor.calls, (std::vector<std::pair<int, int>>{{21, 4}, {21, 42}}));
}

}  // namespace
