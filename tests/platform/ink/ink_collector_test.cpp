/*
 * Injects pen strokes at screen points and checks which gesture events an ink collector, driven
 * through its COM interfaces, sends to a recording sink. A stroke passes through the message queue
 * to the collector, which calls the sink's Invoke; the tests then read the recorded calls. The
 * settings and their counts are shared by the whole process, so the fixture resets them around
 * each test and expects no collector to be left alive. A collector needs its window before it can
 * be enabled. The recogniser's limits are checked directly, without a window or collector.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/com/com.h"
#include "platform/ink/ink_collector.h"
#include "platform/ink/ink_recognizer.h"
#include "platform/ink/ink_settings.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "tests/platform/window/window_fixture.h"

namespace {

using platform::ink::InkCall;
using platform::ink::InkSettings;

// An event sink that records each Gesture call as the collector makes it: the gesture id read through
// the gesture object's Id property, the stroke's client points and the cancel flag.
class RecordingSink final : public _IInkCollectorEvents {
public:
    // The argument count is kept for any call, but the other fields are filled only for a call
    // with four arguments. The gesture stays empty if its id could not be read.
    struct Call {
        DISPID id;
        UINT args;
        std::optional<LONG> gesture;
        std::vector<LONG> stroke;
        VARIANT_BOOL cancel;
    };

    // All three interfaces are answered with the same pointer. No reference is added, because the
    // counts below are fixed.
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID__IInkCollectorEvents) {
            *object = static_cast<_IInkCollectorEvents*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The sink is a member of the fixture and lives as long as it does, so counting must never
    // delete it.
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // Cancel starts as true, so a recorded false proves that the value was read from the
        // event.
        Call call{id, params->cArgs, std::nullopt, {}, VARIANT_TRUE};
        if (params->cArgs == 4) {
            // COM passes arguments in reverse order: index 0 is the last one, the cancel flag by
            // reference, then come the gestures and the stroke.
            call.cancel = *static_cast<VARIANT_BOOL*>(params->rgvarg[0].byref);
            call.gesture = GestureId(params->rgvarg[1]);
            SAFEARRAY* points = params->rgvarg[2].parray;
            // Counting from 0 relies on the array's lower bound being 0. The elements are x and y
            // in turn, so a stroke of three points gives six values.
            for (LONG i = 0; i < static_cast<LONG>(points->rgsabound[0].cElements); ++i) {
                LONG value = 0;
                SafeArrayGetElement(points, &i, &value);
                call.stroke.push_back(value);
            }
        }
        calls.push_back(call);
        return S_OK;
    }

    // Only the first gesture of the array is read. A variant of another type, or a failing call,
    // gives no id.
    static std::optional<LONG> GestureId(const VARIANT& gestures)
    {
        if (gestures.vt != (VT_ARRAY | VT_DISPATCH))
            return std::nullopt;
        IDispatch* gesture = nullptr;
        const LONG first = 0;
        if (FAILED(SafeArrayGetElement(gestures.parray, &first, &gesture)))
            return std::nullopt;
        CComPtr<IDispatch> held;
        // SafeArrayGetElement hands out a reference of its own for an interface pointer. Attach
        // takes it over without adding another, so it is released on every return below.
        held.Attach(gesture);
        // GetIDsOfNames takes pointers to writable text, so the name is a local array and not a
        // literal.
        wchar_t name[] = L"Id";
        LPOLESTR names[] = {name};
        DISPID id = 0;
        VARIANT value;
        VariantInit(&value);
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        if (FAILED(gesture->GetIDsOfNames(IID_NULL, names, 1, 0, &id)) ||
            FAILED(gesture->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr)))
            return std::nullopt;
        return value.lVal;
    }

    std::vector<Call> calls;
};

class InkCollectorTest : public vexa::test::WindowTest {
protected:
    InkCollectorTest()
    {
        InkSettings::Reset();
        // A popup without a border has its client origin at the window's corner, so screen point
        // (150, 150) is client point (50, 50).
        window_ = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200});
    }
    // This runs after the locals of the test body are gone, so a collector still counted here has
    // a reference that was not released.
    ~InkCollectorTest() override
    {
        InkSettings::Reset();
        EXPECT_EQ(InkSettings::LiveCollectors(), 0);
    }

    // A collector on the window, set up for gestures as a client sets it up, the sink advised.
    CComPtr<IInkCollector> Connected(HWND window, DWORD* cookie)
    {
        CComPtr<IInkCollector> collector;
        // An ASSERT returns without a value and cannot be used in a function that returns one,
        // hence EXPECT.
        EXPECT_EQ(CoCreateInstance(CLSID_InkCollector, nullptr, CLSCTX_INPROC_SERVER, IID_IInkCollector,
                                   reinterpret_cast<void**>(&collector.p)),
                  S_OK);
        collector->put_CollectionMode(ICM_InkAndGesture);
        collector->SetGestureStatus(kInkGestureFlickLeft, VARIANT_TRUE);
        collector->SetGestureStatus(kInkGestureFlickRight, VARIANT_TRUE);
        Point(collector)->Advise(&sink_, cookie);
        // The window has to be set before enabling, which fails without one, and it cannot be
        // changed afterwards while the collector is enabled.
        collector->put_hWnd(reinterpret_cast<LONG_PTR>(window));
        collector->put_Enabled(VARIANT_TRUE);
        return collector;
    }

    // Each call asks the collector anew and the pointer goes with the calling statement. The
    // connection itself stays with the collector, so Advise and Unadvise may use different
    // pointers.
    static CComPtr<IConnectionPoint> Point(IInkCollector* collector)
    {
        CComPtr<IConnectionPointContainer> container;
        collector->QueryInterface(&container.p);
        CComPtr<IConnectionPoint> point;
        container->FindConnectionPoint(IID__IInkCollectorEvents, &point.p);
        return point;
    }

    // Points are in screen pixels. A given gesture id travels with the stroke, so even a single
    // point can raise an event. Pumping before the return lets a test check the recorded calls at
    // once.
    void Stroke(std::vector<POINT> points, std::optional<int> gesture = std::nullopt)
    {
        if (gesture)
            platform::input::PenStroke(std::move(points), *gesture);
        else
            platform::input::PenStroke(std::move(points));
        platform::PumpMessages();
    }

    HWND window_;
    RecordingSink sink_;
};

TEST_F(InkCollectorTest, TheClassIsServedByTheProcessWhileInstalled)
{
    CComPtr<IUnknown> object;
    ASSERT_EQ(
        CoCreateInstance(CLSID_InkCollector, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object.p)),
        S_OK);
    EXPECT_EQ(OleRun(object), S_OK);
    CComPtr<IInkCollector> collector;
    EXPECT_EQ(object->QueryInterface(&collector.p), S_OK);
    // The count is of collectors, not references: two pointers hold this one, and it falls to 0
    // only after both are released.
    EXPECT_EQ(InkSettings::LiveCollectors(), 1);
    collector.Release();
    object.Release();
    EXPECT_EQ(InkSettings::LiveCollectors(), 0);

    InkSettings::SetInstalled(false);
    EXPECT_EQ(
        CoCreateInstance(CLSID_InkCollector, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object.p)),
        REGDB_E_CLASSNOTREG);
    InkSettings::SetInstalled(true);
    InkSettings::SetFailingCall(InkCall::QueryInkCollector);
    // The raw pointer is written directly, so the object must be empty here or its old reference
    // would leak. It was released above, and the failed creation left it null.
    ASSERT_EQ(
        CoCreateInstance(CLSID_InkCollector, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object.p)),
        S_OK);
    // The failing switch leaves creation alone and hits only the query for the collector
    // interface.
    EXPECT_EQ(object->QueryInterface(&collector.p), E_NOINTERFACE);
}

TEST_F(InkCollectorTest, PropertiesKeepWhatIsSetAndRefuseWhatCannotBe)
{
    CComPtr<IInkCollector> collector;
    ASSERT_EQ(CoCreateInstance(CLSID_InkCollector, nullptr, CLSCTX_INPROC_SERVER, IID_IInkCollector,
                               reinterpret_cast<void**>(&collector.p)),
              S_OK);
    EXPECT_EQ(collector->put_Enabled(VARIANT_TRUE), E_FAIL);  // no window yet
    EXPECT_EQ(collector->put_hWnd(0x7fff0000), E_INVALIDARG);
    // The collection modes run from 0 to 2, so 3 is the first value out of range.
    EXPECT_EQ(collector->put_CollectionMode(3), E_INVALIDARG);
    EXPECT_EQ(collector->put_hWnd(reinterpret_cast<LONG_PTR>(window_)), S_OK);
    EXPECT_EQ(collector->put_Enabled(VARIANT_TRUE), S_OK);
    EXPECT_EQ(collector->put_hWnd(0), E_FAIL);  // not while enabled
    collector->put_AutoRedraw(VARIANT_FALSE);
    collector->put_MousePointer(1);
    // Each variable starts different from the value expected, so a getter that writes nothing is
    // caught.
    VARIANT_BOOL redraw = VARIANT_TRUE;
    LONG pointer = 0;
    LONG_PTR window = 0;
    collector->get_AutoRedraw(&redraw);
    collector->get_MousePointer(&pointer);
    collector->get_hWnd(&window);
    EXPECT_EQ(redraw, VARIANT_FALSE);
    EXPECT_EQ(pointer, 1);
    EXPECT_EQ(window, reinterpret_cast<LONG_PTR>(window_));

    // A failing switch makes exactly its call fail.
    InkSettings::SetFailingCall(InkCall::DynamicRendering);
    EXPECT_EQ(collector->put_DynamicRendering(VARIANT_FALSE), E_FAIL);
    EXPECT_EQ(collector->put_AutoRedraw(VARIANT_TRUE), S_OK);
}

TEST_F(InkCollectorTest, ASinkConnectsOnceAndTheCountsFollowIt)
{
    DWORD cookie = 0;
    CComPtr<IInkCollector> collector = Connected(window_, &cookie);
    ASSERT_NE(cookie, 0u);
    EXPECT_EQ(InkSettings::HeldSinks(), 1);
    DWORD second = 0;
    // A second Advise is refused while one sink is connected, and the count must not move.
    EXPECT_EQ(Point(collector)->Advise(&sink_, &second), E_FAIL);
    EXPECT_EQ(InkSettings::HeldSinks(), 1);
    EXPECT_EQ(Point(collector)->Unadvise(cookie), S_OK);
    EXPECT_EQ(InkSettings::HeldSinks(), 0);

    // The first sink is already disconnected here, so this refusal comes from the switch and not
    // from the one-sink rule.
    InkSettings::SetFailingCall(InkCall::Advise);
    EXPECT_EQ(Point(collector)->Advise(&sink_, &second), E_FAIL);
    EXPECT_EQ(InkSettings::HeldSinks(), 0);
}

TEST_F(InkCollectorTest, FlicksBecomeGestureEventsWithTheirStroke)
{
    DWORD cookie = 0;
    CComPtr<IInkCollector> collector = Connected(window_, &cookie);
    // The pen goes 30 pixels left and 5 down. Less the window's origin (100, 100), its points
    // become (50, 50), (40, 52) and (20, 55), as expected below.
    Stroke({{150, 150}, {140, 152}, {120, 155}});
    Stroke({{150, 150}, {190, 145}});
    ASSERT_EQ(sink_.calls.size(), 2u);
    EXPECT_EQ(sink_.calls[0].id, DISPID_InkGesture);
    EXPECT_EQ(sink_.calls[0].args, 4u);
    EXPECT_EQ(sink_.calls[0].gesture, kInkGestureFlickLeft);
    EXPECT_EQ(sink_.calls[0].stroke, (std::vector<LONG>{50, 50, 40, 52, 20, 55}));
    EXPECT_EQ(sink_.calls[0].cancel, VARIANT_FALSE);
    EXPECT_EQ(sink_.calls[1].gesture, kInkGestureFlickRight);
    // No mouse message was made by the strokes.
    EXPECT_TRUE(Entries(window_, WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(Entries(window_, WM_MOUSEMOVE).empty());
    Point(collector)->Unadvise(cookie);
}

TEST_F(InkCollectorTest, OnlyStrokesThatAnEnabledCollectorListensForAreRaised)
{
    DWORD cookie = 0;
    CComPtr<IInkCollector> collector = Connected(window_, &cookie);
    const HWND other = Make(WS_POPUP | WS_VISIBLE, RECT{400, 100, 500, 200});
    // Of the strokes up to the check, only the one after its status is switched on may arrive, so
    // a single recorded call covers all the refusals.
    Stroke({{150, 150}, {150, 190}});  // a downward stroke is no flick
    Stroke({{450, 150}, {420, 150}});  // over a window without a collector
    Stroke({{150, 150}}, 61500);       // a gesture whose status is off
    collector->SetGestureStatus(61500, VARIANT_TRUE);
    Stroke({{150, 150}}, 61500);  // now on
    collector->put_Enabled(VARIANT_FALSE);
    Stroke({{150, 150}, {100, 150}});  // disabled
    ASSERT_EQ(sink_.calls.size(), 1u);
    EXPECT_EQ(sink_.calls[0].gesture, 61500);

    collector->put_Enabled(VARIANT_TRUE);
    // The collector is enabled again first, so only the missing window can keep the next stroke, a
    // valid left flick, from being raised.
    DestroyWindow(window_);
    Stroke({{150, 150}, {100, 150}});  // the window is gone
    EXPECT_EQ(sink_.calls.size(), 1u);
    (void)other;
    Point(collector)->Unadvise(cookie);
}

TEST(InkRecognizerTest, FlicksAreStraightSidewaysStrokes)
{
    struct Case {
        std::vector<POINT> points;
        std::optional<LONG> gesture;
    };
    // A flick needs at least 20 pixels sideways and at most half as many down: 20 by 10 passes, 20
    // by 11 and 19 by 0 do not. The last stroke ends where it began, so its long way out does not
    // count.
    const Case cases[] = {
        {{{100, 100}, {80, 100}}, kInkGestureFlickLeft},
        {{{100, 100}, {120, 110}}, kInkGestureFlickRight},  // half as far down: still a flick
        {{{100, 100}, {120, 111}}, std::nullopt},           // too steep
        {{{100, 100}, {119, 100}}, std::nullopt},           // too short
        {{{100, 100}}, std::nullopt},
        {{}, std::nullopt},
        {{{100, 100}, {160, 130}, {100, 100}}, std::nullopt},  // out and back
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ink::RecogniseGesture(c.points), c.gesture) << c.points.size();
}

}  // namespace
