/*
 * Turns finished pen strokes into COM Gesture events. ReceiveStroke, installed during static
 * initialisation, picks a collector from the Live() list, settles the gesture id and hands it to
 * RaiseGesture, which filters by mode and status before calling the sinks. Clients obtain
 * collectors through the class object registered here, and InkSettings switches can make chosen
 * calls fail. The list and the collectors' state carry no lock, in keeping with
 * CComSingleThreadModel, so creation, strokes and release belong on one thread.
 */
#include "platform/ink/ink_collector.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/com/class_objects.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/safearray.h"
#include "platform/ink/ink_dispatch_object.h"
#include "platform/ink/ink_internal.h"
#include "platform/ink/ink_recognizer.h"
#include "platform/ink/ink_settings.h"
#include "platform/window/pen_input.h"
#include "platform/window/window_calls.h"

const CLSID CLSID_InkCollector = platform::GuidLiteral("43FB1553-AD74-4EE8-88E4-3E6DAAC915DB");

namespace platform::ink {

namespace {

// What a call that a switch makes fail answers.
constexpr HRESULT kRefused = E_FAIL;

class InkCollector;

// A function-local static, so the list exists before the first collector is constructed, whatever
// the order of static initialisation. Entries stand in creation order, and CollectorFor therefore
// prefers the older of two enabled collectors on one window.
std::vector<InkCollector*>& Live()
{
    static std::vector<InkCollector*> live;
    return live;
}

// One collector's settings and its event connection point. It is in Live() from construction to
// destruction, but that entry holds no reference and does not keep it alive.
class InkCollector : public CComObjectRootEx<CComSingleThreadModel>,
                     public IInkCollector,
                     public IConnectionPointContainer {
public:
    InkCollector() : events_(*this, IID__IInkCollectorEvents, true)
    {
        // The switch is read each time the check runs, so changing it also affects collectors that
        // already exist.
        events_.SetAdviseCheck([] { return InkSettings::Fails(InkCall::Advise) ? E_FAIL : S_OK; });
        Live().push_back(this);
    }

    // The interfaces of CComObject's QueryInterface (one identity for both: IInkCollector's), some of
    // which a switch can refuse.
    HRESULT _InternalQueryInterface(REFIID riid, void** object)
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // The cast goes through IInkCollector because IUnknown is inherited along two paths and
        // the conversion would otherwise be ambiguous. No switch refuses these two interfaces.
        if (riid == IID_IUnknown || riid == IID_IDispatch)
            *object = static_cast<IInkCollector*>(this);
        else if (riid == IID_IInkCollector && !InkSettings::Fails(InkCall::QueryInkCollector))
            *object = static_cast<IInkCollector*>(this);
        else if (riid == IID_IConnectionPointContainer && !InkSettings::Fails(InkCall::QueryContainer))
            *object = static_cast<IConnectionPointContainer*>(this);
        else
            return E_NOINTERFACE;
        InternalAddRef();
        return S_OK;
    }

    // IDispatch: the collector is driven through its vtable only.
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

    // IInkCollector
    STDMETHOD(get_hWnd)(LONG_PTR* window) override { return Get(window, reinterpret_cast<LONG_PTR>(window_)); }
    STDMETHOD(put_hWnd)(LONG_PTR window) override
    {
        if (InkSettings::Fails(InkCall::Window))
            return kRefused;
        const HWND hwnd = reinterpret_cast<HWND>(window);
        // Null passes, so a client can clear the window.
        if (hwnd && !IsWindow(hwnd))
            return E_INVALIDARG;
        // The window is fixed while the collector is enabled, even against setting the same handle
        // again: disable first, change it, then enable.
        if (enabled_)
            return E_FAIL;
        window_ = hwnd;
        return S_OK;
    }
    STDMETHOD(get_Enabled)(VARIANT_BOOL* enabled) override { return Get(enabled, Bool(enabled_)); }
    STDMETHOD(put_Enabled)(VARIANT_BOOL enabled) override
    {
        if (InkSettings::Fails(InkCall::Enabled))
            return kRefused;
        // Only switching on needs an existing window. Switching off still works after the window
        // has been destroyed.
        if (enabled && !IsWindow(window_))
            return E_FAIL;
        enabled_ = enabled != VARIANT_FALSE;
        return S_OK;
    }
    STDMETHOD(get_AutoRedraw)(VARIANT_BOOL* redraw) override { return Get(redraw, Bool(autoRedraw_)); }
    STDMETHOD(put_AutoRedraw)(VARIANT_BOOL redraw) override
    {
        return Put(InkCall::AutoRedraw, autoRedraw_, redraw != VARIANT_FALSE);
    }
    STDMETHOD(get_DynamicRendering)(VARIANT_BOOL* rendering) override { return Get(rendering, Bool(dynamic_)); }
    STDMETHOD(put_DynamicRendering)(VARIANT_BOOL rendering) override
    {
        return Put(InkCall::DynamicRendering, dynamic_, rendering != VARIANT_FALSE);
    }
    STDMETHOD(get_CollectionMode)(LONG* mode) override { return Get(mode, mode_); }
    STDMETHOD(put_CollectionMode)(LONG mode) override
    {
        // The range test relies on the modes being consecutive, 0 to 2, so -1 and 3 are both
        // refused.
        if (mode < ICM_InkOnly || mode > ICM_InkAndGesture)
            return E_INVALIDARG;
        return Put(InkCall::CollectionMode, mode_, mode);
    }
    STDMETHOD(get_MousePointer)(LONG* pointer) override { return Get(pointer, mousePointer_); }
    STDMETHOD(put_MousePointer)(LONG pointer) override { return Put(InkCall::MousePointer, mousePointer_, pointer); }
    STDMETHOD(SetGestureStatus)(LONG gesture, VARIANT_BOOL listen) override
    {
        if (InkSettings::Fails(InkCall::SetGestureStatus))
            return kRefused;
        // The set keeps one entry however often a gesture is switched on, so a single switch-off
        // is enough. Ids are accepted without checking that the recogniser can produce them.
        if (listen)
            gestures_.insert(gesture);
        else
            gestures_.erase(gesture);
        return S_OK;
    }
    STDMETHOD(GetGestureStatus)(LONG gesture, VARIANT_BOOL* listening) override
    {
        return Get(listening, Bool(gestures_.count(gesture) != 0));
    }

    // IConnectionPointContainer
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** point) override
    {
        if (!point)
            return E_POINTER;
        *point = nullptr;
        if (InkSettings::Fails(InkCall::FindConnectionPoint))
            return kRefused;
        if (riid != IID__IInkCollectorEvents)
            return CONNECT_E_NOCONNECTION;
        *point = &events_;
        // By COM's rule for out parameters the caller receives its own reference and must release
        // it.
        events_.AddRef();
        return S_OK;
    }

    HWND Window() const { return window_; }
    bool Enabled() const { return enabled_; }
    int Sinks() const { return static_cast<int>(events_.SinkCount()); }

    // Raises Gesture to every advised sink, when the mode takes gestures and the gesture's status is on.
    void RaiseGesture(LONG gesture, const std::vector<POINT>& screenPoints)
    {
        // A new collector fails both tests, with mode ICM_InkOnly and an empty set. A client must
        // change the mode and switch the gesture on before anything is raised.
        if (mode_ == ICM_InkOnly || gestures_.count(gesture) == 0)
            return;
        // A sink may release the collector (and destroy its window) while it handles the event.
        CComPtr<IInkCollector> alive(this);
        VARIANT args[4];
        // All four start out empty so that the clearing loop at the end is valid whichever of the
        // creations below fail.
        for (VARIANT& a : args)
            VariantInit(&a);
        // From here the variants own the two arrays and the cursor object. Clearing them releases
        // everything, also when a failed creation means that no sink is called.
        args[1].vt = VT_ARRAY | VT_DISPATCH;
        args[1].parray = GestureArray(gesture);
        args[2].vt = VT_ARRAY | VT_I4;
        args[2].parray = StrokeArray(screenPoints);
        args[3].vt = VT_DISPATCH;
        args[3].pdispVal = MakeInkDispatchObject({{L"Id", 1}});
        if (args[1].parray && args[2].parray && args[3].pdispVal) {
            // Each sink is looked up again before its call: an earlier one may have unadvised it.
            for (DWORD cookie : events_.Cookies()) {
                IDispatch* sink = events_.SinkOf<IDispatch>(cookie);
                if (!sink)
                    continue;
                // A fresh flag for each sink, so what one sink writes is not seen by the next.
                VARIANT_BOOL cancel = VARIANT_FALSE;
                args[0] = VariantByRef(VT_BOOL, &cancel);
                DISPPARAMS params{args, nullptr, 4, 0};
                // The result is not examined: a sink that fails does not keep later sinks from
                // being called.
                sink->Invoke(DISPID_InkGesture, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
            }
        }
        // args[0] is by reference, so clearing it only resets the variant and does not touch the
        // flag, whose scope has ended.
        for (VARIANT& a : args)
            VariantClear(&a);
    }

protected:
    // The constructor added this pointer exactly once, so the search finds it. Removing it here
    // keeps CollectorFor from returning a destroyed collector.
    ~InkCollector() { Live().erase(std::find(Live().begin(), Live().end(), this)); }

private:
    static VARIANT_BOOL Bool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }
    template <class T>
    static HRESULT Get(T* out, T value)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }
    // Checks the switch before storing, so a refused call leaves the old setting in place. T is
    // deduced from both field and value, which must therefore have the same type; this is why
    // callers turn a VARIANT_BOOL into bool first.
    template <class T>
    static HRESULT Put(InkCall call, T& field, T value)
    {
        if (InkSettings::Fails(call))
            return kRefused;
        field = value;
        return S_OK;
    }

    static SAFEARRAY* GestureArray(LONG gesture)
    {
        SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
        IDispatch* object = MakeInkDispatchObject({{L"Id", gesture}});
        const LONG index = 0;
        if (array && object)
            SafeArrayPutElement(array, &index, object);
        // SafeArrayPutElement takes its own reference to the object, so the one from creation is
        // given up here and the array becomes the sole owner.
        if (object)
            object->Release();
        return array;
    }

    // Flattens the points into alternating x and y elements. Two points that map to client
    // positions (10, 20) and (30, 40) give four elements: 10, 20, 30, 40.
    SAFEARRAY* StrokeArray(const std::vector<POINT>& screenPoints) const
    {
        SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(2 * screenPoints.size()));
        LONG index = 0;
        for (POINT p : screenPoints) {
            // p is a copy, so the caller's screen coordinates stay unchanged.
            ScreenToClient(window_, &p);
            for (LONG value : {p.x, p.y}) {
                if (array)
                    SafeArrayPutElement(array, &index, &value);
                ++index;
            }
        }
        return array;
    }

    platform::ConnectionPoint events_;
    // Not owned. The window can be destroyed while its handle is still stored, so put_Enabled
    // tests it again.
    HWND window_ = nullptr;
    bool enabled_ = false;
    bool autoRedraw_ = true;
    bool dynamic_ = true;
    LONG mode_ = ICM_InkOnly;
    LONG mousePointer_ = 0;
    // The ids that are switched on; an id not in the set is off.
    std::set<LONG> gestures_;
};

// The collector nearest to the window under the stroke (that window or an ancestor) that is enabled.
InkCollector* CollectorFor(HWND window)
{
    // Walking outwards makes the innermost window win. With collectors on a window and on its
    // child, a stroke in the child goes to the child's collector, and one elsewhere in the parent
    // to the parent's. A disabled collector is passed over and the walk goes on.
    for (HWND w = window; w; w = GetAncestor(w, GA_PARENT)) {
        for (InkCollector* c : Live())
            if (c->Enabled() && c->Window() == w)
                return c;
    }
    return nullptr;
}

void ReceiveStroke(const PenStrokeEvent& stroke)
{
    InkCollector* collector = CollectorFor(stroke.window);
    if (!collector)
        return;
    // What counts is whether an id is present, not its value, so a given id of 0 would still
    // bypass recognition.
    const std::optional<LONG> gesture = stroke.gestureId ? std::optional<LONG>(*stroke.gestureId)
                                                         : RecogniseGesture(stroke.points);
    if (gesture)
        collector->RaiseGesture(*gesture, stroke.points);
}

// The class object lives for the whole process; its reference count does not decide its life.
class InkCollectorFactory final : public IClassFactory {
public:
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (riid != IID_IUnknown && riid != IID_IClassFactory)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // Fixed answers, because nothing is counted. For the same reason QueryInterface hands out the
    // pointer without calling AddRef.
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        if (InkSettings::Fails(InkCall::CreateInstance))
            return kRefused;
        CComObject<InkCollector>* collector = nullptr;
        if (HRESULT hr = CComObject<InkCollector>::CreateInstance(&collector); FAILED(hr))
            return hr;
        // CreateInstance yields an object with a count of zero. Holding a reference across the
        // query takes the count to 1, then 2 on success, and Release leaves the caller's 1. If the
        // query fails, the same Release destroys the collector.
        collector->AddRef();
        const HRESULT hr = collector->QueryInterface(riid, object);
        collector->Release();
        return hr;
    }
    STDMETHOD(LockServer)(BOOL) override { return S_OK; }
};

// Zero means not registered. The function-local static is ready when the start-up initialiser
// below first uses it.
DWORD& ClassCookie()
{
    static DWORD cookie = 0;
    return cookie;
}

// At start-up the collector counts as installed: its class object is registered and strokes reach it.
[[maybe_unused]] const bool kInstalledAtStart = [] {
    SetPenStrokeReceiver(&ReceiveStroke);
    internal::RegisterCollectorClass();
    return true;
}();

}  // namespace

namespace internal {

void RegisterCollectorClass()
{
    if (ClassCookie() != 0)
        return;
    // Created on the first registration and never deleted, so registering again after a revoke
    // reuses the same object.
    static InkCollectorFactory* const factory = new InkCollectorFactory();
    CoRegisterClassObject(CLSID_InkCollector, factory, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                          &ClassCookie());
}

void RevokeCollectorClass()
{
    // Revoking stops new creations through COM only. Collectors already alive stay in Live() and
    // go on receiving strokes, as the stroke receiver remains set.
    if (ClassCookie() != 0)
        CoRevokeClassObject(ClassCookie());
    // Back to zero, so that RegisterCollectorClass will register again.
    ClassCookie() = 0;
}

int LiveCollectorCount() { return static_cast<int>(Live().size()); }

// Adds up the sinks collector by collector, so a sink advised on two collectors counts once for
// each.
int HeldSinkCount()
{
    int held = 0;
    for (const InkCollector* c : Live())
        held += c->Sinks();
    return held;
}

}  // namespace internal

}  // namespace platform::ink
