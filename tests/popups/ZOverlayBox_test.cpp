// The overlay box: creation with and without an owner (layered at alpha 204 only without), the caption
// layout and the close button's place whatever the title, the frames and title on the screen, the
// colour schemes, dragging by the caption, and the close button.
#include "tests/popups/FramedPopupFixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

// The boxes in these tests share this class name, so a Create that comes after an earlier one has
// to cope with a class that is already registered.
constexpr const wchar_t* kBoxClass = L"OverlayBoxTest";

// GoogleTest builds a new fixture for each test, so box starts without a window every time. As a
// member of the derived class it is destroyed before the members of FramedPopupTest.
class ZOverlayBoxTest : public FramedPopupTest {
protected:
    // An owned box (opaque, so that the screen shows its own pixels) at (200, 200).
    bool MakeOwned(ZOverlayBox& b, const wchar_t* title, int width = 150, int height = 100)
    {
        CWnd* ownerWnd = CWnd::FromHandle(owner);
        // The extended style is passed as 0, so the tool window bit that the first test finds is
        // added by Create itself.
        const bool made = b.Create(200, 200, width, height, title, kBoxClass, ownerWnd,
                                   WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0);
        // The messages are pumped so that the box has painted itself before a test reads pixels.
        // The result of Create is kept first, because that is what callers assert on.
        platform::PumpMessages();
        return made;
    }
    static RECT ButtonRect(HWND box)
    {
        RECT r = ScreenRect(CloseButtonOf(box));
        // A null source window means screen coordinates, and the count of 2 converts the rectangle
        // as its two corner points. The result is relative to the client area of the box, so a
        // button at the right end of a 150 pixel wide box has right == 150.
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    ZOverlayBox box;
};

TEST_F(ZOverlayBoxTest, AnOwnedBoxIsAnOpaqueToolWindowOfTheGivenStyleAndASecondCreateChangesNothing)
{
    ASSERT_TRUE(MakeOwned(box, L"Orders"));
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner.hwnd);
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE));
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_EQ(ScreenRect(box), (RECT{200, 200, 350, 300}));
    RECT anchor{};
    // With an owner, the anchor is the owner's whole window rectangle in screen coordinates, not
    // that of the box.
    ASSERT_TRUE(box.GetAnchorRect(&anchor));
    EXPECT_EQ(anchor, ScreenRect(owner));
    {
        // An owner whose window (and with it its temporary object) goes first leaves no anchor.
        TestWindow shortLived(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
        ZOverlayBox b;
        ASSERT_TRUE(b.Create(0, 0, 40, 40, L"", kBoxClass, CWnd::FromHandle(shortLived), WS_POPUP, 0));
        // Windows destroys owned windows together with their owner, so the window of b goes here
        // as well while the object b lives on. GetAnchorRect must then report failure instead of
        // using the owner it was given.
        DestroyWindow(shortLived);
        EXPECT_FALSE(b.GetAnchorRect(&anchor));
    }

    // The handle is kept because a refused Create must leave both m_hWnd and the window behind it
    // as they were. The second call asks for another place, size and title, so any part of it that
    // took effect would show in the rectangle.
    const HWND first = box;
    EXPECT_FALSE(box.Create(0, 0, 50, 50, L"Other", kBoxClass, nullptr, WS_POPUP, 0));
    EXPECT_EQ(box.m_hWnd, first);
    EXPECT_EQ(ScreenRect(box), (RECT{200, 200, 350, 300}));

    // The class is registered once; a second box of the same class is made from it.
    ZOverlayBox second;
    ASSERT_TRUE(MakeOwned(second, L"Second"));
    EXPECT_NE(second.m_hWnd, first);
}

TEST_F(ZOverlayBoxTest, ABoxWithoutOwnerIsALayeredToolPopupAtAlpha204WithoutAnAnchor)
{
    // WS_CHILD is passed on purpose: without an owner the box does not take the caller's style but
    // becomes a popup that clips its children. The mask in the next check includes WS_CHILD to
    // prove that the bit was dropped.
    ASSERT_TRUE(box.Create(10, 10, 120, 80, L"Menu", kBoxClass, nullptr, WS_CHILD, 0));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)) & (WS_POPUP | WS_CLIPCHILDREN | WS_CHILD),
              static_cast<DWORD>(WS_POPUP | WS_CLIPCHILDREN));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE));
    EXPECT_EQ(exStyle & (WS_EX_TOOLWINDOW | WS_EX_LAYERED), static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_LAYERED));
    BYTE alpha = 0;
    DWORD flags = 0;
    // An alpha of 204 out of 255 is 80 percent opacity. The flags must equal LWA_ALPHA exactly, so
    // no colour key is in use.
    ASSERT_TRUE(GetLayeredWindowAttributes(box, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 204);
    EXPECT_EQ(flags, LWA_ALPHA);
    RECT anchor{};
    EXPECT_FALSE(box.GetAnchorRect(&anchor));
}

TEST_F(ZOverlayBoxTest, TheCaptionIsFourPixelsHigherThanItsTitleAndTheCloseButtonEndsItWhateverTheTitle)
{
    const std::wstring longTitle(300, L'W');  // far wider than the screen
    for (const std::wstring& title : {std::wstring(L"Orders"), std::wstring(), longTitle}) {
        // The trace shows the length, which tells the three titles apart (6, 0 and 300) without
        // printing the long one.
        SCOPED_TRACE(title.size());
        // Each title gets its own box, since Create refuses to run again while a window exists.
        ZOverlayBox b;
        ASSERT_TRUE(MakeOwned(b, title.c_str()));
        const int caption = TextExtent(CaptionFont(), title).cy + 4;
        EXPECT_EQ(b.GetCaptionHeight(), caption);
        const RECT button = ButtonRect(b);
        // 150 is the default width of MakeOwned. The right edge of a RECT is exclusive, so the
        // button reaches the last pixel column of the box, and the 300 letter title has not pushed
        // it out.
        EXPECT_EQ(button.right, 150);
        EXPECT_EQ(button.top, 0);
        EXPECT_EQ(button.bottom, caption);

        // FromHandlePermanent returns just the object that is attached to the handle and makes no
        // temporary wrapper. That is what allows the cast to CFlatHoverBtn; a plain CWnd wrapper
        // would not be one.
        const CFlatHoverBtn* closeButton = static_cast<CFlatHoverBtn*>(CWnd::FromHandlePermanent(CloseButtonOf(b)));
        ASSERT_NE(closeButton, nullptr);
        EXPECT_EQ(std::wstring(closeButton->GetItem(CFlatHoverBtn::kNormal).text), L"Close");
        LOGFONTW buttonFont = closeButton->GetLogFont();
        // A negative lfHeight asks for a character height of 8 pixels, without the internal
        // leading that a positive cell height would include.
        EXPECT_EQ(buttonFont.lfHeight, -8);
        EXPECT_EQ(buttonFont.lfWeight, FW_NORMAL);
        // The button is as wide as its text plus a 3D edge on both sides and 4 pixels more. With
        // an edge of 2 pixels that is 8 pixels wider than the text.
        EXPECT_EQ(Width(button), TextExtent(buttonFont, L"Close").cx + 2 * GetSystemMetrics(SM_CXEDGE) + 4);
    }

    // A size change keeps the button at the right end; a new font lays the caption out again.
    ASSERT_TRUE(MakeOwned(box, L"Orders"));
    // SWP_NOMOVE makes the two zeros irrelevant, so the box grows from 150 to 220 pixels wide
    // where it stands.
    SetWindowPos(box, nullptr, 0, 0, 220, 90, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ButtonRect(box).right, 220);
    const LOGFONTW big = SyntheticLogFont(30);
    box.SetFont(big);
    EXPECT_EQ(box.GetCaptionHeight(), TextExtent(big, L"Orders").cy + 4);
    EXPECT_EQ(ButtonRect(box).bottom, box.GetCaptionHeight());
}

TEST_F(ZOverlayBoxTest, TheScreenShowsBothFramesSharingALineAndTheTitleInTheCaption)
{
    ASSERT_TRUE(MakeOwned(box, L"Orders"));
    const int caption = box.GetCaptionHeight();
    const int buttonLeft = ButtonRect(box).left;
    // The three bytes of each colour are equal, so the blue-green-red order of a COLORREF makes no
    // difference here.
    constexpr COLORREF kFrame = 0x666666, kBackground = 0xFFFFFF, kText = 0x333333;
    for (int x = 0; x < buttonLeft; ++x) {
        // Row 0 is the top of the caption's frame and row caption - 1 its bottom, which is also
        // the top of the body's frame. The scan stops at buttonLeft because the button paints its
        // own area. ASSERT ends the test at the first wrong pixel instead of reporting a whole
        // row.
        ASSERT_EQ(ScreenPixel(box, x, 0), kFrame) << x;
        ASSERT_EQ(ScreenPixel(box, x, caption - 1), kFrame) << x;
    }
    for (int x = 0; x < 150; ++x)
        ASSERT_EQ(ScreenPixel(box, x, 99), kFrame) << x;
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(ScreenPixel(box, 0, y), kFrame) << y;
    // The right side is checked from the caption's bottom downwards, since the close button covers
    // the right end above it.
    for (int y = caption; y < 100; ++y)
        ASSERT_EQ(ScreenPixel(box, 149, y), kFrame) << y;
    // One shared line: the body's inside starts right under it.
    EXPECT_EQ(ScreenPixel(box, 1, caption), kBackground);
    EXPECT_EQ(ScreenPixel(box, 1, caption - 2), kBackground);
    EXPECT_EQ(ScreenPixel(box, 75, 60), kBackground);

    // The title starts 4 pixels in, centred in the caption.
    bool titleShown = false;
    const SIZE title = TextExtent(CaptionFont(), L"Orders");
    // The caption is 4 pixels higher than the text, so this comes to 2 for odd and even heights
    // alike: 12 gives 16 / 2 - 6 = 2, and 13 gives 17 / 2 - 13 / 2 = 8 - 6 = 2.
    const int top = caption / 2 - title.cy / 2;
    for (int y = 1; y < caption - 1; ++y)
        for (int x = 1; x < buttonLeft; ++x)
            if (ScreenPixel(box, x, y) != kBackground) {
                // Every pixel that is not background must have the exact text colour, so smoothed
                // glyph edges would fail here as well as misplaced ones.
                EXPECT_EQ(ScreenPixel(box, x, y) & 0xFFFFFF, kText) << x << "," << y;
                EXPECT_GE(x, 4);
                EXPECT_LT(x, 4 + title.cx);
                EXPECT_GE(y, top);
                EXPECT_LT(y, top + title.cy);
                titleShown = true;
            }
    // Without this check a caption with no title at all would pass the loop above.
    EXPECT_TRUE(titleShown);
}

TEST_F(ZOverlayBoxTest, ColourSchemesSetTheBoxAndTheCloseButtonLooksAndChildControlsTakeTheBackground)
{
    ASSERT_TRUE(MakeOwned(box, L""));
    const CFlatHoverBtn* button = static_cast<CFlatHoverBtn*>(CWnd::FromHandlePermanent(CloseButtonOf(box)));
    ASSERT_NE(button, nullptr);
    struct Look {
        COLORREF face, text, frame, innerEdge;
    };
    // All four colours are dereferenced unchecked, so an item must have each of them set before it
    // is looked at.
    const auto look = [&](int item) {
        const CFlatHoverBtn::ItemColors& c = button->GetItem(item).colors;
        return Look{*c.face, *c.text, *c.frame, *c.innerEdge};
    };
    const auto expectLook = [&](int item, Look want) {
        SCOPED_TRACE(item);
        const Look got = look(item);
        EXPECT_EQ(got.face, want.face);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.frame, want.frame);
        EXPECT_EQ(got.innerEdge, want.innerEdge);
    };
    // The defaults: every look over the box's colours; hover and pressed with the button's inner edge.
    expectLook(CFlatHoverBtn::kDisabled, {0xFFFFFF, 0x333333, 0x666666, 0xFFFFFF});
    expectLook(CFlatHoverBtn::kNormal, {0xFFFFFF, 0x333333, 0x666666, 0xFFFFFF});
    // These defaults do not follow the rule that SetColours applies further down. Here the hover
    // frame differs from the normal one, while after SetColours all three looks take the scheme's
    // text colour as their frame.
    expectLook(CFlatHoverBtn::kHot, {0xE1E1E1, 0x333333, 0x333333, 0x4A4E4B});
    expectLook(CFlatHoverBtn::kPressed, {0x999999, 0x333333, 0x666666, 0x4A4E4B});
    EXPECT_TRUE(button->GetItem(CFlatHoverBtn::kNormal).openLeft);
    EXPECT_FALSE(button->GetItem(CFlatHoverBtn::kNormal).sunken);

    // A static control asks its parent for its colours through WM_CTLCOLORSTATIC. It has no text,
    // so any pixel of it shows the background, and it exists before the colours change, so it must
    // be repainted with them.
    const HWND label = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 10, 40, 30, 20, box, nullptr, nullptr,
                                       nullptr);
    ZOverlayBox::ColourScheme scheme = ZOverlayBox::DefaultScheme();
    for (int i = 0; i < ZOverlayBox::eColourCount; ++i)
        scheme[static_cast<std::size_t>(i)] = RGB(10 * i, 100, 200 - i);
    // The loop gave each entry a colour of its own, such as (0, 100, 200) for index 0 and (10,
    // 100, 199) for index 1, so an entry used in the wrong place is noticed.
    box.SetColours(scheme);
    EXPECT_EQ(box.GetColourScheme(), scheme);
    EXPECT_EQ(box.GetBackgroundColour(), scheme[ZOverlayBox::eBkg]);
    EXPECT_EQ(box.GetFrameColour(), scheme[ZOverlayBox::eText]);
    using S = ZOverlayBox;
    expectLook(CFlatHoverBtn::kNormal,
               {scheme[S::eBkg], scheme[S::eText], scheme[S::eText], scheme[S::eInnerShadowIdle]});
    expectLook(CFlatHoverBtn::kHot,
               {scheme[S::eBkgHover], scheme[S::eTextHover], scheme[S::eText], scheme[S::eInnerShadowHover]});
    expectLook(CFlatHoverBtn::kPressed,
               {scheme[S::eBkgPressed], scheme[S::eTextPressed], scheme[S::eText], scheme[S::eInnerShadowPressed]});
    // The new colours reach the screen when the pending paint messages are handled, so the pixels
    // are read after this.
    platform::PumpMessages();
    EXPECT_EQ(ScreenPixel(box, 75, 80), scheme[S::eBkg]);
    EXPECT_EQ(ScreenPixel(box, 0, 80), scheme[S::eText]);
    EXPECT_EQ(ScreenPixel(label, 5, 5), scheme[S::eBkg]);
}

TEST_F(ZOverlayBoxTest, DraggingTheCaptionMovesTheBoxByExactlyTheMouseMovement)
{
    ASSERT_TRUE(MakeOwned(box, L"Orders"));
    // The grab point lies 10 pixels right of and 5 pixels below the corner of the box at (200,
    // 200), inside the caption. The box must keep that offset for the whole drag.
    input::MoveTo(210, 205);
    input::ButtonDown();
    platform::PumpMessages();
    // The capture keeps the mouse messages coming to the box even when the pointer leaves it
    // between two moves.
    EXPECT_EQ(GetCapture(), box.m_hWnd);
    for (const POINT to : {POINT{230, 215}, POINT{180, 260}, POINT{185, 262}}) {
        input::MoveTo(to);
        platform::PumpMessages();
        // The numbers follow from the grab offset and the size 150 by 100: for (230, 215) the box
        // spans 220 to 370 and 210 to 310. The later points go back to the left and then move by a
        // few pixels, so an error that added up would show.
        EXPECT_EQ(ScreenRect(box), (RECT{to.x - 10, to.y - 5, to.x + 140, to.y + 95}));
    }
    input::ButtonUp();
    platform::PumpMessages();
    EXPECT_EQ(GetCapture(), nullptr);
    // With the button released a move must no longer drag. The box stays where the last drag point
    // (185, 262) put it, with its corner at (175, 257).
    input::MoveTo(300, 300);
    platform::PumpMessages();
    EXPECT_EQ(ScreenRect(box), (RECT{175, 257, 325, 357}));
}

TEST_F(ZOverlayBoxTest, TheCloseButtonDestroysTheWindowAndTheBoxCanBeMadeAgain)
{
    ASSERT_TRUE(MakeOwned(box, L"Orders"));
    const HWND first = box;
    ClickAt(CentreOf(CloseButtonOf(box)));
    EXPECT_FALSE(IsWindow(first));
    // The object drops its handle when the window is destroyed. This is what lets the Create below
    // succeed, as it is refused while a window exists.
    EXPECT_EQ(box.m_hWnd, nullptr);

    ASSERT_TRUE(MakeOwned(box, L"Again"));
    EXPECT_TRUE(IsWindow(CloseButtonOf(box)));
    // The second window needs a new close button and a new caption layout; nothing may be left
    // from the first run.
    EXPECT_EQ(ButtonRect(box).right, 150);
    EXPECT_EQ(box.GetCaptionHeight(), TextExtent(CaptionFont(), L"Again").cy + 4);
}

}  // namespace
}  // namespace vexa::test
