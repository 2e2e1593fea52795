/*
 * Drives a button that takes pen flicks as well as clicks, against a simulated ink collector that
 * counts its live objects and the event sinks it holds. A stroke reaches the collector, which
 * reports a gesture to the button's sink, and the button sends the command value of the matching
 * mouse click. Creating the button sets this connection up and destroying it must take it down,
 * which the fixture checks after each of its tests. A separate test calls the sink directly with
 * arguments it cannot use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "panel/ZLeftRightGestureButton.h"
#include "panel/ZQtyControlRow.h"
#include "platform/core/clock.h"
#include "platform/ink/ink_settings.h"
#include "platform/window/window.h"
#include "tests/support/recording_executor.h"
#include "tests/support/test_window.h"

namespace {

namespace input = platform::input;
using platform::ink::InkCall;
using platform::ink::InkSettings;
using vexa::test::WindowCentre;

class ZLeftRightGestureButtonTest : public ::testing::Test {
protected:
    ZLeftRightGestureButtonTest()
    {
        InkSettings::Reset();
        // The first value, 10, belongs to the left click or left flick, and the second, -10, to
        // the right one.
        button_.SetCommand(std::make_unique<ZQtyChangeCommand>(&executor_, 18, 10, -10));
    }
    // The button is destroyed by hand before the checks, as its own destructor would run only
    // after this body. A collector or sink still counted here is a leak of the test that just ran.
    ~ZLeftRightGestureButtonTest() override
    {
        button_.Destroy();
        EXPECT_EQ(InkSettings::LiveCollectors(), 0);
        EXPECT_EQ(InkSettings::HeldSinks(), 0);
        InkSettings::Reset();
    }

    // Kept out of the constructor so that a test can choose a failing ink call before the button
    // sets up its collector.
    void Create() { button_.Create(3470, host_, RECT{10, 10, 60, 40}); }
    // A flick from the button's centre: negative dx to the left.
    void Flick(int dx)
    {
        const POINT c = WindowCentre(button_.m_hWnd);
        // The stroke drops by 2 pixels over its length, so a flick need not be perfectly level to
        // be recognised.
        input::PenStroke({c, POINT{c.x + dx / 2, c.y + 1}, POINT{c.x + dx, c.y + 2}});
        platform::PumpMessages();
    }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    vexa::test::TestWindow host_{WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 200}};
    vexa::test::RecordingExecutor executor_;
    ZLeftRightGestureButton button_;
};

using Calls = std::vector<std::pair<int, int>>;

TEST_F(ZLeftRightGestureButtonTest, FlicksActAsLeftAndRightClicks)
{
    Create();
    ASSERT_TRUE(button_.HasGestures());
    EXPECT_EQ(InkSettings::LiveCollectors(), 1);
    EXPECT_EQ(InkSettings::HeldSinks(), 1);
    Flick(-40);
    Flick(40);
    EXPECT_EQ(executor_.calls, (Calls{{18, 10}, {18, -10}}));
    // Other shapes and other gestures do nothing, and leave the button not pushed.
    const POINT c = WindowCentre(button_.m_hWnd);
    // A stroke straight down is neither a left nor a right flick.
    input::PenStroke({c, POINT{c.x, c.y + 40}});
    input::PenStroke({c}, 61500);
    platform::PumpMessages();
    EXPECT_EQ(executor_.calls.size(), 2u);
    EXPECT_EQ(SendMessageW(button_.m_hWnd, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // A flick is no mouse input: a click still works as a click.
    input::Click(c, input::Button::Right);
    platform::PumpMessages();
    EXPECT_EQ(executor_.calls.back(), std::make_pair(18, -10));
}

TEST_F(ZLeftRightGestureButtonTest, AFailedSetUpLeavesAWorkingPlainButton)
{
    // Whichever step fails, the button must release what it had already acquired, so both counters
    // return to 0. The flick then sends nothing and the click alone gives the single {18, 10}.
    for (InkCall failing :
         {InkCall::CreateInstance, InkCall::QueryInkCollector, InkCall::AutoRedraw, InkCall::DynamicRendering,
          InkCall::CollectionMode, InkCall::SetGestureStatus, InkCall::QueryContainer, InkCall::FindConnectionPoint,
          InkCall::Advise, InkCall::Window, InkCall::MousePointer, InkCall::Enabled}) {
        SCOPED_TRACE(static_cast<int>(failing));
        executor_.calls.clear();
        InkSettings::SetFailingCall(failing);
        Create();
        EXPECT_FALSE(button_.HasGestures());
        EXPECT_EQ(InkSettings::LiveCollectors(), 0);
        EXPECT_EQ(InkSettings::HeldSinks(), 0);
        Flick(-40);
        input::Click(WindowCentre(button_.m_hWnd));
        platform::PumpMessages();
        EXPECT_EQ(executor_.calls, (Calls{{18, 10}}));
        button_.Destroy();
        // Moves the clock on so that the click of the next round is not taken as the second half
        // of a double click.
        platform::AdvanceAndPump(1000);
    }
}

TEST_F(ZLeftRightGestureButtonTest, TheCollectorGoesBeforeTheWindow)
{
    Create();
    // The handle and the centre point are copied while the window exists; both are needed after
    // Destroy.
    const HWND window = button_.m_hWnd;
    // The button window's destruction as its parent is told of it, before the window goes.
    int collectorsAtDestroy = -1;
    host_.handler = [&](UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_PARENTNOTIFY && LOWORD(w) == WM_DESTROY && reinterpret_cast<HWND>(l) == window)
            collectorsAtDestroy = InkSettings::LiveCollectors();
        // An empty result leaves the message to its normal handling; the handler only watches.
        return std::nullopt;
    };
    const POINT c = WindowCentre(window);
    button_.Destroy();
    EXPECT_EQ(collectorsAtDestroy, 0);
    // A flick where the button was reaches nothing.
    input::PenStroke({c, POINT{c.x - 40, c.y}});
    platform::PumpMessages();
    EXPECT_TRUE(executor_.calls.empty());
}

// The sink as the collector's peer sees it.
TEST(InkCollectorEventsTest, AnswersItsInterfacesAndIgnoresWhatItCannotRead)
{
    // The override collects the gesture ids, so the test can show at the end that none of the
    // calls below got through.
    struct Recording : TabletPC::CGestureEvents {
        using CGestureEvents::CGestureEvents;
        void OnGestureId(LONG id) override { ids.push_back(id); }
        std::vector<LONG> ids;
    } sink(nullptr);
    void* object = nullptr;
    EXPECT_EQ(sink.QueryInterface(IID_IDispatch, nullptr), E_POINTER);
    EXPECT_EQ(sink.QueryInterface(IID_IMarshal, &object), E_NOINTERFACE);
    // Before this call the sink refuses IMarshal, and after it the aggregated marshaler answers
    // for it. The reference obtained through it is released again.
    ASSERT_EQ(sink.AggregateFreeThreadedMarshaler(), S_OK);
    ASSERT_EQ(sink.QueryInterface(IID_IMarshal, &object), S_OK);
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(sink.QueryInterface(IID__IInkCollectorEvents, &object), S_OK);
    EXPECT_EQ(object, static_cast<_IInkCollectorEvents*>(&sink));
    EXPECT_EQ(sink.QueryInterface(IID_IInkCollector, &object), E_NOINTERFACE);
    // Both calls return 1, so the sink does not count references and its life is that of the
    // object holding it. That is why it can live on the stack here.
    EXPECT_EQ(sink.AddRef(), 1u);
    EXPECT_EQ(sink.Release(), 1u);

    // Gestures arrays that are empty, of numbers, or missing; other events and argument counts.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT args[4];
    for (VARIANT& a : args)
        VariantInit(&a);
    // IDispatch passes arguments in reverse order: args[0] is the last one, the cancel flag by
    // reference, and args[1] is the gestures array.
    args[0] = platform::VariantByRef(VT_BOOL, &cancel);
    DISPPARAMS params{args, nullptr, 4, 0};
    const auto invoke = [&](DISPID id, DISPPARAMS* p) {
        return sink.Invoke(id, IID_NULL, 0, DISPATCH_METHOD, p, nullptr, nullptr, nullptr);
    };
    args[1].vt = VT_ARRAY | VT_DISPATCH;
    args[1].parray = SafeArrayCreateVector(VT_DISPATCH, 0, 0);
    EXPECT_EQ(invoke(DISPID_InkGesture, &params), S_OK);
    // Frees the array and resets the variant to empty before the next kind is put in; after the
    // last clearing it stands for the missing array.
    VariantClear(&args[1]);
    args[1].vt = VT_ARRAY | VT_I4;
    args[1].parray = SafeArrayCreateVector(VT_I4, 0, 1);
    EXPECT_EQ(invoke(DISPID_InkGesture, &params), S_OK);
    VariantClear(&args[1]);
    args[1].vt = VT_ARRAY | VT_DISPATCH;
    args[1].parray = SafeArrayCreateVector(VT_DISPATCH, 0, 1);  // a null element
    EXPECT_EQ(invoke(DISPID_InkGesture, &params), S_OK);
    VariantClear(&args[1]);
    EXPECT_EQ(invoke(DISPID_InkGesture, &params), S_OK);  // no array at all
    // The sink answers S_OK to a gesture event it cannot read, but an unknown event id and a wrong
    // argument count get their own error codes.
    EXPECT_EQ(invoke(11, &params), DISP_E_MEMBERNOTFOUND);
    params.cArgs = 3;
    EXPECT_EQ(invoke(DISPID_InkGesture, &params), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(invoke(DISPID_InkGesture, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_EQ(cancel, VARIANT_FALSE);
}

}  // namespace
