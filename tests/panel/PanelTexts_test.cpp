/*
 * Looks up a fixed list of text ids in the English module and fills two of them with a line break.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "panel/PanelTexts.h"
#include "tests/resources/library/support/english_resources.h"

namespace {

TEST(PanelTextsTest, EnglishModuleHoldsEveryTextOfThePanelAndItsFormatsTakeALineBreak)
{
    vexa::test::RegisterEnglishResources();
    for (std::uint32_t id : {114u, 115u, 116u, 117u, 130u, 131u, 238u, 239u, 240u, 241u, 242u, 243u,
                             244u, 245u, 246u, 247u, 278u, 281u, 284u, 285u, 286u, 287u, 288u})
        EXPECT_FALSE(PanelTexts::Text(id).empty()) << id;
    for (std::uint32_t id : {242u, 288u}) {
        const std::wstring filled = PanelTexts::Format(id, {L"\n"});
        EXPECT_NE(filled.find(L'\n'), std::wstring::npos) << id;
        // A percent sign left in the result would point to a placeholder the single argument did
        // not fill.
        EXPECT_EQ(filled.find(L'%'), std::wstring::npos) << id;
    }
}

}  // namespace
