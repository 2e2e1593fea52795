/*
 * Checks how typed keys turn into a quantity, a display text and a report through the callback, by
 * driving a real parser under a clock that moves only when told. Keys go in through the fixture's
 * helper, which pumps window messages after them, so the parser's timeout runs without real
 * waiting. The tests then compare the quantity, the text and the collected reports, since the
 * three can differ while a number is unfinished. The key classification functions and the timed
 * key sequence are also tested on their own.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ordermodel/QuantityFormatting.h"
#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "tools/quantity/CQuantityParser.h"

namespace {

// A marker for the key lists, not a key code: Type catches it before AcceptKey could see it.
constexpr unsigned kSilence = 0xFFFFFFFF;  // 2000 ms pass without a key
constexpr unsigned kPoint = VK_DECIMAL;

class QuantityParserTest : public ::testing::Test {
protected:
    // The arguments allow four digits and start at quantity 1. The callback writes to reported_,
    // which is declared before parser_ and so exists before the parser does and outlives it.
    QuantityParserTest()
        : parser_(4, 1, [this](const tools::CQuantityParser& p) { reported_.push_back(p.GetQuantity()); })
    {
    }

    // Feeds keys as a holder does; answers which were accepted ('+') or refused ('-').
    std::string Type(const std::vector<unsigned>& keys)
    {
        // A silence adds no sign, so the answer is shorter than the key list when it holds one:
        // '1', '2', silence gives "++".
        std::string accepted;
        for (unsigned key : keys) {
            if (key == kSilence) {
                platform::AdvanceAndPump(2000);
                continue;
            }
            accepted += parser_.AcceptKey(key) ? '+' : '-';
            platform::PumpMessages();
        }
        return accepted;
    }

    // Members are destroyed in reverse order, so the parser goes while the clock and the desktop
    // still exist. Keep parser_ last.
    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    std::vector<std::int64_t> reported_;
    tools::CQuantityParser parser_;
};

TEST_F(QuantityParserTest, KeySequences)
{
    // quantity and text are read after the last key, and reported holds only what the callback
    // received. For '1', point, '5' the text is 1.5 but the quantity is still 1. K then makes it
    // 1.5 x 1000 = 1500 without a report, while silence drops the fraction and reports 1.
    struct Case {
        const char* what;
        std::vector<unsigned> keys;
        std::string accepted;
        std::int64_t quantity;
        std::wstring text;
        std::vector<std::int64_t> reported;
    } cases[] = {
        {"four digits complete a number", {'1', '2', '3', '4'}, "++++", 1234, L"1234", {}},
        {"a fifth digit starts a new one", {'1', '2', '3', '4', '5'}, "+++++", 5, L"5", {}},
        {"a lone zero is replaced", {'0', '7'}, "++", 7, L"7", {}},
        {"no magnitude after a lone zero", {'0', 'K'}, "+-", 0, L"0", {}},
        {"thousands", {'1', '2', 'K'}, "+++", 12000, L"12K", {}},
        {"three digits and K", {'1', '2', '3', 'K'}, "++++", 123000, L"123K", {}},
        {"no K after four digits", {'1', '2', '3', '4', 'K'}, "++++-", 1234, L"1234", {}},
        {"a fraction with a magnitude", {'1', kPoint, '5', 'K'}, "++++", 1500, L"1.5K", {}},
        {"one fraction digit only", {'1', kPoint, '5', '6'}, "+++-", 1, L"1.5", {}},
        {"the separator only after the first digit", {'1', '2', kPoint}, "++-", 12, L"12", {}},
        {"an unfinished fraction ends on silence", {'1', kPoint, '5', kSilence}, "+++", 1, L"1", {1}},
        {"integer digits end on silence quietly", {'1', '2', kSilence}, "++", 12, L"12", {}},
        {"a letter after the separator ends the sequence", {'1', kPoint, 'K'}, "++-", 1, L"1", {1}},
        {"millions and billions", {'2', 'M'}, "++", 2000000, L"2M", {}},
        {"T is no magnitude, Delete no separator", {'1', 'T', VK_DELETE}, "+--", 1, L"1", {}},
        {"backspace drops the last key", {'1', '2', VK_BACK, '2'}, "++++", 12, L"12", {}},
        {"backspace on one digit leaves 0", {'1', VK_BACK}, "++", 0, L"0", {}},
        {"the number pad and the period key",
         {VK_NUMPAD1, VK_OEM_PERIOD, VK_NUMPAD5, 'M'},
         "++++",
         1500000,
         L"1.5M",
         {}},
    };
    for (const Case& c : cases) {
        // The cases share one parser. SetQuantity leaves a complete number, so the first digit of
        // a case starts afresh. The silence lets a timer left from the previous case run out, and
        // the clear comes last to drop whatever was reported until then.
        parser_.SetQuantity(1);
        Type({kSilence});
        reported_.clear();
        EXPECT_EQ(Type(c.keys), c.accepted) << c.what;
        EXPECT_EQ(parser_.GetQuantity(), c.quantity) << c.what;
        EXPECT_EQ(parser_.GetText(), c.text) << c.what;
        EXPECT_EQ(reported_, c.reported) << c.what;
    }
}

TEST_F(QuantityParserTest, TypedValuesOverTheMaximumEndAtTheClampValue)
{
    // 999 billion and 5 billion are more than a quantity holds: they end at 2147483647, the value that
    // SetQuantity gives, shown abbreviated.
    for (const std::vector<unsigned>& keys :
         {std::vector<unsigned>{'9', '9', '9', 'B'}, std::vector<unsigned>{'5', 'B'},
          std::vector<unsigned>{'3', kPoint, '5', 'B'}}) {
        // Completes the number of the previous round, so that the next keys are not appended to
        // it.
        parser_.SetQuantity(1);
        EXPECT_EQ(Type(keys), std::string(keys.size(), '+'));
        EXPECT_EQ(parser_.GetQuantity(), 2147483647);
        // The expected text comes from the formatter, with the same limit of four digits as the
        // parser, so this test does not fix the wording of the abbreviation.
        std::wstring abbreviated;
        FormatQuantityAbbreviated(2147483647.0, 4, abbreviated);
        EXPECT_EQ(parser_.GetText(), abbreviated);
        EXPECT_TRUE(reported_.empty());
    }
    // SetQuantity clamps at both ends: 3000000000 falls to the maximum and -5 rises to 0.
    parser_.SetQuantity(3e9);
    EXPECT_EQ(parser_.GetQuantity(), 2147483647);
    parser_.SetQuantity(-5);
    EXPECT_EQ(parser_.GetQuantity(), 0);
    EXPECT_EQ(parser_.GetText(), L"0");
}

TEST_F(QuantityParserTest, SetQuantityShowsTheAbbreviationAndKeepsTheValue)
{
    EXPECT_EQ(parser_.GetQuantity(), 1);  // the initial quantity
    EXPECT_EQ(parser_.GetText(), L"1");
    parser_.SetQuantity(12345);
    EXPECT_EQ(parser_.GetQuantity(), 12345);
    // Five digits exceed the limit of four, so the text loses the 345 that the quantity keeps.
    // 9999 below still fits and is shown in full.
    EXPECT_EQ(parser_.GetText(), L"12K");
    // The number is complete: a digit starts a new one.
    EXPECT_EQ(Type({'3'}), "+");
    EXPECT_EQ(parser_.GetQuantity(), 3);
    parser_.SetQuantity(9999);
    EXPECT_EQ(parser_.GetText(), L"9999");
}

TEST_F(QuantityParserTest, CanAcceptKeyHasNoEffect)
{
    Type({'1', kPoint});
    EXPECT_TRUE(parser_.CanAcceptKey('5'));
    EXPECT_FALSE(parser_.CanAcceptKey('K'));  // would end the sequence, but only when typed
    EXPECT_FALSE(parser_.CanAcceptKey(VK_LEFT));
    EXPECT_EQ(parser_.GetText(), L"1.");
    EXPECT_TRUE(reported_.empty());
    // The timer was not touched: the sequence still ends 2000 ms after the last typed key.
    clock_.Advance(1000);
    // Asked 1000 ms after the point was typed. Had the question restarted the timer, the sequence
    // would end at 3000 ms and the report expected after the next 1000 ms would be missing.
    EXPECT_TRUE(parser_.CanAcceptKey('7'));
    platform::AdvanceAndPump(1000);
    EXPECT_EQ(reported_, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(parser_.GetText(), L"1");
    // A value over the maximum tried on the copy changes nothing either.
    Type({'9', '9', '9'});
    EXPECT_TRUE(parser_.CanAcceptKey('B'));
    EXPECT_EQ(parser_.GetQuantity(), 999);
}

TEST_F(QuantityParserTest, ParseTextReadsUntilAKeyIsRefusedAndLeavesTheNumberOpen)
{
    // Two of the four digits are used and no key was refused, so the number stays open and a typed
    // 5 makes 125.
    parser_.ParseText(L"12");
    EXPECT_EQ(Type({'5'}), "+");  // typing continues from there
    EXPECT_EQ(parser_.GetQuantity(), 125);
    // A refused character ends the reading; as a refused key does, it completes the number.
    parser_.ParseText(L"12x4");
    // The 4 behind the x is never read, or the quantity would be 124. The 5 typed next replaces
    // the 12 instead of making 125.
    EXPECT_EQ(parser_.GetQuantity(), 12);
    EXPECT_EQ(Type({'5'}), "+");
    EXPECT_EQ(parser_.GetQuantity(), 5);
    parser_.ParseText(L"");
    EXPECT_EQ(parser_.GetText(), L"0");
}

TEST_F(QuantityParserTest, KeyClasses)
{
    // VK_DELETE has the code 0x2E, which is also the character '.', so the first two functions
    // take it for a separator. IsQuantityKey is the one that refuses it.
    EXPECT_EQ(GetKeyCharacter(VK_DELETE), L'.');  // no character: the code itself
    EXPECT_TRUE(IsDecimalSeparatorKey(VK_DELETE));
    EXPECT_FALSE(IsQuantityKey(VK_DELETE));
    EXPECT_TRUE(IsQuantityKey(VK_BACK));
    EXPECT_TRUE(IsQuantityKey('b'));  // VK_NUMPAD2's code: the character 2
    EXPECT_FALSE(IsMagnitudeKey('T'));
    EXPECT_EQ(GetDigitValue(VK_NUMPAD7), 7);
    // The answer 0 stands for the digit 0 as well as for a key that is no digit, so a caller has
    // to check the key's class first.
    EXPECT_EQ(GetDigitValue('K'), 0);
    EXPECT_TRUE(IsDigitOrBackspaceKey(VK_BACK));
    EXPECT_FALSE(IsDigitOrBackspaceKey(kPoint));
}

TEST(TimedInputSequence, AZeroPeriodIsRefusedAndKeysCollectUntilSilence)
{
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    try {
        tools::CTimedInputSequenceGenerator refused(0);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Elapsed time cannot be less than 1 ms");
    }
    tools::CTimedInputSequenceGenerator sequence(500);
    EXPECT_TRUE(sequence.OnKey('A'));
    EXPECT_TRUE(sequence.OnKey('B'));
    // Backspace counts as an accepted key but is not stored: it removes the B and leaves the A.
    EXPECT_TRUE(sequence.OnKey(VK_BACK));
    EXPECT_EQ(sequence.GetKeys(), "A");
    EXPECT_TRUE(sequence.IsRunning());
    // The clock stood still while the keys were entered, so exactly one period has passed since
    // the last of them. Its end both stops the timer and empties the keys.
    platform::AdvanceAndPump(500);
    EXPECT_FALSE(sequence.IsRunning());
    EXPECT_EQ(sequence.GetKeys(), "");
    // 0x141 cut to its low 8 bits is 0x41, the letter A.
    EXPECT_TRUE(sequence.OnKey(0x141));  // the low 8 bits
    EXPECT_EQ(sequence.GetKeys(), "A");
}

TEST(QuantityParser, AnEmptyCallbackThrowsWhenCalled)
{
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    tools::CQuantityParser parser(4, 1, nullptr);
    parser.AcceptKey('1');
    parser.AcceptKey(kPoint);
    // The digit and the point report nothing, so the empty callback goes unnoticed until here. The
    // refused K ends the open fraction, and that end calls the callback.
    EXPECT_THROW(parser.AcceptKey('K'), std::bad_function_call);
}

}  // namespace
