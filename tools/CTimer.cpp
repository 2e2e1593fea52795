/*
 * Turns WM_TIMER messages on a hidden window into tick signals; without a window or with interval
 * 0, Start and Stop do nothing.
 */
#include "tools/CTimer.h"

namespace tools {

LRESULT CTimer::CTimerAuxiliaryWnd::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    if (wParam != timerId)
        return 1;
    tick();
    return 0;
}

CTimer::CTimer(unsigned interval) : interval_(interval) { window_.Create(HWND_MESSAGE); }

CTimer::~CTimer()
{
    if (window_.IsWindow()) {
        window_.KillTimer(window_.timerId);
        window_.DestroyWindow();
    }
    window_.tick.disconnect_all_slots();
}

void CTimer::Start()
{
    if (interval_ != 0 && window_.m_hWnd)
        window_.SetTimer(window_.timerId, interval_);
}

void CTimer::Stop()
{
    // KillTimer leaves a WM_TIMER that is already queued, so one tick may still come after this.
    if (interval_ != 0 && window_.m_hWnd)
        window_.KillTimer(window_.timerId);
}

}  // namespace tools
