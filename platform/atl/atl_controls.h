// The template library's wrappers of the system controls (namespace ATLControls): a CWindow (or another
// base with m_hWnd) with the control's class name for Create and its messages as members.
#pragma once

#include "platform/atl/atl_window.h"
#include "platform/controls/controls.h"

namespace ATLControls {

// What every wrapper has: construction from a handle, assignment of one, and Create with its class.
template <class TBase, class Class>
class CControlT : public TBase {
public:
    // Not explicit, so a plain HWND can be passed where a wrapper is expected. The window's class
    // is not checked.
    CControlT(HWND hwnd = nullptr) : TBase(hwnd) {}
    // Replaces the handle only; the window held before is not destroyed.
    CControlT& operator=(HWND hwnd)
    {
        this->m_hWnd = hwnd;
        return *this;
    }
    static LPCWSTR GetWndClassName() { return Class::name; }
    HWND Create(HWND parent, ATL::_U_RECT rect = nullptr, LPCWSTR text = nullptr, DWORD style = 0, DWORD exStyle = 0,
                ATL::_U_MENUorID menuOrId = 0U, LPVOID createParam = nullptr)
    {
        // TBase needs a Create that takes the class name first. No style is added here, so a child
        // control needs WS_CHILD from the caller.
        return TBase::Create(GetWndClassName(), parent, rect, text, style, exStyle, menuOrId, createParam);
    }
};

// These tag types carry a class name into CControlT as a type, because a string literal cannot be
// a template argument itself. A new wrapper needs one with a static name member.
struct ButtonClass {
    static constexpr const wchar_t* name = WC_BUTTONW;
};
struct StaticClass {
    static constexpr const wchar_t* name = WC_STATICW;
};
struct ComboBoxClass {
    static constexpr const wchar_t* name = WC_COMBOBOXW;
};
struct EditClass {
    static constexpr const wchar_t* name = WC_EDITW;
};

// The using lines are needed in each wrapper: its own implicit assignment would hide the one
// taking an HWND. Members are reached through this-> because the base depends on the template
// argument.
template <class TBase>
class CButtonT : public CControlT<TBase, ButtonClass> {
public:
    using CControlT<TBase, ButtonClass>::CControlT;
    using CControlT<TBase, ButtonClass>::operator=;
    // A set of flags to be tested by bit: a checked button that is held down answers BST_CHECKED |
    // BST_PUSHED, 1 | 4 = 5.
    UINT GetState() const { return static_cast<UINT>(this->SendMessage(BM_GETSTATE)); }
    // Changes the pressed look only; the parent gets no BN_CLICKED, unlike with Click.
    void SetState(BOOL pushed) { this->SendMessage(BM_SETSTATE, static_cast<WPARAM>(pushed)); }
    int GetCheck() const { return static_cast<int>(this->SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { this->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    // The low word holds the button's own styles and the high word the general window styles.
    // WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX is 0x50000003, which gives 3.
    UINT GetButtonStyle() const { return static_cast<UINT>(this->GetWindowLong(GWL_STYLE)) & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE)
    {
        this->SendMessage(BM_SETSTYLE, style, MAKELPARAM(redraw, 0));
    }
    void Click() { this->SendMessage(BM_CLICK); }
};

template <class TBase>
class CStaticT : public CControlT<TBase, StaticClass> {
public:
    using CControlT<TBase, StaticClass>::CControlT;
    using CControlT<TBase, StaticClass>::operator=;
};

template <class TBase>
class CComboBoxT : public CControlT<TBase, ComboBoxClass> {
public:
    using CControlT<TBase, ComboBoxClass>::CControlT;
    using CControlT<TBase, ComboBoxClass>::operator=;
    int GetCount() const { return static_cast<int>(this->SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(this->SendMessage(CB_GETCURSEL)); }
    // An index of -1 clears the selection, and the answer is then CB_ERR although nothing failed.
    // The parent gets no CBN_SELCHANGE for a selection set this way.
    int SetCurSel(int index) { return static_cast<int>(this->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    // In a sorted combo the text may land anywhere, so use the answered index for a following
    // SetItemData.
    int AddString(LPCWSTR text)
    {
        return static_cast<int>(this->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // Index -1 appends, and a sorted combo does not sort a text added this way.
    int InsertString(int index, LPCWSTR text)
    {
        return static_cast<int>(
            this->SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    // Answers the number of entries left. Later entries move down by one, so delete several from
    // the highest index first.
    int DeleteString(UINT index) { return static_cast<int>(this->SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { this->SendMessage(CB_RESETCONTENT); }
    // The buffer must hold GetLBTextLen(index) + 1 characters, as the message carries no buffer
    // size.
    int GetLBText(int index, LPWSTR text) const
    {
        return static_cast<int>(
            this->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    int GetLBTextLen(int index) const
    {
        return static_cast<int>(this->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    }
    // A failure answers CB_ERR, which looks the same as stored data of -1.
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(this->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(
            this->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    BOOL GetDroppedState() const { return static_cast<BOOL>(this->SendMessage(CB_GETDROPPEDSTATE)); }
    void ShowDropDown(BOOL show = TRUE) { this->SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
    // Index -1 means the selection field instead of a list entry.
    int SetItemHeight(int index, UINT height)
    {
        return static_cast<int>(
            this->SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
    }
    int GetItemHeight(int index) const
    {
        return static_cast<int>(this->SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
    }
    // Matches the beginning of an entry, ignoring case. The search starts after start and wraps
    // round, so -1 searches from the top.
    int FindString(int start, LPCWSTR text) const
    {
        return static_cast<int>(
            this->SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    int FindStringExact(int start, LPCWSTR text) const
    {
        return static_cast<int>(
            this->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // Matches by prefix like FindString and selects the hit; without one the selection stays as it
    // was.
    int SelectString(int start, LPCWSTR text)
    {
        return static_cast<int>(
            this->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
};

template <class TBase>
class CEditT : public CControlT<TBase, EditClass> {
public:
    using CControlT<TBase, EditClass>::CControlT;
    using CControlT<TBase, EditClass>::operator=;
    // Limits what the user can enter, not text set by the program.
    void LimitText(int limit) { this->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit)); }
    // SetSel(0, -1) selects the whole text, and a start of -1 removes the selection.
    void SetSel(int start, int end) { this->SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    // The start is in the low word and the end in the high word: characters 2 to 5 give
    // 0x00050002. Positions above 65535 do not fit and give -1.
    DWORD GetSel() const { return static_cast<DWORD>(this->SendMessage(EM_GETSEL)); }
    int GetLineCount() const { return static_cast<int>(this->SendMessage(EM_GETLINECOUNT)); }
    // The default of -1 means the line that holds the caret.
    int LineIndex(int line = -1) const
    {
        return static_cast<int>(this->SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    }
    // buffer's first WORD holds its size, as EM_GETLINE wants.
    int GetLine(int line, LPWSTR buffer) const
    {
        // The control writes no terminating null, so the answered count is the only mark of where
        // the text ends.
        return static_cast<int>(
            this->SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
    }
    // With nothing selected the text is inserted at the caret.
    void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE)
    {
        this->SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
    }
    void SetWordBreakProc(EDITWORDBREAKPROCW proc)
    {
        // A null procedure brings back the control's default word breaking.
        this->SendMessage(EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(proc));
    }
};

using CButton = CButtonT<ATL::CWindow>;
using CStatic = CStaticT<ATL::CWindow>;
using CComboBox = CComboBoxT<ATL::CWindow>;
using CEdit = CEditT<ATL::CWindow>;

}  // namespace ATLControls
