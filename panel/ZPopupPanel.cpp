/*
 * Shows controls that found no room in a line in a popup of its own, by moving their existing
 * windows into it. Two lists are filled together: one keeps each control with its former parent
 * for the way back, the other drives measuring and placing. Sizes flow from the children's
 * preferred sizes through ComputeRows into the popup's preferred size and into Layout, and
 * ApplyLayout then puts the result on screen. Deactivation and Escape merely call the close
 * callback; the owner does the closing. The controls must be returned before the popup's window is
 * destroyed.
 */
#include "panel/ZPopupPanel.h"

#include <algorithm>

#include "controls/ControlWindowHelpers.h"
#include "controls/ZButton.h"

namespace {

// The width a child takes in a row of height h: lower children are widened in proportion.
SIZE RowCellSize(SIZE preferred, int h) { return preferred.cy < h ? ZButton::ScaleToHeight(preferred, h) : preferred; }

}  // namespace

ZPopupPanel::ZPopupPanel(std::function<void()> onClose) : CPopupPanel(kBackgroundColor), onClose(std::move(onClose)) {}

ZPopupPanel::~ZPopupPanel()
{
    ReturnControls();
    Destroy();
}

bool ZPopupPanel::AddControl(const std::shared_ptr<IZControl>& control)
{
    if (!control || !HasWindow() || IsBorrowed(*control))
        return false;
    const HWND window = control->GetWindowHandle();
    if (!window || !::IsWindow(window))
        return false;
    // Read before SetParent replaces it, as this is the only record of where the window has to go
    // back to.
    const HWND formerParent = ::GetParent(window);
    ::SetParent(window, m_hWnd);
    borrowed.emplace_back(control, formerParent);
    children.emplace_back(control, kChildId);
    return true;
}

void ZPopupPanel::ReturnControls()
{
    children.clear();
    // The list is emptied before any window moves, so a call that arrives during the reparenting
    // finds nothing borrowed. A control whose window has gone in the meantime is skipped.
    const auto returned = std::move(borrowed);
    borrowed.clear();
    for (const auto& [control, formerParent] : returned) {
        const HWND window = control->GetWindowHandle();
        if (window && ::IsWindow(window))
            ::SetParent(window, formerParent);
    }
}

bool ZPopupPanel::IsBorrowed(const IZControl& control) const
{
    return std::any_of(borrowed.begin(), borrowed.end(),
                       [&control](const auto& entry) { return entry.first.get() == &control; });
}

int ZPopupPanel::GetRowHeight(const LOGFONTW* measureFont)
{
    if (rowHeight != 0)
        return rowHeight;
    int tallest = 0;
    ForEachChild(
        [&](IZControl& c) { tallest = std::max(tallest, static_cast<int>(c.GetPreferredSize(measureFont).cy)); });
    return tallest;
}

std::vector<SIZE> ZPopupPanel::ComputeRows(const LOGFONTW* measureFont)
{
    const int h = GetRowHeight(measureFont);
    std::vector<SIZE> rows;
    int index = 0;
    ForEachChild([&](IZControl& c) {
        const SIZE cell = RowCellSize(c.GetPreferredSize(measureFont), h);
        // Every third control starts a row, later ones add the gap and their own width: cells 40,
        // 50 and 60 wide make a row of 40 + 5 + 50 + 5 + 60 = 160.
        if (index % kPerRow == 0)
            rows.push_back(SIZE{cell.cx, h});
        else
            rows.back().cx += kGap + cell.cx;
        ++index;
    });
    return rows;
}

SIZE ZPopupPanel::GetPreferredSize(const LOGFONTW* measureFont)
{
    // Without children there are no rows, and the count of gaps below, rows less one, would not
    // hold.
    if (children.empty())
        return SIZE{0, 0};
    const std::vector<SIZE> rows = ComputeRows(measureFont);
    LONG width = 0;
    LONG height = 0;
    for (const SIZE& row : rows) {
        width = std::max(width, row.cx);
        height += row.cy;
    }
    // Two rows 26 high, the wider one 160, give 160 + 10 = 170 by 52 + 3 + 6 = 61.
    return SIZE{width + 2 * kHMargin, height + kRowGap * static_cast<LONG>(rows.size() - 1) + 2 * kVMargin};
}

void ZPopupPanel::SetFont(const LOGFONTW& newFont)
{
    // Kept even without a window, because Layout measures with this font later. With a window the
    // rectangles are recomputed here but not applied; Move and RequestLayout do that.
    font = newFont;
    if (!HasWindow())
        return;
    ForEachChild([&](IZControl& c) { c.SetFont(font); });
    UpdateChildSizes(&font);
    Layout();
}

void ZPopupPanel::Move(const RECT& rect)
{
    if (!HasWindow())
        return;
    // The window is resized first, since Layout reads its rectangle through GetContentRect.
    MoveWindow(&rect, TRUE);
    Layout();
    ApplyLayout();
}

void ZPopupPanel::RequestLayout()
{
    UpdateChildSizes(&font);
    Layout();
    ApplyLayout();
}

void ZPopupPanel::Create(UINT, HWND parent, const RECT& rect)
{
    if (HasWindow())
        return;
    parentWindow = parent;
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ClientToScreen(parent, &corners[0]);
    ::ClientToScreen(parent, &corners[1]);
    CPopupPanel::Create(parent, RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
}

// Does not give borrowed windows back: Windows destroys child windows with their parent, so
// ReturnControls has to run first.
void ZPopupPanel::Destroy() { DestroyControlWindow(m_hWnd); }

void ZPopupPanel::Show(bool show) { ShowControlWindow(m_hWnd, show); }

void ZPopupPanel::Invalidate()
{
    if (!HasWindow())
        return;
    CWindow::Invalidate(TRUE);
    ForEachChild([](IZControl& c) { c.Invalidate(); });
}

void ZPopupPanel::LockUpdate(bool lock)
{
    if (lock) {
        // Windows allows one locked window at a time, so unlocking passes null instead of a
        // handle.
        if (HasWindow())
            ::LockWindowUpdate(m_hWnd);
    } else {
        ::LockWindowUpdate(nullptr);
    }
}

RECT ZPopupPanel::GetContentRect()
{
    RECT window{};
    if (HasWindow()) {
        GetWindowRect(&window);
        ScreenToClient(&window);
    }
    return RECT{window.left + kHMargin, window.top + kVMargin, window.right - kHMargin, window.bottom - kVMargin};
}

void ZPopupPanel::Layout()
{
    if (children.empty())
        return;
    const std::vector<SIZE> rows = ComputeRows(&font);
    UpdateChildSizes(&font);
    const RECT content = GetContentRect();
    LONG x = content.left;
    LONG top = content.top;
    LONG bottom = top + rows.front().cy;
    for (std::size_t i = 0; i < children.size(); ++i) {
        ChildEntry& entry = children[i];
        // Child 3 opens the second row, child 6 the third. The break depends on the index alone,
        // not on the width of the content.
        if (i != 0 && i % kPerRow == 0) {
            const SIZE& row = rows[std::min(i / kPerRow, rows.size() - 1)];
            top = bottom + kRowGap;
            bottom = top + row.cy;
            x = content.left;
        }
        entry.visible = true;
        const LONG rowHeightNow = bottom - top;
        // A lower child is stretched to the row's height and widened with it, by the same rule as
        // in ComputeRows, so that both agree on the width. Others keep their preferred size.
        if (entry.preferred.cy < rowHeightNow) {
            const SIZE cell = RowCellSize(entry.preferred, static_cast<int>(rowHeightNow));
            entry.rect = RECT{x, top, x + cell.cx, bottom};
        } else {
            entry.rect = RECT{x, top, x + entry.preferred.cx, top + entry.preferred.cy};
        }
        x = entry.rect.right + kGap;
    }
}

void ZPopupPanel::ApplyLayout()
{
    ZComplexControl::ApplyLayout();
    if (HasWindow())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool ZPopupPanel::PressOnOpener() const
{
    // The high bit tells that the button is down at this moment. Cursor and window rectangle are
    // both in screen coordinates.
    if (!openerWindow || !::IsWindow(openerWindow) || (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0)
        return false;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RECT opener{};
    ::GetWindowRect(openerWindow, &opener);
    return ::PtInRect(&opener, cursor) != FALSE;
}

void ZPopupPanel::OnActivationChanged(WORD state)
{
    // Closing on a press on the opener would leave the popup already closed when that button
    // handles the release.
    if (state == WA_INACTIVE && !PressOnOpener())
        Close();
}

bool ZPopupPanel::OnKeyReleased(WPARAM key)
{
    if (key == VK_ESCAPE)
        Close();
    return true;
}

void ZPopupPanel::Close()
{
    if (closing || !onClose)
        return;
    closing = true;
    // Clears the flag on every way out, an exception included. The callback must not delete this
    // object, because the flag is written after it returns.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closing};
    onClose();
}
