// The trader's position: the host reports a long position and the position row under the ladders
// shows it in green.
#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"
#include "platform/window/compositor.h"
#include "platform/window/window.h"

namespace vexa::demo {
namespace {

constexpr COLORREF kLongPosition = 0x008000;

void SendLongPosition(DemoSession& s)
{
    s.Control().OnPositionEvent(3, s.Market().BestBid(), 125.0, 0.0, 0, 1, 0);
    s.Pump();
}

// Whether the view shows the long position's colour anywhere (the position text).
std::string ShowsLongPosition(DemoSession& s)
{
    RECT r{};
    GetWindowRect(s.View(), &r);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (platform::DesktopPixel(x, y) == kLongPosition)
                return "";
    return "the view shows no long position";
}

}  // namespace

void AddPositionSteps(DemoScript& script)
{
    script.push_back({"position", "the host reports a long position of 3", SendLongPosition, {}, ShowsLongPosition});
}

}  // namespace vexa::demo
