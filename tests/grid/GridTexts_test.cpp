// The cells' texts from the resource library, and the symbol mark's code read defensively.
#include <gtest/gtest.h>

#include "grid/GridTexts.h"
#include "tests/resources/library/support/english_resources.h"

namespace {

TEST(GridTextsTest, TheSymbolCodeIsADecimalCodeOfASymbolFace)
{
    // A code passes only as 32 to 255 or 61472 to 61695 (0xF020 to 0xF0FF); everything else gives
    // 0. The length is limited to five characters: 00117 reads as 117, while 000117 gives 0
    // although its value would fit. Signs, spaces and letters are refused, not skipped.
    const std::pair<const wchar_t*, wchar_t> cases[] = {
        {L"117", 117},      {L"32", 32}, {L"255", 255}, {L"00117", 117}, {L"61472", 0xF020},
        {L"61695", 0xF0FF}, {L"31", 0},  {L"256", 0},   {L"61471", 0},   {L"", 0},
        {L"1a", 0},         {L"-5", 0},  {L" 117", 0},  {L"000117", 0},  {L"99999", 0},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(GridTexts::ParseSymbolCode(text), code) << text;
}

TEST(GridTextsTest, ATranslationThatDoesNotTakeExactlyOneArgumentGivesTheArgumentAlone)
{
    // What counts is the number of different arguments, not of placeholders: %1% twice still takes
    // one, whereas %1% %2% and %d %s take two and fall back. A lone percent sign, as in 100%, or
    // an unclosed %1 makes the format unusable, and the name is then shown by itself.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Edit %1%...", L"Edit RSI#2..."},
        {L"%1% bearbeiten", L"RSI#2 bearbeiten"},
        {L"Edit %s", L"Edit RSI#2"},
        {L"%1% or %1%", L"RSI#2 or RSI#2"},
        {L"Edit %1% %2%", L"RSI#2"},
        {L"Edit %d %s", L"RSI#2"},
        {L"Edit", L"RSI#2"},
        {L"100% %1%", L"RSI#2"},
        {L"Edit %1", L"RSI#2"},
        {L"", L"RSI#2"},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(GridTexts::FormatWithArgument(format, L"RSI#2"), text) << format;
    // The argument is inserted as plain text, so a name with percent signs comes out unchanged.
    EXPECT_EQ(GridTexts::FormatWithArgument(L"Edit %1%", L"%2% %s %n"), L"Edit %2% %s %n") << "never a format";
}

TEST(GridTextsTest, TheTextsComeFromTheLibrary)
{
    // Registration comes before the first lookup, since the strings expected below are the English
    // ones.
    vexa::test::RegisterEnglishResources();
    EXPECT_EQ(GridTexts::AskLetter(), L"A");
    EXPECT_EQ(GridTexts::BidLetter(), L"B");
    EXPECT_FALSE(GridTexts::SamplePrice().empty());
    EXPECT_EQ(GridTexts::SymbolMarkCode(), 117);
    EXPECT_EQ(GridTexts::LetterSizer(), L"T");
    EXPECT_EQ(GridTexts::WatermarkReference(), L"Working");
    EXPECT_EQ(GridTexts::SymbolEditorCaption(), L"Symbol");
    EXPECT_EQ(GridTexts::StudiesMenuTitle(), L"Studies");
    EXPECT_EQ(GridTexts::FormatWithArgument(GridTexts::AllStudiesCommandFormat(), L"3"), L"Edit all studies (3)...");
    // These formats are checked for carrying the argument, not for their wording.
    for (const std::wstring* format :
         {&GridTexts::ValueBoxMenuFormat(), &GridTexts::StudyCommandFormat(), &GridTexts::StudyCommand2Format()})
        EXPECT_NE(GridTexts::FormatWithArgument(*format, L"RSI").find(L"RSI"), std::wstring::npos) << *format;
    EXPECT_EQ(GridTexts::ValueBoxModeText(0), L"Nearest price");
    EXPECT_FALSE(GridTexts::ValueBoxModeText(2).empty());
    // An index just outside the modes, on either side, gives an empty text.
    EXPECT_TRUE(GridTexts::ValueBoxModeText(3).empty());
    EXPECT_TRUE(GridTexts::ValueBoxModeText(-1).empty());
}

}  // namespace
