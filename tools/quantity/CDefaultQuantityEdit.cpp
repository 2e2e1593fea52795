#include "tools/quantity/CDefaultQuantityEdit.h"

#include <algorithm>
#include <limits>

namespace chart {

namespace {
constexpr UINT kRedrawErase = RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW;
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
constexpr int kMaxKeysPerNumber = 4;
constexpr int kWheelNotch = 120;
constexpr std::int64_t kMaxQuantity = std::numeric_limits<std::int32_t>::max();
}  // namespace

BEGIN_MESSAGE_MAP(CDefaultQuantityEdit, CEditCtrl)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CDefaultQuantityEdit::CDefaultQuantityEdit() : parser_(kMaxKeysPerNumber, 1, [](const tools::CQuantityParser&) {}) {}

void CDefaultQuantityEdit::SetQuantity(int quantity, const std::wstring& text)
{
    const bool sameText = text == parser_.GetText();
    if (quantity == storedQuantity_ && sameText)
        return;
    storedQuantity_ = quantity;
    if (!sameText)
        parser_.ParseText(text);
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

CString CDefaultQuantityEdit::GetDisplayText(bool measuring)
{
    if (measuring)
        return CString(std::to_wstring(9999u).c_str());
    return blank_ ? CString() : CString(parser_.GetText().c_str());
}

void CDefaultQuantityEdit::EndEdit()
{
    parser_.SetQuantity(storedQuantity_);
    CEditCtrl::EndEdit();
}

void CDefaultQuantityEdit::Changed()
{
    ::HideCaret(m_hWnd);
    RedrawWindow(nullptr, nullptr, kRedrawErase);
    OnCommit();
}

void CDefaultQuantityEdit::PassKeyOn(UINT key, UINT repeat, UINT flags)
{
    const LPARAM lParam = MAKELPARAM(repeat, flags);
    const HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return;
    const HWND grandparent = ::GetParent(parent);
    ::SendMessageW(parent, WM_KEYDOWN, key, lParam);
    if (grandparent)
        ::SendMessageW(grandparent, WM_KEYDOWN, key, lParam);
}

void CDefaultQuantityEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!parser_.CanAcceptKey(key)) {
        PassKeyOn(key, repeat, flags);
        return;
    }
    // Typing replaces a selection: the number starts again. A key that does not start one puts the
    // old value back and commits nothing.
    const bool replacing = HasSelection();
    const int before = GetTypedQuantity();
    if (replacing)
        parser_.SetQuantity(0);
    for (UINT i = 0; i < std::max(repeat, 1u); ++i) {
        if (!parser_.AcceptKey(key)) {
            if (replacing && i == 0) {
                parser_.SetQuantity(before);
                RedrawWindow(nullptr, nullptr, kRedrawErase);
            }
            return;
        }
        if (parser_.GetQuantity() == 0) {
            // Nothing left (Backspace on the last digit, or a 0 typed over the selection): the field
            // shows nothing and the quantity stays as it was.
            blank_ = true;
            selStart_ = selEnd_ = 0;
            ::HideCaret(m_hWnd);
            RedrawWindow(nullptr, nullptr, kRedrawErase);
            return;
        }
        blank_ = false;
        selStart_ = selEnd_ = 0;
        const HWND window = m_hWnd;
        Changed();
        // A commit may take the field away.
        if (!::IsWindow(window) || m_hWnd != window)
            return;
    }
}

BOOL CDefaultQuantityEdit::OnMouseWheel(UINT, short delta, CPoint)
{
    if (!hasFocus_)
        return FALSE;
    selStart_ = selEnd_ = 0;
    // Summed in 32 bits: two turns near the 16-bit limit do not wrap into the other direction.
    const int total = wheelDelta_ + delta;
    const int steps = total / kWheelNotch;
    wheelDelta_ = static_cast<std::int16_t>(total % kWheelNotch);
    if (steps == 0)
        return TRUE;
    const std::int64_t value = std::clamp<std::int64_t>(parser_.GetQuantity() + steps, 0, kMaxQuantity);
    parser_.SetQuantity(static_cast<double>(std::max<std::int64_t>(value, 1)));
    blank_ = false;
    Changed();
    return TRUE;
}

void CDefaultQuantityEdit::OnKillFocus(CWnd*)
{
    hasFocus_ = false;
    wheelDelta_ = 0;
    // An emptied field committed nothing: it shows the stored quantity again rather than a 0.
    if (blank_ || parser_.GetQuantity() == 0)
        parser_.SetQuantity(storedQuantity_);
    blank_ = false;
    Default();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_KILLFOCUS), reinterpret_cast<LPARAM>(m_hWnd));
    selStart_ = selEnd_ = 0;
    ::HideCaret(m_hWnd);
    ::DestroyCaret();
    RedrawWindow(nullptr, nullptr, kRedrawNow);
}

}  // namespace chart
