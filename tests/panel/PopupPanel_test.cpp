// The special-properties popup in a reflecting top-level host: borrowing and returning windows, the
// rows of three, creation, and closing by deactivation and Escape.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "panel/ZPopupPanel.h"
#include "tests/panel/SpecialPropertiesFixture.h"

namespace {

// A control with a plain child window of its own and a fixed preferred size.
class StubControl : public IZControl {
public:
    StubControl(HWND parent, SIZE preferredSize) : preferred(preferredSize)
    {
        window = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr, nullptr,
                                 nullptr);
    }
    ~StubControl() override { Destroy(); }

    SIZE GetPreferredSize(const LOGFONTW*) override { return preferred; }
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }
    void SetFont(const LOGFONTW&) override {}
    void Move(const RECT& rect) override
    {
        moved = rect;
        MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    void Create(UINT, HWND, const RECT&) override {}
    void Destroy() override
    {
        if (window && IsWindow(window))
            DestroyWindow(window);
        window = nullptr;
    }
    void Show(bool show) override { ShowWindow(window, show ? SW_SHOW : SW_HIDE); }
    void Invalidate() override {}
    HWND GetWindowHandle() const override { return window; }

    SIZE preferred;
    RECT moved{};
    HWND window = nullptr;
};

// A control without a window of its own.
class WindowlessControl : public StubControl {
public:
    explicit WindowlessControl(HWND parent) : StubControl(parent, SIZE{10, 10}) {}
    HWND GetWindowHandle() const override { return nullptr; }
};

class PopupPanelTest : public vexa::test::SpecialPropertiesTest {
protected:
    PopupPanelTest()
    {
        popup = std::make_unique<ZPopupPanel>([this] {
            ++closes;
            if (onClose)
                onClose();
        });
    }

    void Open()
    {
        popup->Create(65535, host, RECT{10, 10, 10, 10});
        Pump();
    }

    std::shared_ptr<StubControl> Stub(SIZE size)
    {
        auto stub = std::make_shared<StubControl>(host, size);
        stubs.push_back(stub);
        return stub;
    }

    // The popup's rectangle for its preferred size at a screen point, moved there and laid out.
    void Place(POINT at)
    {
        const SIZE size = popup->GetPreferredSize(nullptr);
        popup->Move(RECT{at.x, at.y, at.x + size.cx, at.y + size.cy});
        Pump();
    }

    std::vector<std::shared_ptr<StubControl>> stubs;
    std::unique_ptr<ZPopupPanel> popup;
    int closes = 0;
    std::function<void()> onClose;
};

TEST_F(PopupPanelTest, CreatesATopMostBorderedPopupOnceAtTheParentsScreenPoint)
{
    Open();
    const HWND window = popup->GetWindowHandle();
    ASSERT_TRUE(IsWindow(window));
    // The system adds WS_CLIPSIBLINGS to top-level windows.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & ~DWORD{WS_CLIPSIBLINGS}, 0x92880000u);
    EXPECT_NE(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & WS_EX_TOPMOST, 0u);
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect, (RECT{110, 110, 110, 110}));
    EXPECT_EQ(GetActiveWindow(), window);

    popup->Create(65535, host, RECT{50, 50, 90, 90});
    EXPECT_EQ(popup->GetWindowHandle(), window);
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 110);
}

TEST_F(PopupPanelTest, LaysOutThreeToARowAndWidensLowerControlsInProportion)
{
    EXPECT_EQ(popup->GetPreferredSize(nullptr), (SIZE{0, 0}));
    Open();
    // Row height 20: a 40 x 10 control is widened to 80 x 20; a 30 x 20 combo keeps its size.
    const std::vector<SIZE> sizes = {{40, 20}, {40, 10}, {30, 20}, {40, 20}};
    for (const SIZE& size : sizes)
        EXPECT_TRUE(popup->AddControl(Stub(size)));
    popup->SetRowHeight(20);
    EXPECT_EQ(popup->GetPreferredSize(nullptr), (SIZE{40 + 5 + 80 + 5 + 30 + 10, 2 * 20 + 3 + 6}));
    Place(POINT{200, 200});

    // The window rectangle in client coordinates starts at (-1, -1) inside the 1-pixel border.
    const RECT content = popup->GetContentRect();
    EXPECT_EQ(content, (RECT{4, 2, 170 - 1 - 5, 49 - 1 - 3}));
    EXPECT_EQ(stubs[0]->moved, (RECT{4, 2, 44, 22}));
    EXPECT_EQ(stubs[1]->moved, (RECT{49, 2, 129, 22}));
    EXPECT_EQ(stubs[2]->moved, (RECT{134, 2, 164, 22}));
    EXPECT_EQ(stubs[3]->moved, (RECT{4, 25, 44, 45}));
    for (const auto& stub : stubs)
        EXPECT_EQ(GetParent(stub->window), popup->GetWindowHandle());

    // Without a fixed row height the tallest child sets it.
    popup->SetRowHeight(0);
    EXPECT_EQ(popup->GetRowHeight(nullptr), 20);
}

TEST_F(PopupPanelTest, BorrowsOnlyOwnWindowsOnceAndReturnsThemToTheirParents)
{
    const auto early = Stub(SIZE{10, 10});
    EXPECT_FALSE(popup->AddControl(early));  // no popup window yet
    Open();
    auto windowless = std::make_shared<WindowlessControl>(host);
    EXPECT_FALSE(popup->AddControl(windowless));
    EXPECT_FALSE(popup->AddControl(nullptr));

    const auto stub = Stub(SIZE{10, 10});
    EXPECT_TRUE(popup->AddControl(stub));
    EXPECT_FALSE(popup->AddControl(stub));
    EXPECT_EQ(popup->GetChildren().size(), 1u);

    popup->ReturnControls();
    EXPECT_TRUE(popup->GetChildren().empty());
    EXPECT_FALSE(popup->IsBorrowed(*stub));
    EXPECT_EQ(GetParent(stub->window), static_cast<HWND>(host));

    // Destroying the popup while it holds a window gives the window back first.
    EXPECT_TRUE(popup->AddControl(stub));
    popup.reset();
    EXPECT_TRUE(IsWindow(stub->window));
    EXPECT_EQ(GetParent(stub->window), static_cast<HWND>(host));
}

TEST_F(PopupPanelTest, EscapeAndDeactivationCloseOnceAndNestedClosesDoNothing)
{
    Open();
    Place(POINT{300, 300});
    platform::input::KeyPress('A');
    Pump();
    EXPECT_EQ(closes, 0);
    platform::input::KeyPress(VK_ESCAPE);
    Pump();
    EXPECT_EQ(closes, 1);

    // The owner hides the popup inside the callback: hiding the active popup deactivates it there.
    onClose = [this] { popup->Show(false); };
    platform::input::KeyPress(VK_ESCAPE);
    Pump();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(IsWindowVisible(popup->GetWindowHandle()));

    // Shown again and activated: a press elsewhere in the host deactivates it and closes it once.
    onClose = nullptr;
    popup->Show(true);
    SetActiveWindow(popup->GetWindowHandle());
    Pump();
    MoveTo(POINT{kHostRect.right - 5, kHostRect.bottom - 5});
    Press();
    Release();
    EXPECT_EQ(closes, 3);
}

TEST_F(PopupPanelTest, APressOnTheOpenerLeavesTheClosingToItsRelease)
{
    const auto opener = Stub(SIZE{20, 20});
    opener->Move(RECT{300, 10, 320, 30});
    popup->SetOpenerWindow(opener->window);
    Open();
    Place(POINT{300, 300});
    ASSERT_EQ(GetActiveWindow(), popup->GetWindowHandle());

    MoveTo(POINT{kHostRect.left + 310, kHostRect.top + 20});
    Press();
    EXPECT_NE(GetActiveWindow(), popup->GetWindowHandle());
    EXPECT_EQ(closes, 0);
    Release();
    EXPECT_EQ(closes, 0);
}

}  // namespace
