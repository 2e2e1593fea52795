// The formatter, the logger and the transaction balloon over the test host.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "host/TestHost.h"
#include "module/site/ColorSchemeCache.h"
#include "module/site/DornFormatter.h"
#include "module/site/DornLogger.h"
#include "module/site/DornSiteService.h"
#include "module/site/HostCallScope.h"

namespace {

using vexa::host::HostCall;
using vexa::host::HostReply;
using vexa::host::HostValue;
using vexa::host::TestHost;

TEST(DornFormatter, PacksTheScaleAndAnswersTheHostsTexts)
{
    TestHost host;
    {
        // The inner block ends the formatter's life before the host's reference count is checked
        // for zero.
        DornFormatter formatter(&host);
        // Constructing the formatter already calls the host once, with OM_NO_PRICE.
        EXPECT_EQ(host.Calls().at(0), (HostCall{"InitDornConvertUtility", {OM_NO_PRICE}}));
        // The two 16-bit parts share one LONG, the second in the upper half: 2 and 1 give 1 *
        // 65536 + 2 = 65538, and 0 and 3 give 3 * 65536 = 196608. With both at 0xFFFF all 32 bits
        // are set, which reads as -1.
        struct Case {
            std::uint16_t low, high;
            LONG scale;
        } cases[] = {{4, 0, 4}, {0, 3, 196608}, {2, 1, 65538}, {0xFFFF, 0xFFFF, -1}};
        for (const auto& c : cases) {
            // Clearing first makes entry 0 the FormatPrice call of this case.
            host.ClearCalls();
            formatter.FormatPrice(101.5, c.low, c.high);
            EXPECT_EQ(host.Calls().at(0), (HostCall{"FormatPrice", {101.5, c.scale}})) << c.low << "/" << c.high;
        }
        host.SetReply("FormatPrice", HostReply::Answer(L"101-16"));
        EXPECT_EQ(formatter.FormatPrice(101.5, 2, 0), L"101-16");
        // The reply carries both a text and a failure code, so the empty result shows that the
        // text of a failed call is dropped.
        host.SetReply("FormatFloatingValueToString", HostReply::Answer(L"x", E_FAIL));  // failure: empty
        EXPECT_EQ(formatter.FormatFloatingValue(1.5, 2, 8, 3), L"");
        EXPECT_EQ(host.Calls().back(), (HostCall{"FormatFloatingValueToString", {1.5, 2, 8, 3}}));
        host.SetReply("FormatOTE", HostReply::Answer(nullptr));  // a null text: empty
        EXPECT_EQ(formatter.FormatOTE(-12.25), L"");
        EXPECT_EQ(host.Calls().back(), (HostCall{"FormatOTE", {-12.25}}));

        // With the log emptied, the check two calls later proves that neither the date format nor
        // UnformatPrice asks the host.
        host.ClearCalls();
        EXPECT_EQ(formatter.GetDateFormat(), L"%m/%d/%Y");
        EXPECT_EQ(formatter.UnformatPrice(L"101.5", 2, 0), OM_NO_PRICE);
        EXPECT_TRUE(host.Calls().empty());
        // The formatter holds one reference on the host for its whole life, however many calls it
        // makes.
        EXPECT_EQ(host.References(), 1u);
    }
    EXPECT_EQ(host.References(), 0u);

    // Without a host the formatted texts are empty, while the date format stays available because
    // it does not depend on one.
    DornFormatter none(nullptr);
    EXPECT_EQ(none.FormatPrice(1.0, 2, 0), L"");
    EXPECT_EQ(none.GetDateFormat(), L"%m/%d/%Y");
}

TEST(DornLogger, PassesNullTextsAsNullAndTheComponentUnlessEmpty)
{
    TestHost host;
    {
        DornLogger logger(&host, L"AxTrelvo");
        // The component given at construction is inserted after the priority. Null and empty texts
        // stay distinct on the way: the first text arrives as null, the third as an empty string.
        logger.Log(enLogPriorityInfo, nullptr, L"ZShell", L"", L"order placed");
        EXPECT_EQ(host.Calls().back(),
                  (HostCall{"WriteLog", {enLogPriorityInfo, L"AxTrelvo", nullptr, L"ZShell", L"", L"order placed"}}));
        logger.Log(enLogPriorityDebug, L"ns", nullptr, nullptr, nullptr);
        EXPECT_EQ(host.Calls().back(),
                  (HostCall{"WriteLog", {enLogPriorityDebug, L"AxTrelvo", L"ns", nullptr, nullptr, nullptr}}));
        DornLogger unnamed(&host, L"");
        // An empty component reaches the host as null, whereas the empty message in the same call
        // stays an empty string.
        unnamed.Log(enLogPriorityEmerg, nullptr, nullptr, nullptr, L"");
        EXPECT_EQ(host.Calls().back(),
                  (HostCall{"WriteLog", {enLogPriorityEmerg, nullptr, nullptr, nullptr, nullptr, L""}}));
        // A null component reads back as an empty string. The temporary logger is destroyed at the
        // end of this statement, so it does not disturb the reference count checked below.
        EXPECT_EQ(DornLogger(&host, nullptr).GetComponent(), L"");
    }
    EXPECT_EQ(host.References(), 0u);
    DornLogger none(nullptr, L"AxTrelvo");
    none.Log(enLogPriorityInfo, nullptr, nullptr, nullptr, L"dropped");  // nothing to call
    ZSimpleTraceLogger silent(nullptr);
    silent.Log(enLogPriorityInfo, nullptr, nullptr, nullptr, L"dropped");
    EXPECT_EQ(silent.GetComponent(), L"");
}

TEST(DornTransactionBalloon, TakesOverTheHostsBalloon)
{
    TestHost host;
    DornSiteService site;
    ASSERT_TRUE(site.Init(host.Unknown()));
    {
        // The window handle is made from a plain number so that the recorded call can be compared
        // with 0x10020.
        auto balloon = site.CreateTransactionBalloon(HandleFromValue<HWND>(0x10020));
        ASSERT_TRUE(balloon);
        EXPECT_EQ(host.CallsTo("CreateTransactionBalloon").at(0), (HostCall{"CreateTransactionBalloon", {0x10020}}));
        EXPECT_EQ(host.LiveBalloons(), 1);
        EXPECT_FALSE(balloon->IsVisible());
        host.SetReply("Balloon.get_Visible", HostReply::Answer(VARIANT_TRUE));
        EXPECT_TRUE(balloon->IsVisible());
        // The previous reply was true, so the false that follows shows that a failed query counts
        // as not visible and that no earlier answer is remembered.
        host.SetReply("Balloon.get_Visible", HostReply::Unset(E_FAIL));  // fails without an answer
        EXPECT_FALSE(balloon->IsVisible());
        balloon->Popup(120, -40, L"");
        EXPECT_EQ(host.Calls().back(), (HostCall{"Balloon.Popup", {120, -40, L""}}));  // empty, not null
        balloon->Popup(1, 2, L"{guid}");
        EXPECT_EQ(host.Calls().back(), (HostCall{"Balloon.Popup", {1, 2, L"{guid}"}}));
        balloon->Hide();
        EXPECT_EQ(host.Calls().back(), (HostCall{"Balloon.Hide", {}}));
    }
    // Leaving the block destroyed the wrapper. A count other than zero would mean a reference was
    // added on top of the one handed over by the host, or never released.
    EXPECT_EQ(host.LiveBalloons(), 0);  // the one reference taken over is released
    // When the host answers with no balloon, the caller gets an empty pointer and not a wrapper
    // around null, so the result must be tested before use.
    host.SetReply("CreateTransactionBalloon", HostReply::Answer(nullptr));
    EXPECT_FALSE(site.CreateTransactionBalloon(nullptr));
}

// Every call the adapters and the colour cache make to the host is a call to the host (HostCallScope.h)
// while the host runs it.
TEST(HostCallScope, EveryAdapterCallToTheHostIsOne)
{
    TestHost host;
    DornSiteService site;
    ASSERT_TRUE(site.Init(host.Unknown()));
    // These objects are made before any hook is set, so the host calls of their construction are
    // not measured.
    DornFormatter formatter(&host);
    DornLogger logger(&host, L"AxTrelvo");
    std::unique_ptr<IZTransactionBalloon> balloon = site.CreateTransactionBalloon(nullptr);
    ColorSchemeCache colors(&host);
    // Each case pairs a host method's name with an adapter call that reaches it.
    // InitDornConvertUtility needs a new formatter, because the call is made during construction.
    struct Case {
        const char* method;
        std::function<void()> call;
    } cases[] = {
        {"FormatPrice", [&] { formatter.FormatPrice(1.0, 2, 0); }},
        {"FormatFloatingValueToString", [&] { formatter.FormatFloatingValue(1.0, 2, 8, 3); }},
        {"FormatOTE", [&] { formatter.FormatOTE(1.0); }},
        {"InitDornConvertUtility", [&] { DornFormatter another(&host); }},
        {"WriteLog", [&] { logger.Log(enLogPriorityInfo, nullptr, nullptr, nullptr, L"line"); }},
        {"Balloon.get_Visible", [&] { balloon->IsVisible(); }},
        {"Balloon.Popup", [&] { balloon->Popup(1, 2, L"{guid}"); }},
        {"Balloon.Hide", [&] { balloon->Hide(); }},
        {"GetColor", [&] { colors.GetColors(3); }},
    };
    for (const Case& c : cases) {
        // Starting from false makes the case fail as well when the adapter never reaches the host
        // and the hook does not run.
        bool calling = false;
        // The hook runs while the host is handling the call, the only moment at which the scope
        // can be seen from inside.
        host.insideCalls[c.method] = [&] { calling = HostCallScope::InProgress(); };
        c.call();
        EXPECT_TRUE(calling) << c.method;
        // The scope must have ended when the adapter returns, or later code would still appear to
        // be inside a host call.
        EXPECT_FALSE(HostCallScope::InProgress()) << c.method;
    }
}

// A shell as the views know it: an IZShellObject that holds a site service.
class FakeShell : public IZShellObject, public IZSiteServiceHolder {
public:
    // The shell hands out a plain pointer it does not own; it is null until a test sets it.
    DornSiteService* GetSiteService() const override { return site; }
    DornSiteService* site = nullptr;
};

TEST(MakeTransactionBalloon, GoesThroughTheShellsSiteService)
{
    TestHost host;
    DornSiteService site;
    ASSERT_TRUE(site.Init(host.Unknown()));
    FakeShell shell;
    // A holder without a site service gives an empty result and makes no host call.
    EXPECT_FALSE(MakeTransactionBalloon(&shell, nullptr));  // no site service yet
    shell.site = &site;
    EXPECT_TRUE(MakeTransactionBalloon(&shell, nullptr));
    // This object is an IZShellObject but no IZSiteServiceHolder, so there is no site service to
    // be had from it.
    IZShellObject notAShell;
    EXPECT_FALSE(MakeTransactionBalloon(&notAShell, nullptr));
    EXPECT_FALSE(MakeTransactionBalloon(nullptr, nullptr));
    // Of the four requests only the one with a site service reached the host; the other three
    // stopped before it.
    EXPECT_EQ(host.CallsTo("CreateTransactionBalloon").size(), 1u);
}

}  // namespace
