// The class library's wrappers of the system controls: CButton, CStatic, CComboBox and CEdit, windows of
// the system classes with their messages as members. An owner-drawn CButton or CComboBox gets its
// parent's WM_DRAWITEM (and WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM) back as the virtual
// DrawItem ... when the parent is a class-library window.
#pragma once

#include "platform/controls/controls.h"
#include "platform/mfc/wnd.h"

// A button adds no data of its own: check and pushed state live in the window and are asked for by
// message.
class CButton : public CWnd {
public:
    using CWnd::Create;
    // Only fixes the window class; the using-declaration keeps the base's Create visible beside
    // this one.
    BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_BUTTONW, caption, style, rect, parent, id);
    }
    // The check state comes mixed with the pushed and focus bits, so mask the answer instead of
    // comparing it whole.
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    // Changes the pushed look only; the check state stays.
    void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(pushed)); }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    // 0 is unchecked, 1 checked and 2 indeterminate, the last for three-state buttons.
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    // The low word holds the button's own style bits, the high word the general window styles:
    // 0x50010009 gives 0x0009.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, MAKELPARAM(redraw, 0)); }

    // With this empty default nothing is drawn, yet OnChildNotify still reports WM_DRAWITEM as
    // handled.
    virtual void DrawItem(LPDRAWITEMSTRUCT draw) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CStatic : public CWnd {
public:
    using CWnd::Create;
    // The default id 0xFFFF is the customary one for labels that nobody looks up by id.
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        return CWnd::Create(WC_STATICW, text, style, rect, parent, id);
    }
};

// Item indices count from 0. The combo box's error answers are negative (CB_ERR is -1) and pass
// through the int results unchanged.
class CComboBox : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_COMBOBOXW, nullptr, style, rect, parent, id);
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // An index of -1 clears the selection, and CB_ERR is then the normal answer.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    // A sorted combo box chooses the position itself, so use the returned index for SetItemData.
    int AddString(LPCWSTR text)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // Puts the text at index even in a sorted combo box; -1 appends it.
    int InsertString(int index, LPCWSTR text)
    {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    // Answers the number of items left; the items after the deleted one move down by one index.
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // The text buffer must hold GetLBTextLen(index) + 1 characters; its size is not passed along,
    // so nothing can check it.
    int GetLBText(int index, LPWSTR text) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    }
    // CB_ERR for a bad index looks the same as stored data of -1.
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
    // Index -1 means the selection field rather than a list item.
    int SetItemHeight(int index, UINT height)
    {
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
    }
    int GetItemHeight(int index) const
    {
        return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
    }
    // Matches items that begin with text. The search starts after start and wraps round; -1
    // searches from the top.
    int FindString(int start, LPCWSTR text) const
    {
        return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // Searches like FindString, but the whole item must match, not just its beginning.
    int FindStringExact(int start, LPCWSTR text) const
    {
        return static_cast<int>(
            SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // Finds like FindString and also selects the match; without one the selection stays as it was.
    int SelectString(int start, LPCWSTR text)
    {
        return static_cast<int>(
            SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }

    virtual void DrawItem(LPDRAWITEMSTRUCT draw) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measure) {}
    // 0 means equal, so a sorted owner-drawn combo box gets no order until a derived class
    // overrides this.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT compare) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT item) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CEdit : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_EDITW, nullptr, style, rect, parent, id);
    }
    // A limit of 0 stands for the control's largest size, not for no text.
    void LimitText(int limit = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit)); }
    void SetLimitText(UINT limit) { SendMessage(EM_LIMITTEXT, limit); }
    // 0 to -1 selects all the text.
    void SetSel(int start, int end, BOOL noScroll = FALSE) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    // The start is in the low word and the end in the high word: 3 to 8 comes back as 0x00080003.
    DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    // Answers the index of the line's first character; -1 asks for the line with the caret.
    int LineIndex(int line = -1) const
    {
        return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
    }
    int LineLength(int index = -1) const
    {
        return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(index)));
    }
    // buffer holds maxCount characters; the line is not terminated.
    int GetLine(int line, LPWSTR buffer, int maxCount) const;
    // Without a selection the text is inserted at the caret.
    void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
    }
};
