/*
 * Builds and runs a small captioned popup that the user can drag and close. Create makes the
 * window, then its fonts, close button and colours, and ends by fitting the caption to the title.
 * Painting, sizing and button placement all work from the stored width, height and caption height,
 * so UpdateCaptionLayout has to follow a change of title or font. The background brush must be
 * remade when the background colour changes, since erasing and child controls share it. A drag
 * lasts from button down to button up under mouse capture, and destroying the window drops the
 * caption font, which Create makes anew.
 */
#include "popups/ZOverlayBox.h"

#include <string>

#include "grid/LayeredWindowApi.h"
#include "resources/library/Fonts.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

constexpr std::uint32_t kCloseButtonTextId = 264;
constexpr int kCaptionPointSize = 8;
constexpr int kCloseButtonPointSize = 6;
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// The close button's caption, loaded on first use and kept.
const std::wstring& CloseButtonText()
{
    static const std::wstring text = LoadResString(kCloseButtonTextId);
    return text;
}

int ScreenLogPixelsY()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

LOGFONTW FontOf(const std::wstring& face, LONG weight, int points, int logPixelsY)
{
    LOGFONTW font{};
    SetLogFontFaceName(font, face);
    font.lfWeight = weight;
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch, 8 points give 10.67, rounded to -11, and 6 points give -8.
    font.lfHeight = -MulDiv(points, logPixelsY, 72);
    return font;
}

// A repeated registration fails with ERROR_CLASS_ALREADY_EXISTS and keeps the first class, which is
// this same one.
void RegisterBoxClass(LPCWSTR className)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // MFC's own procedure routes messages to the C++ object through the message map. The class
    // gets no background brush, as OnEraseBkgnd does the filling.
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

int WidthOf(const RECT& r) { return r.right - r.left; }
int HeightOf(const RECT& r) { return r.bottom - r.top; }

}  // namespace

BEGIN_MESSAGE_MAP(ZOverlayBox, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_BN_CLICKED(kCloseButtonId, OnCloseButton)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

ZOverlayBox::ColourScheme ZOverlayBox::DefaultScheme()
{
    // The values follow the order of ColourIndex, so the seventh, 0xE1E1E1, is eBkgHover.
    // Reordering the enum means reordering these.
    return ColourScheme{0xFFFFFF, 0x000000, 0xCCCCCC, 0x333333, 0x999999, 0x333333, 0xE1E1E1,
                        0x333333, 0x999999, 0x333333, 0xCCCCCC, 0x333333, 0x999999, 0x333333};
}

ZOverlayBox::ZOverlayBox() : scheme_(DefaultScheme()) {}

ZOverlayBox::~ZOverlayBox()
{
    // Done here so that OnDestroy runs while the members still exist; overrides in a derived class
    // no longer take part by then.
    if (m_hWnd)
        DestroyWindow();
}

bool ZOverlayBox::Create(int x, int y, int width, int height, const CString& title, const CString& className,
                         CWnd* owner, DWORD style, DWORD exStyle)
{
    if (m_hWnd)
        return false;
    owner_ = owner;
    ownerWindow_ = CWnd::SafeHandle(owner);
    width_ = width;
    height_ = height;
    RegisterBoxClass(className);

    bool layered = false;
    if (owner) {
        CreateEx(exStyle | WS_EX_TOOLWINDOW, className, nullptr, style, x, y, width, height, owner->m_hWnd, nullptr);
    } else {
        layered = LoadLayeredWindowApi();
        CreateEx(exStyle | WS_EX_TOOLWINDOW | (layered ? WS_EX_LAYERED : 0), className, nullptr,
                 WS_POPUP | WS_CLIPCHILDREN, x, y, width, height, nullptr, nullptr);
    }
    if (!m_hWnd)
        return false;
    // A window made with WS_EX_LAYERED does not show until its attributes are set. The default
    // transparency of 20 gives an opacity of 80 percent.
    if (layered)
        SetWindowOpacityPercent(m_hWnd, static_cast<BYTE>(100 - transparency_));
    SetWindowText(title);

    const int logPixelsY = ScreenLogPixelsY();
    const LOGFONTW captionFont = FontOf(GetOverlayBoxCaptionFontFace(), FW_BOLD, kCaptionPointSize, logPixelsY);
    captionFont_.DeleteObject();
    captionFont_.CreateFontIndirect(&captionFont);
    closeButton_.SetFont(FontOf(GetOverlayBoxFontFace(), FW_NORMAL, kCloseButtonPointSize, logPixelsY));

    closeButton_.SetText(CloseButtonText().c_str());
    // Measured after the font and text are set, as both decide the width. In a box 300 wide, a
    // preferred width of 40 puts the button from 260 to 300; its height is corrected by
    // UpdateCaptionLayout below.
    SIZE preferred{};
    closeButton_.GetPreferredSize(preferred, false);
    closeButton_.Create(RECT{width_ - preferred.cx, 0, width_, captionHeight_}, this, kCloseButtonId);
    closeButton_.SetItemFlags(false, true, CFlatHoverBtn::kNormal);
    closeButton_.ShowWindow(SW_SHOW);

    // This replaces colours given by an earlier SetColours, though scheme_ keeps them; a scheme
    // meant to show has to be set after Create.
    ApplyDefaultColours();
    UpdateCaptionLayout();
    return true;
}

bool ZOverlayBox::GetAnchorRect(RECT* rect)
{
    // owner_ is only compared with null, never followed, because the object may be gone; the
    // window is tested through its handle.
    if (!owner_ || !rect || !::IsWindow(ownerWindow_))
        return false;
    ::GetWindowRect(ownerWindow_, rect);
    return true;
}

void ZOverlayBox::ApplyDefaultColours()
{
    background_ = 0xFFFFFF;
    text_ = 0x333333;
    frame_ = 0x666666;
    hoverBackground_ = 0xE1E1E1;
    pressedBackground_ = 0x999999;
    // A null inner edge is the button's own default.
    closeButton_.SetItemColors(CFlatHoverBtn::ItemColors(&background_, &text_, &frame_, &background_),
                               CFlatHoverBtn::kAllItems);
    // The pressed and hot looks come after kAllItems, which would otherwise overwrite them.
    closeButton_.SetItemColors(CFlatHoverBtn::ItemColors(&pressedBackground_, &text_, &frame_, nullptr),
                               CFlatHoverBtn::kPressed);
    closeButton_.SetItemColors(CFlatHoverBtn::ItemColors(&hoverBackground_, &text_, &text_, nullptr),
                               CFlatHoverBtn::kHot);
    RemakeBackgroundBrush();
}

void ZOverlayBox::SetColours(const ColourScheme& scheme)
{
    // Copied first: the button is given addresses inside scheme_, not inside the argument, which
    // may be a temporary.
    scheme_ = scheme;
    background_ = scheme_[eBkg];
    text_ = scheme_[eText];
    frame_ = scheme_[eText];
    closeButton_.SetItemColors(
        CFlatHoverBtn::ItemColors(&scheme_[eBkg], &scheme_[eText], &scheme_[eText], &scheme_[eInnerShadowIdle]),
        CFlatHoverBtn::kNormal);
    closeButton_.SetItemColors(CFlatHoverBtn::ItemColors(&scheme_[eBkgHover], &scheme_[eTextHover], &scheme_[eText],
                                                         &scheme_[eInnerShadowHover]),
                               CFlatHoverBtn::kHot);
    closeButton_.SetItemColors(CFlatHoverBtn::ItemColors(&scheme_[eBkgPressed], &scheme_[eTextPressed], &scheme_[eText],
                                                         &scheme_[eInnerShadowPressed]),
                               CFlatHoverBtn::kPressed);
    RemakeBackgroundBrush();
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
    if (closeButton_.m_hWnd)
        closeButton_.RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void ZOverlayBox::RemakeBackgroundBrush()
{
    backgroundBrush_.DeleteObject();
    backgroundBrush_.CreateSolidBrush(background_);
}

void ZOverlayBox::SetFont(const LOGFONTW& font)
{
    // The old font has to go first, as CreateFontIndirect expects an object holding no handle.
    captionFont_.DeleteObject();
    captionFont_.CreateFontIndirect(&font);
    UpdateCaptionLayout();
}

void ZOverlayBox::Close()
{
    if (m_hWnd)
        DestroyWindow();
}

SIZE ZOverlayBox::CaptionTextExtent(const CString& text) const
{
    HDC screen = ::GetDC(nullptr);
    // Without a caption font the text is measured in the screen context's current font. A font
    // that was selected is taken out again before the release, so that it can be deleted later.
    HGDIOBJ old = captionFont_.GetSafeHandle() ? ::SelectObject(screen, captionFont_.GetSafeHandle()) : nullptr;
    SIZE extent{0, 0};
    GetTextExtentPoint32W(screen, text, text.GetLength(), &extent);
    if (old)
        ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return extent;
}

int ZOverlayBox::CaptionTextWidth(const CString& text) const { return CaptionTextExtent(text).cx; }

void ZOverlayBox::UpdateCaptionLayout()
{
    CString title;
    if (m_hWnd)
        GetWindowText(title);
    // Text 13 pixels high gives a caption of 17. The height is set before the button is placed,
    // which uses it.
    captionHeight_ = CaptionTextExtent(title).cy + kCaptionPadding;
    PlaceCloseButton();
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void ZOverlayBox::PlaceCloseButton()
{
    if (!closeButton_.m_hWnd)
        return;
    RECT r{};
    // These are screen coordinates, but only the width is taken from them, so no conversion is
    // needed.
    closeButton_.GetWindowRect(&r);
    closeButton_.MoveWindow(width_ - WidthOf(r), 0, WidthOf(r), captionHeight_);
}

void ZOverlayBox::OnDraw(CDC* dc)
{
    CBrush frameBrush(frame_);
    const RECT caption{0, 0, width_, captionHeight_};
    // With a caption height of 17 the caption frame ends on pixel row 16, and the body starts on
    // that same row.
    const RECT body{0, captionHeight_ - 1, width_, height_};
    dc->FrameRect(&caption, &frameBrush);
    dc->FrameRect(&body, &frameBrush);

    CString title;
    GetWindowText(title);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(text_);
    CFont* oldFont = captionFont_.GetSafeHandle() ? dc->SelectObject(&captionFont_) : nullptr;
    // Measured with the font already selected. For text 13 high in a caption of 17, the top is 8 -
    // 6 = 2.
    const SIZE extent = dc->GetTextExtent(title);
    dc->TextOut(kTitleIndent, captionHeight_ / 2 - extent.cy / 2, title);
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

void ZOverlayBox::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL ZOverlayBox::OnEraseBkgnd(CDC* dc)
{
    RECT clip{};
    dc->GetClipBox(&clip);
    dc->FillRect(&clip, &backgroundBrush_);
    return TRUE;
}

HBRUSH ZOverlayBox::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    CWnd::OnCtlColor(dc, control, ctlColor);
    dc->SetTextColor(text_);
    dc->SetBkColor(background_);
    // The box keeps ownership of the brush; the control only paints with it.
    return static_cast<HBRUSH>(backgroundBrush_.GetSafeHandle());
}

void ZOverlayBox::OnSize(UINT, int cx, int cy)
{
    Default();
    width_ = cx;
    height_ = cy;
    // Does nothing while the button has no window, so a size message during creation does no harm.
    PlaceCloseButton();
}

void ZOverlayBox::OnLButtonDown(UINT, CPoint point)
{
    if (!dragging_) {
        dragOrigin_ = point;
        dragging_ = true;
        SetCapture();
    }
    Default();
}

void ZOverlayBox::OnLButtonUp(UINT, CPoint)
{
    if (dragging_) {
        dragging_ = false;
        ReleaseCapture();
    }
    Default();
}

void ZOverlayBox::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if (!(flags & MK_LBUTTON) || !dragging_)
        return;
    RECT r{};
    GetWindowRect(&r);
    // The point is relative to the window, which moves along, so its distance from dragOrigin_ is
    // the step still to make. With origin (10, 5), point (13, 9) and the window at (200, 100), the
    // new corner is (203, 104).
    MoveWindow(r.left + point.x - dragOrigin_.x, r.top + point.y - dragOrigin_.y, WidthOf(r), HeightOf(r));
}

void ZOverlayBox::OnDestroy()
{
    Default();
    captionFont_.DeleteObject();
}
