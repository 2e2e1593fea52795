// The cells' texts from the resource library, and the symbol mark's code read defensively.
#include <gtest/gtest.h>

#include "grid/GridTexts.h"
#include "tests/resources/library/support/english_resources.h"

namespace {

TEST(GridTextsTest, TheSymbolCodeIsADecimalCodeOfASymbolFace)
{
    const std::pair<const wchar_t*, wchar_t> cases[] = {
        {L"117", 117},      {L"32", 32}, {L"255", 255}, {L"00117", 117}, {L"61472", 0xF020},
        {L"61695", 0xF0FF}, {L"31", 0},  {L"256", 0},   {L"61471", 0},   {L"", 0},
        {L"1a", 0},         {L"-5", 0},  {L" 117", 0},  {L"000117", 0},  {L"99999", 0},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(GridTexts::ParseSymbolCode(text), code) << text;
}

TEST(GridTextsTest, TheTextsComeFromTheLibrary)
{
    vexa::test::RegisterEnglishResources();
    EXPECT_EQ(GridTexts::AskLetter(), L"A");
    EXPECT_EQ(GridTexts::BidLetter(), L"B");
    EXPECT_FALSE(GridTexts::SamplePrice().empty());
    EXPECT_EQ(GridTexts::SymbolMarkCode(), 117);
    EXPECT_EQ(GridTexts::LetterSizer(), L"T");
    EXPECT_EQ(GridTexts::WatermarkReference(), L"Working");
}

}  // namespace
