// The menu grid: items and their rows with and without reuse, cell texts and their range checks, Up and
// Down through both empty ends, Enter, a press that chooses at once, the focus loss that closes the
// menu, and the rows' colours on the screen.
#include <string>
#include <vector>

#include "tests/popups/FramedPopupFixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

using ZMenuGridTest = MenuPopupTest;

TEST_F(ZMenuGridTest, ItemsTakeNewRowsOrWithReuseTheFirstRowOfTheirMessage)
{
    EXPECT_EQ(menu.AddItem(0x1408, true), 0);  // no grid window yet
    menu.Show(300, 300, owner);
    ZMenuGrid& grid = *menu.GetMenuGrid();
    EXPECT_EQ(grid.GetOwnerWindow(), owner.hwnd);
    struct Step {
        UINT message;
        bool reuse;
        int row;
    };
    for (const Step& s : {Step{0x1408, true, 1}, Step{0x1408, true, 1}, Step{0x1408, false, 2}, Step{0x1408, true, 1},
                          Step{0x1409, true, 3}, Step{0x1409, false, 4}, Step{0x1409, true, 3}}) {
        SCOPED_TRACE(testing::Message() << std::hex << s.message << " reuse " << s.reuse);
        EXPECT_EQ(menu.AddItem(s.message, s.reuse), s.row);
    }
    EXPECT_EQ(grid.GetRowCount(), 4u);
    EXPECT_EQ(grid.GetItemMessage(2), 0x1408u);
    EXPECT_EQ(grid.GetItemMessage(4), 0x1409u);
    EXPECT_EQ(grid.GetItemMessage(5), 0u);
    // Rows that are no items send nothing.
    grid.ExecuteRow(5);
    grid.ExecuteRow(-1);
    EXPECT_TRUE(MenuMessages().empty());

    // A grid of no data column cannot style a row.
    ZMenuPopupWnd narrow(1, true, L"");
    narrow.Show(300, 300, owner);
    EXPECT_EQ(narrow.AddItem(0x1408, false), -1);
}

TEST_F(ZMenuGridTest, TextsGoIntoDataCellsOnlyAndTheMenuFitsThem)
{
    menu.Show(300, 300, owner);
    EXPECT_EQ(menu.SetItemText(1, 1, L"No rows yet"), -1);
    menu.AddItem(kItems[0], false);
    menu.AddItem(kItems[1], false);
    struct Case {
        unsigned row, column;
        int result;
    };
    for (const Case& c : {Case{0, 1, -1}, Case{3, 1, -1}, Case{1, 0, -1}, Case{1, 2, -1}, Case{2, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(menu.SetItemText(c.row, c.column, L"Text"), c.result);
    }
    ZMenuGrid& grid = *menu.GetMenuGrid();
    EXPECT_EQ(std::wstring(grid.GetValueRowCol(2, 1)), L"Text");
    EXPECT_EQ(std::wstring(grid.GetValueRowCol(0, 1)), L"");

    menu.Reposition(L"", 600, 500);
    const int before = Width(ScreenRect(menu));
    menu.SetItemText(1, 1, L"An item whose text is much wider than the menu was");
    EXPECT_GT(Width(ScreenRect(menu)), before);
    EXPECT_EQ(ScreenRect(menu).right, 600);
    EXPECT_EQ(Width(ScreenRect(menu)), std::max<int>(grid.GetContentSize().cx, menu.GetMinWidth()) + 2);
}

TEST_F(ZMenuGridTest, UpAndDownStepThroughTheItemsAndAStateWithNoneSelectedAtEitherEnd)
{
    struct Case {
        std::vector<int> keys;
        int selected;
    };
    const Case cases[] = {
        {{VK_DOWN}, 1},
        {{VK_DOWN, VK_DOWN}, 2},
        {{VK_DOWN, VK_DOWN, VK_DOWN}, 3},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, -1},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 1},
        {{VK_UP}, 1},
        {{VK_UP, VK_UP}, -1},
        {{VK_UP, VK_UP, VK_UP}, 1},
        {{VK_DOWN, VK_DOWN, VK_UP}, 1},
        {{VK_DOWN, 'A'}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        ZMenuPopupWnd m(2, false, L"");
        Open(m);
        ASSERT_EQ(GetFocus(), m.GetMenuGrid()->GetGridWindow());
        EXPECT_EQ(Selected(m), -1);
        for (int key : c.keys)
            Press(key);
        EXPECT_EQ(Selected(m), c.selected);
        EXPECT_TRUE(IsWindowVisible(m));
    }
    EXPECT_TRUE(MenuMessages().empty());
}

TEST_F(ZMenuGridTest, EnterSendsTheSelectedItemBeforeTheMenuHidesAndNothingWithoutASelection)
{
    Open(menu);
    Press(VK_RETURN);
    EXPECT_TRUE(MenuMessages().empty());
    EXPECT_TRUE(IsWindowVisible(menu));

    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    // The choice hides the menu (one notice); the grid's focus loss that follows asks again (another).
    EXPECT_EQ(MenuMessages(),
              (std::vector<UINT>{kItems[1], ZMenuPopupWnd::WM_MENU_HIDDEN, ZMenuPopupWnd::WM_MENU_HIDDEN}));
    EXPECT_FALSE(IsWindowVisible(menu));
    EXPECT_TRUE(IsWindow(menu));
    EXPECT_EQ(Selected(menu), -1);

    // VK_EXECUTE chooses as Enter does.
    ZMenuPopupWnd other(2, false, L"");
    Open(other);
    owner.log.clear();
    Press(VK_DOWN);
    Press(VK_EXECUTE);
    EXPECT_EQ(OwnerGot(kItems[0]), 1u);
}

TEST_F(ZMenuGridTest, APressOnAnItemChoosesItAtOnceAndTheReleaseAddsNothing)
{
    Open(menu);
    input::MoveTo(RowPoint(menu, 3));
    input::ButtonDown();
    platform::PumpMessages();
    EXPECT_EQ(MenuMessages(),
              (std::vector<UINT>{kItems[2], ZMenuPopupWnd::WM_MENU_HIDDEN, ZMenuPopupWnd::WM_MENU_HIDDEN}));
    EXPECT_FALSE(IsWindowVisible(menu));
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(MenuMessages().size(), 3u);

    // A menu destroyed on close goes during the press itself, and the release finds nothing.
    owner.log.clear();
    ZMenuPopupWnd destroyed(2, true, L"");
    Open(destroyed);
    const HWND hwnd = destroyed;
    input::MoveTo(RowPoint(destroyed, 1));
    input::ButtonDown();
    platform::PumpMessages();
    EXPECT_FALSE(IsWindow(hwnd));
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(MenuMessages(), (std::vector<UINT>{kItems[0], ZMenuPopupWnd::WM_MENU_HIDDEN}));
}

TEST_F(ZMenuGridTest, LosingTheFocusClearsTheSelectionAndClosesTheMenuButTheCloseButtonWaitsForItsClick)
{
    Open(menu);
    Press(VK_DOWN);
    SetFocus(owner);
    EXPECT_EQ(Selected(menu), -1);
    EXPECT_TRUE(IsWindowVisible(menu));  // the close request is posted
    platform::PumpMessages();
    EXPECT_FALSE(IsWindowVisible(menu));
    EXPECT_EQ(MenuMessages(), (std::vector<UINT>{ZMenuPopupWnd::WM_MENU_HIDDEN}));

    // Another application takes the focus: the grid's own request closes the menu.
    owner.log.clear();
    menu.Reposition(L"", 600, 500);
    platform::PumpMessages();
    ASSERT_TRUE(IsWindowVisible(menu));
    platform::ActivateOtherApplication();
    platform::PumpMessages();
    EXPECT_FALSE(IsWindowVisible(menu));
    EXPECT_EQ(OwnerGot(ZMenuPopupWnd::WM_MENU_HIDDEN), 1u);

    // The close button's press takes the focus and the menu stays; its click closes it.
    owner.log.clear();
    menu.Reposition(L"", 600, 500);
    platform::PumpMessages();
    input::MoveTo(CentreOf(CloseButtonOf(menu)));
    input::ButtonDown();
    platform::PumpMessages();
    EXPECT_EQ(GetFocus(), CloseButtonOf(menu));
    EXPECT_TRUE(IsWindowVisible(menu));
    EXPECT_TRUE(MenuMessages().empty());
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_FALSE(IsWindowVisible(menu));
    EXPECT_EQ(MenuMessages(), (std::vector<UINT>{ZMenuPopupWnd::WM_MENU_HIDDEN}));
}

TEST_F(ZMenuGridTest, RowsShowTheNormalSelectedAndHoveredColourSets)
{
    Open(menu);
    const HWND grid = menu.GetMenuGrid()->GetGridWindow();
    const auto pixelAt = [&](int row, int dy) {
        const RECT cell = menu.GetMenuGrid()->CalcRectFromRowCol(static_cast<ROWCOL>(row), 1);
        return ScreenPixel(grid, cell.right - 4, dy >= 0 ? cell.top + dy : cell.bottom + dy);
    };
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(pixelAt(row, 0), 0xE9E9E9u) << row;  // no border line
        EXPECT_EQ(pixelAt(row, 5), 0xE9E9E9u) << row;
    }
    Press(VK_DOWN);
    EXPECT_EQ(pixelAt(1, 5), 0x858585u);
    EXPECT_EQ(pixelAt(2, 5), 0xE9E9E9u);

    // The mouse over row 2 clears the selection and lights the row with its border.
    input::MoveTo(RowPoint(menu, 2, 20));
    platform::PumpMessages();
    EXPECT_EQ(Selected(menu), -1);
    EXPECT_EQ(pixelAt(1, 5), 0xE9E9E9u);
    EXPECT_EQ(pixelAt(2, 5), 0xDDDDDDu);
    EXPECT_EQ(pixelAt(2, 0), 0xA2A2A2u);
    EXPECT_EQ(pixelAt(2, -1), 0xA2A2A2u);
}

}  // namespace
}  // namespace vexa::test
