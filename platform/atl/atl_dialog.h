// CDialogImpl and CAxDialogImpl: a C++ object that is a dialog's procedure. The dialog comes from the
// template T::IDD of the module's resource instance (_AtlBaseModule.GetResourceInstance()); the object
// gets the dialog's messages from the first one on (WM_SETFONT or WM_INITDIALOG, inside the creation)
// through its message map: a message the map handles answers TRUE to the dialog manager with the
// result in DWLP_MSGRESULT (the result itself for WM_INITDIALOG, WM_CTLCOLOR*, WM_COMPAREITEM,
// WM_VKEYTOITEM and WM_CHARTOITEM), everything else is the dialog manager's default processing. At
// WM_NCDESTROY the object lets go of the dialog and OnFinalMessage runs.
//
// CAxDialogImpl also hosts in-process controls: items whose class is a CLSID text become "AtlAxWin"
// host windows (atl_ax_host.h) that get the dialog's init data (resource type 240) of their id;
// GetDlgControl answers a hosted control's interface.
#pragma once

#include "platform/atl/atl_ax_host.h"
#include "platform/atl/atl_window_impl.h"
#include "platform/resources/dialog_template.h"
#include "platform/window/dialogs.h"

namespace ATL {
namespace detail {

// The part of a dialog object that does not depend on its base class.
class DialogImplCore : public WindowImplCore {
public:
    // The procedure dialogs start with: hands the first message to the object creating the dialog.
    static INT_PTR CALLBACK StartDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The dialog procedure slot: the procedure a dialog of this object starts with.
    virtual DLGPROC GetDialogProc() { return StartDialogProc; }

    LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    DialogImplCore() { m_pfnSuperWindowProc = nullptr; }

    // Creates the dialog of a template id from the resource instance; with hosting, items of a CLSID
    // class become control hosts with their init data. Modal runs the dialog until EndDialog.
    HWND CreateOf(UINT templateId, HWND parent, LPARAM initParam, bool hosting);
    INT_PTR DoModalOf(UINT templateId, HWND parent, LPARAM initParam, bool hosting);
    bool modal_ = false;
};

}  // namespace detail

template <class TBase = CWindow>
class CDialogImplBaseT : public TBase, public detail::DialogImplCore {
public:
    BOOL MapDialogRect(LPRECT rect) const { return ::MapDialogRect(this->m_hWnd, rect); }

protected:
    ~CDialogImplBaseT() { LeaveWindow(); }
    HWND& Handle() override { return this->m_hWnd; }
};

template <class T, class TBase = CWindow>
class CDialogImpl : public CDialogImplBaseT<TBase> {
public:
    // A modeless dialog; null when the template cannot be read or the dialog fails.
    HWND Create(HWND parent, LPARAM initParam = 0) { return this->CreateOf(T::IDD, parent, initParam, false); }
    INT_PTR DoModal(HWND parent = ::GetActiveWindow(), LPARAM initParam = 0)
    {
        return this->DoModalOf(T::IDD, parent, initParam, false);
    }
    BOOL EndDialog(INT_PTR result) { return ::EndDialog(this->m_hWnd, result); }
    BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }
};

template <class T, class TBase = CWindow>
class CAxDialogImpl : public CDialogImplBaseT<TBase> {
public:
    HWND Create(HWND parent, LPARAM initParam = 0) { return this->CreateOf(T::IDD, parent, initParam, true); }
    INT_PTR DoModal(HWND parent = ::GetActiveWindow(), LPARAM initParam = 0)
    {
        return this->DoModalOf(T::IDD, parent, initParam, true);
    }
    BOOL EndDialog(INT_PTR result) { return ::EndDialog(this->m_hWnd, result); }
    BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }

    // The interface of the control hosted by item id; E_FAIL when the item hosts none.
    HRESULT GetDlgControl(int id, REFIID iid, void** object) const
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        CComPtr<IUnknown> control;
        const HRESULT hr = AtlAxGetControl(::GetDlgItem(this->m_hWnd, id), &control);
        return FAILED(hr) ? hr : control->QueryInterface(iid, object);
    }
};

}  // namespace ATL
