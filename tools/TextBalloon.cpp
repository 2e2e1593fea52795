/*
 * Shows a text balloon beside an anchor rectangle and takes it away once the cursor leaves a keep
 * rectangle. ShowAt stores the request and calls ShowNow at once or through a timer; ShowNow
 * measures the text, has PlaceBalloon choose the position, shapes the window and paints it. From
 * then on a second timer polls the cursor. Hide clears the whole request but keeps the window for
 * the next ShowAt, and a window that has gone is made again while its owner exists.
 */
#include "tools/TextBalloon.h"

#include "resources/library/Fonts.h"
#include "tools/BalloonShape.h"
#include "tools/BltPaintDC.h"
#include "tools/SupportUtilities.h"

namespace {

constexpr const wchar_t* kClassName = L"TextBalloon";
// Apart from DT_CALCRECT these are the drawing flags; if the two sets differed, the measured box
// would no longer fit the painted text.
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;  // 0x0C40
constexpr UINT kDrawFormat = DT_NOPREFIX | DT_EXPANDTABS;                   // 0x0840

// The background of every balloon: made on first use, kept for the process.
HBRUSH InfoBackgroundBrush()
{
    // Shared by the window class and OnPaint, so no caller may delete it.
    static const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    return brush;
}

// Runs for each balloon constructed, so an already registered class is accepted; a failed
// registration throws out of the constructor.
void RegisterBalloonClass()
{
    WNDCLASSW existing{};
    if (GetClassInfoW(AfxGetInstanceHandle(), kClassName, &existing))
        return;
    WNDCLASSW wc{};
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = InfoBackgroundBrush();
    wc.lpszClassName = kClassName;
    if (!RegisterClassW(&wc))
        AfxThrowResourceException();
}

// A font made from the stock ANSI_VAR_FONT's description, when the holder has none.
CFont& EnsureFont(CFont& font)
{
    if (!font.GetSafeHandle()) {
        LOGFONTW description{};
        GetObjectW(GetStockObject(ANSI_VAR_FONT), sizeof description, &description);
        // The holder takes ownership of the font, and later calls find its handle set and create
        // nothing.
        font.Attach(CreateFontIndirectW(&description));
    }
    return font;
}

}  // namespace

// The pointer only selects the overload by string type; it is never read and may be null.
CFont& BalloonFont(const std::wstring*) { return EnsureFont(GetDefaultGuiFont()); }

CFont& BalloonFont(const CString*)
{
    // Lives as long as the process, like the default GUI font.
    static CFont* const font = new CFont;
    return EnsureFont(*font);
}

BEGIN_MESSAGE_MAP(TextBalloonBaseImpl, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

TextBalloonBaseImpl::TextBalloonBaseImpl()
{
    RegisterBalloonClass();
    Reset();
}

TextBalloonBaseImpl::~TextBalloonBaseImpl() { DestroyWindow(); }

BOOL TextBalloonBaseImpl::Create(HWND ownerWindow)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    owner = ownerWindow;
    return CreateEx(WS_EX_TOOLWINDOW, kClassName, nullptr, WS_POPUP | WS_CLIPSIBLINGS, 0, 0, 0, 0, ownerWindow,
                    nullptr);
}

void TextBalloonBaseImpl::ShowAt(const RECT& anchor, const RECT& keep, UINT flags, UINT delay)
{
    if (!m_hWnd && ::IsWindow(owner))
        Create(owner);
    if (!m_hWnd)
        return;
    // Must precede the assignments below, because Hide resets the rectangles and preferences and
    // stops a pending timer.
    Hide();
    anchorRect = anchor;
    keepRect = keep;
    preferLeft = (flags & kPreferLeft) != 0;
    preferAbove = (flags & kPreferAbove) != 0;
    if (delay == 0)
        ShowNow();
    else
        showTimer = SetTimer(kShowTimer, delay);
}

void TextBalloonBaseImpl::ShowNow()
{
    KillTimers();
    if (!m_hWnd && ::IsWindow(owner))
        Create(owner);
    if (!m_hWnd)
        return;

    {
        CClientDC dc(this);
        HGDIOBJ previous = ::SelectObject(dc.GetSafeHdc(), static_cast<HFONT>(*GetFont()));
        textRect = RECT{};
        DrawText(dc.GetSafeHdc(), &textRect, kMeasureFormat);
        ::SelectObject(dc.GetSafeHdc(), previous);
    }
    positionTimer = SetTimer(kPositionTimer, kPositionCheckPeriod);

    RECT screen{};
    // With a null window this answers the whole desktop rectangle, not one screen's cell.
    GetWindowScreenRect(nullptr, screen);
    const SIZE text{textRect.right - textRect.left, textRect.bottom - textRect.top};
    const BalloonPlacement placement = PlaceBalloon(text, anchorRect, screen, preferLeft, preferAbove);
    textRect = placement.textRect;
    // The sides actually chosen, which the region below must match, rather than the preferred
    // ones.
    left = placement.left;
    above = placement.above;
    const RECT& w = placement.windowRect;
    const int width = w.right - w.left, height = w.bottom - w.top;
    ::SetWindowPos(m_hWnd, HWND_TOP, w.left, w.top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);

    SetWindowRgn(nullptr, FALSE);
    // The system owns the region once it is set, so it is not deleted here. Redrawing is left to
    // the Invalidate and UpdateWindow that follow.
    SetWindowRgn(CreateBalloonRegion(width, height, left, above), FALSE);
    shown = true;
    Invalidate(TRUE);
    UpdateWindow();
}

void TextBalloonBaseImpl::Hide()
{
    if (m_hWnd)
        ShowWindow(SW_HIDE);
    Reset();
}

void TextBalloonBaseImpl::KillTimers()
{
    if (m_hWnd) {
        KillTimer(kPositionTimer);
        KillTimer(kShowTimer);
    }
    positionTimer = 0;
    showTimer = 0;
}

void TextBalloonBaseImpl::Reset()
{
    KillTimers();
    shown = false;
    left = above = preferLeft = preferAbove = 0;
    keepRect = RECT{};
    anchorRect = RECT{};
    eraseCounter = 0;
}

BOOL TextBalloonBaseImpl::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // Comes first because stopping the timers needs the window handle.
    Reset();
    return CWnd::DestroyWindow();
}

BOOL TextBalloonBaseImpl::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_CANCELMODE:
        if (msg->hwnd == m_hWnd && m_hWnd) {
            // The press belongs to the owner, at the same place on the screen.
            POINT point{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
            ::MapWindowPoints(m_hWnd, owner, &point, 1);
            // With the balloon's client origin at screen (200,100) and the owner's at (150,40), a
            // press at (5,5) reaches the owner as (55,65).
            msg->lParam = MAKELPARAM(point.x, point.y);
            ::SendMessageW(owner, msg->message, msg->wParam, msg->lParam);
            Hide();
        }
        break;
    default:
        break;
    }
    return CWnd::PreTranslateMessage(msg);
}

BOOL TextBalloonBaseImpl::OnEraseBkgnd(CDC* dc)
{
    // Outside the bracket in OnPaint an erase is reported as done without painting, which avoids a
    // flash of bare background.
    if (eraseCounter != 0)
        return static_cast<BOOL>(Default());
    return TRUE;
}

void TextBalloonBaseImpl::OnPaint()
{
    CPaintDC paintDC(this);
    // Raised only after CPaintDC exists, so the erase that BeginPaint sends is skipped while one
    // sent during the painter's construction is carried out.
    ++eraseCounter;
    BltPaintDCForDC painter(this, paintDC.GetSafeHdc(), TRUE);
    --eraseCounter;
    HDC dc = painter.GetSafeHdc();
    if (!dc)
        return;
    HGDIOBJ previousFont = ::SelectObject(dc, static_cast<HFONT>(*GetFont()));
    ::SetBkColor(dc, GetSysColor(COLOR_INFOBK));
    ::SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    ::SetBkMode(dc, TRANSPARENT);

    // GetWindowRgn copies into an existing region, which stays ours to delete. The popup has no
    // border, so the window region's coordinates fit the client DC.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(region);
    FillRgn(dc, region, InfoBackgroundBrush());
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FrameRgn(dc, region, frame, 1, 1);
    DeleteObject(frame);
    DeleteObject(region);

    // A copy is shifted; moving textRect itself would push the text further with every paint.
    RECT text = textRect;
    OffsetRect(&text, 10, 17);
    DrawText(dc, &text, kDrawFormat);
    ::SelectObject(dc, previousFont);
}

void TextBalloonBaseImpl::OnTimer(UINT_PTR id)
{
    POINT cursor{};
    switch (id) {
    case kPositionTimer:
        GetCursorPos(&cursor);
        // Both points and rectangle are in screen coordinates. An empty keep rectangle contains no
        // point, so the balloon goes at the first check.
        if (!PtInRect(&keepRect, cursor)) {
            keepRect = RECT{};
            Hide();
        }
        break;
    case kShowTimer:
        // Window timers repeat, so this one is stopped by hand even when the cursor has left and
        // nothing is shown.
        KillTimer(kShowTimer);
        showTimer = 0;
        GetCursorPos(&cursor);
        if (PtInRect(&keepRect, cursor))
            ShowNow();
        break;
    default:
        CWnd::OnTimer(id);
        break;
    }
}
