// The menu model, TrackPopupMenu and the modal-loop hook.
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

// Right and bottom are exclusive, and halving rounds towards the top left for positive
// coordinates, so the point lies inside any non-empty rectangle there.
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Works on the menu data alone, with nothing shown. Positions shift as items are inserted and
// removed, so the order of the steps decides which item each number means.
TEST_F(WindowTest, MenuModelKeepsItemsStatesAndSubmenus)
{
    const HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 11, L"one");
    AppendMenuW(sub, MF_STRING | MF_CHECKED, 12, L"two");
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"title");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Attaching hands the submenu over: from here it is destroyed along with its item or its
    // parent menu.
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"more");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 35544, L"all");
    // Everything moves down by one. The order is now first, title, separator, more, all, at
    // positions 0 to 4.
    InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 5, L"first");
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_EQ(GetMenuItemID(menu, 0), 5u);
    EXPECT_EQ(GetMenuItemID(menu, 3), 0xFFFFFFFFu);  // a submenu item
    EXPECT_EQ(GetSubMenu(menu, 3), sub);
    // For a submenu item the high byte is the number of items in the submenu and the low byte
    // holds the flags: two items give 0x200, plus MF_POPUP.
    EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), (2u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(menu, 35544, MF_BYCOMMAND), MF_GRAYED);
    // By command the search goes into submenus.
    EXPECT_EQ(CheckMenuItem(menu, 12, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    // The return value is the state before the change. Item 12 was added checked and reports
    // MF_CHECKED above, while item 11 reports MF_UNCHECKED here although it ends up checked.
    EXPECT_EQ(CheckMenuItem(menu, 11, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION), MF_CHECKED);
    // An unknown command gives -1, which cannot be mistaken for either previous state.
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(EnableMenuItem(menu, 35544, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));

    // Room for three characters and the terminator, so "title" is cut to "tit" and the count
    // excludes the terminator.
    wchar_t text[4];
    EXPECT_EQ(GetMenuStringW(menu, 1, text, 4, MF_BYPOSITION), 3);
    EXPECT_STREQ(text, L"tit");
    // Without a buffer the call reports the full length, which is how a caller can size one.
    EXPECT_EQ(GetMenuStringW(menu, 1, nullptr, 0, MF_BYPOSITION), 5);

    // Owner-drawn items keep their data; replacing or deleting a submenu item destroys the submenu.
    ModifyMenuW(menu, 1, MF_BYPOSITION | MF_OWNERDRAW | MF_DISABLED, 0, reinterpret_cast<LPCWSTR>(0x1234));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), MF_OWNERDRAW | MF_DISABLED);
    DeleteMenu(menu, 3, MF_BYPOSITION);
    EXPECT_FALSE(IsMenu(sub));
    // Four items are left after the deletion, so the new submenu lands at position 4.
    const HMENU kept = CreatePopupMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(kept), L"kept");
    // Unlike DeleteMenu, this only detaches the submenu. The handle stays valid and belongs to the
    // test again, which is why it is destroyed separately at the end.
    RemoveMenu(menu, 4, MF_BYPOSITION);
    EXPECT_TRUE(IsMenu(kept));
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_FALSE(DestroyMenu(menu));
    DestroyMenu(kept);
}

// Gives each test an owner window and a menu with one item of each plain sort: Buy at position 0,
// a separator at 1, the grayed Sell at 2 and Cancel all at 3. Tests address items by these
// positions.
class MenuTest : public WindowTest {
protected:
    MenuTest()
    {
        owner_ = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 400});
        menu_ = CreatePopupMenu();
        AppendMenuW(menu_, MF_STRING, 1001, L"Buy");
        AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu_, MF_STRING | MF_GRAYED, 1002, L"Sell");
        AppendMenuW(menu_, MF_STRING, 1003, L"Cancel all");
        // Handles what creating the owner left in the queue, so that it does not mix with the
        // input a test sends.
        platform::PumpMessages();
    }
    // Destroys submenus still attached to the menu too, so tests that append one need not free it.
    ~MenuTest() override { DestroyMenu(menu_); }

    // Meant for use from a hook, while the menu is on screen, because an item has a screen
    // rectangle only then. On failure the test is marked failed and an all-zero rectangle is
    // returned.
    RECT ItemRect(UINT position) const
    {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(owner_, menu_, position, &r));
        return r;
    }

    HWND owner_;
    HMENU menu_;
};

// The hook's first call, not an idle one, inspects the open menu and queues a click on Cancel all.
// The loop then takes that click, closes the menu and posts the command.
TEST_F(MenuTest, TheHookChoosesAnItemAndTheCommandArrivesAfterTheMenuClosed)
{
    std::vector<platform::ModalLoopKind> loops;
    HWND menuWindow = nullptr;
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        if (loop.idle)
            return;
        loops.push_back(loop.kind);
        menuWindow = loop.window;
        EXPECT_EQ(loop.menu, menu_);
        EXPECT_EQ(platform::ModalLoopDepth(), 1);
        platform::MenuWindowLayout layout;
        ASSERT_TRUE(platform::GetMenuWindowLayout(loop.window, &layout));
        EXPECT_EQ(layout.owner, owner_);
        EXPECT_EQ(layout.items.size(), 4u);
        // No item is selected until the mouse or keyboard picks one.
        EXPECT_EQ(layout.selected, -1);
        input::Click(Centre(ItemRect(3)));
    });
    Clear();
    // Without TPM_RETURNCMD the result only tells success. The chosen command travels as a
    // WM_COMMAND message.
    EXPECT_TRUE(TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_TOPALIGN, 150, 160, 0, owner_, nullptr));
    // Exactly one entry: the start of the loop is reported once, and later calls are idle ones.
    EXPECT_EQ(loops, (std::vector<platform::ModalLoopKind>{platform::ModalLoopKind::Menu}));
    EXPECT_FALSE(IsWindow(menuWindow));
    EXPECT_TRUE(Entries(owner_, WM_COMMAND).empty());  // posted, not yet retrieved
    platform::PumpMessages();
    const auto command = Entries(owner_, WM_COMMAND);
    ASSERT_EQ(command.size(), 1u);
    // The low word is the command, and a high word of 0 together with a zero lParam marks it as
    // coming from a menu.
    EXPECT_EQ(command[0].wParam, MAKEWPARAM(1003, 0));
    EXPECT_EQ(command[0].lParam, 0);
    // The owner stayed active: the menu never takes the activation.
    EXPECT_EQ(GetActiveWindow(), owner_);
}

// Keys are queued first and the menu is opened afterwards, so the loop must read input that is
// older than itself. The hook only records where the window opened.
TEST_F(MenuTest, InputQueuedBeforeTheCallReachesTheLoop)
{
    RECT window{};
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        if (!loop.idle)
            GetWindowRect(loop.window, &window);
    });
    // Queued before the call: Down, Down selects the grayed item (skipping the separator), Enter on it
    // does nothing, Escape ends the menu.
    input::KeyPress(VK_DOWN);
    input::KeyPress(VK_DOWN);
    input::KeyPress(VK_RETURN);
    input::KeyPress(VK_ESCAPE);
    // With TPM_RETURNCMD a result of 0 means that nothing was chosen.
    EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 150, 160, 0, owner_, nullptr), 0);
    EXPECT_EQ(window.left, 150);
    EXPECT_EQ(window.top, 160);
    platform::PumpMessages();
    EXPECT_TRUE(Entries(owner_, WM_COMMAND).empty());

    // With nothing selected, Up starts from the end, so Enter chooses Cancel all, command 1003.
    input::KeyPress(VK_UP);
    input::KeyPress(VK_RETURN);
    EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 150, 160, 0, owner_, nullptr), 1003);
    platform::PumpMessages();
    EXPECT_TRUE(Entries(owner_, WM_COMMAND).empty());  // TPM_RETURNCMD posts nothing
}

// All three clicks are queued at once and the loop takes them in order. The menu lies over the
// owner, so if it closed on the separator, the next click would reach the owner and show up among
// its messages.
TEST_F(MenuTest, APressOutsideDismissesAndClicksOnGrayedItemsAndSeparatorsChooseNothing)
{
    int step = 0;
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        if (loop.idle)
            return;
        input::Click(Centre(ItemRect(1)));  // separator
        input::Click(Centre(ItemRect(2)));  // grayed
        input::Click(POINT{5, 5});          // outside: dismissed
        ++step;
    });
    Clear();
    EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 150, 160, 0, owner_, nullptr), 0);
    EXPECT_EQ(step, 1);
    platform::PumpMessages();
    EXPECT_TRUE(Entries(owner_, WM_LBUTTONDOWN).empty());  // the dismissing press went nowhere
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredByTheOwnerAndMenusStayOnTheWorkArea)
{
    // The first item becomes an owner-drawn title, with 77 in place of its text as the data handed
    // to the measuring owner.
    ModifyMenuW(menu_, 0, MF_BYPOSITION | MF_OWNERDRAW | MF_DISABLED, 0, reinterpret_cast<LPCWSTR>(77));
    Handle(owner_, [](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
            EXPECT_EQ(mis->CtlType, ODT_MENU);
            EXPECT_EQ(mis->itemData, 77u);
            mis->itemWidth = 200;
            mis->itemHeight = 30;
            return TRUE;
        }
        return std::nullopt;
    });
    RECT title{}, window{};
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        title = ItemRect(0);
        GetWindowRect(loop.window, &window);
        EndMenu();
    });
    // Near the bottom right corner: the menu opens to the left and above the point.
    TrackPopupMenu(menu_, 0, 1270, 980, 0, owner_, nullptr);
    EXPECT_EQ(title.bottom - title.top, 30);
    // The menu adds room for a check mark to the width the owner asked for, less one pixel.
    EXPECT_EQ(title.right - title.left, 200 + GetSystemMetrics(SM_CXMENUCHECK) - 1);
    // The point given becomes the window's bottom right corner and not its top left, so the menu
    // does not run off the work area.
    EXPECT_EQ(window.right, 1270);
    EXPECT_EQ(window.bottom, 980);
    // Only one of the four items is owner-drawn, and it is measured once per opening.
    EXPECT_EQ(Entries(owner_, WM_MEASUREITEM).size(), 1u);
}

// The menu is opened twice, the second time with a longer text in its last item, and the column
// widths are compared.
TEST_F(MenuTest, StringItemsAreAsWideAsTheWidestTextAndAsHighAsTheMenuFont)
{
    RECT buy{}, cancel{};
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        buy = ItemRect(0);
        cancel = ItemRect(3);
        EndMenu();
    });
    TrackPopupMenu(menu_, 0, 150, 160, 0, owner_, nullptr);
    EXPECT_EQ(buy.right - buy.left, cancel.right - cancel.left);  // one column, one width
    EXPECT_GE(buy.bottom - buy.top, GetSystemMetrics(SM_CYMENU));
    // A longer text makes the column wider.
    ModifyMenuW(menu_, 3, MF_BYPOSITION | MF_STRING, 1003, L"Cancel all orders of every account");
    RECT wider{};
    // Installed while the first hook still exists. The comparison below needs cancel to keep the
    // rectangle of the first opening, so this hook must take the other's place and not run along
    // with it.
    platform::ScopedModalLoopHook again([&](const platform::ModalLoop&) {
        wider = ItemRect(3);
        EndMenu();
    });
    TrackPopupMenu(menu_, 0, 150, 160, 0, owner_, nullptr);
    EXPECT_GT(wider.right - wider.left, cancel.right - cancel.left);
}

// The hook works in stages. Its first call moves the mouse over the new item at position 4, and
// the idle calls after that wait for the submenu to appear and then click its second item.
TEST_F(MenuTest, SubmenusOpenOnHoverAndTheirItemsCanBeChosen)
{
    const HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 2001, L"Study A");
    AppendMenuW(sub, MF_STRING, 2002, L"Study B");
    // The submenu now belongs to the fixture's menu and goes away with it.
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Studies");
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        RECT r{};
        if (!loop.idle)
            input::MoveTo(Centre(ItemRect(4)));  // the move opens the submenu
        else if (GetMenuItemRect(owner_, sub, 1, &r))
            input::Click(Centre(r));
    });
    EXPECT_EQ(TrackPopupMenu(menu_, TPM_RETURNCMD, 150, 160, 0, owner_, nullptr), 2002);
}

// The loop's own condition returns false each time, so the quit message posted from the hook is
// what ends it. RunModalLoop then returns false and puts the quit back for whoever runs the outer
// loop.
TEST_F(WindowTest, HandWrittenLoopsTellTheHookAndQuitEndsAModalLoop)
{
    int started = 0;
    platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
        if (loop.idle)
            return;
        ++started;
        EXPECT_EQ(loop.kind, platform::ModalLoopKind::Drag);
        PostQuitMessage(4);
    });
    const HWND w = Make(WS_POPUP, RECT{0, 0, 1, 1});
    EXPECT_FALSE(
        platform::RunModalLoop(platform::ModalLoop{platform::ModalLoopKind::Drag, w, nullptr}, [] { return false; }));
    EXPECT_EQ(started, 1);
    MSG msg;
    // GetMessageW returns FALSE for WM_QUIT alone, and the exit code 4 given to PostQuitMessage
    // arrives in wParam.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));  // the quit is there again for the outer loop
    EXPECT_EQ(msg.wParam, 4u);
}

}  // namespace
}  // namespace vexa::test
