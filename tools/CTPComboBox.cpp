/*
 * Hands the painting of a combo box to visual_, while Default() keeps the system control's own
 * behaviour for mouse moves, enabling and sizing. Handlers update flags_ or invalidate the window,
 * and OnPaint then draws from the text, flags_ and the current draw state.
 */
#include "tools/CTPComboBox.h"

CTPComboBox::CTPComboBox() : visual_(std::make_unique<TPComboVisual>())
{
    flags_.gradient = CGradientControl::IsGradientMode();
}

CTPComboBox::~CTPComboBox() = default;

HWND CTPComboBox::OnGradientModeChanged(bool gradient)
{
    flags_.gradient = gradient;
    return m_hWnd;
}

BEGIN_MESSAGE_MAP(CTPComboBox, CComboBox)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_CTLCOLOR()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnRepaintingNotification)
    ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnRepaintingNotification)
    ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnRepaintingNotification)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnRepaintingNotification)
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

void CTPComboBox::ShapeWithoutBackground()
{
    if (background_ == 0xFFFFFFFF)
        visual_->SetWindowShape(this);
}

void CTPComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    ShapeWithoutBackground();
}

void CTPComboBox::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    CString text;
    GetWindowText(text);
    visual_->Draw(&text, &flags_, &dc, &client, GetComboDrawState(m_hWnd, flags_.hot), background_, nullptr);
}

void CTPComboBox::OnMouseMove(UINT, CPoint point)
{
    TrackComboHover(m_hWnd, flags_.hot, point);
    Default();
}

HBRUSH CTPComboBox::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    if (ctlColor != CTLCOLOR_LISTBOX)
        return CComboBox::OnCtlColor(dc, control, ctlColor);
    // The brush is made on first use and kept in the member, because the list goes on using the
    // returned handle after this call.
    if (!listBrush_.GetSafeHandle())
        listBrush_.CreateSolidBrush(kListColor);
    dc->SetBkColor(kListColor);
    // The items read on the list's colour.
    dc->SetTextColor(ContrastingTextColor(kListColor));
    return listBrush_;
}

void CTPComboBox::OnEnable(BOOL)
{
    Default();
    Invalidate(TRUE);
}

void CTPComboBox::OnSize(UINT, int, int)
{
    Default();
    // The shape is set again after each size change because a window region does not grow with its
    // window.
    ShapeWithoutBackground();
    Invalidate(TRUE);
}

BOOL CTPComboBox::OnRepaintingNotification()
{
    Invalidate(TRUE);
    // In a reflect-EX handler FALSE means not consumed, so the notification goes on to the parent.
    return FALSE;
}

BOOL CTPComboBox::OnDropDown()
{
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    return FALSE;
}
