/*
 * Checks that a menu choice reaches the receiver's handler once, with the item's id, and that
 * other command traffic doesn't reach it. The fixture tracks a popup menu with the receiver as its
 * owner window. A simulated click travels through the menu loop and a command message to the
 * receiver, whose handler adds the id to a list that the tests compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/clock.h"
#include "platform/window/input.h"
#include "platform/window/menus.h"
#include "platform/window/modal_loop.h"
#include "platform/window/window.h"
#include "tools/CMenuCmdReceiver.h"

namespace {

class CMenuCmdReceiverTest : public ::testing::Test {
protected:
    CMenuCmdReceiverTest()
    {
        owner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        // As its owners do: no style, an empty rectangle, the owner as parent.
        receiver_.CreateEx(0, nullptr, nullptr, 0, 0, 0, 0, 0, owner_, nullptr);
        menu_ = CreatePopupMenu();
        AppendMenuW(menu_, MF_STRING, 1001, L"Buy");
        AppendMenuW(menu_, MF_STRING, 1002, L"Sell");
        platform::PumpMessages();
    }
    ~CMenuCmdReceiverTest() override { DestroyMenu(menu_); }

    // Tracks the menu with the receiver as its owner and clicks the item at position.
    void Choose(UINT position)
    {
        // TrackPopupMenu doesn't return until the menu has closed, so the click must come from
        // inside its loop. The hook aims at the middle of the item's screen rectangle.
        platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
            if (loop.idle)
                return;
            RECT r{};
            ASSERT_TRUE(GetMenuItemRect(receiver_.m_hWnd, menu_, position, &r));
            platform::input::Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        });
        TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_TOPALIGN, 150, 150, 0, receiver_.m_hWnd, nullptr);
        // The command is posted to the owner window, so the handler runs during this pump and not
        // inside TrackPopupMenu.
        platform::PumpMessages();
    }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    HWND owner_ = nullptr;
    std::vector<unsigned> chosen_;
    CMenuCmdReceiver receiver_{[this](unsigned id) { chosen_.push_back(id); }};
    HMENU menu_ = nullptr;
};

TEST_F(CMenuCmdReceiverTest, TheChosenItemReachesTheHandlerOnce)
{
    ASSERT_TRUE(IsWindow(receiver_.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(receiver_.m_hWnd));
    Choose(1);
    EXPECT_EQ(chosen_, std::vector<unsigned>{1002});
    Choose(0);
    EXPECT_EQ(chosen_, (std::vector<unsigned>{1002, 1001}));
}

TEST_F(CMenuCmdReceiverTest, QueriesAndOtherCodesGoToTheCommandTarget)
{
    AFX_CMDHANDLERINFO info{};
    EXPECT_FALSE(receiver_.OnCmdMsg(1001, CN_COMMAND, nullptr, &info));  // no map: nobody handles it
    EXPECT_FALSE(receiver_.OnCmdMsg(1001, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
    // BN_CLICKED and CN_COMMAND are both 0, but WM_COMMAND (0x0111) in the high word makes this
    // code 0x01110000, which isn't the plain command.
    EXPECT_FALSE(receiver_.OnCmdMsg(1001, MAKELONG(BN_CLICKED, WM_COMMAND), nullptr, nullptr));
    EXPECT_TRUE(chosen_.empty());
    // The id is handed on unchecked: 7 belongs to no item of the menu.
    EXPECT_TRUE(receiver_.OnCmdMsg(7, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(chosen_, std::vector<unsigned>{7});

    CMenuCmdReceiver empty{CMenuCmdReceiver::Handler{}};
    EXPECT_TRUE(empty.OnCmdMsg(7, CN_COMMAND, nullptr, nullptr));  // taken and ignored
}

}  // namespace
