/*
 * Keeps the text of a one-child strip as large as fits. A new configured font, a move or a caption
 * of another length leads to ApplyFont, which picks a size with FitFont, gives it to the display,
 * then runs Layout and ApplyLayout. FitFont and Layout both depend on clientRect, so Create and
 * Move refresh it first. Mouse input on the strip's own area is handed to the display.
 */
#include "panel/ZPositionInformationRow.h"

#include <algorithm>

#include "controls/ControlWindowHelpers.h"

namespace {

// Where the display goes along one axis of the row: [low, high] is the row's span, size the display's.
// Too short a span or a negative size gives nothing; a smaller display is centred when asked; anything
// else fills the span less the margins.
std::pair<LONG, LONG> Span(LONG low, LONG high, LONG size, bool centre)
{
    if (high - low < 4 || size < 0)
        return {0, 0};
    // Centring a size of 40 in 0 to 100 gives 30 to 70. Without centring, or with a size of 100 or
    // more, the result is 2 to 98.
    if (centre && size < high - low) {
        const LONG start = low + (high - low - size) / 2;
        return {start, start + size};
    }
    return {low + ZPositionInformationRow::kMargin, high - ZPositionInformationRow::kMargin};
}

}  // namespace

ZPositionInformationRow::ZPositionInformationRow(int oteDisplayMode, IZPositionInformationControlOperations* operations,
                                                 bool centre)
    : centre(centre), display(std::make_shared<ZPositionInformationControl>(oteDisplayMode, operations))
{
    display->SetParent(this);
    children.emplace_back(display, 0);
}

ZPositionInformationRow::~ZPositionInformationRow()
{
    // The window goes first, while the row is still whole and before the brush that paints it is
    // deleted.
    Destroy();
    if (backgroundBrush)
        DeleteObject(backgroundBrush);
}

void ZPositionInformationRow::SetFontSizeLimits(unsigned int minimum, unsigned int maximum)
{
    minimumPointSize = minimum;
    maximumPointSize = maximum;
}

void ZPositionInformationRow::SetFontParams(const ZPositionFontParams& params)
{
    display->SetFontScale(FontScale{params.ratio, params.minimum, params.maximum});
}

void ZPositionInformationRow::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    if (HasWindow())
        return;
    RECT windowRect = rect;
    // SS_NOTIFY makes the STATIC window take mouse input itself. Without it hit testing passes
    // through to the parent, and OnMouseMove and OnRightButtonUp would not run.
    if (!CWindowImpl<ZPositionInformationRow>::Create(parentWindow, &windowRect, nullptr,
                                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SS_NOTIFY, 0, id))
        return;
    GetClientRect(&clientRect);
    CreateChildren(m_hWnd, true);
    UpdateChildSizes(&font);
    Layout();
    ApplyLayout();
}

void ZPositionInformationRow::Destroy() { DestroyControlWindow(m_hWnd); }

void ZPositionInformationRow::Move(const RECT& rect)
{
    if (!HasWindow())
        return;
    MoveWindow(&rect, TRUE);
    GetClientRect(&clientRect);
    // Layout asks the display for its size afresh, so leaving out UpdateChildSizes does not affect
    // the placement.
    ApplyFont(false);
}

void ZPositionInformationRow::Show(bool show) { ShowControlWindow(m_hWnd, show); }

void ZPositionInformationRow::Invalidate()
{
    // Qualified, because the row's own Invalidate hides the window's.
    if (HasWindow())
        CWindow::Invalidate(TRUE);
    display->Invalidate();
}

SIZE ZPositionInformationRow::GetPreferredSize(const LOGFONTW* measureFont)
{
    const SIZE size = display->GetPreferredSize(measureFont);
    return {size.cx + 4, size.cy + 4};
}

void ZPositionInformationRow::SetFont(const LOGFONTW& newFont)
{
    configuredFont = newFont;
    ApplyFont(true);
}

void ZPositionInformationRow::SetColors(const ZPanelColors& colors)
{
    ZComplexControl::SetColors(colors);
    if (backgroundBrush)
        DeleteObject(backgroundBrush);
    backgroundBrush = CreateSolidBrush(kBackground);
    Invalidate();
}

void ZPositionInformationRow::Layout()
{
    // The full size is needed: the display's preferred width is 0, which Span would centre as an
    // empty strip.
    const SIZE size = display->GetFullSize(&font);
    const RECT content = GetContentRect();
    const auto [left, right] = Span(content.left, content.right, size.cx, centre);
    const auto [top, bottom] = Span(content.top, content.bottom, size.cy, centre);
    children.front().rect = {left, top, right, bottom};
}

// Starts from configuredFont, not from the font in use, so the text grows back when the row widens
// or the caption shortens. At 96 dots per inch a height of -16 is 12 points; if that is too wide,
// 11 points (-15) comes next.
LOGFONTW ZPositionInformationRow::FitFont()
{
    LOGFONTW fitted = configuredFont;
    const LONG width = clientRect.right - clientRect.left;
    const HDC dc = ::GetDC(m_hWnd);
    const int resolution = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc)
        ::ReleaseDC(m_hWnd, dc);
    if (resolution <= 0)
        return fitted;
    // Signed sizes down to a floor of at least one point, tried last: a minimum of 0, a row too narrow for
    // any size or a positive (cell) height never runs past it.
    const int floor = static_cast<int>(std::min<unsigned int>(std::max(minimumPointSize, 1u), 0x7FFFFFFF));
    const int configured = MulDiv(-configuredFont.lfHeight, 72, resolution);
    if (configured < floor)
        return fitted;
    for (int points = configured;; --points) {
        fitted.lfHeight = -MulDiv(points, resolution, 72);
        if (display->GetFullSize(&fitted).cx <= width || points <= floor)
            break;
    }
    return fitted;
}

void ZPositionInformationRow::ApplyFont(bool measure)
{
    font = FitFont();
    display->SetFont(font);
    if (measure)
        UpdateChildSizes(&font);
    Layout();
    ApplyLayout();
}

LRESULT ZPositionInformationRow::OnEraseBackground(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    RECT clip{};
    GetClipBox(dc, &clip);
    FillRect(dc, &clip, BackgroundBrush());
    return 1;
}

// The message comes back reflected from the row's parent. The row still owns the brush it returns.
LRESULT ZPositionInformationRow::OnControlColor(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
    return reinterpret_cast<LRESULT>(BackgroundBrush());
}

LRESULT ZPositionInformationRow::OnCaptionChanged(UINT, WPARAM, LPARAM, BOOL&)
{
    const int length = static_cast<int>(display->GetText().size());
    // Another value with as many characters keeps the font and costs no measuring. The length is
    // stored before fitting, so a caption message arriving meanwhile with the same length stops
    // here.
    if (length != fittedCaptionLength) {
        fittedCaptionLength = length;
        ApplyFont(true);
    }
    return 0;
}

LRESULT ZPositionInformationRow::OnRightButtonUp(UINT, WPARAM, LPARAM, BOOL&)
{
    display->OnClick(false);
    return 0;
}

LRESULT ZPositionInformationRow::OnMouseMove(UINT, WPARAM, LPARAM, BOOL&)
{
    display->ShowDetailsBalloon();
    return 0;
}

HBRUSH ZPositionInformationRow::BackgroundBrush()
{
    // Made on first use, since the window can be painted before SetColors was ever called.
    if (!backgroundBrush)
        backgroundBrush = CreateSolidBrush(kBackground);
    return backgroundBrush;
}
