/*
 * Checks a panel that stacks its rows inside a window of its own, using a real host window as the
 * parent. Creating the panel makes its window, then creates and measures the rows and computes
 * their rectangles; moving it is what places the rows. Spy rows log the calls they get, while
 * pixels, window styles and update regions are read back from the system. One kind of row has a
 * real window, because reflected messages need a window to arrive at. Several calls do nothing to
 * the rows until the panel's window exists, so the tests also make them before Create.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ControlSpy.h"
#include "controls/ZControlPanel.h"
#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"
#include "tests/support/reflecting_host.h"

namespace {

using controls_test::CallLog;
using controls_test::Matching;
using controls_test::SpyControl;
using controls_test::Str;

using Host = vexa::test::ReflectingHost;

// A row with a window of its own in the panel that records the notifications reflected to it.
class WindowRow : public ATL::CWindowImpl<WindowRow>, public SpyControl {
public:
    WindowRow(CallLog& log) : SpyControl("win", log, SIZE{50, 10}) {}
    void Create(UINT id, HWND parent, const RECT& rect) override
    {
        // A local copy, because ATL takes the rectangle through a pointer to non-const.
        RECT r = rect;
        CWindowImpl<WindowRow>::Create(parent, &r, nullptr, WS_CHILD | WS_VISIBLE, 0, id);
    }
    // Nothing to do here: the row is a child window, and Windows destroys it together with the
    // panel's window.
    void Destroy() override {}
    using IZControl::SetParent;
    // Filled in order of arrival by the range handler below, which takes message numbers from
    // OCM__BASE up to OCM__BASE + 0x1FF.
    std::vector<UINT> reflected;

    BEGIN_MSG_MAP(WindowRow)
        MESSAGE_RANGE_HANDLER(ATL::OCM__BASE, ATL::OCM__BASE + 0x1FF, OnReflected)
    END_MSG_MAP()
    LRESULT OnReflected(UINT message, WPARAM, LPARAM, BOOL&)
    {
        reflected.push_back(message);
        return 0;
    }
};

class ZControlPanelTest : public ::testing::Test {
protected:
    ZControlPanelTest()
    {
        RECT r{0, 0, 300, 200};
        // A popup at 0,0 without a border, so positions inside the host equal screen positions.
        // The check of GetWindowRect after a move relies on this.
        host.Create(nullptr, &r, L"", WS_POPUP | WS_VISIBLE);
        platform::PumpMessages();
    }
    ~ZControlPanelTest() override
    {
        // The panel goes first, while its parent window still exists; destroying the host would
        // take the child window with it.
        panel.Destroy();
        host.DestroyWindow();
    }

    SpyControl& Add(const std::string& name, SIZE preferred, int dropDown = 0)
    {
        auto row = std::make_shared<SpyControl>(name, log, preferred, dropDown);
        // Ids count from 1 in the order of adding, which is why the log shows Create(1, then
        // Create(2 and so on.
        panel.Add(row, static_cast<UINT>(panel.GetChildren().size() + 1));
        return *row;
    }

    struct Panel : ZControlPanel {
        // Only extends the inherited list: a row added after the panel's Create gets no window
        // from this call.
        void Add(std::shared_ptr<IZControl> row, UINT id) { children.emplace_back(std::move(row), id); }
        std::vector<ChildEntry>& Entries() { return children; }
    };

    COLORREF PixelOfHost(int x, int y)
    {
        // Pending paint messages are handled first, otherwise the pixel could still show the state
        // before the last change.
        platform::PumpMessages();
        HDC dc = GetDC(host);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(host, dc);
        return c;
    }

    // Members are built in this order and destroyed in reverse, so the clock and desktop are in
    // place before the host and outlast the panel.
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    Host host;
    CallLog log;
    Panel panel;
};

TEST_F(ZControlPanelTest, PrefersTheWidestRowAndTheStackOfAllRowsWithTheirGaps)
{
    Add("a", {40, 20});
    Add("b", {70, 30});
    panel.Entries().back().visible = false;  // still counted
    LOGFONTW f{};
    f.lfHeight = -11;
    const SIZE size = panel.GetPreferredSize(&f);
    // The widest row, 70, plus a border of 1 on either side.
    EXPECT_EQ(size.cx, 72);
    // Each row adds its height and a gap of 1, the last row included, and the final 2 is the
    // border at top and bottom: 54 in all.
    EXPECT_EQ(size.cy, 20 + 1 + 30 + 1 + 2);
    EXPECT_EQ(log, (CallLog{"a.GetPreferredSize(-11)", "b.GetPreferredSize(-11)"}));
    EXPECT_EQ(panel.GetFullSize(&f).cy, 54);
}

TEST_F(ZControlPanelTest, CreatesItsWindowOnceThenItsRowsMeasuredAndLaidOut)
{
    Add("a", {40, 20});
    Add("off", {40, 10});
    panel.Entries().back().visible = false;
    Add("hidden", {40, 10}).SetHidden(true);
    Add("combo", {40, 22}, 128);

    panel.Create(77, host, RECT{10, 10, 110, 100});
    ASSERT_TRUE(IsWindow(panel.m_hWnd));
    EXPECT_EQ(GetParent(panel.m_hWnd), host.m_hWnd);
    // The mask keeps the general window styles; the low 16 bits belong to the window class.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(panel.m_hWnd, GWL_STYLE)) & 0xFFFF0000u, 0x52000000u);
    EXPECT_EQ(GetWindowLongW(panel.m_hWnd, GWL_EXSTYLE), 0);
    // The window's id is the panel's own address, not the 77 passed to Create. The cast to the
    // base matters because the address is compared as a ZControlPanel pointer.
    EXPECT_EQ(GetWindowLongPtrW(panel.m_hWnd, GWLP_ID),
              reinterpret_cast<LONG_PTR>(static_cast<ZControlPanel*>(&panel)));
    EXPECT_EQ(panel.GetClientRectangle().right, 100);
    // Rows are created with an empty rectangle, apart from the drop-down height at the bottom of
    // the combo. Measuring starts only after the last row has been created and shown or hidden.
    EXPECT_EQ(log, (CallLog{"a.Create(1,0,0,0,0)", "a.Show(1)", "off.Create(2,0,0,0,0)", "off.Show(0)",
                            "hidden.Create(3,0,0,0,0)", "hidden.Show(0)", "combo.Create(4,0,0,0,128)", "combo.Show(1)",
                            "a.GetPreferredSize(0)", "off.GetPreferredSize(0)", "hidden.GetPreferredSize(0)",
                            "combo.GetPreferredSize(0)"}));
    // Laid out, not applied: every row at the full content width, hidden ones keeping their slot.
    const auto& e = panel.Entries();
    // The client area is 100 wide, so rows run from 1 to 99. A row's top is the bottom of the one
    // before plus 1: 21 gives 22, 32 gives 33, 43 gives 44.
    EXPECT_EQ(Str(e[0].rect), "1,1,99,21");
    EXPECT_EQ(Str(e[1].rect), "1,22,99,32");
    EXPECT_EQ(Str(e[2].rect), "1,33,99,43");
    EXPECT_EQ(Str(e[3].rect), "1,44,99,66");

    log.clear();
    const HWND first = panel.m_hWnd;
    // A second Create with a window in place changes nothing, not even for the rows.
    panel.Create(77, host, RECT{0, 0, 50, 50});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(panel.m_hWnd, first);

    panel.Destroy();
    EXPECT_FALSE(IsWindow(first));
    // The handle must be cleared, since Create takes an existing window as a reason to do nothing.
    EXPECT_EQ(panel.m_hWnd, nullptr);
    panel.Create(77, host, RECT{0, 0, 50, 50});
    EXPECT_TRUE(IsWindow(panel.m_hWnd));
    // The log was cleared after the first creation, so these four calls show that the rows are
    // created again with the new window.
    EXPECT_EQ(Matching(log, "Create").size(), 4u);
}

TEST_F(ZControlPanelTest, MoveLaysOutAndPlacesTheRows)
{
    Add("a", {40, 20});
    Add("combo", {40, 22}, 128);
    panel.Move(RECT{0, 0, 80, 80});  // without a window: nothing
    EXPECT_TRUE(log.empty());

    panel.Create(0, host, RECT{});
    log.clear();
    panel.Move(RECT{5, 6, 105, 96});
    RECT r{};
    GetWindowRect(panel.m_hWnd, &r);
    // The row itself ends at 22 + 22 = 44, and its child is moved with the drop-down height added:
    // 44 + 128 = 172.
    EXPECT_EQ(Str(r), "5,6,105,96");
    // Creation measured the rows: each takes the full content width and its height, the gap after it.
    EXPECT_EQ(log, (CallLog{"a.Move(1,1,99,21)", "a.Show(1)", "a.SetCompact(0)", "combo.Move(1,22,99,172)",
                            "combo.Show(1)", "combo.SetCompact(0)"}));
    EXPECT_EQ(panel.GetClientRectangle().bottom, 90);
}

TEST_F(ZControlPanelTest, FontGoesToEveryRowThenTheRowsAreMeasured)
{
    Add("a", {40, 20});
    LOGFONTW f{};
    f.lfHeight = -13;
    panel.SetFont(f);
    panel.SetFont(f);  // no comparison: every call passes it on
    EXPECT_EQ(log, (CallLog{"a.SetFont(-13)", "a.GetPreferredSize(-13)", "a.SetFont(-13)", "a.GetPreferredSize(-13)"}));
}

TEST_F(ZControlPanelTest, PaintsItsBackgroundInTheColourOfEntryZero)
{
    Add("a", {40, 20});
    panel.Create(0, host, RECT{10, 10, 110, 100});
    UpdateWindow(host);
    // The point 50,50 lies inside the panel, which covers 10..110 by 10..100 of the host; 5,5
    // further down lies outside it.
    EXPECT_EQ(PixelOfHost(50, 50), 0x919191u);  // before any table arrives

    ZPanelColors colors;
    colors[0] = RGB(10, 200, 30);
    panel.SetColors(colors);
    EXPECT_EQ(panel.GetBackgroundColor(), RGB(10, 200, 30));
    EXPECT_EQ(Matching(log, "SetColors").size(), 1u);
    EXPECT_EQ(Matching(log, "a.Invalidate").size(), 1u);  // the panel repaints, its rows too
    UpdateWindow(host);
    EXPECT_EQ(PixelOfHost(50, 50), RGB(10, 200, 30));
    EXPECT_EQ(PixelOfHost(5, 5), GetSysColor(COLOR_WINDOW));  // outside the panel
}

TEST_F(ZControlPanelTest, SendsItsRowsNotificationsBackToThem)
{
    auto row = std::make_shared<WindowRow>(log);
    panel.Add(row, 5);
    panel.Create(0, host, RECT{0, 0, 100, 100});
    ASSERT_TRUE(IsWindow(row->m_hWnd));

    HDC dc = GetDC(panel.m_hWnd);
    // For this message and WM_COMMAND, lParam names the control that the message is about.
    // WM_DRAWITEM names it in hwndItem instead, so both routes back to the row are covered.
    SendMessageW(panel.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(row->m_hWnd));
    SendMessageW(panel.m_hWnd, WM_COMMAND, MAKEWPARAM(5, 0), reinterpret_cast<LPARAM>(row->m_hWnd));
    DRAWITEMSTRUCT item{};
    item.CtlID = 5;
    item.hwndItem = row->m_hWnd;
    item.hDC = dc;
    SendMessageW(panel.m_hWnd, WM_DRAWITEM, 5, reinterpret_cast<LPARAM>(&item));
    ReleaseDC(panel.m_hWnd, dc);
    EXPECT_EQ(row->reflected, (std::vector<UINT>{ATL::OCM_CTLCOLORSTATIC, ATL::OCM_COMMAND, ATL::OCM_DRAWITEM}));
}

TEST_F(ZControlPanelTest, AnswersReflectedColourMessagesExceptTheListBoxAndScrollBarOnes)
{
    panel.Create(0, host, RECT{0, 0, 100, 100});
    ZPanelColors colors;
    colors[0] = RGB(1, 2, 3);
    panel.SetColors(colors);

    HDC dc = GetDC(panel.m_hWnd);
    // Zero until the first answer is stored; from then on the answers must all be the same brush.
    LRESULT brush = 0;
    for (UINT message : {ATL::OCM_CTLCOLORDLG, ATL::OCM_CTLCOLOREDIT, ATL::OCM_CTLCOLORBTN, ATL::OCM_CTLCOLORSTATIC}) {
        // Resetting the colour keeps the previous message's result from satisfying the check
        // below.
        SetBkColor(dc, 0);
        // The reflected form is sent straight to the panel, as a parent that reflects messages
        // would do.
        const LRESULT answer = SendMessageW(panel.m_hWnd, message, reinterpret_cast<WPARAM>(dc), 0);
        EXPECT_NE(answer, 0) << message;
        if (brush) {
            EXPECT_EQ(answer, brush) << message;
        }
        brush = answer;
        EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3)) << message;
    }
    for (UINT message : {ATL::OCM_CTLCOLORLISTBOX, ATL::OCM_CTLCOLORSCROLLBAR}) {
        SetBkColor(dc, 0);
        EXPECT_NE(SendMessageW(panel.m_hWnd, message, reinterpret_cast<WPARAM>(dc), 0), brush) << message;
        EXPECT_NE(GetBkColor(dc), RGB(1, 2, 3)) << message;
    }
    ReleaseDC(panel.m_hWnd, dc);
}

TEST_F(ZControlPanelTest, ShowsHidesAndInvalidatesOnlyWithAWindow)
{
    Add("a", {40, 20});
    panel.Show(false);
    panel.Invalidate();
    EXPECT_TRUE(log.empty());

    panel.Create(0, host, RECT{0, 0, 100, 100});
    panel.Show(false);
    EXPECT_FALSE(IsWindowVisible(panel.m_hWnd));
    panel.Show(true);
    EXPECT_TRUE(IsWindowVisible(panel.m_hWnd));
    // Uses up the paint messages left over from showing the window, so the update region found
    // below can come only from Invalidate.
    platform::PumpMessages();
    log.clear();
    panel.Invalidate();
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(panel.m_hWnd, &update, FALSE));
    EXPECT_EQ(log, CallLog{"a.Invalidate"});
}

}  // namespace
