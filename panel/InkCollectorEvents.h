// The event sinks of the ink collector. InkCollectorEvents implements the collector's event
// dispinterface: its life is its owner's (AddRef and Release answer 1), an aggregated free-threaded
// marshaler lets the collector call it directly, and Invoke hands the Gesture event to a virtual
// handler that does nothing here. TabletPC::CGestureEvents reads the id of the event's first gesture
// and hands it to OnGestureId.
#pragma once

#include "platform/com/com.h"
#include "platform/ink/ink_collector.h"
#include "platform/window/window.h"

class InkCollectorEvents : public _IInkCollectorEvents {
public:
    InkCollectorEvents() = default;
    // Disconnects the sink when it is still connected.
    virtual ~InkCollectorEvents();
    InkCollectorEvents(const InkCollectorEvents&) = delete;
    InkCollectorEvents& operator=(const InkCollectorEvents&) = delete;

    // IUnknown: the sink itself for IUnknown, IDispatch and the event interface, the marshaler's
    // IMarshal, E_POINTER for a null result pointer, E_NOINTERFACE otherwise.
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override;
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    // IDispatch: no type information and no names.
    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Gesture with its four arguments goes to OnGesture; another event id is DISP_E_MEMBERNOTFOUND,
    // another argument count DISP_E_BADPARAMCOUNT, and neither calls a handler.
    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError) override;

    // The Gesture event: the cursor, the strokes, the gestures array and the cancel flag (which the
    // handler may set to refuse the gesture; null when the collector passed none).
    virtual void OnGesture(const VARIANT& cursor, const VARIANT& strokes, const VARIANT& gestures, VARIANT_BOOL* cancel)
    {
    }

    HRESULT AggregateFreeThreadedMarshaler();
    // Advises the sink on the collector's event connection point and keeps point and cookie.
    HRESULT Connect(IInkCollector* collector);
    // Unadvises once and forgets point and cookie; nothing when not connected.
    void Disconnect();
    bool IsConnected() const { return point_ != nullptr; }

private:
    IConnectionPoint* point_ = nullptr;
    DWORD cookie_ = 0;
    IUnknown* marshaler_ = nullptr;
};

namespace TabletPC {

class CGestureEvents : public InkCollectorEvents {
public:
    explicit CGestureEvents(HWND window) : window_(window) {}

    // Element 0 of the gestures array, its Id read through the gesture object's dispatch interface;
    // an empty, mistyped or unreadable array is ignored. The cancel flag is left alone.
    void OnGesture(const VARIANT& cursor, const VARIANT& strokes, const VARIANT& gestures,
                   VARIANT_BOOL* cancel) override;
    virtual void OnGestureId(LONG id) {}

    HWND GetWindow() const { return window_; }

private:
    HWND window_;
};

}  // namespace TabletPC
