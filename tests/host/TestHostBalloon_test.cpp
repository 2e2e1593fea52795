/*
 * Checks the transaction balloon that TestHost creates, once with a window supplied by the test
 * and once without. The host's makeBalloonWindow factory builds a LoggedWindow, which writes
 * popups and hides into a WindowLog that the test reads after driving the balloon through its COM
 * interface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/TestHost.h"
#include "platform/com/bstr.h"

namespace {

using vexa::host::BalloonWindow;
using vexa::host::HostReply;
using vexa::host::TestHost;

// What the host's balloon asked of its window.
struct WindowLog {
    std::vector<std::wstring> shown;  // the GUID of each popup
    int hides = 0;
    bool visible = false;
    HWND parent = nullptr;
};

class LoggedWindow final : public BalloonWindow {
public:
    // The balloon owns the window, so the test sees it only through this log, which must outlive
    // the window.
    explicit LoggedWindow(WindowLog& log) : log_(log) {}
    void Popup(long, long, const std::wstring& guid) override
    {
        log_.shown.push_back(guid);
        log_.visible = true;
    }
    void Hide() override
    {
        ++log_.hides;
        log_.visible = false;
    }
    bool IsVisible() const override { return log_.visible; }

private:
    WindowLog& log_;
};

IDornTransactionBalloon* MakeBalloon(TestHost& host, UINT parent)
{
    // The caller owns the returned reference and must Release it. A failed creation is only noted
    // here, so callers assert that the pointer is not null.
    IDornTransactionBalloon* balloon = nullptr;
    EXPECT_EQ(host.CreateTransactionBalloon(parent, &balloon), S_OK);
    return balloon;
}

bool Visible(IDornTransactionBalloon& balloon)
{
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_EQ(balloon.get_Visible(&visible), S_OK);
    return visible == VARIANT_TRUE;
}

TEST(TestHostBalloon, ItsWindowShowsAndHidesTheTipAndAnswersWhetherItShows)
{
    TestHost host;
    WindowLog log;
    host.makeBalloonWindow = [&](HWND parent) {
        log.parent = parent;
        return std::make_unique<LoggedWindow>(log);
    };
    IDornTransactionBalloon* balloon = MakeBalloon(host, 0x1234);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(log.parent, HandleFromValue<HWND>(0x1234));
    EXPECT_FALSE(Visible(*balloon));

    BSTR guid = SysAllocString(L"{order}");
    EXPECT_EQ(balloon->Popup(10, 20, guid), S_OK);
    SysFreeString(guid);
    EXPECT_EQ(log.shown, std::vector<std::wstring>{L"{order}"});
    EXPECT_TRUE(Visible(*balloon));
    EXPECT_EQ(host.CallsTo("Balloon.Popup").size(), 1u);

    // A reply the test sets still answers first.
    host.SetReply("Balloon.get_Visible", HostReply::Answer(VARIANT_FALSE));
    // The log still says visible, so this false can only come from the set reply.
    EXPECT_FALSE(Visible(*balloon));

    EXPECT_EQ(balloon->Hide(), S_OK);
    EXPECT_EQ(log.hides, 1);
    // Hiding does not end the balloon; the host counts it as live until its reference is released.
    EXPECT_EQ(host.LiveBalloons(), 1);
    balloon->Release();
    EXPECT_EQ(host.LiveBalloons(), 0);
}

TEST(TestHostBalloon, WithoutAWindowTheBalloonOnlyRecords)
{
    TestHost host;
    IDornTransactionBalloon* balloon = MakeBalloon(host, 1);
    ASSERT_NE(balloon, nullptr);
    BSTR guid = SysAllocString(L"{order}");
    EXPECT_EQ(balloon->Popup(1, 2, guid), S_OK);
    SysFreeString(guid);
    // Without a factory Popup still succeeds and is recorded, but nothing becomes visible.
    EXPECT_FALSE(Visible(*balloon));
    EXPECT_EQ(host.CallsTo("Balloon.Popup").size(), 1u);
    balloon->Release();
}

}  // namespace
