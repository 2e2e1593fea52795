// tools::CTimer: a periodic window timer on a message-only window of its own that emits a signal without
// arguments every period, so that classes which are not windows can use timers.
#pragma once

#include <boost/signals2/signal.hpp>

#include "platform/atl/atl.h"

namespace tools {

class CTimer {
public:
    // The message-only window that receives the timer's WM_TIMER (a class of its own with the window
    // library's defaults).
    class CTimerAuxiliaryWnd : public ATL::CWindowImpl<CTimerAuxiliaryWnd, ATL::CWindow, ATL::CNullTraits> {
    public:
        // Emitted for every WM_TIMER of timerId; owners connect their slots to it.
        boost::signals2::signal<void()> tick;
        const UINT_PTR timerId = 1;

        // WM_TIMER of timerId emits tick (result 0); of another id, result 1 and nothing emitted; every
        // other message is left to default processing.
        BEGIN_MSG_MAP(CTimerAuxiliaryWnd)
            MESSAGE_HANDLER(WM_TIMER, OnTimer)
        END_MSG_MAP()

    private:
        LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&);
    };

    // A timer of interval milliseconds, idle; 0 makes a timer that never runs.
    explicit CTimer(unsigned interval);
    // Kills the timer before the window goes, so no tick follows.
    ~CTimer();
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

    // Starts the timer or, when it runs, restarts its period. Nothing for interval 0.
    void Start();
    void Stop();

    boost::signals2::signal<void()>& Tick() { return window_.tick; }
    unsigned GetInterval() const { return interval_; }
    HWND GetAuxiliaryWindow() const { return window_.m_hWnd; }

private:
    CTimerAuxiliaryWnd window_;
    unsigned interval_;
};

}  // namespace tools
