// The chain button's tip over texts a translation got wrong: it shows what it can and never throws out of
// the mouse handling.
#include <gtest/gtest.h>

#include <exception>

#include "panel/ZChainButton.h"
#include "platform/core/clock.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tests/support/reflecting_host.h"

namespace {

TEST(ChainButtonBadTexts, AMissingOrMalformedTipIsShownAsItStands)
{
    // Another test of the binary may have registered the module in this process already.
    try {
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"BadTexts.dll", L"", L"", L"" BAD_TEXTS_DIR,
                                                     false);
    } catch (const std::exception&) {
        ASSERT_EQ(LoadResString(241), L"No placeholder");
    }
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    vexa::test::ReflectingHost host;
    host.Create(nullptr, RECT{100, 100, 300, 200}, L"", WS_POPUP | WS_VISIBLE);
    ZChainButton button([](ZChainButton::Command) { return true; });
    button.Create(65535, host, RECT{10, 10, 42, 30});
    platform::PumpMessages();
    const auto rest = [&] {
        for (int x : {113, 114, 115}) {
            platform::input::MoveTo(POINT{x, 115});
            platform::PumpMessages();
        }
        platform::AdvanceAndPump(2000);
    };
    rest();
    EXPECT_EQ(button.GetHintText(), L"");
    platform::input::MoveTo(POINT{250, 180});
    platform::PumpMessages();
    button.SetCheck(1);
    rest();
    EXPECT_EQ(button.GetHintText(), L"Submit %1% or cancel %2%");
    host.DestroyWindow();
}

}  // namespace
