/*
 * Turns a press inside the bar into a vertical drag and, after DragAndMove has moved bar and
 * controls, sends the dialog the distance if it is not 0.
 */
#include "tools/CSplitTB.h"

#include <algorithm>

#include "tools/SplitterDrag.h"

BEGIN_MESSAGE_MAP(CSplitTB, CSplitBar)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CSplitTB::CSplitTB() : CSplitBar(Axis::Y, tools::splitter::kCursorUpDown) {}

void CSplitTB::OnLButtonDown(UINT, CPoint point)
{
    if (::GetCapture())
        return;
    RECT bar, client;
    GetWindowRect(&bar);
    POINT press = point;
    ClientToScreen(&press);
    if (!PtInRect(&bar, press))
        return;
    const int top = FirstLimit(), bottom = SecondLimit();
    parent_->GetClientRect(&client);
    parent_->ClientToScreen(&client);
    // The room is never negative, so a bar already past a limit just cannot go further that way;
    // client.top 100, limit 10 and bar.top 200 leave 89.
    const LONG up = std::max<LONG>(bar.top - client.top - top - 1, 0);
    const LONG down = std::max<LONG>(client.bottom - bottom - 1 - bar.bottom, 0);
    if (up + down == 0)
        return;
    const int d = DragAndMove(point, RECT{bar.left, press.y - up, bar.right, press.y + down + 1});
    if (d != 0)
        parent_->SendMessage(kMovedMessage, static_cast<WPARAM>(d), static_cast<LPARAM>(GetDlgCtrlID()));
}
