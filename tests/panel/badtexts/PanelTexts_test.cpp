/*
 * Checks panel text lookup and formatting against a module with one text missing and formats that
 * do not fit: failures give an empty string or the raw text.
 */
#include <gtest/gtest.h>

#include "panel/PanelTexts.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

void RegisterBadTexts()
{
    ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"BadTexts.dll", L"", L"", L"" BAD_TEXTS_DIR, false);
}

TEST(PanelTextsTest, MissingLibraryOrTextGivesEmptyAndIsAskedForAgain)
{
    // Must come before the registration: the hit on the same id afterwards shows that a miss is
    // not remembered.
    EXPECT_EQ(PanelTexts::Text(243), L"");  // no library yet
    RegisterBadTexts();
    EXPECT_EQ(PanelTexts::Text(243), L"Buys & <Co>");
    EXPECT_EQ(PanelTexts::Text(242), L"");  // the module lacks it
    EXPECT_EQ(&PanelTexts::Text(243), &PanelTexts::Text(243));
}

TEST(PanelTextsTest, FormatsThatDoNotTakeTheArgumentsGiveTheTextAsItStands)
{
    RegisterBadTexts();
    EXPECT_EQ(PanelTexts::Format(241, {L"\n"}), L"No placeholder");
    EXPECT_EQ(PanelTexts::Format(240, {L"\n"}), L"%1% and %2%");
    EXPECT_EQ(PanelTexts::Format(240, {L"a", L"b"}), L"a and b");
    EXPECT_EQ(PanelTexts::Format(242, {L"\n"}), L"");
}

}  // namespace
