/*
 * Joins the chart edit control to the panel's control interface and runs a command for the typed
 * quantity. OnCommit raises a flag around that command, and SetQuantity reads the flag to decide
 * whether an incoming value may replace the text. Moving, showing, enabling and invalidating test
 * the window handle first, so they have no effect before Create or after Destroy.
 */
#include "panel/ZDefaultQuantityEdit.h"

ZDefaultQuantityEdit::ZDefaultQuantityEdit()
{
    backColor_ = ::GetSysColor(COLOR_BTNFACE);
    textColor_ = ::GetSysColor(COLOR_BTNTEXT);
}

ZDefaultQuantityEdit::~ZDefaultQuantityEdit() { Destroy(); }

void ZDefaultQuantityEdit::SetFontScale(const FontScale& scale)
{
    if (!m_hWnd)
        fontScale_ = scale;
}

void ZDefaultQuantityEdit::SetQuantity(int quantity, const std::wstring& text)
{
    if (committing_)
        StoreQuantity(quantity);
    else
        chart::CDefaultQuantityEdit::SetQuantity(quantity, text);
}

void ZDefaultQuantityEdit::OnCommit()
{
    if (!command)
        return;
    // A SetQuantity made from inside ExecuteCommand finds the flag up and takes the store-only
    // branch.
    committing_ = true;
    ExecuteCommand(GetTypedQuantity());
    committing_ = false;
}

SIZE ZDefaultQuantityEdit::GetPreferredSize(const LOGFONTW*)
{
    SIZE size{};
    chart::CEditCtrl::GetPreferredSize(&size, nullptr);
    return size;
}

void ZDefaultQuantityEdit::SetFont(const LOGFONTW& font)
{
    chart::CEditCtrl::SetFont(fontScale_.Apply(font, m_hWnd));
    if (m_hWnd)
        CWnd::Invalidate(TRUE);
}

void ZDefaultQuantityEdit::Move(const RECT& rect)
{
    if (m_hWnd)
        MoveWindow(&rect, TRUE);
}

void ZDefaultQuantityEdit::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    if (m_hWnd)
        return;
    chart::CEditCtrl::Create(CWnd::FromHandle(parentWindow), rect, id);
}

void ZDefaultQuantityEdit::Destroy()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    // With the handle cleared, the destructor's Destroy does nothing after an explicit one.
    m_hWnd = nullptr;
}

void ZDefaultQuantityEdit::SetColors(const ZPanelColors& colors)
{
    SetBackColor(colors[ZPanelColors::kEditBackground]);
    SetTextColor(colors[ZPanelColors::kText]);
}

void ZDefaultQuantityEdit::Show(bool show)
{
    if (m_hWnd)
        ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void ZDefaultQuantityEdit::Enable(bool enable)
{
    if (m_hWnd)
        EnableWindow(enable);
}

void ZDefaultQuantityEdit::Invalidate()
{
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
