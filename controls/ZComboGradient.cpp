/*
 * Measures, creates and paints a system combo box whose closed state is drawn by a separate
 * visual. Item texts are read back through window messages and measured in the scaled font; the
 * resulting size serves the layout, which places the combo through Move. SetColors and
 * OnGradientModeChanged only store their values, and OnPaint reads them together with the current
 * caption, font and hover flag. Notifications that can alter the look cause a repaint and then
 * leave the message to the remaining handlers.
 */
#include "controls/ZComboGradient.h"

#include <algorithm>
#include <vector>

#include "controls/ControlWindowHelpers.h"
#include "controls/ShowByStyle.h"
#include "platform/mfc/dc.h"
#include "platform/window/window_dc.h"

ZComboGradient::ZComboGradient() : visual_(std::make_unique<TPComboVisual>())
{
    // The look starts from the mode in force at construction; later changes arrive through
    // OnGradientModeChanged.
    flags_.gradient = CGradientControl::IsGradientMode();
    flags_.centred = true;
}

ZComboGradient::~ZComboGradient()
{
    // The window goes first, while the members its message handlers use still exist; the list
    // brush follows once the window can no longer ask for it.
    if (IsWindow())
        DestroyWindow();
    if (listBrush_)
        DeleteObject(listBrush_);
}

int ZComboGradient::GetArrowAreaWidth() { return GetSystemMetrics(SM_CXVSCROLL) + 8 * GetSystemMetrics(SM_CXEDGE); }

int ZComboGradient::GetFrameHeight() { return 4 * GetSystemMetrics(SM_CYEDGE); }

SIZE ZComboGradient::GetPreferredSize(const LOGFONTW* font)
{
    std::vector<std::wstring> texts;
    // Without a window there are no items to ask for, so the size comes out as the bare arrow area
    // by the frame height.
    const int count = m_hWnd ? static_cast<int>(SendMessage(CB_GETCOUNT)) : 0;
    for (int i = 0; i < count; ++i) {
        const auto length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i)));
        // CB_GETLBTEXTLEN answers CB_ERR (-1) on failure and 0 for an empty item; neither could
        // widen the result.
        if (length <= 0)
            continue;
        // The reported length leaves out the terminating null that CB_GETLBTEXT also writes, hence
        // one more character.
        std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        texts.emplace_back(text.data(), static_cast<std::size_t>(length));
    }
    return MeasureTexts(font, texts);
}

SIZE ZComboGradient::MeasureTexts(const LOGFONTW* font, const std::vector<std::wstring>& texts)
{
    HDC dc = m_hWnd ? ::GetDC(m_hWnd) : ::GetDC(nullptr);
    HFONT measuring = nullptr;
    HGDIOBJ previous = nullptr;
    if (font) {
        const LOGFONTW scaled = fontScale_.Apply(*font, m_hWnd);
        measuring = CreateFontIndirectW(&scaled);
        previous = SelectObject(dc, measuring);
    }
    SIZE widest{0, 0};
    for (const std::wstring& text : texts) {
        if (text.empty())
            continue;
        SIZE extent{};
        GetTextExtentPointW(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        widest.cx = std::max(widest.cx, extent.cx);
        widest.cy = std::max(widest.cy, extent.cy);
    }
    if (measuring) {
        // The previous font goes back first, because a font must not be deleted while it is
        // selected into a device context.
        SelectObject(dc, previous);
        DeleteObject(measuring);
    }
    ::ReleaseDC(m_hWnd, dc);
    // For example, with a 17 pixel scroll bar and 2 pixel edges, texts 40 and 55 wide and 16 high
    // give 55 + 33 = 88 by 16 + 8 = 24.
    return SIZE{widest.cx + GetArrowAreaWidth(), widest.cy + GetFrameHeight()};
}

void ZComboGradient::SetFont(const LOGFONTW& font) { font_.Apply(m_hWnd, fontScale_, font); }

void ZComboGradient::Move(const RECT& rect)
{
    if (!IsWindow())
        return;
    MoveWindow(&rect, FALSE);
    // The rectangle includes the drop-down room. With 2 pixel edges, a 24 pixel row arrives as 24
    // + 128 = 152, and the field gets 152 - 6 - 128 = 18. The item index -1 in the message below
    // addresses the selection field instead of the list items.
    const int field = (rect.bottom - rect.top) - 3 * GetSystemMetrics(SM_CYEDGE) - GetDropDownHeight();
    SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
}

void ZComboGradient::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    if (m_hWnd)
        return;
    CWindowImpl::Create(parentWindow, rect, nullptr, kStyle, 0, ChildIdOrAddress(id, this));
    Show(true);
}

void ZComboGradient::Destroy() { DestroyControlWindow(m_hWnd); }

void ZComboGradient::SetColors(const ZPanelColors& colors)
{
    backgroundColor_ = colors[ZPanelColors::kBackground];
    listColor_ = colors[ZPanelColors::kComboList];
}

void ZComboGradient::Show(bool show) { ShowByStyle(m_hWnd, show); }

void ZComboGradient::Enable(bool enable) { EnableWindow(enable); }

bool ZComboGradient::IsEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void ZComboGradient::Invalidate()
{
    // The qualified call is needed because this class's own Invalidate, without parameters, hides
    // the one of CWindow.
    if (m_hWnd)
        CWindow::Invalidate(TRUE);
}

HWND ZComboGradient::OnGradientModeChanged(bool gradient)
{
    flags_.gradient = gradient;
    return m_hWnd;
}

void ZComboGradient::SetFontScale(const FontScale& scale)
{
    if (!m_hWnd)
        fontScale_ = scale;
}

LRESULT ZComboGradient::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PaintClient(m_hWnd, [this](HDC dc, const RECT& client) {
        const int length = GetWindowTextLength();
        std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
        GetWindowText(buffer.data(), length + 1);
        const CString caption(buffer.data());
        LOGFONTW font{};
        // GetObjectW returns the number of bytes stored, so a missing font gives 0 and the visual
        // receives a null font.
        const bool hasFont = GetObjectW(GetFont(), sizeof font, &font) == sizeof font;
        visual_->Draw(&caption, &flags_, CDC::FromHandle(dc), &client, GetComboDrawState(m_hWnd, flags_.hot),
                      backgroundColor_, hasFont ? &font : nullptr);
    });
    return 0;
}

LRESULT ZComboGradient::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    // The helper's answer decides whether the message ends here or goes on to the default
    // processing. The coordinates are read as signed values, since they can be negative while the
    // mouse is captured.
    handled = TrackComboHover(m_hWnd, flags_.hot, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
}

LRESULT ZComboGradient::OnRepaintingNotification(WORD, WORD, HWND, BOOL& handled)
{
    CWindow::Invalidate(TRUE);
    handled = FALSE;
    return 0;
}

LRESULT ZComboGradient::OnKillFocusNotification(WORD, WORD, HWND, BOOL& handled)
{
    // RDW_UPDATENOW paints before the call returns instead of waiting for the next WM_PAINT from
    // the queue.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    handled = FALSE;
    return 0;
}

LRESULT ZComboGradient::OnDropDownNotification(WORD, WORD, HWND, BOOL& handled)
{
    // Only a capture held by this combo is released; one held by another window stays.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    handled = FALSE;
    return 0;
}

LRESULT ZComboGradient::OnCtlColorListBox(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    SetBkColor(reinterpret_cast<HDC>(wParam), listColor_);
    // One brush serves every request, as the system does not free the brush returned here; the
    // destructor deletes it.
    if (!listBrush_)
        listBrush_ = CreateSolidBrush(listColor_);
    return reinterpret_cast<LRESULT>(listBrush_);
}

LRESULT ZComboGradient::OnEnable(UINT, WPARAM, LPARAM, BOOL& handled)
{
    CWindow::Invalidate(TRUE);
    // Leaves WM_ENABLE to the combo box's own processing as well.
    handled = FALSE;
    return 0;
}
