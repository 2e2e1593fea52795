// The symbol policy's word-break procedure.
#include <gtest/gtest.h>

#include <string>

#include "popups/edit/AppearancePolicies.h"

namespace {

TEST(AppearancePoliciesTest, TheSymbolWordBreaksDelimitAtPlusMinusAndCommaAndNeverMoveRight)
{
    std::wstring text = L"ESZ4+NQ-YM,CL";  // '+' at 4, '-' at 7, ',' at 10
    const int length = static_cast<int>(text.size());
    struct Case {
        int current;
        int code;
        int answer;
    };
    // WB_LEFT answers the index of the nearest delimiter at or before the position, not the
    // character after it: 10 stays 10, 9 goes to 7, and 3 finds none and gives 0. Positions
    // outside the 13 characters must be tolerated: -1 and 13 count as no delimiter, and 99 still
    // finds the comma at 10. WB_RIGHT gives the position back.
    for (const Case& c : {Case{4, WB_ISDELIMITER, 1}, Case{7, WB_ISDELIMITER, 1}, Case{10, WB_ISDELIMITER, 1},
                          Case{0, WB_ISDELIMITER, 0}, Case{5, WB_ISDELIMITER, 0}, Case{length, WB_ISDELIMITER, 0},
                          Case{-1, WB_ISDELIMITER, 0}, Case{12, WB_LEFT, 10}, Case{10, WB_LEFT, 10},
                          Case{9, WB_LEFT, 7}, Case{5, WB_LEFT, 4}, Case{3, WB_LEFT, 0}, Case{0, WB_LEFT, 0},
                          Case{99, WB_LEFT, 10}, Case{5, WB_RIGHT, 5}, Case{0, WB_RIGHT, 0}}) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.current);
        EXPECT_EQ(CSymbolAppearancePolicyImpl::WordBreakProc(text.data(), c.current, length, c.code), c.answer);
    }
    std::wstring leading = L"+ES";  // a delimiter at position 0 is never an answer of WB_LEFT
    EXPECT_EQ(CSymbolAppearancePolicyImpl::WordBreakProc(leading.data(), 2, 3, WB_LEFT), 0);
}

}  // namespace
