/*
 * Draws a bar and lets the user drag it sideways within limits asked for at each press.
 * OnLButtonDown gets the area from DragArea, lets RunDrag move a feedback window by the follow
 * function, and moves the real bar only when that has ended at another place. Moved then gives the
 * owner the distance, from which it has to move its own panes.
 */
#include "tools/CVerticalSplitter.h"

#include "tools/SplitterDrag.h"

namespace {

void FillColumns(CDC& dc, int height)
{
    struct Column {
        int left, width;
        COLORREF colour;
    };
    const Column columns[] = {{0, 1, 0xAAAAAA}, {1, 3, 0x919191}, {4, 1, 0x818181}, {5, 1, 0x606060}, {6, 1, 0xAAAAAA}};
    for (const Column& c : columns) {
        const RECT r{c.left, 0, c.left + c.width, height};
        dc.FillSolidRect(&r, c.colour);
    }
}

// Five dots 8 pixels apart, centred: a light square below right of a dark one.
void DrawGrip(CDC& dc, int height)
{
    // Four steps of 8 plus a 3-pixel dot make 35; at height 100 the first dot is at 32 and the
    // last ends at 67.
    const int first = (height - 35) / 2;
    for (int i = 0; i < 5; ++i) {
        const int y = first + 8 * i;
        const RECT light{2, y + 1, 4, y + 3}, dark{1, y, 3, y + 2};
        dc.FillSolidRect(&light, 0xFFFFFF);
        dc.FillSolidRect(&dark, 0x424242);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CVerticalSplitter, CWnd)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
END_MESSAGE_MAP()

std::unique_ptr<CVerticalSplitter> CVerticalSplitter::Create(CWnd* parent, LimitsCallback limits)
{
    if (!parent || !::IsWindow(parent->GetSafeHwnd()))
        return nullptr;
    // The constructor is protected, which std::make_unique cannot reach.
    return std::unique_ptr<CVerticalSplitter>(new CVerticalSplitter(parent, std::move(limits)));
}

CVerticalSplitter::CVerticalSplitter(CWnd* parent, LimitsCallback limits) : limits_(std::move(limits))
{
    CWnd::Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{}, parent, 0);
}

CVerticalSplitter::~CVerticalSplitter()
{
    Moved.disconnect_all_slots();
    limits_ = nullptr;
}

void CVerticalSplitter::SetPosition(POINT topLeft, int height)
{
    MoveWindow(topLeft.x, topLeft.y, kWidth, height, TRUE);
}

BOOL CVerticalSplitter::OnSetCursor(CWnd*, UINT, UINT)
{
    SetCursor(tools::splitter::LoadModuleCursor(tools::splitter::kCursorLeftRight));
    return TRUE;
}

void CVerticalSplitter::OnPaint()
{
    CPaintDC paint(this);
    RECT client;
    GetClientRect(&client);
    const int height = client.bottom;
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(&paint) || !picture.CreateCompatibleBitmap(&paint, kWidth, height))
        return;
    CBitmap* previous = memory.SelectObject(&picture);
    FillColumns(memory, height);
    DrawGrip(memory, height);
    paint.BitBlt(0, 0, kWidth, height, &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before it is destroyed, and picture is destroyed before
    // memory.
    memory.SelectObject(previous);
}

RECT CVerticalSplitter::DragArea()
{
    int left = 0, right = 0;
    if (limits_)
        limits_(left, right);
    RECT bar, parent;
    GetWindowRect(&bar);
    GetParent()->GetClientRect(&parent);
    GetParent()->ClientToScreen(&parent);
    return RECT{parent.left + left, bar.top, parent.right - right, bar.bottom};
}

void CVerticalSplitter::OnLButtonDown(UINT, CPoint point)
{
    const RECT area = DragArea();
    if (::GetCapture() || area.left >= area.right)
        return;
    tools::splitter::Drag drag(this, area, true);
    const RECT start = drag.start;
    drag.follow = [&](POINT at) {
        RECT r = start;
        // The cursor is confined to the area, but the bar reaches beyond the cursor on both sides.
        // With an area of 150..620, a bar at 400..407 and a press at x 2, a cursor at 619 gives
        // 617..624, pushed back to 613..620.
        OffsetRect(&r, at.x - point.x, 0);
        // Pushed back inside the drag area.
        if (r.right > area.right)
            OffsetRect(&r, area.right - r.right, 0);
        else if (r.left < area.left)
            OffsetRect(&r, area.left - r.left, 0);
        return r;
    };
    const auto landed = tools::splitter::RunDrag(drag);
    if (!landed)
        return;
    const int distance = landed->left - start.left;
    if (distance == 0)
        return;
    RECT r = *landed;
    GetParent()->ScreenToClient(&r);
    MoveWindow(&r, FALSE);
    // The bar is already in its new place when the slots run, and its repaint is requested only
    // after they return.
    Moved(distance);
    Invalidate(TRUE);
}
