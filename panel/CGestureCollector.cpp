/*
 * Sets up a COM ink collector in one pass and keeps it only when every step succeeded. Start works
 * on a local pointer, runs the steps in array order and stores the collector in collector_ at the
 * very end, so a non-null collector_ means one that was set up completely. The destructor relies
 * on that to decide whether there is anything to stop.
 */
#include "panel/CGestureCollector.h"

namespace TabletPC {

namespace {

constexpr DWORD kCollectorContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER |
                                    CLSCTX_REMOTE_SERVER;
constexpr LONG kArrowPointer = 1;

// The collector in the class context above. As the context allows a server out of process, the
// object is made for IUnknown, run, and then asked for IInkCollector.
HRESULT CreateInkCollector(CComPtr<IInkCollector>& collector)
{
    CComPtr<IUnknown> object;
    HRESULT hr = CoCreateInstance(CLSID_InkCollector, nullptr, kCollectorContext, IID_IUnknown,
                                  reinterpret_cast<void**>(&object.p));
    if (SUCCEEDED(hr))
        hr = OleRun(object);
    if (SUCCEEDED(hr))
        hr = object->QueryInterface(&collector.p);
    return hr;
}

}  // namespace

bool IsTabletPC() { return GetSystemMetrics(SM_TABLETPC) != 0; }

bool IsInkCollectorAvailable()
{
    CComPtr<IInkCollector> test;
    return SUCCEEDED(CreateInkCollector(test)) && test;
}

CGestureCollector::CGestureCollector(std::shared_ptr<CGestureEvents> events) : events_(std::move(events)) {}

CGestureCollector::~CGestureCollector()
{
    if (collector_) {
        if (events_)
            events_->Disconnect();
        collector_->put_Enabled(VARIANT_FALSE);
    }
    events_.reset();
    collector_.Release();
}

// Succeeds once per object: a call after success, or with a null sink, gives E_UNEXPECTED, while a
// failed setup leaves collector_ null and may be repeated.
HRESULT CGestureCollector::Start(const std::function<HRESULT(IInkCollector*)>& enableGestures)
{
    if (collector_ || !events_)
        return E_UNEXPECTED;
    CComPtr<IInkCollector> collector;
    HRESULT hr = CreateInkCollector(collector);
    const std::function<HRESULT()> steps[] = {
        [&] { return collector->put_AutoRedraw(VARIANT_FALSE); },
        [&] { return collector->put_DynamicRendering(VARIANT_FALSE); },
        [&] { return collector->put_CollectionMode(ICM_InkAndGesture); },
        [&] { return enableGestures(collector); },
        [&] { return events_->Connect(collector); },
        [&] { return collector->put_hWnd(reinterpret_cast<LONG_PTR>(events_->GetWindow())); },
        [&] { return collector->put_MousePointer(kArrowPointer); },
        [&] { return collector->put_Enabled(VARIANT_TRUE); },
    };
    // A failed creation is caught by the first test, so no step touches the null pointer. Enabled
    // comes last, when mode, sink and window are already in place.
    for (const auto& step : steps) {
        if (FAILED(hr))
            break;
        hr = step();
    }
    if (FAILED(hr)) {
        // Runs whichever step failed, even one before Connect, so Disconnect has to cope with a
        // sink that was not connected.
        events_->Disconnect();
        return hr;
    }
    collector_ = collector;
    return S_OK;
}

}  // namespace TabletPC
