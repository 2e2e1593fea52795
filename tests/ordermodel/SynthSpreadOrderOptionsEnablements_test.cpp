/*
 * Checks the factory that turns an instrument name and an enablement text into an enablement
 * object, and the spread class that combines several legs. Create gives the factory's result an
 * owner, and Spread joins leg texts with the separator before passing them on. The parameterised
 * cases show which input is accepted and which of the two classes results; the single tests then
 * take a spread and check how queries, SetAll and Clone act across its legs. The last test skips
 * the factory and constructs the class from vectors of legs, one of them empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ordermodel/CreateOrderOptionsEnablements.h"
#include "ordermodel/SynthSpreadOrderOptionsEnablements.h"
#include "tests/ordermodel/EnablementsSnapshot.h"

namespace {

using vexa::test::TakeSnapshot;
using Enablements = std::unique_ptr<IOrderOptionsEnablements>;

const CString kSep(kSpreadLegSeparator);

// Takes ownership of the raw pointer the factory returns, which is null when the input is refused.
// The smart-order level defaults to the full one, so only tests concerned with that level pass
// another.
Enablements Create(const CString& instrument, const CString& text, ESmartOrderEnablements smart = SMART_OE_ALL)
{
    return Enablements(CreateOrderOptionsEnablements(L"FCM", instrument, text, smart));
}

// A spread of the given leg texts, built through the factory from instruments L0, L1, ...
Enablements Spread(const std::vector<CString>& legTexts, ESmartOrderEnablements smart = SMART_OE_ALL)
{
    CString instrument, text;
    for (std::size_t i = 0; i < legTexts.size(); ++i) {
        // The separator goes between legs only. A leading or trailing one would add an empty
        // piece, and empty pieces count as legs.
        if (i > 0) {
            instrument += kSep;
            text += kSep;
        }
        instrument.AppendFormat(L"L%d", static_cast<int>(i));
        text += legTexts[i];
    }
    Enablements e = Create(instrument, text, smart);
    // This check is nonfatal because a fatal ASSERT returns without a value, which does not
    // compile in a function that returns one.
    EXPECT_NE(dynamic_cast<SynthSpreadOrderOptionsEnablements*>(e.get()), nullptr) << text.GetString();
    return e;
}

struct FactoryCase {
    const wchar_t* instrument;
    const wchar_t* text;
    int legs;  // 0: no object, 1: one instrument, 2 or more: a spread

    // GoogleTest finds this function by argument-dependent lookup and uses it to describe a
    // failing case. PrintToString makes the wide texts readable, which streaming a wchar_t pointer
    // into a narrow stream would not.
    friend void PrintTo(const FactoryCase& c, std::ostream* out)
    {
        *out << testing::PrintToString(c.instrument) << " / " << testing::PrintToString(c.text);
    }
};

class Factory : public testing::TestWithParam<FactoryCase> {};

TEST_P(Factory, BuildsOneInstrumentASpreadOrNothing)
{
    const FactoryCase& c = GetParam();
    const Enablements e = Create(c.instrument, c.text, SMART_OE_OCO_OPO);
    if (c.legs == 0) {
        EXPECT_EQ(e, nullptr);
        return;
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetFCMID(), L"FCM");
    EXPECT_EQ(e->GetInstrument(), c.instrument);
    EXPECT_EQ(e->GetEnablementString(), c.text);
    if (c.legs == 1) {
        EXPECT_NE(dynamic_cast<OrderOptionsEnablements*>(e.get()), nullptr);
        EXPECT_EQ(e->GetSmartOrderEnablements(), SMART_OE_OCO_OPO);
    } else {
        EXPECT_NE(dynamic_cast<SynthSpreadOrderOptionsEnablements*>(e.get()), nullptr);
        // The spread answers SMART_OE_NONE although the factory was given SMART_OE_OCO_OPO; a
        // single instrument keeps the level it was given.
        EXPECT_EQ(e->GetSmartOrderEnablements(), SMART_OE_NONE);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Enablements, Factory,
    testing::Values(FactoryCase{L"ES", L"FF;1,1", 1}, FactoryCase{L"ES", L"", 1},
                    FactoryCase{L"ES", L"FF:1", 0},          // refused text
                    FactoryCase{L"A\u00ADB", L"FF;1,1", 0},  // legs differ in number
                    FactoryCase{L"A", L"FF\u00ADFF;1,1", 0}, FactoryCase{L"A\u00ADB", L"FF\u00ADFF;1,1", 2},
                    FactoryCase{L"A\u00ADB\u00ADC", L"1\u00AD\u00AD3;2,1", 3},  // empty pieces are legs
                    FactoryCase{L"\u00AD", L"\u00AD", 2},
                    // A leg whose text is refused makes the whole event unusable.
                    FactoryCase{L"A\u00ADB", L"FF;1,1\u00ADFF:1", 0}, FactoryCase{L"A\u00ADB", L"FF;1 x\u00ADFF", 0}));

TEST(SynthSpreadOrderOptionsEnablements, AllowsOnlyWhatEveryLegAllows)
{
    // The general flags 1 and 3 share only the bit 0x01. For the market section the duration masks
    // 3 and 1 leave Day but not GTC, and all-or-none is granted by the second leg alone. Sections
    // 2 and 3 each appear in one text only, so limit and stop both fail.
    const Enablements spread = Spread({L"1;1,3;2,1", L"3;1,1.1;3,1"});
    EXPECT_TRUE(spread->IsEnabledForDuration(OTE_SECTION_MARKET, OEF_DURATION_DAY, OEF_EXEC_NONE, false));
    EXPECT_FALSE(spread->IsEnabledForDuration(OTE_SECTION_MARKET, OEF_DURATION_GTC, OEF_EXEC_NONE, false));
    EXPECT_FALSE(spread->IsEnabledForDuration(OTE_SECTION_MARKET, OEF_DURATION_DAY, OEF_EXEC_ALL_OR_NONE, false));
    EXPECT_TRUE(spread->IsEnabled(OTE_SECTION_MARKET, OEF_EXEC_NONE, false));
    EXPECT_FALSE(spread->IsEnabled(OTE_SECTION_LIMIT, OEF_EXEC_NONE, false));
    EXPECT_FALSE(spread->IsEnabled(OTE_SECTION_STOP, OEF_EXEC_NONE, false));
    EXPECT_TRUE(spread->IsGeneralFlagEnabled(static_cast<eOEFGeneralFlag>(0x01)));
    EXPECT_FALSE(spread->IsGeneralFlagEnabled(static_cast<eOEFGeneralFlag>(0x02)));
    EXPECT_TRUE(spread->IsAnyEnabled());
    // One leg without any section makes the spread allow nothing.
    EXPECT_FALSE(Spread({L"FF;1,1", L"FF"})->IsAnyEnabled());
}

TEST(SynthSpreadOrderOptionsEnablements, LegsGateWithTheFullLevelWhateverTheHostSent)
{
    // Both legs grant the iceberg instruction for the limit section, so a refusal below could only
    // come from the level passed in here.
    const Enablements spread = Spread({L"0;2,1.2", L"0;2,1.2"}, SMART_OE_NONE);
    EXPECT_EQ(spread->GetSmartOrderEnablements(), SMART_OE_NONE);
    EXPECT_TRUE(spread->IsEnabled(OTE_SECTION_LIMIT, OEF_EXEC_ICEBERG, false));
    // Setting a level changes neither the spread's answer nor its legs.
    spread->SetSmartOrderEnablements(SMART_OE_ALL);
    EXPECT_EQ(spread->GetSmartOrderEnablements(), SMART_OE_NONE);
    spread->SetSmartOrderEnablements(SMART_OE_NONE);
    EXPECT_TRUE(spread->IsEnabled(OTE_SECTION_LIMIT, OEF_EXEC_ICEBERG, false));
}

TEST(SynthSpreadOrderOptionsEnablements, SetAllReachesEveryLeg)
{
    const Enablements spread = Spread({L"0", L"0;1,1"});
    spread->SetAll(true);
    // The second leg starts with a market section and the first with none, yet both end with the
    // same full text. The separator shows that the spread joins its legs' texts again instead of
    // returning the one it was built from.
    EXPECT_EQ(spread->GetEnablementString(), CString(kFullEnablementString) + kSep + kFullEnablementString);
    EXPECT_EQ(spread->GetInstrument(), CString(L"L0") + kSep + L"L1");
    // The two objects have different instruments and texts, so the snapshot can be equal only
    // because it holds answers to queries and not names.
    EXPECT_EQ(TakeSnapshot(*spread), TakeSnapshot(*Create(L"ES", kFullEnablementString)));
    spread->SetAll(false);
    EXPECT_EQ(spread->GetEnablementString(), CString(L"0;") + kSep + L"0;");
    // The last argument is the fallback flag; even with it set, a cleared spread refuses.
    EXPECT_FALSE(spread->IsEnabled(OTE_SECTION_MARKET, OEF_EXEC_ALL_OR_NONE, true));
}

TEST(SynthSpreadOrderOptionsEnablements, CloneAnswersAsTheOriginal)
{
    // None of the three texts has a limit section, which the independence check at the end relies
    // on.
    const Enablements spread = Spread({L"7;1,3.1;5,1", L"5;1,1.3;6,30.8", L"F;1,FF.FF;5,1"});
    const Enablements clone(spread->Clone());
    ASSERT_NE(dynamic_cast<SynthSpreadOrderOptionsEnablements*>(clone.get()), nullptr);
    EXPECT_EQ(TakeSnapshot(*clone), TakeSnapshot(*spread));
    EXPECT_EQ(clone->GetEnablementString(), spread->GetEnablementString());
    EXPECT_EQ(clone->GetInstrument(), spread->GetInstrument());
    EXPECT_EQ(clone->GetFCMID(), L"FCM");
    for (bool fallback : {false, true})
        EXPECT_EQ(clone->IsEnabled(OTE_SECTION_ALT_MARKET, OEF_EXEC_NONE, fallback),
                  spread->IsEnabled(OTE_SECTION_ALT_MARKET, OEF_EXEC_NONE, fallback));
    // The clone is independent of the original.
    spread->SetAll(true);
    // Had the clone shared its legs with the original, the SetAll(true) just before would make
    // this true.
    EXPECT_FALSE(clone->IsEnabled(OTE_SECTION_LIMIT, OEF_EXEC_NONE, true));
}

TEST(SynthSpreadOrderOptionsEnablements, WithoutLegsAllowsEverythingAndNamesNothing)
{
    // The constructor takes the legs out of the caller's vector and leaves it empty, so the vector
    // must not be expected to hold them afterwards.
    std::vector<OrderOptionsEnablements> legs(2);
    const SynthSpreadOrderOptionsEnablements taken(std::move(legs));
    EXPECT_TRUE(legs.empty());

    std::vector<OrderOptionsEnablements> none;
    const SynthSpreadOrderOptionsEnablements empty(std::move(none));
    // A query asks whether every leg agrees, and with no legs nothing disagrees. An empty spread
    // is therefore permissive, the opposite of a spread with one leg that allows nothing.
    EXPECT_TRUE(empty.IsAnyEnabled());
    EXPECT_TRUE(empty.IsEnabledForDuration(OTE_SECTION_STOP, OEF_DURATION_FOK, OEF_EXEC_TRAILING, false));
    EXPECT_EQ(empty.GetFCMID(), L"");
    EXPECT_EQ(empty.GetInstrument(), L"");
    EXPECT_EQ(empty.GetEnablementString(), L"");
}

}  // namespace
