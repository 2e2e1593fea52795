#include <gtest/gtest.h>

#include <vector>

#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "tests/support/test_window.h"
#include "tools/CGradientControl.h"

namespace {

// A control that counts its notifications and answers a chosen window.
class CountingControl : public CGradientControl {
public:
    explicit CountingControl(HWND answer = nullptr) : answer_(answer) {}
    HWND OnGradientModeChanged(bool gradient) override
    {
        seen.push_back(gradient);
        return answer_;
    }
    std::vector<bool> seen;

private:
    HWND answer_;
};

class GradientControlTest : public ::testing::Test {
protected:
    GradientControlTest() { platform::PumpMessages(); }
    // The mode is process-wide: every test leaves the gradient look in force.
    ~GradientControlTest() override { CGradientControl::SetGradientMode(true); }

    bool Invalidated()
    {
        RECT r;
        return GetUpdateRect(window_, &r, FALSE) != FALSE;
    }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    vexa::test::TestWindow window_{WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 20}};
};

TEST_F(GradientControlTest, SwitchingToTheModeInForceDoesNothing)
{
    CountingControl control(window_);
    EXPECT_TRUE(CGradientControl::IsGradientMode());
    CGradientControl::SetGradientMode(true);
    EXPECT_TRUE(control.seen.empty());
    EXPECT_FALSE(Invalidated());
}

TEST_F(GradientControlTest, EveryLiveControlHearsOnceAndNamedWindowsAreInvalidated)
{
    CountingControl quiet;           // refreshed itself
    CountingControl named(window_);  // wants its window repainted
    {
        CountingControl gone(window_);  // a destroyed control is never called (ASan would see it)
    }
    CGradientControl::SetGradientMode(false);
    EXPECT_FALSE(CGradientControl::IsGradientMode());
    EXPECT_EQ(quiet.seen, (std::vector<bool>{false}));
    EXPECT_EQ(named.seen, (std::vector<bool>{false}));
    RECT r;
    ASSERT_TRUE(GetUpdateRect(window_, &r, FALSE));
    EXPECT_EQ(r, (RECT{0, 0, 50, 20}));
    // The repaint comes later through the ordinary WM_PAINT.
    platform::PumpMessages();
    EXPECT_FALSE(Invalidated());
}

TEST_F(GradientControlTest, AControlAnsweringNullIsNotInvalidated)
{
    CountingControl quiet(nullptr);
    CGradientControl::SetGradientMode(false);
    EXPECT_EQ(quiet.seen.size(), 1u);
    EXPECT_FALSE(Invalidated());
}

TEST_F(GradientControlTest, WithoutControlsOnlyTheFlagChanges)
{
    CGradientControl::SetGradientMode(false);
    EXPECT_FALSE(CGradientControl::IsGradientMode());
    EXPECT_FALSE(Invalidated());
    // A control made after the switch reads the mode in force.
    CountingControl late;
    EXPECT_FALSE(CGradientControl::IsGradientMode());
    EXPECT_TRUE(late.seen.empty());
}

}  // namespace
