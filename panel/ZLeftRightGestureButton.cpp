/*
 * Recognises pen flicks on a button window and replays them to it as button messages. Create
 * builds the event sink and its collector once the window exists, and the sink later receives the
 * gesture ids. The collector member doubles as the success flag: it is filled only after the
 * set-up has gone through.
 */
#include "panel/ZLeftRightGestureButton.h"

HRESULT CLeftRightGesturesEvents::EnableGestures(IInkCollector* collector)
{
    if (!collector)
        return E_POINTER;
    for (LONG gesture : {kInkGestureFlickLeft, kInkGestureFlickRight})
        if (HRESULT hr = collector->SetGestureStatus(gesture, VARIANT_TRUE); FAILED(hr))
            return hr;
    return S_OK;
}

void CLeftRightGesturesEvents::OnGestureId(LONG id)
{
    UINT release = 0;
    if (id == kInkGestureFlickLeft)
        release = WM_LBUTTONUP;
    else if (id == kInkGestureFlickRight)
        release = WM_RBUTTONUP;
    else
        return;
    // The button's command may destroy this sink: only the window handle is used after the first call.
    const HWND button = GetWindow();
    ::SendMessageW(button, BM_SETSTATE, TRUE, 0);
    ::SendMessageW(button, release, 0, 0);
    ::SendMessageW(button, BM_SETSTATE, FALSE, 0);
}

ZLeftRightGestureButton::ZLeftRightGestureButton() : ZButton(false, true) {}

ZLeftRightGestureButton::~ZLeftRightGestureButton() { collector_.reset(); }

void ZLeftRightGestureButton::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    ZButton::Create(id, parentWindow, rect);
    // The collector test keeps a repeated Create from starting a second one.
    if (::IsWindow(m_hWnd) && !collector_)
        SetUpGestures();
}

void ZLeftRightGestureButton::Destroy()
{
    collector_.reset();
    ZButton::Destroy();
}

void ZLeftRightGestureButton::SetUpGestures()
{
    auto events = std::make_shared<CLeftRightGesturesEvents>(m_hWnd);
    auto collector = std::make_shared<TabletPC::CGestureCollector>(events);
    // On an early return both locals go out of scope and collector_ stays empty, so HasGestures
    // answers false.
    if (FAILED(events->AggregateFreeThreadedMarshaler()))
        return;
    if (FAILED(collector->Start([&events](IInkCollector* ink) { return events->EnableGestures(ink); })))
        return;
    collector_ = std::move(collector);
}
