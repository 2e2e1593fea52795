// The flex grid's object and window. The object implements IVSFlexGrid over a FlexLayout and raises
// the events through its connection point; its window (a child filling the host) paints by raising
// DrawCell for every visible cell its update region meets and turns keys and the mouse into events.
// The window holds a reference on the object while it lives; when it goes, every sink is dropped and
// the object answers from its layout alone.
#pragma once

#include <span>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/flexgrid/flex_layout.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/gdi/gdi_types.h"

// Module-local, as every COM object class: each module counts its own objects.
#pragma GCC visibility push(hidden)

namespace platform {

class FlexGridControl : public CComObjectRootEx<CComSingleThreadModel>,
                        public IVSFlexGrid,
                        public IConnectionPointContainer {
public:
    BEGIN_COM_MAP(FlexGridControl)
        COM_INTERFACE_ENTRY(IVSFlexGrid)
        COM_INTERFACE_ENTRY(IConnectionPointContainer)
    END_COM_MAP()

    static constexpr const wchar_t* kWindowClass = L"VSFlexGrid";

    // Registers the window class of the control's windows.
    static bool RegisterWindowClass();
    // Makes the object and its window as the host's child, covering the host's client area, from a
    // dialog item's init data; false for init data that does not read or a window that cannot be made.
    static bool Create(HWND host, std::span<const std::uint8_t> initData, CComPtr<IUnknown>& object);

    // IVSFlexGrid
    STDMETHOD(get_Rows)(LONG* rows) override;
    STDMETHOD(put_Rows)(LONG rows) override;
    STDMETHOD(get_Cols)(LONG* cols) override;
    STDMETHOD(put_Cols)(LONG cols) override;
    STDMETHOD(get_RowHeight)(LONG row, LONG* twips) override;
    STDMETHOD(put_RowHeight)(LONG row, LONG twips) override;
    STDMETHOD(get_ColWidth)(LONG col, LONG* twips) override;
    STDMETHOD(put_ColWidth)(LONG col, LONG twips) override;
    STDMETHOD(get_ColHidden)(LONG col, VARIANT_BOOL* hidden) override;
    STDMETHOD(put_ColHidden)(LONG col, VARIANT_BOOL hidden) override;
    STDMETHOD(get_TopRow)(LONG* row) override;
    STDMETHOD(get_BottomRow)(LONG* row) override;
    STDMETHOD(get_LeftCol)(LONG* col) override;
    STDMETHOD(get_RightCol)(LONG* col) override;
    STDMETHOD(get_MouseRow)(LONG* row) override;
    STDMETHOD(get_MouseCol)(LONG* col) override;
    STDMETHOD(get_Cell)(CellPropertySettings setting, LONG row, LONG col, VARIANT* value) override;
    STDMETHOD(put_Cell)(CellPropertySettings setting, LONG row1, LONG col1, LONG row2, LONG col2,
                        VARIANT value) override;
    STDMETHOD(get_hWnd)(LONG* hwnd) override;

    // IConnectionPointContainer
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** point) override;

protected:
    FlexGridControl();
    ~FlexGridControl();

private:
    // The window procedure: finds the window's state and hands each message to one handler.
    static LRESULT CALLBACK FlexGridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT OnNcCreate(HWND hwnd, const CREATESTRUCTW& create);
    static void OnNcDestroy(HWND hwnd);

    void OnPaint();
    static LRESULT OnGetDlgCode();
    void OnSetFont(HFONT font) { font_ = font; }
    HFONT OnGetFont() const { return font_; }
    void OnKey(DISPID id, WPARAM key) { RaiseKey(id, key); }
    // A system key keeps its default processing unless a handler set its code to 0.
    LRESULT OnSysKey(HWND hwnd, UINT message, WPARAM key, LPARAM flags);
    // A press takes the focus and the capture; the second press of a double click raises no MouseDown.
    void OnButtonDown(short button, bool doubleClick, WPARAM keys, POINT point);
    // The capture goes with the last button released.
    void OnButtonUp(short button, WPARAM keys, POINT point);
    void OnMouseMove(WPARAM keys, POINT point);

    // The client size, 0 x 0 without a window.
    SIZE ClientSize() const;
    // The cell under the cursor (row, column).
    std::pair<LONG, LONG> MouseCell() const;
    // E_INVALIDARG unless the layout took a change; the window paints again after one.
    HRESULT Applied(bool changed);
    // The value into the out parameter: E_POINTER for none, E_INVALIDARG unless the value exists.
    template <class T, class Value>
    static HRESULT Answer(T* out, bool exists, Value value)
    {
        if (!out)
            return E_POINTER;
        if (!exists)
            return E_INVALIDARG;
        *out = value();
        return S_OK;
    }
    void Raise(DISPID id, std::span<VARIANT> arguments);
    // KeyDown or KeyUp; answers the key code as the handlers left it.
    short RaiseKey(DISPID id, WPARAM key);
    void RaiseMouse(DISPID id, short button, WPARAM keys, POINT point);

    HWND window_ = nullptr;
    FlexLayout layout_{15, 15};
    HFONT ownFont_ = nullptr;
    HFONT font_ = nullptr;
    ConnectionPoint events_{*this, DIID__IVSFlexGridEvents};
};

}  // namespace platform

#pragma GCC visibility pop
