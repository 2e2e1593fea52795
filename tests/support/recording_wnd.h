// A class-library window for tests that records one message it receives (answering 0) and leaves the
// others to its default processing. Header-only; the binary links the platform.
#pragma once

#include <utility>
#include <vector>

#include "platform/mfc/wnd.h"

namespace vexa::test {

class RecordingWnd : public CWnd {
public:
    explicit RecordingWnd(UINT recordedMessage) : recorded_(recordedMessage) {}

    std::vector<std::pair<WPARAM, LPARAM>> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == recorded_) {
            received.emplace_back(wParam, lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    UINT recorded_;
};

}  // namespace vexa::test
