/*
 * Runs a system button whose look is drawn entirely here. The caption is parsed into a layout
 * tree, and Draw puts the visual's face and that tree on an off-screen surface before copying them
 * out. The state bits join what the system button reports with the button's own hover, right-press
 * and check flags. Releases go through OnButtonUp, which toggles the check, executes the command
 * and then gives up capture and focus. Setters that change the caption's arrangement clear
 * lastLayoutRect, which makes the next Draw arrange it again.
 */
#include "controls/ZButton.h"

#include <cwchar>

#include "controls/ButtonDrawState.h"
#include "controls/ButtonWindow.h"
#include "controls/ControlWindowHelpers.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

namespace {

bool SameSize(const RECT& a, const RECT& b)
{
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

RECT Offset(RECT r, int dx, int dy)
{
    OffsetRect(&r, dx, dy);
    return r;
}

}  // namespace

ZButton::ZButton(bool checkable, bool rightClickEnabled) : checkable(checkable), rightClickEnabled(rightClickEnabled)
{
    // Creates the visual before there is a window, so later methods can use it without a null
    // test.
    RefreshVisual();
}

ZButton::~ZButton()
{
    // A window does not outlive its button.
    if (IsWindow())
        DestroyWindow();
    // Deleted after the window, which may use the font until it is destroyed.
    if (fontHandle)
        DeleteObject(fontHandle);
}

// ---- Own operations ----

void ZButton::SetCheck(int value)
{
    if (!checkable || (value != 0 && value != 1) || checked == (value == 1))
        return;
    checked = value == 1;
    // Invalidated first: an update alone repaints only what is already invalid.
    if (m_hWnd) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        UpdateWindow();
    }
}

SIZE ZButton::GetScaledSize(const LOGFONTW* measureFont, int height)
{
    return ScaleToHeight(GetPreferredSize(measureFont), height);
}

SIZE ZButton::ScaleToHeight(SIZE preferred, int height)
{
    // Avoids a division by zero below.
    if (preferred.cy == 0)
        return preferred;
    // A 50 by 20 size scaled to height 25 gives 2.5 * 25 = 62.5, so a width of 62.
    const int width = static_cast<int>(static_cast<double>(preferred.cx) / preferred.cy * height);
    return SIZE{width, height};
}

void ZButton::SetCellParams(const std::wstring& name, const LOGFONTW& cellFont)
{
    // An empty rectangle differs in size from any real caption area, so the next Draw arranges the
    // caption again.
    lastLayoutRect = RECT{};
    Invalidate();
    for (CellFont& record : cellFonts)
        if (record.name == name) {
            record.font = cellFont;
            return;
        }
    // Adding a record may move the others, so a reference got from GetCellParams must not be kept
    // across this call.
    cellFonts.push_back(CellFont{name, cellFont});
}

BOOL ZButton::SubclassWindow(HWND hwnd)
{
    if (!ATL::CWindowImpl<ZButton>::SubclassWindow(hwnd))
        return FALSE;
    MakeOwnerDrawn(m_hWnd);
    visual->SetWindowShape(&m_hWnd, this);
    return TRUE;
}

UINT ZButton::OwnStateBits() const
{
    UINT state = 0;
    if (hover.hot)
        state |= eBtnStateHot;
    // A right press counts only while the mouse is over the button: dragged off, the button looks
    // released and OnButtonUp performs no click. The left press is not included, as the system
    // button reports it.
    if (rightPressed && hover.hot)
        state |= eBtnStatePressed;
    if (checkable)
        state |= checked ? eBtnStateChecked : eBtnStateUnchecked;
    return state;
}

UINT ZButton::GetDrawState()
{
    const LRESULT system = SendMessage(BM_GETSTATE);
    UINT state = OwnStateBits();
    if (system & BST_PUSHED)
        state |= eBtnStatePressed;
    if (system & BST_FOCUS)
        state |= eBtnStateFocused;
    if (GetStyle() & WS_DISABLED)
        state |= eBtnStateDisabled;
    return state;
}

// ---- The caption ----

std::wstring ZButton::CaptionText() const
{
    if (!caption.empty() || !m_hWnd)
        return caption;
    // One character more than the title, for the null that GetWindowTextW writes; the resize below
    // cuts the string to the characters copied.
    std::wstring title(static_cast<std::size_t>(::GetWindowTextLengthW(m_hWnd)) + 1, L'\0');
    title.resize(static_cast<std::size_t>(::GetWindowTextW(m_hWnd, title.data(), static_cast<int>(title.size()))));
    return title;
}

std::unique_ptr<ZLayout::ZLayoutElement> ZButton::BuildLayout(const std::wstring& text)
{
    auto grid = std::make_unique<ZLayout::ZGridLayout>(this);
    try {
        grid->Parse(text);
    } catch (...) {
        // Not markup (or not valid markup): shown as plain text.
        return std::make_unique<ZLayout::ZTextElement>(text);
    }
    return grid;
}

void ZButton::ParseCaption() { layout = BuildLayout(CaptionText()); }

SIZE ZButton::MeasureCaption(const LOGFONTW* measureFont, bool showOptional)
{
    // Measures a tree of its own, so the arrangement in layout, which Draw relies on, is left
    // alone.
    std::unique_ptr<ZLayout::ZLayoutElement> tree = BuildLayout(CaptionText());
    // Null when the caption is plain text, which then gets no allowance for row spacing.
    auto* root = dynamic_cast<ZLayout::ZGridLayout*>(tree.get());
    // The desktop's DC allows measuring before the button has a window.
    const HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    ZLayout::LayoutContext context;
    context.measureActualText = false;
    context.dc = dc;
    context.font = measureFont ? *measureFont : font;
    context.root = root;
    context.showOptionalCells = showOptional;
    context.ignoreCellColors = false;
    tree->Measure(context);
    const int width = tree->GetWidth(), height = tree->GetHeight();
    tree->Arrange(context, width, height);
    ReleaseDC(desktop, dc);

    // With the default margins (5, 4) a 60 by 16 caption gives 60 + 2 + 10 = 72 by 16 + 2 + 8 =
    // 26.
    SIZE size{width + 2 + 2 * margins.cx, height + 2 + 2 * margins.cy};
    if (root && root->HasRowSpacing()) {
        // With a maxDescent of 4 and a vertical margin of 4 this adds 2 * (4 - 4 + 2) = 4 pixels.
        // A larger margin can make it negative, and then the height stays as it is.
        const int extra = 2 * (root->maxDescent - margins.cy + 2);
        if (extra > 0)
            size.cy += extra;
    }
    return size;
}

// ---- Painting ----

void ZButton::Draw(HDC dc, RECT& r, UINT state)
{
    const int width = r.right - r.left, height = r.bottom - r.top;
    // Everything is composed off screen and copied once at the end, so no half-drawn button shows.
    offscreen.Make(dc, width, height);
    HDC offscreenDC = offscreen.dc;
    if (m_hWnd)
        if (HFONT windowFont = GetFont())
            SelectObject(offscreenDC, windowFont);

    RECT face = r;
    visual->Draw(this, offscreenDC, &face, state);

    // With r = (0, 0, 100, 30), an outer frame, no check and default margins, c becomes (0, 0, 99,
    // 29), then (2, 2, 97, 27) after the inset and (7, 5, 92, 23) after the margins. The focus
    // rectangle is taken before the margins, at (4, 4, 94, 24).
    RECT c = r;
    if (HasOuterFrame() && !checkable) {
        c.right -= 1;
        c.bottom -= 1;
    }
    InflateRect(&c, -kFrameInset.cx, -kFrameInset.cy);
    if (state & eBtnStateFocused) {
        const RECT focus{c.left + 2, c.top + 2, c.right - 3, c.bottom - 3};
        DrawFocusRect(offscreenDC, &focus);
    }
    c = RECT{c.left + margins.cx, c.top + margins.cy - 1, c.right - margins.cx, c.bottom - margins.cy};

    // Arranging depends on the size alone; the position is passed again at each drawing.
    if (!SameSize(c, lastLayoutRect)) {
        ZLayout::ArrangeLayout(m_hWnd, layout.get(), font, c, showOptionalCells);
        lastLayoutRect = c;
    }

    const bool disabled = (state & eBtnStateDisabled) != 0;
    COLORREF textColor = colors[ZPanelColors::kText];
    // Pressed or checked wins over disabled, so a disabled button that is checked gets the pressed
    // text colour and no shadow. The offset of one pixel comes after the arrangement and leaves
    // the size unchanged.
    if (state & (eBtnStatePressed | eBtnStateChecked)) {
        textColor = colors[ZPanelColors::kPressedText];
        OffsetRect(&c, 1, 1);
    } else if (disabled) {
        // A raised shadow below and right of the caption, then the caption in the disabled colour.
        SetTextColor(offscreenDC, colors[ZPanelColors::kDisabledShadow]);
        // Each copy starts from the unshifted c, and cell colours are ignored so that the shadow
        // keeps its one colour.
        for (const POINT& shift : {POINT{0, 1}, POINT{1, 1}, POINT{1, 0}}) {
            RECT shadow = Offset(c, shift.x, shift.y);
            DrawCaption(offscreenDC, shadow, true);
        }
        textColor = colors[ZPanelColors::kDisabledText];
    }
    SetTextColor(offscreenDC, textColor);
    DrawCaption(offscreenDC, c, disabled);

    BitBlt(dc, r.left, r.top, width, height, offscreenDC, r.left, r.top, SRCCOPY);
}

void ZButton::ApplyShapeOnce()
{
    // Covers the first drawing; OnSize and RefreshVisual set the shape directly, without regard to
    // this flag.
    if (shapeApplied)
        return;
    visual->SetWindowShape(&m_hWnd, this);
    shapeApplied = true;
}

void ZButton::DrawCaption(HDC dc, RECT& rect, bool ignoreCellColors)
{
    ApplyShapeOnce();
    if (!layout)
        return;
    RECT c = rect;
    const int treeHeight = layout->GetHeight(), treeWidth = layout->GetWidth();
    // A tree larger than the space gets a rectangle grown evenly about its centre: from 5 to 23
    // with a tree 24 high, top moves up by 3 to 2 and bottom becomes 26. The width below works the
    // same way.
    if (c.bottom - c.top < treeHeight) {
        c.top -= (treeHeight - (c.bottom - c.top)) / 2;
        c.bottom = c.top + treeHeight;
    }
    if (c.right - c.left < treeWidth) {
        c.left -= (treeWidth - (c.right - c.left)) / 2;
        c.right = c.left + treeWidth;
    }
    ZLayout::DrawLayout(m_hWnd, dc, layout.get(), font, c, showOptionalCells, ignoreCellColors);
}

// ---- Fonts and looks ----

void ZButton::ApplyFont()
{
    // A height of 0 means that no font was chosen.
    if (font.lfHeight != 0) {
        HFONT created = CreateFontIndirectW(&font);
        DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
        // The old font goes only after the window has the new one, so the window does not hold a
        // deleted handle.
        if (fontHandle)
            DeleteObject(fontHandle);
        fontHandle = created;
        return;
    }
    // The window's font stays (or the system font when it has none). When that is the button's own
    // font, the handle is kept: deleting it would leave the window with a font that no longer exists.
    HFONT current = GetFont();
    if (!current)
        current = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    DefWindowProc(WM_SETFONT, reinterpret_cast<WPARAM>(current), TRUE);
    // Fills font from the handle in use, so measuring and drawing the caption work with the
    // window's real font.
    GetObjectW(current, sizeof font, &font);
    if (fontHandle && fontHandle != current) {
        DeleteObject(fontHandle);
        fontHandle = nullptr;
    }
}

void ZButton::RefreshVisual()
{
    if (CGradientControl::IsGradientMode())
        visual = std::make_unique<ZGradientVisual>(checkable);
    else
        visual = std::make_unique<ZFlatVisual>(checkable);
    if (m_hWnd) {
        Invalidate();
        // The new visual may have another outline, so the window region is set again.
        visual->SetWindowShape(&m_hWnd, this);
    }
}

HWND ZButton::OnGradientModeChanged(bool)
{
    RefreshVisual();
    return nullptr;
}

COLORREF ZButton::GetColor(int role)
{
    // The panel entries do not follow the order of the roles (role 1 reads entry 12, role 2 entry
    // 11), so each is mapped by hand. Other roles are derived from baseColor, which SetColors
    // takes from the panel's button base.
    switch (role) {
    case 0:
        return colors[10];
    case 1:
        return colors[12];
    case 2:
        return colors[11];
    case 3:
        return colors[9];
    case 4:
        return colors[7];
    case 5:
        return colors[8];
    case 16:
        return colors[4];
    case 17:
        return colors[2];
    case 18:
        return colors[3];
    case 19:
        return colors[5];
    default:
        return GetStyleColor(role, baseColor);
    }
}

LOGFONTW& ZButton::GetCellParams(const std::wstring& name)
{
    for (CellFont& record : cellFonts)
        if (record.name == name)
            return record.font;
    // An unknown name gets the button's own font by reference, so writing through the result would
    // change the font of the whole button.
    return font;
}

std::wstring ZButton::ExpandText(const std::wstring& text)
{
    // The cache is keyed by the unexpanded text and holds good only while the variables keep their
    // values; SetLayoutVariable empties it.
    const auto cached = expansionCache.find(text);
    if (cached != expansionCache.end())
        return cached->second;
    std::wstring expanded = ZLayout::ReplaceLayoutVariables(text, variables);
    expansionCache.emplace(text, expanded);
    return expanded;
}

// ---- IZWnd and IZControl ----

SIZE ZButton::GetPreferredSize(const LOGFONTW* measureFont) { return MeasureCaption(measureFont, false); }

SIZE ZButton::GetFullSize(const LOGFONTW* measureFont) { return MeasureCaption(measureFont, true); }

void ZButton::SetFont(const LOGFONTW& newFont)
{
    font = newFont;
    // The cell fonts follow the new height but keep their face, weight and other attributes.
    for (CellFont& record : cellFonts)
        record.font.lfHeight = newFont.lfHeight;
    if (m_hWnd)
        ApplyFont();
}

void ZButton::Move(const RECT& rect) { MoveControlWindow(m_hWnd, rect); }

void ZButton::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    // Must come before the window is created, because OnCreate parses the caption during that
    // call.
    if (caption.empty())
        SetText(L"<layout></layout>");
    if (!ATL::CWindowImpl<ZButton>::Create(parentWindow, rect, nullptr, kStyle, 0, id))
        return;
    // Fast clicks arrive as separate clicks: the class (every button of it) takes no double clicks.
    static bool doubleClicksRemoved = false;
    if (!doubleClicksRemoved) {
        const ULONG_PTR classStyle = GetClassLongPtrW(m_hWnd, GCL_STYLE);
        SetClassLongPtrW(m_hWnd, GCL_STYLE, static_cast<LONG_PTR>(classStyle & ~static_cast<ULONG_PTR>(CS_DBLCLKS)));
        doubleClicksRemoved = true;
    }
}

void ZButton::Destroy() { DestroyControlWindow(m_hWnd); }

void ZButton::SetText(const std::wstring& text)
{
    caption = text;
    // Without a window the text is just stored, and OnCreate parses it later.
    if (m_hWnd) {
        ParseCaption();
        lastLayoutRect = RECT{};
    }
}

void ZButton::SetColors(const ZPanelColors& newColors)
{
    colors = newColors;
    SetBaseColor(colors[ZPanelColors::kButtonBase]);
    if (m_hWnd)
        Invalidate();
}

void ZButton::Show(bool show)
{
    // A hidden button stays hidden even when asked to show.
    if (m_hWnd)
        ShowWindow(show && !hidden ? SW_SHOW : SW_HIDE);
}

void ZButton::Enable(bool enable) { EnableControlWindow(m_hWnd, enable); }

bool ZButton::IsEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }

void ZButton::Invalidate()
{
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void ZButton::SetLayoutVariable(const wchar_t* name, const std::wstring& value)
{
    if (!name)
        return;
    // emplace leaves an existing entry untouched, so a known name is compared first and an equal
    // value costs neither the cache nor a repaint.
    const auto [entry, inserted] = variables.emplace(name, value);
    if (!inserted) {
        if (entry->second == value)
            return;
        entry->second = value;
    }
    expansionCache.clear();
    Invalidate();
}

void ZButton::SetCompact(bool compact)
{
    if (showOptionalCells == !compact)
        return;
    showOptionalCells = !compact;
    lastLayoutRect = RECT{};
    Invalidate();
}

void ZButton::SetHidden(bool hide)
{
    // Clearing the flag does not bring the window back; that takes a later Show(true).
    hidden = hide;
    if (hide && m_hWnd)
        ShowWindow(SW_HIDE);
}

// ---- Messages ----

LRESULT ZButton::OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    ParseCaption();
    ApplyFont();
    balloon.Create(m_hWnd);
    // Lets the system button handle its own creation as well.
    bHandled = FALSE;
    return 0;
}

LRESULT ZButton::OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // The region is made for one size, so each new size needs a new one.
    visual->SetWindowShape(&m_hWnd, this);
    bHandled = FALSE;
    return 0;
}

LRESULT ZButton::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PaintClient(m_hWnd, [this](HDC dc, const RECT& client) {
        RECT r = client;
        Draw(dc, r, GetDrawState());
    });
    return 0;
}

LRESULT ZButton::OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // The system's part of the state comes from the draw request here, where GetDrawState asks the
    // button for it.
    const UINT state = OwnStateBits() | DrawItemStateBits(*item);
    RECT client{};
    GetClientRect(&client);
    Draw(item->hDC, client, state);
    return TRUE;
}

LRESULT ZButton::OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    bHandled = FALSE;
    if (message == WM_MOUSELEAVE) {
        balloon.Hide();
        hover.OnMouseLeave(m_hWnd);
        Invalidate();
        return 0;
    }
    // wParam is 0 when no mouse button, Shift or Ctrl is down. hover.hot still holds the value
    // from earlier messages, because this move is recorded further down; the move that enters the
    // button therefore starts no tooltip.
    if (!tooltipText.empty() && wParam == 0 && hover.hot && !balloon.IsShown()) {
        balloon.text = tooltipText;
        POINT cursor{};
        GetCursorPos(&cursor);
        const RECT anchor{cursor.x, cursor.y, cursor.x, cursor.y};
        RECT keep{};
        GetWindowRect(&keep);
        balloon.ShowAt(anchor, keep, 0, kTooltipDelay);
    }
    if (hover.OnMouseMove(m_hWnd, lParam))
        Invalidate();
    return 0;
}

LRESULT ZButton::OnButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    if (message == WM_RBUTTONUP && !rightClickEnabled) {
        bHandled = FALSE;
        return 0;
    }
    // Kept in a local because the command may delete the button. The test after the command checks
    // this handle first, so m_hWnd is not read once the window is gone.
    const HWND window = m_hWnd;
    Invalidate();
    // Read before the system button gets the release, which would clear its pushed state and lose
    // the click.
    if (GetDrawState() & eBtnStatePressed) {
        if (checkable)
            checked = !checked;
        // With right clicks enabled the command receives the message number, which tells a left
        // click from a right one.
        if (command)
            ExecuteCommand(rightClickEnabled ? static_cast<int>(message) : kNoCommandArgument);
        // A command may close what holds the button: a destroyed window is not touched again.
        if (!::IsWindow(window) || m_hWnd != window)
            return 0;
    }
    // The system button tracks the left press and must see its end; the right press is tracked by
    // rightPressed alone.
    if (message == WM_LBUTTONUP)
        DefWindowProc(message, wParam, lParam);
    else
        rightPressed = false;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    ReturnFocus(m_hWnd, previousFocus);
    return 0;
}

std::optional<bool> ZButton::OnToggleRelease(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // Taken first, because OnButtonUp flips the check. A button that was unchecked before a
    // completed click answers true.
    const UINT before = GetDrawState();
    const HWND window = m_hWnd;
    OnButtonUp(message, wParam, lParam, bHandled);
    bHandled = TRUE;
    if (!(before & eBtnStatePressed) || !::IsWindow(window))
        return std::nullopt;
    return !(before & eBtnStateChecked);
}

LRESULT ZButton::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    balloon.Hide();
    Invalidate();
    // The system button must see the press to set the pushed state that GetDrawState reads.
    bHandled = FALSE;
    return 0;
}

LRESULT ZButton::OnRButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    balloon.Hide();
    if (!rightClickEnabled) {
        bHandled = FALSE;
        return 0;
    }
    // With the capture the release arrives here even when the mouse has left the button, so
    // rightPressed is cleared.
    SetCapture();
    rightPressed = true;
    Invalidate();
    return 0;
}

LRESULT ZButton::OnSetFocus(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // The window losing the focus, possibly null; OnButtonUp hands it to ReturnFocus after a
    // click.
    previousFocus = reinterpret_cast<HWND>(wParam);
    return 0;
}

LRESULT ZButton::OnDrawToDC(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // Uses the same Draw and state as OnPaint, so the copy in the caller's DC looks like the
    // button on screen.
    RenderToCallerDC(m_hWnd, wParam, lParam, [this](HDC dc, const RECT& client) {
        RECT r = client;
        Draw(dc, r, GetDrawState());
    });
    return 1;
}
