/*
 * Checks a menu wrapper that turns the first item of a popup menu into an owner-drawn title with a
 * cross at its right end. PrepareItems rewrites the items in place before the menu is shown;
 * afterwards MeasureItem and DrawItem supply the title's size and picture. One test tracks the
 * real popup and acts from a modal loop hook, since TrackPopupMenu does not return until a choice
 * is made; the others call the wrapper directly and inspect the menu or a canvas. The wrapper is
 * attached to the menu handle for its lifetime but leaves destroying the menu to the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/mfc/afx.h"
#include "platform/window/modal_loop.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/test_window.h"
#include "tools/SupportUtilities.h"
#include "tools/TitledMenu.h"

namespace {

namespace input = platform::input;
using vexa::test::ScreenPixel;

constexpr UINT kAdd = 10, kRemove = 11, kEdit = 12;

// Measures in the font GetSystemMenuFont returns, so the result can be compared with the title's
// size. The old font is selected back before the CFont is destroyed.
SIZE MenuFontExtent(const std::wstring& text)
{
    LOGFONTW lf{};
    GetSystemMenuFont(lf);
    CClientDC dc(nullptr);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    const SIZE s = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    dc.SelectObject(old);
    return s;
}

std::wstring ItemText(HMENU menu, UINT position)
{
    // Longer than both the 300-character text and the 239-character cut, so a shortened result
    // cannot come from this buffer.
    wchar_t text[400] = {};
    GetMenuStringW(menu, position, text, 400, MF_BYPOSITION);
    return text;
}

class TitledMenuTest : public ::testing::Test {
protected:
    // Six items: a text to become the title, two separators, and three commands, of which "Remove"
    // opens a new column and is checked.
    TitledMenuTest()
    {
        owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 300), nullptr, 0);
        menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 5, L"Studies");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kAdd, L"Add study");
        AppendMenuW(menu, MF_STRING | MF_MENUBARBREAK | MF_CHECKED, kRemove, L"Remove");
        AppendMenuW(menu, MF_STRING, kEdit, L"Edit");
    }
    ~TitledMenuTest() override { DestroyMenu(menu); }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    CWnd owner;
    HMENU menu = nullptr;
};

TEST_F(TitledMenuTest, TheFirstItemBecomesATitleAndTheBreakMovesToABlankItem)
{
    TitledMenu titled(menu);
    // MFC's permanent map holds the wrapper for this handle, which lets code that has just the
    // HMENU reach it.
    EXPECT_EQ(CMenu::FromHandlePermanent(menu), &titled);
    ASSERT_TRUE(titled.PrepareItems(POINT{0, 0}, FALSE));
    // Title, "Add study", "Remove", the blank break item, "Edit": both separators went.
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    const UINT title = GetMenuState(menu, 0, MF_BYPOSITION);
    EXPECT_TRUE(title & MF_OWNERDRAW);
    EXPECT_TRUE(title & MF_DISABLED);
    // The title loses its command id 5.
    EXPECT_EQ(GetMenuItemID(menu, 0), 0u);
    EXPECT_EQ(GetMenuItemID(menu, 1), kAdd);
    const UINT remove = GetMenuState(menu, 2, MF_BYPOSITION);
    EXPECT_FALSE(remove & (MF_MENUBREAK | MF_MENUBARBREAK)) << "the item loses its break";
    EXPECT_TRUE(remove & MF_CHECKED) << "and keeps its check";
    EXPECT_EQ(ItemText(menu, 2), L"Remove");
    EXPECT_EQ(GetMenuItemID(menu, 2), kRemove);
    // The blank now opens the second column in place of "Remove", which stays in the first, and
    // "Edit" follows beneath it. That leaves room at the top of the column for the title to extend
    // over.
    const UINT blank = GetMenuState(menu, 3, MF_BYPOSITION);
    EXPECT_TRUE(blank & MF_OWNERDRAW);
    EXPECT_TRUE(blank & MF_MENUBARBREAK);
    EXPECT_TRUE(blank & MF_DISABLED);
    EXPECT_EQ(GetMenuItemID(menu, 3), 0u);
}

TEST_F(TitledMenuTest, OneSeparatorGoesAndLongTextsAreReadCutTo239Characters)
{
    const HMENU other = CreatePopupMenu();
    const std::wstring longText(300, L'x');
    AppendMenuW(other, MF_STRING, 5, L"Title");
    AppendMenuW(other, MF_SEPARATOR, 0, nullptr);
    // The column break is what causes this item to be rewritten, and with it its text.
    AppendMenuW(other, MF_STRING | MF_MENUBREAK, kAdd, longText.c_str());
    {
        TitledMenu titled(other);
        titled.PrepareItems(POINT{0, 0}, FALSE);
        ASSERT_EQ(GetMenuItemCount(other), 3);
        EXPECT_EQ(ItemText(other, 1), std::wstring(239, L'x')) << "rewritten from the text as read";
    }
    EXPECT_TRUE(IsMenu(other)) << "the wrapper does not own the menu";
    DestroyMenu(other);
}

TEST_F(TitledMenuTest, TheOwnerMeasuresTheTitleAndAClickChoosesAnItem)
{
    // The owner is a plain CWnd, which passes menu measuring and drawing to the CMenu found for
    // the handle, so the wrapper must outlive the tracking below.
    TitledMenu titled(menu);
    titled.PrepareItems(POINT{0, 0}, FALSE);
    const SIZE title = MenuFontExtent(L"Studies");
    const int height = static_cast<int>(std::max<LONG>(MenuFontExtent(L"Add study").cy, GetSystemMetrics(SM_CYMENU))) +
                       2;

    RECT first{}, add{}, edit{};
    COLORREF face = 0, crossCentre = 0, secondColumn = 0;
    int idles = 0;
    // Runs inside TrackPopupMenu. The first idle moment records rectangles and pixels and clicks
    // the disabled title; the menu must survive that click for the second one to come and choose
    // "Add study".
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        if (loop.kind != platform::ModalLoopKind::Menu || !loop.idle)
            return;
        if (++idles == 1) {
            GetMenuItemRect(owner, menu, 0, &first);
            GetMenuItemRect(owner, menu, 1, &add);
            GetMenuItemRect(owner, menu, 4, &edit);
            face = platform::DesktopPixel(first.left + 4, first.top + 3);
            // The title spans the columns: its width comes from the clip box of the items' area.
            secondColumn = platform::DesktopPixel(edit.left + 4, first.top + 3);
            // The cross fills a square of side h at the right end of the title, so its centre is h
            // / 2 in from the right and from the top.
            const int h = height - 1, w = edit.right - first.left - 2;
            crossCentre = platform::DesktopPixel(first.left + w - h / 2, first.top + h / 2);
            input::Click(POINT{first.left + 10, first.top + 5});  // the title: disabled
        } else if (idles == 2) {
            input::Click(POINT{add.left + 10, (add.top + add.bottom) / 2});
        }
    });
    const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 120, 120, 0, owner, nullptr);
    EXPECT_EQ(chosen, static_cast<BOOL>(kAdd));
    EXPECT_EQ(first.bottom - first.top, height);
    const int check = static_cast<short>(LOWORD(GetMenuCheckMarkDimensions()));
    // The title asks for its text plus two squares as wide as the item is high, less the check
    // mark width each. With a height of 20 and a check mark of 13 that adds 14 pixels. The column
    // may be wider because of other items, hence the comparison with at least.
    const int measured = title.cx + 2 * (std::max(height, check) - check);
    EXPECT_GE(first.right - first.left, measured) << "at least what the title asked for";
    EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(secondColumn, GetSysColor(COLOR_BTNFACE)) << "over the second column too";
    EXPECT_EQ(crossCentre, RGB(0, 0, 0)) << "the cross at the right end";
}

TEST_F(TitledMenuTest, DrawingTheTitleTwiceGivesTheSamePicture)
{
    TitledMenu titled(menu);
    titled.PrepareItems(POINT{0, 0}, FALSE);
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, 0, 0, 0, 0};
    titled.MeasureItem(&measure);
    vexa::test::Canvas canvas(160, 40, RGB(1, 2, 3));
    DRAWITEMSTRUCT draw{ODT_MENU,
                        0,
                        0,
                        ODA_DRAWENTIRE,
                        ODS_DISABLED,
                        reinterpret_cast<HWND>(menu),
                        canvas.dc,
                        RECT{0, 0, 160, static_cast<LONG>(measure.itemHeight)},
                        0};
    titled.DrawItem(&draw);
    const auto once = canvas.Words();
    // Draws over the first picture: matching pixels show that the result does not depend on what
    // was there or on state left by the first call.
    titled.DrawItem(&draw);
    EXPECT_EQ(canvas.Words(), once);
    // Width 160 less 2, the same inset the tracking test uses; h is the item's last row, where the
    // line runs.
    const int h = static_cast<int>(measure.itemHeight) - 1, w = 158;
    EXPECT_EQ(canvas.At(1, 5), RGB(255, 255, 255)) << "the raised left edge";
    EXPECT_EQ(canvas.At(w - 1, 5), GetSysColor(COLOR_BTNSHADOW)) << "the shadowed right edge";
    EXPECT_EQ(canvas.At(20, h), RGB(0, 0, 0)) << "the line below";

    // A change of selection is not a request for the whole item, so the fresh fill must survive.
    draw.itemAction = ODA_SELECT;
    canvas.Fill(RGB(9, 9, 9));
    titled.DrawItem(&draw);
    EXPECT_EQ(canvas.At(1, 5), RGB(9, 9, 9)) << "only the whole item is drawn";
}

TEST_F(TitledMenuTest, TheCursorGoesBackOnlyWhenAsked)
{
    input::MoveTo(50, 60);
    {
        TitledMenu titled(menu);
        titled.PrepareItems(POINT{10, 20}, FALSE);
    }
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{50, 60}));
    {
        TitledMenu titled(menu);
        titled.PrepareItems(POINT{10, 20}, TRUE);
    }
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{10, 20}));
    // Destroying the wrapper also takes it out of MFC's handle map, while the menu itself lives on
    // until the fixture destroys it.
    EXPECT_EQ(CMenu::FromHandlePermanent(menu), nullptr);
}

}  // namespace
