// The ink collector: the COM component that collects a tablet's pen strokes over one window and
// raises its events (here the Gesture event) to the sinks advised on its _IInkCollectorEvents
// connection point. It is created by class id through CoCreateInstance; its class object is
// registered with the process while the ink layer counts as installed (ink_settings.h).
//
// What a collector does with a stroke (platform::input::PenStroke): the stroke goes to the enabled
// collector whose window is under the stroke's first point (that window or its nearest ancestor with
// one). A stroke given a gesture id is that gesture; otherwise the collector recognises flicks
// (ink_recognizer.h) and nothing else. The collector raises Gesture only when its collection mode
// takes gestures and that gesture's status is on (SetGestureStatus). Nothing is drawn: AutoRedraw,
// DynamicRendering and MousePointer are kept and answered.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

// The component's identifiers. The class id is defined in the ink layer's library, so that code which
// names it links the class object's registration.
extern const CLSID CLSID_InkCollector;

// Collection modes.
constexpr LONG ICM_InkOnly = 0;
constexpr LONG ICM_GestureOnly = 1;
constexpr LONG ICM_InkAndGesture = 2;

// The gestures the collector recognises.
constexpr LONG kInkGestureFlickLeft = 61530;
constexpr LONG kInkGestureFlickRight = 61531;

// The dispatch ids of the event interface (only Gesture is raised) and of a gesture object's Id.
constexpr DISPID DISPID_InkGesture = 10;

struct IInkCollector : IDispatch {
    // The watched window; a window that does not exist is E_INVALIDARG, a change while enabled E_FAIL.
    STDMETHOD(get_hWnd)(LONG_PTR* window) = 0;
    STDMETHOD(put_hWnd)(LONG_PTR window) = 0;
    // Enabling without a window is E_FAIL.
    STDMETHOD(get_Enabled)(VARIANT_BOOL* enabled) = 0;
    STDMETHOD(put_Enabled)(VARIANT_BOOL enabled) = 0;
    STDMETHOD(get_AutoRedraw)(VARIANT_BOOL* redraw) = 0;
    STDMETHOD(put_AutoRedraw)(VARIANT_BOOL redraw) = 0;
    STDMETHOD(get_DynamicRendering)(VARIANT_BOOL* rendering) = 0;
    STDMETHOD(put_DynamicRendering)(VARIANT_BOOL rendering) = 0;
    // ICM_*; another value is E_INVALIDARG.
    STDMETHOD(get_CollectionMode)(LONG* mode) = 0;
    STDMETHOD(put_CollectionMode)(LONG mode) = 0;
    STDMETHOD(get_MousePointer)(LONG* pointer) = 0;
    STDMETHOD(put_MousePointer)(LONG pointer) = 0;
    // Whether the gesture is reported (all are off at creation).
    STDMETHOD(SetGestureStatus)(LONG gesture, VARIANT_BOOL listen) = 0;
    STDMETHOD(GetGestureStatus)(LONG gesture, VARIANT_BOOL* listening) = 0;

protected:
    ~IInkCollector() = default;
};
DEFINE_INTERFACE_IID(IInkCollector, "F0F060B5-8B1F-4A7C-89EC-880692588A4F");

// The event interface: a dispinterface. Gesture (DISPID_InkGesture) is invoked as a method with four
// arguments, last first in DISPPARAMS: rgvarg[0] Cancel (VT_BOOL | VT_BYREF, false), rgvarg[1] the
// gestures (VT_ARRAY | VT_DISPATCH, one gesture object whose property Id, found by GetIDsOfNames,
// answers the gesture id as VT_I4), rgvarg[2] the strokes (VT_ARRAY | VT_I4: x, y of each point in the
// window's client coordinates), rgvarg[3] the cursor (VT_DISPATCH, Id 1: the pen).
struct _IInkCollectorEvents : IDispatch {
protected:
    ~_IInkCollectorEvents() = default;
};
DEFINE_INTERFACE_IID(_IInkCollectorEvents, "11A583F2-712D-4FEA-ABCF-AB4AF38EA06B");
