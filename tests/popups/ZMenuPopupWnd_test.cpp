// The grid popup menu window: the tab control's road (a kept menu shown again with its item found
// again), the bold "X" close button, the closing notice on every Hide, the menu colour sets, and a menu
// destroyed on close that starts empty at each Show.
#include <string>
#include <vector>

#include "tests/popups/FramedPopupFixture.h"

namespace vexa::test {
namespace {

using ZMenuPopupWndTest = MenuPopupTest;

// The second round shows that a hidden menu can be filled and placed again without another Show.
TEST_F(ZMenuPopupWndTest, TheTabMenusRoadShowsChoosesAndShowsTheKeptMenuAgain)
{
    EXPECT_EQ(menu.SetItemText(1, 1, L"Close tab"), -1);  // no grid before the first Show
    platform::input::MoveTo(640, 480);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // MenuMessages is compared as a whole list below, so what the first round logged must go
        // first.
        owner.log.clear();
        // True only in round 0: choosing an item hides this menu but keeps its window, so round 1
        // goes on with the same grid and its row.
        if (!IsWindow(menu))
            menu.Show(-1, -1, owner);
        // Round 0 adds row 1; round 1 finds the row that already carries 0x1408 and gets 1 again,
        // which is why the row count below stays 1.
        EXPECT_EQ(menu.AddItem(0x1408, true), 1);
        EXPECT_EQ(menu.SetItemText(1, 1, L"Close tab"), 1);
        menu.Reposition(L"", 640, 480);
        platform::PumpMessages();
        ASSERT_TRUE(IsWindowVisible(menu));
        // The point given to Reposition is the menu's bottom right corner, so the menu extends up
        // and to the left of it.
        EXPECT_EQ(ScreenRect(menu).right, 640);
        EXPECT_EQ(ScreenRect(menu).bottom, 480);
        EXPECT_EQ(menu.GetMenuGrid()->GetRowCount(), 1u);
        EXPECT_EQ(Selected(menu), -1);

        ClickAt(RowPoint(menu, 1));
        EXPECT_EQ(MenuMessages(),
                  (std::vector<UINT>{0x1408, ZMenuPopupWnd::WM_MENU_HIDDEN, ZMenuPopupWnd::WM_MENU_HIDDEN}));
        EXPECT_FALSE(IsWindowVisible(menu));
        EXPECT_TRUE(IsWindow(menu));
    }
}

TEST_F(ZMenuPopupWndTest, TheCloseButtonReadsXInBoldAtItsPreferredWidthAtTheCaptionsEnd)
{
    Open(menu);
    const HWND buttonWindow = CloseButtonOf(menu);
    // FromHandlePermanent returns only an object already attached to the handle, never a temporary
    // wrapper. The cast itself is unchecked.
    auto* button = static_cast<CFlatHoverBtn*>(CWnd::FromHandlePermanent(buttonWindow));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(std::wstring(button->GetItem(CFlatHoverBtn::kNormal).text), L"X");
    EXPECT_EQ(button->GetLogFont().lfWeight, FW_BOLD);
    EXPECT_EQ(button->GetLogFont().lfHeight, -8);
    SIZE preferred{};
    button->GetPreferredSize(preferred, false);
    const RECT r = ScreenRect(buttonWindow);
    EXPECT_EQ(Width(r), preferred.cx);
    EXPECT_EQ(Height(r), menu.GetCaptionHeight());
    EXPECT_EQ(r.right, ScreenRect(menu).right);
    EXPECT_EQ(menu.GetMinWidth(), preferred.cx + 4);
}

// The log is never cleared here, so the counts run on from 0 to 3, one more for each Hide after
// Open.
TEST_F(ZMenuPopupWndTest, EveryHideSendsTheClosingNoticeOnceAnOwnerIsKnown)
{
    menu.Hide(true);  // no owner yet
    EXPECT_EQ(OwnerGot(ZMenuPopupWnd::WM_MENU_HIDDEN), 0u);
    Open(menu);
    menu.Hide(false);
    EXPECT_EQ(OwnerGot(ZMenuPopupWnd::WM_MENU_HIDDEN), 1u);
    menu.Hide(false);  // nothing visible
    EXPECT_EQ(OwnerGot(ZMenuPopupWnd::WM_MENU_HIDDEN), 2u);
    // The handle is copied before the destroy, so the check below asks about the old window and
    // not about what the object holds by then.
    const HWND hwnd = menu;
    menu.Hide(true);  // a kept, hidden menu is destroyed on request
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(OwnerGot(ZMenuPopupWnd::WM_MENU_HIDDEN), 3u);
}

TEST_F(ZMenuPopupWndTest, TheMenuGridTakesTheMenuColourSets)
{
    menu.Show(300, 300, owner);
    const ZMenuGrid& grid = *menu.GetMenuGrid();
    // Each set is background, text, border. Only set 2, the hovered row, has a border unlike its
    // background; in the others the border line does not show.
    const ZGridColorSet sets[] = {{0xE9E9E9, 0x333333, 0xE9E9E9},
                                  {0x858585, 0xFFFFFF, 0x858585},
                                  {0xDDDDDD, 0x333333, 0xA2A2A2},
                                  {0x858585, 0xFFFFFF, 0x858585},
                                  {0x858585, 0xFFFFFF, 0x858585}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.GetColorSet(i).background, sets[i].background);
        EXPECT_EQ(grid.GetColorSet(i).textColor, sets[i].textColor);
        EXPECT_EQ(grid.GetColorSet(i).borderColor, sets[i].borderColor);
    }
    const LOGFONTW font = grid.GetGridFont();
    // 11 points at 96 dpi: 11 * 96 / 72 is 14.67, which MulDiv rounds to 15, so the height is -15.
    EXPECT_EQ(font.lfHeight, -MulDiv(11, 96, 72));
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(std::wstring(font.lfFaceName), GetColoredGridFontFace());
}

TEST_F(ZMenuPopupWndTest, AMenuDestroyedOnCloseStartsEachShowEmptyUnderItsTitle)
{
    ZMenuPopupWnd kept(2, true, L"Orders");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        kept.Show(300, 300, owner);
        wchar_t title[32] = {};
        GetWindowTextW(kept, title, 32);
        EXPECT_EQ(std::wstring(title), L"Orders");
        EXPECT_EQ(kept.AddItem(kItems[0], true), 1);
        EXPECT_EQ(kept.AddItem(kItems[1], true), 2);
        kept.SetItemText(2, 1, L"Second");
        kept.Reposition(L"", 600, 500);
        platform::PumpMessages();
        EXPECT_GE(Width(ScreenRect(kept)), TextExtent(CaptionFont(), L"Orders").cx + 2);
        // SendMessageW returns after the close is handled, so the window is gone without pumping.
        // The grid object outlives it and can still be called.
        SendMessageW(kept, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(kept));
        // Execution against a grid without a window sends nothing.
        kept.GetMenuGrid()->ExecuteRow(1);
    }
    // Totals over both rounds: two ExecuteRow calls sent no item, and each WM_CLOSE gave one
    // notice.
    EXPECT_EQ(OwnerGot(kItems[0]), 0u);
    EXPECT_EQ(OwnerGot(ZMenuPopupWnd::WM_MENU_HIDDEN), 2u);
}

}  // namespace
}  // namespace vexa::test
