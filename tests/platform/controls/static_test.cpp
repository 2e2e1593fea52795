// STATIC: transparent to the mouse without SS_NOTIFY, clicks with it; the background from
// WM_CTLCOLORSTATIC; reflected colour requests of a superclass.
#include "platform/atl/atl.h"
#include "tests/platform/controls/controls_fixture.h"

namespace vexa::test {
namespace {

namespace input = platform::input;

TEST_F(ControlTest, AStaticLetsTheMouseThroughUnlessItNotifies)
{
    const HWND label = Control(WC_STATICW, WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 30}, 3, L"Label");
    const POINT at = Centre(label);
    EXPECT_EQ(WindowFromPoint(at), parent_);
    input::Click(at);
    platform::PumpMessages();
    EXPECT_EQ(Entries(parent_, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_TRUE(Codes(label).empty());

    // The style is read at each hit test: adding SS_NOTIFY takes effect at once.
    SetWindowLongW(label, GWL_STYLE, GetWindowLongW(label, GWL_STYLE) | SS_NOTIFY);
    EXPECT_EQ(WindowFromPoint(at), label);
    clock_.Advance(1000);
    input::Click(at);
    platform::PumpMessages();
    EXPECT_EQ(Codes(label), std::vector<WORD>{STN_CLICKED});
    EXPECT_EQ(SendMessageW(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(ControlTest, AStaticFillsItsBackgroundWithTheBrushItsParentAnswers)
{
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    int asked = 0;
    Handle(parent_, [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CTLCOLORSTATIC)
            return std::nullopt;
        ++asked;
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(red);
    });
    const HWND empty = Control(WC_STATICW, WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 30}, 1, L"");
    const HWND text = Control(WC_STATICW, WS_CHILD | WS_VISIBLE | SS_CENTER, RECT{10, 40, 110, 80}, 2, L"Ab");
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(SyntheticFont(20)), TRUE);
    platform::PumpMessages();
    EXPECT_GE(asked, 2);
    EXPECT_EQ(Pixel(empty, 50, 10), RGB(200, 0, 0));
    // Centred text of the synthetic face: two 12-pixel cells from x 38; the first box begins a pixel in.
    EXPECT_EQ(Pixel(text, 40, 10), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(Pixel(text, 5, 10), RGB(200, 0, 0));
    EXPECT_EQ(SendMessageW(text, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(fonts_.back()));
    DeleteObject(red);
}

// A panel in the toolkit's manner: a superclass of STATIC that answers its own reflected colour requests.
class Panel : public CWindowImpl<Panel> {
public:
    DECLARE_WND_SUPERCLASS(nullptr, L"STATIC")
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 160));
    ~Panel() { DeleteObject(brush); }
    BEGIN_MSG_MAP(Panel)
        MESSAGE_HANDLER(OCM_CTLCOLORSTATIC, OnColor)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()
    LRESULT OnColor(UINT, WPARAM, LPARAM, BOOL&) { return reinterpret_cast<LRESULT>(brush); }
};

class Host : public CWindowImpl<Host> {
public:
    BEGIN_MSG_MAP(Host)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

TEST_F(ControlTest, ASuperclassedStaticTakesItsColourRequestBackThroughReflection)
{
    Host host;
    ASSERT_TRUE(host.Create(parent_, RECT{0, 0, 200, 200}, nullptr, WS_CHILD | WS_VISIBLE));
    Panel panel;
    const HWND hwnd = panel.Create(host, RECT{10, 10, 60, 60}, nullptr, WS_CHILD | WS_VISIBLE);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(Centre(hwnd).x, Centre(hwnd).y)), HTTRANSPARENT);
    platform::PumpMessages();
    EXPECT_EQ(Pixel(hwnd, 20, 20), RGB(0, 0, 160));
}

}  // namespace
}  // namespace vexa::test
