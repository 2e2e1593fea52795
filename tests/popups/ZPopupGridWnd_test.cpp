// The popup grid window: Show makes a hidden topmost box and its grid (sized while hidden by the grid's
// content notice), Reposition places it by its bottom-right corner, fits it and keeps it in the work
// area of the nearest monitor, growth keeps the right and top edges, the focus goes to the grid and
// leaving it to the grid or the close button keeps the popup, closing hides or destroys by the flag,
// an empty grid closes it, the colour sets, and the destructor's order.
#include <memory>
#include <string>
#include <vector>

#include "popups/ZPopupGridWnd.h"
#include "tests/popups/FramedPopupFixture.h"

namespace vexa::test {
namespace {

// A plain grid that counts the WM_DESTROY its window gets.
class RecordingGrid : public ZColoredGrid {
public:
    RecordingGrid(int columnCount, int* destroyed) : ZColoredGrid(columnCount), destroyed_(destroyed) {}

protected:
    afx_msg void OnDestroy()
    {
        if (destroyed_)
            ++*destroyed_;
        Default();
    }
    DECLARE_MESSAGE_MAP()

private:
    int* destroyed_;
};

BEGIN_MESSAGE_MAP(RecordingGrid, ZColoredGrid)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// A popup of one data column that closes by the flag given, over a recording grid.
class TestPopup : public ZPopupGridWnd {
public:
    explicit TestPopup(bool destroyOnClose = true, int* destroyed = nullptr) : ZPopupGridWnd(2), destroyed_(destroyed)
    {
        destroyOnClose_ = destroyOnClose;
    }
    void CreateGrid(int columnCount) override { MakeGrid<RecordingGrid>(columnCount, destroyed_); }

private:
    int* destroyed_;
};

// Appends rows of text to a grid and lays it out, as the grids built on it do.
void AddRows(ZColoredGrid& grid, const std::vector<std::wstring>& texts)
{
    for (const std::wstring& text : texts) {
        grid.InsertRows(grid.GetRowCount() + 1, 1);
        const ROWCOL row = grid.GetRowCount();
        grid.ApplyRowStyle(static_cast<int>(row));
        grid.SetValueRange(CGXRange(row, 1), CString(text.c_str()));
    }
    grid.UpdateLayout();
}

class ZPopupGridWndTest : public FramedPopupTest {
protected:
    // Shows the popup owned by the owner window with a grid of those rows, hidden.
    void Open(TestPopup& p, const std::vector<std::wstring>& rows = {L"First", L"Second"})
    {
        p.Show(300, 300, owner);
        ASSERT_TRUE(IsWindow(p));
        AddRows(*p.GetGrid(), rows);
        platform::PumpMessages();
    }
    // The size the popup takes for its grid: the content (at least the minimum width) and the margins
    // under the caption.
    static SIZE FittedSize(TestPopup& p)
    {
        const SIZE content = p.GetGrid()->GetContentSize();
        return SIZE{std::max<int>(content.cx, p.GetMinWidth()) + 2, content.cy + p.GetCaptionHeight() + 1};
    }
    static HWND GridWindowOf(TestPopup& p) { return p.GetGrid()->GetGridWindow(); }

    TestPopup popup;
};

TEST_F(ZPopupGridWndTest, ShowMakesAHiddenTopmostBoxWithItsGridWhichTheGridsContentSizesWhileHidden)
{
    popup.Show(300, 300, owner);
    ASSERT_TRUE(IsWindow(popup));
    wchar_t className[32] = {};
    GetClassNameW(popup, className, 32);
    EXPECT_EQ(std::wstring(className), L"MenuPopupWnd");
    EXPECT_FALSE(IsWindowVisible(popup));
    EXPECT_TRUE(GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner.hwnd);
    const HWND grid = GridWindowOf(popup);
    ASSERT_TRUE(IsWindow(grid));
    EXPECT_EQ(GetParent(grid), popup.m_hWnd);
    EXPECT_EQ(ScreenRect(popup), (RECT{300, 300, 300, 300}));

    AddRows(*popup.GetGrid(), {L"First", L"Second"});
    const SIZE fitted = FittedSize(popup);
    EXPECT_FALSE(IsWindowVisible(popup));
    EXPECT_EQ(ScreenRect(popup), (RECT{300 - fitted.cx, 300, 300, 300 + fitted.cy}));
    RECT grid2 = ScreenRect(grid);
    MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&grid2), 2);
    EXPECT_EQ(grid2, (RECT{1, popup.GetCaptionHeight(), fitted.cx - 1, fitted.cy - 1}));

    // A second Show changes nothing; Reposition and Hide without a grid window do nothing.
    const HWND first = popup;
    popup.Show(10, 10, nullptr);
    EXPECT_EQ(popup.m_hWnd, first);
    TestPopup never;
    never.Reposition(L"Title", 500, 500);
    never.Hide(true);
    EXPECT_EQ(never.m_hWnd, nullptr);
}

TEST_F(ZPopupGridWndTest, WithoutAnOwnerThePopupIsLayeredAndAGoneOwnerCountsAsNone)
{
    HWND gone = nullptr;
    {
        TestWindow window(WS_POPUP, RECT{0, 0, 10, 10});
        gone = window;
    }
    for (const HWND ownerWindow : {static_cast<HWND>(nullptr), gone}) {
        TestPopup p;
        p.Show(200, 200, ownerWindow);
        ASSERT_TRUE(IsWindow(p));
        EXPECT_EQ(GetWindow(p, GW_OWNER), nullptr);
        const auto exStyle = static_cast<DWORD>(GetWindowLongW(p, GWL_EXSTYLE));
        EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TOOLWINDOW),
                  static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TOOLWINDOW));
    }
}

TEST_F(ZPopupGridWndTest, RepositionPutsTheBottomRightCornerAtThePointInsideTheNearestWorkArea)
{
    struct Case {
        const char* name;
        POINT at;       // -1: the cursor, which stands at (700, 400)
        POINT corner;   // where the bottom-right corner ends, when it is not clamped by the left or top
        int left = -1;  // the left edge when the work area's left clamps it
        int top = -1;   // the top edge when the work area's top clamps it
    };
    const Case cases[] = {
        {"inside", {600, 500}, {600, 500}},
        {"at the cursor", {-1, -1}, {700, 400}},
        {"cursor by one coordinate", {-1, 800}, {700, 400}},
        {"below the task bar", {900, 1010}, {900, 984}},
        {"right of the primary screen is the second", {1300, 500}, {1300, 500}, 1280},
        {"left of the work area", {10, 500}, {0, 500}, 0},
        {"above the work area", {600, 5}, {600, 0}, -1, 0},
        {"under the second monitor's top task bar", {1800, 45}, {1800, 45}, -1, 40},
        {"off every monitor to the right", {3000, 500}, {2560, 500}},
        {"off every monitor below", {600, 2000}, {600, 984}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::input::MoveTo(700, 400);
        TestPopup p;
        Open(p);
        p.Reposition(L"", c.at.x, c.at.y);
        const SIZE size = FittedSize(p);
        const RECT r = ScreenRect(p);
        EXPECT_TRUE(IsWindowVisible(p));
        EXPECT_EQ(Width(r), size.cx);
        EXPECT_EQ(Height(r), size.cy);
        if (c.left != -1)
            EXPECT_EQ(r.left, c.left);
        else
            EXPECT_EQ(r.right, c.corner.x);
        if (c.top != -1)
            EXPECT_EQ(r.top, c.top);
        else
            EXPECT_EQ(r.bottom, c.corner.y);
    }
}

TEST_F(ZPopupGridWndTest, TheWidthIsTheContentsOrTheTitlePlusTheCloseButtonPlusFourAndTheMargins)
{
    const int buttonWidth = [&] {
        TestPopup p;
        Open(p);
        return Width(ScreenRect(CloseButtonOf(p)));
    }();
    struct Case {
        std::wstring title;
        std::wstring row;
    };
    for (const Case& c : {Case{L"Working orders at this price", L"1"}, Case{L"", L"1"},
                          Case{L"A", L"A row whose text is far wider than its title"}}) {
        SCOPED_TRACE(c.row);
        TestPopup p;
        Open(p, {c.row});
        p.Reposition(c.title, 800, 600);
        const int minimum = TextExtent(CaptionFont(), c.title).cx + buttonWidth + 4;
        EXPECT_EQ(p.GetMinWidth(), minimum);
        EXPECT_EQ(Width(ScreenRect(p)), std::max<int>(minimum, p.GetGrid()->GetContentSize().cx) + 2);
        EXPECT_EQ(ScreenRect(p).right, 800);
        wchar_t text[64] = {};
        GetWindowTextW(p, text, 64);
        EXPECT_EQ(std::wstring(text), c.title);
    }
}

TEST_F(ZPopupGridWndTest, AGrowingGridKeepsTheRightAndTopEdgesAndALargePopupEndsOnTheWorkAreasRightAndBottom)
{
    Open(popup);
    popup.Reposition(L"Orders", 600, 500);
    const RECT before = ScreenRect(popup);
    AddRows(*popup.GetGrid(), {L"Third", L"A fourth row much wider than the others"});
    const RECT after = ScreenRect(popup);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.top, before.top);
    EXPECT_GT(Height(after), Height(before));
    EXPECT_GT(Width(after), Width(before));
    EXPECT_EQ(Height(after), FittedSize(popup).cy);

    // Sixty rows and a row of 300 letters are higher and wider than the work area.
    std::vector<std::wstring> rows(60, L"Row");
    rows.push_back(std::wstring(300, L'W'));
    TestPopup large;
    Open(large, rows);
    large.Reposition(L"", 600, 500);
    const RECT r = ScreenRect(large);
    EXPECT_GT(Height(r), Height(kPrimaryWork));
    EXPECT_GT(Width(r), Width(kPrimaryWork));
    EXPECT_EQ(r.bottom, kPrimaryWork.bottom);
    EXPECT_EQ(r.right, kPrimaryWork.right);
}

TEST_F(ZPopupGridWndTest, WithoutMonitorInformationThePrimaryWorkAreaHolds)
{
    platform::DesktopSettings settings = TwoMonitors();
    for (platform::MonitorSettings& m : settings.monitors)
        m.readable = false;
    platform::ScopedDesktop unreadable(settings);
    TestWindow ownerHere(WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200});
    TestPopup p;
    p.Show(300, 300, ownerHere);
    AddRows(*p.GetGrid(), {L"Row"});
    p.Reposition(L"", 2000, 1010);
    EXPECT_EQ(ScreenRect(p).right, kPrimaryWork.right);
    EXPECT_EQ(ScreenRect(p).bottom, kPrimaryWork.bottom);
}

TEST_F(ZPopupGridWndTest, TheFocusGoesToTheGridAndLeavingItForTheGridTheCloseButtonOrAnotherApplicationKeepsIt)
{
    Open(popup);
    popup.Reposition(L"Orders", 600, 500);
    platform::PumpMessages();
    EXPECT_EQ(GetFocus(), GridWindowOf(popup));

    // Focusing the popup itself passes the focus on to the grid.
    SetFocus(popup);
    platform::PumpMessages();
    EXPECT_EQ(GetFocus(), GridWindowOf(popup));
    EXPECT_TRUE(IsWindow(popup));

    // A press on the close button takes the focus first; the popup stays until the click.
    platform::input::MoveTo(CentreOf(CloseButtonOf(popup)));
    platform::input::ButtonDown();
    platform::PumpMessages();
    EXPECT_EQ(GetFocus(), CloseButtonOf(popup));
    EXPECT_TRUE(IsWindowVisible(popup));
    // The grid's own close request while the focus is on the button waits for the click too.
    SendMessageW(popup, ZPopupGridWnd::WM_CLOSE_REQUEST, 0, 0);
    EXPECT_TRUE(IsWindow(popup));
    platform::input::ButtonUp();
    platform::PumpMessages();
    EXPECT_FALSE(IsWindow(popup));

    // A popup that holds the focus itself (its grid cannot take it) closes when the focus goes to another
    // window, not when another application takes it (GetFocus names no window then).
    for (const bool otherApplication : {false, true}) {
        SCOPED_TRACE(otherApplication);
        TestPopup p;
        Open(p);
        p.Reposition(L"", 600, 500);
        EnableWindow(GridWindowOf(p), FALSE);
        SetFocus(p);
        ASSERT_EQ(GetFocus(), p.m_hWnd);
        if (otherApplication)
            platform::ActivateOtherApplication();
        else
            SetFocus(owner);
        platform::PumpMessages();
        EXPECT_EQ(IsWindow(p) != FALSE, otherApplication);
    }
}

TEST_F(ZPopupGridWndTest, HideHidesOrDestroysByTheArgumentAndTheFlag)
{
    enum class State { Closed, Hidden, Shown };
    struct Case {
        bool destroyOnClose;
        State before;
        bool destroy;
        State after;
    };
    const Case cases[] = {
        {true, State::Shown, false, State::Hidden},   {true, State::Shown, true, State::Closed},
        {true, State::Hidden, true, State::Closed},   {true, State::Closed, true, State::Closed},
        {false, State::Shown, false, State::Hidden},  {false, State::Shown, true, State::Closed},
        {false, State::Hidden, false, State::Hidden}, {false, State::Hidden, true, State::Closed},
    };
    const auto stateOf = [](HWND hwnd) {
        return !IsWindow(hwnd) ? State::Closed : IsWindowVisible(hwnd) ? State::Shown : State::Hidden;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.destroyOnClose << static_cast<int>(c.before) << c.destroy);
        TestPopup p(c.destroyOnClose);
        if (c.before != State::Closed) {
            Open(p);
            if (c.before == State::Shown)
                p.Reposition(L"", 600, 500);
        }
        const HWND hwnd = p;
        EXPECT_EQ(p.IsVisible(), c.destroyOnClose ? c.before != State::Closed : c.before == State::Shown);
        p.Hide(c.destroy);
        platform::PumpMessages();
        EXPECT_EQ(stateOf(hwnd), c.after);
    }
}

TEST_F(ZPopupGridWndTest, AnEmptyGridAndWmCloseCloseByTheFlagAndAReshownPopupGetsANewGridWindow)
{
    for (const bool destroyOnClose : {true, false}) {
        SCOPED_TRACE(destroyOnClose);
        TestPopup p(destroyOnClose);
        Open(p);
        p.Reposition(L"", 600, 500);
        const HWND hwnd = p;
        p.GetGrid()->RemoveRows(1, p.GetGrid()->GetRowCount());
        p.GetGrid()->UpdateLayout();
        platform::PumpMessages();
        EXPECT_EQ(IsWindow(hwnd) != FALSE, !destroyOnClose);
        EXPECT_FALSE(IsWindowVisible(hwnd));

        p.Show(300, 300, owner);
        AddRows(*p.GetGrid(), {L"Again"});
        p.Reposition(L"", 600, 500);
        ASSERT_TRUE(IsWindowVisible(p));
        EXPECT_EQ(p.m_hWnd == hwnd, !destroyOnClose);
        SendMessageW(p, WM_CLOSE, 0, 0);
        EXPECT_EQ(IsWindow(p) != FALSE, !destroyOnClose);
        EXPECT_FALSE(IsWindowVisible(p));
    }
}

TEST_F(ZPopupGridWndTest, GridColoursComeFromTheSchemeAndTheDefaultsFromTheTable)
{
    const std::shared_ptr<ZColoredGrid> none = popup.GetGrid();
    EXPECT_EQ(none, nullptr);
    popup.SetGridColours(ZOverlayBox::DefaultScheme(), ZGridColorSet(1, 2, 3));  // no grid: nothing
    Open(popup);
    const ZColoredGrid& grid = *popup.GetGrid();
    const auto expectSet = [&](int index, ZGridColorSet want) {
        SCOPED_TRACE(index);
        EXPECT_EQ(grid.GetColorSet(index).background, want.background);
        EXPECT_EQ(grid.GetColorSet(index).textColor, want.textColor);
        EXPECT_EQ(grid.GetColorSet(index).borderColor, want.borderColor);
    };
    expectSet(0, {0xCCCCCC, 0x333333, 0xBCBCB9});
    expectSet(1, {0xEEEEEE, 0x333333, 0x0066FF});
    expectSet(2, {0xDDDDDD, 0x333333, 0x0066FF});
    expectSet(3, {0x999999, 0x333333, 0x0066FF});
    expectSet(4, {0xFFFFFF, 0x333333, 0x0066FF});

    ZOverlayBox::ColourScheme s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = RGB(i, 2 * i, 3 * i);
    popup.SetGridColours(s, ZGridColorSet(0x123456, 0x654321, 0x111111));
    using B = ZOverlayBox;
    expectSet(0, {s[B::eBkg], s[B::eText], s[B::eBkg]});
    expectSet(1, {s[B::eBkgHover], s[B::eTextHover], s[B::eOutlineHover]});
    expectSet(2, {s[B::eBkgIdle], s[B::eTextIdle], s[B::eOutlineIdle]});
    expectSet(3, {s[B::eBkgPressed], s[B::eTextPressed], s[B::eOutlinePressed]});
    expectSet(4, {0x123456, 0x654321, 0x111111});
    EXPECT_EQ(popup.GetBackgroundColour(), s[B::eBkg]);
}

TEST_F(ZPopupGridWndTest, ANewFontGoesToTheCaptionAndTheGridAndTheWindowFitsAgain)
{
    Open(popup);
    popup.Reposition(L"Orders", 600, 500);
    const LOGFONTW big = SyntheticLogFont(24);
    popup.SetFont(big);
    EXPECT_EQ(popup.GetCaptionHeight(), TextExtent(big, L"Orders").cy + 4);
    EXPECT_EQ(popup.GetGrid()->GetGridFont().lfHeight, -24);
    const RECT r = ScreenRect(popup);
    EXPECT_EQ(r.right, 600);
    EXPECT_EQ(Height(r), FittedSize(popup).cy);
}

TEST_F(ZPopupGridWndTest, DestroyingAShownPopupDestroysItsGridWindowWhileTheGridIsWhole)
{
    int destroyed = 0;
    auto p = std::make_unique<TestPopup>(true, &destroyed);
    Open(*p);
    p->Reposition(L"", 600, 500);
    const HWND grid = GridWindowOf(*p);
    p.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(IsWindow(grid));
    platform::PumpMessages();
}

}  // namespace
}  // namespace vexa::test
