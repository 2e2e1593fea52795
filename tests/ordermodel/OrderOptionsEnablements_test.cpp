/*
 * Checks how an enablements object reads the host's text and answers queries from it. The text
 * holds hexadecimal numbers: the general flags, then sections opened by ';', each with duration
 * groups after ',' and an optional instruction set after '.'. Parsed builds an object from such a
 * text, and TakeSnapshot turns its answers into a value that can be compared with an expected one.
 * The smart-order level is separate state that filters the answers without changing the grants, so
 * tests raise it to SMART_OE_ALL before they compare snapshots.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ordermodel/OrderOptionsEnablements.h"
#include "tests/ordermodel/EnablementsSnapshot.h"

namespace {

using vexa::test::EnablementsSnapshot;
using vexa::test::TakeSnapshot;
using Sections = decltype(EnablementsSnapshot::sections);

// Plain unsigned copies of the duration flags, since the snapshot's maps are keyed by unsigned
// int.
constexpr unsigned int Day = OEF_DURATION_DAY, Gtc = OEF_DURATION_GTC, Date = OEF_DURATION_DATE, Fak = OEF_DURATION_FAK,
                       Fok = OEF_DURATION_FOK;

// Sections left out of the argument stay empty, which means that nothing is granted there.
EnablementsSnapshot Snapshot(unsigned int general, Sections sections = {})
{
    return EnablementsSnapshot{general, sections};
}

EnablementsSnapshot FullSnapshot()
{
    // Five durations stand for a duration byte of FF, because its other bits name no duration and
    // leave no trace in a snapshot.
    Sections all;
    for (auto& section : all)
        section = {{Day, 0xFF}, {Gtc, 0xFF}, {Date, 0xFF}, {Fak, 0xFF}, {Fok, 0xFF}};
    return Snapshot(0xFF, all);
}

OrderOptionsEnablements Parsed(const wchar_t* text)
{
    // The ids FCM and ES are fixed here; the tests for SetAll and for copies expect to find them
    // again.
    OrderOptionsEnablements e;
    EXPECT_TRUE(e.Parse(L"FCM", L"ES", text)) << text;
    return e;
}

// These casts let a test pass numbers that have no enumerator, such as section -1 or flag 0x100.
eOTESection Section(int s) { return static_cast<eOTESection>(s); }
eOEFOrderExecInstFlag Exec(unsigned int f) { return static_cast<eOEFOrderExecInstFlag>(f); }
eOEFOrderDurationFlag Duration(unsigned int d) { return static_cast<eOEFOrderDurationFlag>(d); }
eOEFGeneralFlag General(unsigned int g) { return static_cast<eOEFGeneralFlag>(g); }

struct AcceptedCase {
    const wchar_t* text;
    EnablementsSnapshot expected;

    // gtest finds this by argument-dependent lookup and uses it to show the parameter.
    // PrintToString makes the wide text readable in a narrow stream.
    friend void PrintTo(const AcceptedCase& c, std::ostream* out)
    {
        *out << testing::PrintToString(c.text) << " -> " << c.expected;
    }
};

class AcceptedText : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedText, GivesTheExpectedFlagsAndSections)
{
    const AcceptedCase& c = GetParam();
    OrderOptionsEnablements e;
    // ASSERT, because a snapshot of a refused text would only add misleading differences.
    ASSERT_TRUE(e.Parse(L"FCM", L"ES", c.text));
    EXPECT_EQ(TakeSnapshot(e), c.expected);
    // The text comes back exactly as given, with its blanks, signs and prefixes, not rebuilt from
    // the parsed numbers.
    EXPECT_EQ(e.GetEnablementString(), c.text);
    EXPECT_EQ(e.GetFCMID(), L"FCM");
    EXPECT_EQ(e.GetInstrument(), L"ES");
}

// In "3;1,1.1,1.2" both groups name day, so their instruction sets join to 0x03. Durations are bit
// sets too: in "FF;1,3" the 3 is day and GTC. In "0;7,20.8" section 7 is index 6, 0x20 is FOK and
// 8 is trailing. 0x48 contains none of the five duration bits, so "1,48.FF" leaves its section
// empty. "FG" reads F and takes the G as the closing delimiter, which gives 0x0F.
INSTANTIATE_TEST_SUITE_P(
    Enablements, AcceptedText,
    testing::Values(
        // The grammar's own cases.
        AcceptedCase{L"", Snapshot(0)}, AcceptedCase{L"FF", Snapshot(0xFF)},
        AcceptedCase{L"FF;1,FF.FF;2,FF.FF;3,FF.FF;4,FF.FF;5,FF.FF;6,FF.FF;7,FF.FF", FullSnapshot()},
        AcceptedCase{L"3;1,1.1,1.2", Snapshot(0x03, {{{{Day, 0x03}}}})},
        AcceptedCase{L"FF;1,3", Snapshot(0xFF, {{{{Day, 0}, {Gtc, 0}}}})},
        AcceptedCase{L"0;2,FF.3", Snapshot(0, {{{}, {{Day, 3}, {Gtc, 3}, {Date, 3}, {Fak, 3}, {Fok, 3}}}})},
        AcceptedCase{L"0;7,20.8", Snapshot(0, {{{}, {}, {}, {}, {}, {}, {{Fok, 8}}}})},
        // A section that occurs twice keeps its last occurrence, even an empty one; bits that name no
        // duration add nothing.
        AcceptedCase{L"FF;1,FF.FF;1,1", Snapshot(0xFF, {{{{Day, 0}}}})},
        AcceptedCase{L"FF;1,1;1,48.FF", Snapshot(0xFF)},
        // Section numbers outside 1..7 are read and dropped.
        AcceptedCase{L"FF;8,FF.FF", Snapshot(0xFF)}, AcceptedCase{L"FF;0,1;-1,1", Snapshot(0xFF)},
        // Truncated texts: a missing number reads as 0.
        AcceptedCase{L"FF;1,FF.FF;",
                     Snapshot(0xFF, {{{{Day, 0xFF}, {Gtc, 0xFF}, {Date, 0xFF}, {Fak, 0xFF}, {Fok, 0xFF}}}})},
        AcceptedCase{L"FF;1,", Snapshot(0xFF)}, AcceptedCase{L"FF;1,1.", Snapshot(0xFF, {{{{Day, 0}}}})},
        AcceptedCase{L"FF;", Snapshot(0xFF)},
        // The last character is a delimiter whatever it is; where a number is expected it reads as 0.
        AcceptedCase{L"FG", Snapshot(0x0F)}, AcceptedCase{L"FF;1,Z", Snapshot(0xFF)},
        // The C conversion's forms: white space, sign, 0x prefix (only before a digit).
        AcceptedCase{L" +0x1F;0x1, 0X3.0x1", Snapshot(0x1F, {{{{Day, 1}, {Gtc, 1}}}})},
        AcceptedCase{L"0x", Snapshot(0)}, AcceptedCase{L"-1", Snapshot(0xFF)},
        AcceptedCase{L"ff;1,1.a", Snapshot(0xFF, {{{{Day, 0x0A}}}})},
        // Over-long numbers saturate to 32 bits: an oversized section number never wraps into 1..7,
        // and a large negative number keeps the low byte of -2^31.
        AcceptedCase{L"FF;100000001,1", Snapshot(0xFF)},
        AcceptedCase{L"FF;FFFFFFFFFFFFFFFFFFFFFFFF1,1", Snapshot(0xFF)}, AcceptedCase{L"-80000001", Snapshot(0)},
        AcceptedCase{L"-FFFFFFFF", Snapshot(0)}, AcceptedCase{L"FF;-FFFFFFFF9,1", Snapshot(0xFF)}));

class RefusedText : public testing::TestWithParam<const wchar_t*> {};

// After a refusal the ids and the text are still those of the last accepted call.
TEST_P(RefusedText, IsReportedAndKeepsTheFormerEvent)
{
    OrderOptionsEnablements e;
    ASSERT_TRUE(e.Parse(L"FCM1", L"CL", L"FF;1,1"));
    // Lowered after the accepted call, so the last check can show that the refused call changed
    // it.
    e.SetSmartOrderEnablements(SMART_OE_NONE);

    EXPECT_FALSE(e.Parse(L"FCM2", L"ES", GetParam()));
    EXPECT_EQ(e.GetFCMID(), L"FCM1");
    EXPECT_EQ(e.GetInstrument(), L"CL");
    EXPECT_EQ(e.GetEnablementString(), L"FF;1,1");
    // The smart-order level is the exception: it is back at SMART_OE_ALL even though the text was
    // refused. A caller that needs a lower level has to set it again after Parse.
    EXPECT_EQ(e.GetSmartOrderEnablements(), SMART_OE_ALL);
}

// Compare these with the accepted texts: "FG" passes because the G is the last character, whereas
// "FGH" has more text after it. In the same way "0x" reads as 0 with x as its final delimiter, but
// "0xZ" goes on after the x and fails.
INSTANTIATE_TEST_SUITE_P(Enablements, RefusedText,
                         testing::Values(L"FF:1",       // wrong delimiter before a section
                                         L"FF,1",       // duration group without a section
                                         L"FF;1 2",     // missing delimiter between numbers
                                         L"FF1;1,1 x",  // stray text at the end
                                         L"FGH",        // bad hex digits
                                         L"FF;1,ZZ", L"FF;1,1.XY", L"FF;1,1.2.3", L"0xZ",
                                         L"FF;1,1\u00AD2"));  // a spread's text read as one instrument

TEST(OrderOptionsEnablements, TextWithAnEmbeddedNulIsReadToItsFullLength)
{
    OrderOptionsEnablements e;
    // The explicit length 7 keeps the part after the NUL. Reading up to the NUL would see just
    // "FF", which is a valid text, so the refusal proves that the rest was looked at.
    EXPECT_FALSE(e.Parse(L"", L"", CString(L"FF\0;1,1", 7)));
}

TEST(OrderOptionsEnablements, NewObjectAllowsNothing)
{
    const OrderOptionsEnablements e;
    EXPECT_EQ(TakeSnapshot(e), Snapshot(0));
    EXPECT_FALSE(e.IsAnyEnabled());
    // The level already lets everything through, so the refusals above come from missing grants.
    EXPECT_EQ(e.GetSmartOrderEnablements(), SMART_OE_ALL);
    EXPECT_EQ(e.GetFCMID(), L"");
    EXPECT_EQ(e.GetEnablementString(), L"");
}

TEST(OrderOptionsEnablements, SetAllTrueEqualsTheFullEnableText)
{
    // Starts from a text that grants almost nothing, so the full result must come from SetAll.
    OrderOptionsEnablements e = Parsed(L"0;1,1");
    e.SetSmartOrderEnablements(SMART_OE_OCO_OPO);
    e.SetAll(true);
    EXPECT_EQ(e.GetSmartOrderEnablements(), SMART_OE_OCO_OPO);
    // Needed before the snapshot: at the OCO/OPO level iceberg and QTS are filtered out of the
    // answers, and the two snapshots would differ.
    e.SetSmartOrderEnablements(SMART_OE_ALL);
    EXPECT_EQ(TakeSnapshot(e), TakeSnapshot(Parsed(kFullEnablementString)));
    EXPECT_EQ(e.GetEnablementString(), kFullEnablementString);
    EXPECT_EQ(e.GetFCMID(), L"FCM");
}

TEST(OrderOptionsEnablements, SetAllFalseLeavesPlainOrdersAllowed)
{
    // This text grants day stops and nothing else, so SetAll(false) widens the plain orders while
    // it withdraws the flags.
    OrderOptionsEnablements e = Parsed(L"0;3,1");
    e.SetSmartOrderEnablements(SMART_OE_OCO_OPO);
    e.SetAll(false);
    EXPECT_EQ(e.GetSmartOrderEnablements(), SMART_OE_OCO_OPO);
    // The stored text does not describe this state: a text that ends in a bare ';' parses to an
    // object with no sections, yet here each section allows plain orders.
    EXPECT_EQ(e.GetEnablementString(), L"0;");
    EXPECT_TRUE(e.IsAnyEnabled());
    for (int s = 0; s < OTE_SECTION_COUNT; ++s) {
        EXPECT_TRUE(e.IsSectionEnabled(Section(s), false));
        // Without instructions even FOK passes, in each section. An instruction is refused also
        // with the fallback.
        EXPECT_TRUE(e.IsEnabledForDuration(Section(s), Duration(Fok), OEF_EXEC_NONE, false));
        EXPECT_FALSE(e.IsEnabled(Section(s), OEF_EXEC_ALL_OR_NONE, true));
    }
    EXPECT_FALSE(e.IsGeneralFlagEnabled(General(0xFF)));
}

TEST(OrderOptionsEnablements, ExecFlagsMustAllBeGrantedForTheDuration)
{
    // Market gets day and GTC without instructions; limit gets day with set 3, which is
    // all-or-none (1) and iceberg (2).
    const OrderOptionsEnablements e = Parsed(L"FF;1,3;2,1.3");
    EXPECT_TRUE(e.IsEnabledForDuration(OTE_SECTION_MARKET, OEF_DURATION_DAY, OEF_EXEC_NONE, false));
    EXPECT_FALSE(e.IsEnabledForDuration(OTE_SECTION_MARKET, OEF_DURATION_DAY, OEF_EXEC_ALL_OR_NONE, false));
    EXPECT_TRUE(
        e.IsEnabledForDuration(OTE_SECTION_LIMIT, OEF_DURATION_DAY, OEF_EXEC_ALL_OR_NONE | OEF_EXEC_ICEBERG, false));
    // Asks for 1 | 4 = 5 against the granted 3. One bit matches, but a partial match is not
    // enough.
    EXPECT_FALSE(
        e.IsEnabledForDuration(OTE_SECTION_LIMIT, OEF_DURATION_DAY, OEF_EXEC_ALL_OR_NONE | OEF_EXEC_QTS, false));
    EXPECT_FALSE(e.IsEnabledForDuration(OTE_SECTION_LIMIT, OEF_DURATION_GTC, OEF_EXEC_NONE, false));
    // IsEnabled tries every duration.
    const OrderOptionsEnablements fokOnly = Parsed(L"0;1,20.1");
    // 0x20 is FOK, the last of the five durations, so a search that stopped early would miss it.
    EXPECT_TRUE(fokOnly.IsEnabled(OTE_SECTION_MARKET, OEF_EXEC_ALL_OR_NONE, false));
    EXPECT_FALSE(fokOnly.IsEnabled(OTE_SECTION_MARKET, OEF_EXEC_TRAILING, false));
}

TEST(OrderOptionsEnablements, OnlyTheLowEightBitsOfAFlagArgumentCount)
{
    const OrderOptionsEnablements e = Parsed(L"1;1,1");
    // 0x101 is cut to 0x01, day, and 0x100 to 0, which asks for no instruction.
    EXPECT_TRUE(e.IsEnabledForDuration(OTE_SECTION_MARKET, Duration(0x101), Exec(0x100), false));
    EXPECT_TRUE(e.IsEnabled(OTE_SECTION_MARKET, Exec(0x200), false));
    EXPECT_TRUE(e.IsGeneralFlagEnabled(General(0x301)));
    // Cut to the low byte this asks for no flag at all, and the answer is false. An empty
    // instruction set, by contrast, is allowed wherever the duration is.
    EXPECT_FALSE(e.IsGeneralFlagEnabled(General(0x100)));
}

TEST(OrderOptionsEnablements, SectionsOutsideTheRangeAnswerFalse)
{
    const OrderOptionsEnablements e = Parsed(kFullEnablementString);
    // Everything is granted and the fallback is on, so the range check alone can cause the
    // refusal. The last value is the smallest int.
    for (int s : {-1, 7, 8, 1000, static_cast<int>(0x80000000)}) {
        EXPECT_FALSE(e.IsSectionEnabled(Section(s), true)) << s;
        EXPECT_FALSE(e.IsEnabled(Section(s), OEF_EXEC_NONE, true)) << s;
        EXPECT_FALSE(e.IsEnabledForDuration(Section(s), OEF_DURATION_DAY, OEF_EXEC_NONE, true)) << s;
    }
}

TEST(OrderOptionsEnablements, EachSectionFallsBackToItsPartner)
{
    // section -> fallback section; limit is its own.
    const int fallback[OTE_SECTION_COUNT] = {4, 1, 5, 6, 0, 2, 3};
    for (int s = 0; s < OTE_SECTION_COUNT; ++s) {
        CString text;
        // Grants day with all-or-none in the fallback section alone. The text counts sections from
        // 1: for section 0 the partner is 4, written as "0;5,1.1".
        text.Format(L"0;%d,1.1", fallback[s] + 1);
        const OrderOptionsEnablements e = Parsed(text);
        // True for limit alone, which therefore passes the queries without fallback as well.
        const bool own = s == fallback[s];
        EXPECT_TRUE(e.IsEnabledForDuration(Section(s), OEF_DURATION_DAY, OEF_EXEC_ALL_OR_NONE, true)) << s;
        EXPECT_EQ(e.IsEnabledForDuration(Section(s), OEF_DURATION_DAY, OEF_EXEC_NONE, false), own) << s;
        EXPECT_TRUE(e.IsSectionEnabled(Section(s), true)) << s;
        EXPECT_EQ(e.IsSectionEnabled(Section(s), false), own) << s;
        EXPECT_EQ(e.IsEnabled(Section(s), OEF_EXEC_NONE, false), own) << s;
    }
    // Limit never borrows from another section.
    EXPECT_FALSE(Parsed(L"0;5,1").IsSectionEnabled(OTE_SECTION_LIMIT, true));
}

TEST(OrderOptionsEnablements, FallbackAlsoServesFlagsTheOwnSectionLacks)
{
    // Market has day without instructions, and its partner, section 5 in the text, has day with
    // all-or-none. The own section allows the duration, yet the fallback is still consulted
    // because the instruction is missing there.
    const OrderOptionsEnablements e = Parsed(L"0;1,1;5,1.1");
    EXPECT_FALSE(e.IsEnabledForDuration(OTE_SECTION_MARKET, OEF_DURATION_DAY, OEF_EXEC_ALL_OR_NONE, false));
    EXPECT_TRUE(e.IsEnabledForDuration(OTE_SECTION_MARKET, OEF_DURATION_DAY, OEF_EXEC_ALL_OR_NONE, true));
}

// What one smart-order level lets through when the text grants everything.
struct SmartCase {
    ESmartOrderEnablements level;
    bool allOrNone, iceberg, qts, trailing, icebergWithAllOrNone;
    bool general02, general04;
};

class SmartGate : public testing::TestWithParam<SmartCase> {};

TEST_P(SmartGate, GatesInstructionsAndChainFlags)
{
    const SmartCase& c = GetParam();
    // With the full text each refusal below is the level's doing.
    OrderOptionsEnablements e = Parsed(kFullEnablementString);
    e.SetSmartOrderEnablements(c.level);
    // Runs both query methods, on different sections and fallback settings, since the gate has to
    // hold on either path.
    const auto check = [&](eOEFOrderExecInstFlag flags, bool expected) {
        EXPECT_EQ(e.IsEnabled(OTE_SECTION_LIMIT, flags, false), expected) << flags;
        EXPECT_EQ(e.IsEnabledForDuration(OTE_SECTION_STOP, OEF_DURATION_GTC, flags, true), expected) << flags;
    };
    check(OEF_EXEC_NONE, true);
    check(OEF_EXEC_ALL_OR_NONE, c.allOrNone);
    check(OEF_EXEC_ICEBERG, c.iceberg);
    check(OEF_EXEC_QTS, c.qts);
    check(OEF_EXEC_TRAILING, c.trailing);
    check(OEF_EXEC_ICEBERG | OEF_EXEC_ALL_OR_NONE, c.icebergWithAllOrNone);
    EXPECT_TRUE(e.IsGeneralFlagEnabled(General(0x01)));
    EXPECT_TRUE(e.IsGeneralFlagEnabled(General(0x80)));
    EXPECT_EQ(e.IsGeneralFlagEnabled(General(0x02)), c.general02);
    EXPECT_EQ(e.IsGeneralFlagEnabled(General(0x04)), c.general04);
    // 0x05 combines the ungated 0x01 with the gated 0x04. All requested bits must pass, so the
    // answer follows 0x04.
    EXPECT_EQ(e.IsGeneralFlagEnabled(General(0x05)), c.general04);
}

// No level touches all-or-none by itself. Iceberg and QTS pass at the same two levels, trailing
// passes also at OCO/OPO, and the chain flags 0x02 and 0x04 need OCO/OPO or ALL. Iceberg with
// all-or-none follows iceberg.
INSTANTIATE_TEST_SUITE_P(Enablements, SmartGate,
                         testing::Values(SmartCase{SMART_OE_NONE, true, false, false, false, false, false, false},
                                         SmartCase{SMART_OE_ICBG_QTS_TSTP, true, true, true, true, true, false, false},
                                         SmartCase{SMART_OE_OCO_OPO, true, false, false, true, false, true, true},
                                         SmartCase{SMART_OE_ALL, true, true, true, true, true, true, true}));

TEST(OrderOptionsEnablements, GatedGeneralFlagsStillNeedTheirBit)
{
    // 3 is 0x01 | 0x02. At the initial level 0x04 fails for lack of a grant; after the change 0x02
    // fails although it is granted.
    OrderOptionsEnablements e = Parsed(L"3");
    EXPECT_TRUE(e.IsGeneralFlagEnabled(General(0x02)));
    EXPECT_FALSE(e.IsGeneralFlagEnabled(General(0x04)));
    e.SetSmartOrderEnablements(SMART_OE_ICBG_QTS_TSTP);
    EXPECT_FALSE(e.IsGeneralFlagEnabled(General(0x02)));
}

TEST(OrderOptionsEnablements, CopiesAndClonesCarryEveryField)
{
    // The 5 grants general flags 0x01 and 0x04; section 6 is the alternative stop section, and
    // 0x10 is FAK.
    OrderOptionsEnablements e = Parsed(L"5;1,3.1;6,10");
    e.SetSmartOrderEnablements(SMART_OE_OCO_OPO);
    const std::unique_ptr<IOrderOptionsEnablements> clone(e.Clone());
    OrderOptionsEnablements assigned;
    assigned = e;
    // Both copies are read through the interface, so the loop covers Clone and assignment with the
    // same checks.
    for (const IOrderOptionsEnablements* copy : {static_cast<const IOrderOptionsEnablements*>(clone.get()),
                                                 static_cast<const IOrderOptionsEnablements*>(&assigned)}) {
        EXPECT_EQ(copy->GetSmartOrderEnablements(), SMART_OE_OCO_OPO);
        EXPECT_EQ(copy->GetEnablementString(), L"5;1,3.1;6,10");
        EXPECT_EQ(copy->GetFCMID(), L"FCM");
        EXPECT_EQ(copy->GetInstrument(), L"ES");
        EXPECT_TRUE(copy->IsGeneralFlagEnabled(General(0x04)));
        EXPECT_TRUE(copy->IsEnabledForDuration(OTE_SECTION_ALT_STOP, OEF_DURATION_FAK, OEF_EXEC_NONE, false));
    }
    // Both levels go up before the comparison, since a filtered snapshot could hide a difference
    // in the grants.
    e.SetSmartOrderEnablements(SMART_OE_ALL);
    clone->SetSmartOrderEnablements(SMART_OE_ALL);
    EXPECT_EQ(TakeSnapshot(*clone), TakeSnapshot(e));
}

}  // namespace
