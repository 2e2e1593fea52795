/*
 * Registers a resource library of malformed texts and checks that menu sizes, captions and date
 * texts fall back to usable values instead of failing. Both tests read that library, so it is
 * registered before the first of them.
 */
#include <gtest/gtest.h>

#include "ordermodel/OrderOptionsEnablements.h"
#include "popups/GMenuConfigBuilder.h"
#include "popups/ZgMenu.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

class MenuBadTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static's initialiser runs once per process, so the second test does not register the
        // library again.
        static const bool registered = [] {
            ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"BadMenuTexts.dll", L"", L"",
                                                         L"" BAD_TEXTS_DIR, false);
            return true;
        }();
        (void)registered;
    }
};

TEST_F(MenuBadTexts, SizesThatAreNoWholeNumberTakeTheirDefaults)
{
    const zgmenu::Sizes& sizes = ZgMenu::ProcessSizes();
    EXPECT_EQ(sizes.circleRadius, 40);    // "35x"
    EXPECT_EQ(sizes.ringRadius, 130);     // blanks around the number
    EXPECT_EQ(sizes.labelDistance, 245);  // only blanks
}

TEST_F(MenuBadTexts, CaptionAndDateFormatsThatDoNotTakeTheirArgumentsFallBack)
{
    OrderOptionsEnablements everything;
    everything.SetAll(true);
    const ZDurationFillPolicyType date(eDurationDate, eFillPolicyNormal);
    const ZOrderDurationFillPolicy valid(date, COleDateTime(2026, 12, 31, 0, 0, 0));
    std::vector<GMenuConfigData> entries;
    GMenuConfigBuilder(ZOrderType::Stop(false, false), ZOrderType::Limit(false, false, false), valid, &everything,
                       false, true)
        .Build(entries);
    EXPECT_EQ(entries[1].caption, L"N/A");  // the buy limit group: "Buy %1" is malformed
    EXPECT_EQ(entries[5].caption, L"N/A");  // the sell limit group: two placeholders for one name
    // When the date format is unusable, the request shows the text of the duration type alone,
    // without the date.
    EXPECT_EQ(entries[1].request.durationText, date.GetDisplayText());
}

}  // namespace
