/*
 * Checks the texts shown for orders: status words, activation times, order and status lines built
 * from numbered placeholders, and shortened quantities and volumes. The fixture registers the
 * English resources before each test, so texts loaded by id and literal English wording can both
 * serve as expected values. Most tests run a table of inputs through one function. The user's time
 * format and the resource locale are shared settings, so a test that changes one uses a scoped
 * object or puts the old value back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "ordermodel/OMOrderStatus.h"
#include "ordermodel/OrderTexts.h"
#include "ordermodel/QuantityFormatting.h"
#include "ordermodel/ZOrderDescription.h"
#include "platform/resources/time_format.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tests/resources/library/support/english_resources.h"

namespace {

class Texts : public ::testing::Test {
protected:
    void SetUp() override { vexa::test::RegisterEnglishResources(); }
};

TEST_F(Texts, StatusWords)
{
    const wchar_t* const words[] = {
        L"",
        L"Sent",
        L"In Transit",
        L"Rejected by Gateway",
        L"Working",
        L"Timed out",
        L"Rejected by FCM",
        L"Expired",
        L"Cancelling",
        L"Modifying",
        L"Activating",
        L"Cancelled",
        L"Filled",
        L"Parked",
        L"Disconnected",
        L"Contingent",
        L"Fill Busted",
        L"Active at",
    };
    // The range runs one step past the table at both ends. The table has 18 entries, for the
    // states 0 to 17, and -1 and 18 must give an empty text instead of an index outside it.
    for (int state = -1; state <= 18; ++state) {
        OMOrderStatus status;
        status.OStat = static_cast<eOMOrderStat>(state);
        EXPECT_EQ(GetOrderStatusText(status), state >= 0 && state < 18 ? words[state] : L"") << state;
    }
}

TEST_F(Texts, ActiveAtOrdersShowTheirTime)
{
    // The scoped object fixes the user's time format for this test, so the result does not depend
    // on the settings of the machine.
    platform::ScopedUserTimeFormat format({L"HH:mm:ss", L"AM", L"PM"});
    OMOrderStatus status;
    status.OStat = OM_O_STAT_ACTIVEAT;
    EXPECT_EQ(GetOrderStatusText(status), L"Active at");  // the activation time is null
    // The 42 seconds are dropped, not rounded: 09:05:42 shows as 09:05.
    status.TimeActiveAt = COleDateTime(2024, 3, 1, 9, 5, 42);
    EXPECT_EQ(GetOrderStatusText(status), L"Active at 09:05");
    // SetStatus marks the time as invalid without clearing the stored value, so the formatter has
    // to look at the status and not just at the number.
    status.TimeActiveAt.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(GetOrderStatusText(status), L"Active at");

    EXPECT_EQ(FormatTimeHM(COleDateTime(2024, 3, 1, 17, 30, 0)), L"17:30");
    // This format takes over from the one above while both objects are alive. Seconds are cut out
    // of the middle here, and the AM/PM marker after them has to survive.
    platform::ScopedUserTimeFormat twelve({L"h:mm:ss tt", L"AM", L"PM"});
    EXPECT_EQ(FormatTimeHM(COleDateTime(2024, 3, 1, 17, 30, 0)), L"5:30 PM");
    EXPECT_EQ(FormatTimeHM(status.TimeActiveAt), L"");
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_EQ(FormatTimeHM(null), L"");
}

TEST_F(Texts, MetricsTexts)
{
    // A second value of 0 is left out, while a first value of 0 empties the whole text whatever
    // the second is. Negative values count as present and keep their sign.
    EXPECT_EQ(FormatPlaceOrderMetrics(3, 0), L"_3");
    EXPECT_EQ(FormatPlaceOrderMetrics(3, 7), L"_3_7");
    EXPECT_EQ(FormatPlaceOrderMetrics(0, 7), L"");
    EXPECT_EQ(FormatPlaceOrderMetrics(-2, -1), L"_-2_-1");
}

TEST_F(Texts, ReplaceAllResumesAfterEachReplacement)
{
    struct Case {
        std::wstring target, pattern, replacement, expected;
    } cases[] = {
        {L"a    b", L"  ", L"", L"ab"},
        {L"a   b", L"  ", L"", L"a b"},
        {L"aaa", L"a", L"aa", L"aaaaaa"},  // a replacement never matches itself
        {L"abcabc", L"bc", L"X", L"aXaX"},
        {L"abc", L"", L"X", L"abc"},
        {L"", L"a", L"X", L""},
        {L"ab", L"abc", L"X", L"ab"},
    };
    // Each case is taken by value because ReplaceAll changes its first argument in place. Four
    // spaces hold two matches of the double space and vanish, whereas three hold one match and
    // leave a single space. An empty pattern leaves the target as it is.
    for (auto c : cases) {
        ReplaceAll(c.target, c.pattern, c.replacement);
        EXPECT_EQ(c.target, c.expected);
    }
}

// Gives every field its own value, so that a formatted line shows which field went into which
// placeholder. The two second prices lie on either side of the main price, the one for buying
// above it and the one for selling below.
ZOrderDescription Description(const ZOrderType& type, bool buy)
{
    ZOrderDescription d;
    d.symbol = L"ESM4";
    d.quantity = L"3";
    d.price = L"5001.25";
    d.sellSecondPrice = L"5000.75";
    d.buySecondPrice = L"5001.75";
    d.account = L"ACC";
    d.duration = L"GTC";
    d.orderType = type;
    d.buy = buy;
    return d;
}

TEST_F(Texts, OrderLinesTakeTheArgumentsOfTheirType)
{
    // The five arguments are, in order, the parked prefix, account, side, quantity and symbol. The
    // longer formats add price, type text and duration, and finally the second price.
    const std::wstring five = L"%1%|%2%|%3%|%4%|%5%";
    const std::wstring eight = five + L"|%6%|%7%|%8%";
    const std::wstring nine = eight + L"|%9%";
    const std::wstring buy = LoadResString(1150), sell = LoadResString(1151), parked = LoadResString(1152);
    const std::wstring na = L"N/A";
    // The order type decides how many arguments are fed: five for market, eight for limit and
    // stop, nine for stop-limit. A format that asks for another number gives the not-available
    // text, as does one that cannot be parsed, such as the lone percent sign of the malformed
    // case. Placeholders may come in any order: the reordered case yields the symbol, a space,
    // then quantity, account and side with nothing between, and last the empty prefix.
    struct Case {
        const char* what;
        ZOrderDescription description;
        std::wstring format, expected;
    } cases[] = {
        {"market", Description(ZOrderType::Market(), true), five, L"|ACC|" + buy + L"|3|ESM4"},
        {"market, eight", Description(ZOrderType::Market(), true), eight, na},
        {"limit", Description(ZOrderType::Limit(false, false, false), false), eight,
         L"|ACC|" + sell + L"|3|ESM4|5001.25|" + LoadResString(1128) + L"|GTC"},
        {"trailing QTS stop", Description(ZOrderType::Stop(true, true), true), eight,
         L"|ACC|" + buy + L"|3|ESM4|5001.25|" + LoadResString(1134) + L"|GTC"},
        {"limit, five", Description(ZOrderType::Limit(false, false, false), false), five, na},
        {"buy stop-limit", Description(ZOrderType::StopLimit(true, false), true), nine,
         L"|ACC|" + buy + L"|3|ESM4|5001.25|" + LoadResString(1131) + L"|GTC|5001.75"},
        {"sell stop-limit", Description(ZOrderType::StopLimit(false, true), false), nine,
         L"|ACC|" + sell + L"|3|ESM4|5001.25|" + LoadResString(1135) + L"|GTC|5000.75"},
        {"undefined", Description(ZOrderType(), true), five, na},
        {"malformed", Description(ZOrderType::Market(), true), L"%1% %", na},
        {"reordered", Description(ZOrderType::Market(), true), L"%5% %4%%2%%3%%1%", L"ESM4 3ACC" + buy},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.description.FormatOrderText(c.format), c.expected) << c.what;

    // The brief flag describes every type as a market order; the prefix flag adds the parked text.
    ZOrderDescription brief = Description(ZOrderType::StopLimit(false, false), false);
    // With this flag a stop-limit order, which otherwise needs nine placeholders, fits the format
    // with five.
    brief.insideMarket = true;
    brief.parked = true;
    EXPECT_EQ(brief.FormatOrderText(five), parked + L"|ACC|" + sell + L"|3|ESM4");
    // An undefined type gave the not-available text above. It is accepted here because the flag
    // overrides the type.
    brief.orderType = ZOrderType();
    EXPECT_EQ(brief.FormatOrderText(five), parked + L"|ACC|" + sell + L"|3|ESM4");
}

TEST_F(Texts, StatusLines)
{
    // One description serves all the rows and only its status changes, so the fill and activation
    // values are present even for states that do not use them.
    ZOrderDescription d = Description(ZOrderType::Limit(false, false, false), true);
    d.filledQuantity = L"2";
    d.fillPrice = L"5001.00";
    d.activation = L"09:30";
    struct Case {
        eOMOrderStat status;
        std::wstring expected;
    } cases[] = {
        {OM_O_STAT_IN_TRANSIT, LoadResString(1119)},
        {OM_O_STAT_REJECT_GW, LoadResString(1121)},
        {OM_O_STAT_IN_ORDER_BOOK, LoadResString(1123)},
        {OM_O_STAT_REJECT_FCM, LoadResString(1120)},
        {OM_O_STAT_PARKED, LoadResString(1124)},
        {OM_O_STAT_FILLED, L"Filled 2 at 5001.00"},
        {OM_O_STAT_ACTIVEAT, L"Active at 09:30"},
        {OM_O_STAT_UNDEFINED, L""},
        {OM_O_STAT_EXPIRED, L""},
        {OM_O_STAT_CANCELLED, L""},
    };
    // States without a line of their own, such as expired and cancelled, give an empty text here
    // although GetOrderStatusText has a word for them.
    for (const auto& c : cases) {
        d.status = c.status;
        EXPECT_EQ(d.FormatStatusText(), c.expected) << c.status;
    }
    d.status = OM_O_STAT_FILLED;
    d.fillPrice.clear();  // the order's price stands in for a missing fill price
    EXPECT_EQ(d.FormatStatusText(), L"Filled 2 at 5001.25");
    d.status = OM_O_STAT_ACTIVEAT;
    // The fill price was cleared above, so now both prices are missing. The order then gets a
    // fixed text, although its activation time is still set.
    d.price.clear();
    EXPECT_EQ(d.FormatStatusText(), LoadResString(1118));
}

// Quantities.

TEST_F(Texts, QuantitiesAbbreviateBeyondTheirDigits)
{
    // A value that needs more than the given digits is divided by 1000 until it fits its group,
    // then gets the group's letter. Rounding can carry it into the next group: 999999 is 999.999K,
    // which rounds to 1000K and becomes 1M. Decimals appear only where there is room and trailing
    // zeros are dropped, so 10000 gives 10K and not 10.0K.
    struct Case {
        // Negative values are not abbreviated. They are cut toward zero and held at the smallest
        // 32-bit integer, so -5.5 gives -5 and -1e12 gives -2147483648. A NaN gives 0.
        double value;
        // In the shortened rows this also bounds the length of the whole text, decimal mark and
        // letter included: 1234567 gives 1.2M for 4 and 1.23M for 5.
        int digits;
        const wchar_t* text;
        bool abbreviated;
    } cases[] = {
        {9999, 4, L"9999", false},
        {9999.9, 4, L"9999", false},  // truncated, not rounded
        {10000, 4, L"10K", true},
        {12345, 4, L"12K", true},
        {123456, 4, L"123K", true},
        {999999, 4, L"1M", true},  // rounding reached 1000 of the group
        {1234567, 4, L"1.2M", true},
        {2147483647, 4, L"2.1B", true},
        {12345, 5, L"12345", false},
        {123456, 5, L"123K", true},
        {1234567, 5, L"1.23M", true},
        {99999, 5, L"99999", false},
        {999, 3, L"999", false},
        {1000, 3, L"1K", true},
        {999999, 3, L"1M", true},
        {2147483648.0, 4, L"2.1B", true},  // beyond 32 bits the value is not clamped
        {1234567890123, 4, L"1.2T", true},
        {999999999999999, 4, L"1", true},     // rounding reached the fifth group: no letter
        {1234567890123456, 4, L"1.2", true},  // from the fifth group on no letter
        {1e300, 4, L"1", true},               // powers beyond Pow10's range
        {HUGE_VAL, 4, L"inf", true},
        {0, 4, L"0", false},
        {0.75, 4, L"0", false},
        {1, 4, L"1", false},
        {-5.5, 4, L"-5", false},
        {-123456, 4, L"-123456", false},
        {-1e12, 4, L"-2147483648", false},
        {-HUGE_VAL, 4, L"-2147483648", false},
        {NAN, 4, L"0", false},
        {0.5, 0, L"0", false},  // below 1 whatever the digits
        {-7, 0, L"-7", false},
    };
    for (const auto& c : cases) {
        // The old content shows that the function replaces the string instead of appending to it.
        std::wstring out = L"old";
        EXPECT_EQ(FormatQuantityAbbreviated(c.value, c.digits, out), c.abbreviated) << c.value;
        EXPECT_EQ(out, c.text) << c.value << " with " << c.digits;
    }
}

TEST_F(Texts, ShortQuantitiesKeepFourDigitsInFull)
{
    // These values give the same texts as four digits do in the test above.
    struct Case {
        double value;
        const wchar_t* text;
    } cases[] = {{9999, L"9999"}, {10000, L"10K"}, {1234567, L"1.2M"}, {0, L"0"}, {2147483647.0, L"2.1B"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatQuantityShort(c.value), c.text) << c.value;
}

TEST_F(Texts, VolumesUseTheirAbsoluteValueAndAnOverflowText)
{
    // The sign is removed before the limit is checked, so -3e9 overflows like 3e9. The limit is
    // the largest 32-bit integer: 2147483647 is still shown as 2.15B, and one more gives the
    // overflow text. FormatQuantityAbbreviated, by contrast, writes -123456 out in full.
    struct Case {
        double value;
        const wchar_t* text;
    } cases[] = {
        // Five digits: the largest quantity keeps two decimals (as 1234567 gives 1.23M).
        {-123456, L"123K"}, {2147483647, L"2.15B"}, {2147483648.0, L"2B+"},
        {-3e9, L"2B+"},     {12345, L"12345"},      {0, L"0"},
    };
    for (const auto& c : cases) {
        std::wstring out;
        FormatVolume(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
    EXPECT_EQ(GetOverflowVolumeText(), L"2B+");
}

TEST_F(Texts, DecimalsFollowTheResourceLocale)
{
    ResourceLibraryRegistry& registry = ResourceLibraryRegistry::Instance();
    // The registry is one object for the whole process, so its locale outlives this test. The name
    // is kept for restoring it at the end.
    const std::string previous = registry.GetLocale().name();
    // Without this locale on the machine the comparisons below would mean nothing, so the test
    // stops here.
    ASSERT_TRUE(registry.SetLocale(L"de_DE.UTF-8"));
    std::wstring out;
    FormatQuantityAbbreviated(1234567, 4, out);
    EXPECT_EQ(out, L"1,2M");
    FormatQuantityAbbreviated(12345678, 5, out);
    EXPECT_EQ(out, L"12,3M");
    FormatQuantityAbbreviated(99999, 5, out);
    EXPECT_EQ(out, L"99999");  // whole numbers are not grouped
    // Later tests expect a decimal point, as in 1.2M, and would see a comma if the German locale
    // stayed. The stored name is narrow and is widened character by character, which suits plain
    // ASCII names.
    registry.SetLocale(std::wstring(previous.begin(), previous.end()));
}

TEST_F(Texts, MagnitudeLetters)
{
    // Upper and lower case count alike. A character that is no magnitude letter gives index 0 and
    // multiplier 1, so multiplying by the result leaves a plain number unchanged.
    struct Case {
        wchar_t c;
        int index;
        std::int64_t multiplier;
    } cases[] = {
        {L'K', 1, 1000},       {L'k', 1, 1000},       {L'M', 2, 1000000}, {L'm', 2, 1000000},
        {L'B', 3, 1000000000}, {L'b', 3, 1000000000}, {L'T', 4, 1},       {L't', 4, 1},
        {L'X', 0, 1},          {L'5', 0, 1},          {L'\0', 0, 1},
    };
    for (const auto& c : cases) {
        // The character is printed as a number, since a wchar_t has no readable form in a narrow
        // stream and one of the cases is the null character.
        EXPECT_EQ(GetMagnitudeIndex(c.c), c.index) << static_cast<int>(c.c);
        EXPECT_EQ(GetMagnitudeMultiplier(c.c), c.multiplier) << static_cast<int>(c.c);
    }
}

}  // namespace
