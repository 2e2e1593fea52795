/*
 * Checks how dates become text, through GetDateFormatW with explicit or user-set pictures and
 * through COleDateTime::Format. Small helpers build the dates and turn the API's counted result
 * into a string, or into a marker on failure. Scoped objects replace the user's pictures and the
 * clock for part of a test, so the checks after them depend on where each scope ends.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/resources/date_format.h"

namespace {

SYSTEMTIME Day(WORD year, WORD month, WORD day)
{
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wDayOfWeek = 6;  // wrong on purpose: the day of the week comes from the date
    return t;
}

std::wstring Format(const SYSTEMTIME& t, DWORD flags, const wchar_t* picture = nullptr)
{
    wchar_t buffer[128];
    const int n = GetDateFormatW(LOCALE_USER_DEFAULT, flags, &t, picture, buffer, 128);
    // The returned count includes the terminator, hence n - 1. Zero means failure and becomes a
    // marker that no picture here produces, so tests can expect failure as text.
    return n > 0 ? std::wstring(buffer, n - 1) : L"<failed>";
}

TEST(DateFormat, Pictures)
{
    struct Case {
        const wchar_t* picture;
        SYSTEMTIME date;
        const wchar_t* expected;
    };
    // A single y gives the year without its century and without padding, so 2009 becomes 9, while
    // yyy gives all four digits. Quoted text is copied literally, and a doubled quote inside it
    // gives one quote.
    const Case cases[] = {
        {L"M/d/yyyy", Day(2026, 1, 5), L"1/5/2026"},
        {L"MM/dd/yy", Day(2026, 1, 5), L"01/05/26"},
        {L"dd.MM.yyyy", Day(2009, 12, 31), L"31.12.2009"},
        {L"y", Day(2009, 12, 31), L"9"},
        {L"ddd d MMM yyy", Day(2026, 12, 28), L"Mon 28 Dec 2026"},
        {L"dddd, MMMM d, yyyy gg", Day(2024, 2, 29), L"Thursday, February 29, 2024 A.D."},
        {L"'day' d 'of '' month' M", Day(2026, 3, 7), L"day 7 of ' month 3"},
        {L"yyyy-MM-dd", Day(100, 1, 1), L"0100-01-01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.date, 0, c.picture), c.expected) << c.picture;
}

TEST(DateFormat, UserPicturesAreSettingsAndInvalidDatesFail)
{
    const SYSTEMTIME day = Day(2026, 7, 4);
    EXPECT_EQ(Format(day, DATE_SHORTDATE), L"7/4/2026");
    EXPECT_EQ(Format(day, DATE_LONGDATE), L"Saturday, July 4, 2026");
    {
        platform::ScopedUserDateFormat german({L"dd.MM.yyyy", L"dddd, d. MMMM yyyy"});
        EXPECT_EQ(Format(day, DATE_SHORTDATE), L"04.07.2026");
        // Without flags or a picture, the short date form of the user is taken.
        EXPECT_EQ(Format(day, 0), L"04.07.2026");
    }
    EXPECT_EQ(Format(day, DATE_SHORTDATE), L"7/4/2026");

    // 2025 is not a leap year, so 29 February is refused. Year 99 fails below, while year 100 is
    // formatted in the test above.
    EXPECT_EQ(Format(Day(2025, 2, 29), 0), L"<failed>");
    EXPECT_EQ(Format(Day(2026, 13, 1), 0), L"<failed>");
    EXPECT_EQ(Format(Day(2026, 4, 0), 0), L"<failed>");
    EXPECT_EQ(Format(Day(99, 1, 1), 0), L"<failed>");
    EXPECT_EQ(Format(day, DATE_SHORTDATE | DATE_LONGDATE), L"<failed>");

    // A buffer size of zero asks for the length needed: four digits plus the terminator make 5. A
    // buffer of 4 is therefore too small.
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &day, L"yyyy", nullptr, 0), 5);
    wchar_t small[4] = {L'#', L'#', L'#', L'#'};
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &day, L"yyyy", small, 4), 0);
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &day, L"yyyy", nullptr, 5), 0);

    platform::ScopedManualClock clock;  // 2026-01-05 09:30:00 UTC
    // Fifteen hours after 09:30 is 00:30 on the next day. A null date means today in local time,
    // so the result must be 6 January, not the 5th of UTC.
    clock->SetLocalOffsetMinutes(15 * 60);
    wchar_t buffer[32];
    ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, buffer, 32), 0);
    EXPECT_STREQ(buffer, L"1/6/2026");
}

TEST(DateFormat, OleDateInTheUsersForm)
{
    struct Case {
        COleDateTime date;
        DWORD flags;
        const wchar_t* expected;
    };
    // Without flags, a time of midnight is left out, and so is the date 1899-12-30, which is day
    // zero of OLE dates. When both are zero the time is shown, so the text is not empty.
    const Case cases[] = {
        {COleDateTime(2026, 12, 28, 14, 5, 9), 0, L"12/28/2026 2:05:09 PM"},
        {COleDateTime(2026, 12, 28, 0, 0, 0), 0, L"12/28/2026"},
        {COleDateTime(1899, 12, 30, 9, 30, 0), 0, L"9:30:00 AM"},
        {COleDateTime(1899, 12, 30, 0, 0, 0), 0, L"12:00:00 AM"},
        {COleDateTime(2026, 12, 28, 14, 5, 9), VAR_DATEVALUEONLY, L"12/28/2026"},
        {COleDateTime(2026, 12, 28, 14, 5, 9), VAR_TIMEVALUEONLY, L"2:05:09 PM"},
        {COleDateTime(2026, 12, 28, 0, 0, 0), VAR_TIMEVALUEONLY, L"12:00:00 AM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.date.Format(c.flags, LANG_USER_DEFAULT)), c.expected) << c.expected;

    platform::ScopedUserDateFormat iso({L"yyyy-MM-dd", L""});
    platform::ScopedUserTimeFormat h24({L"HH:mm", L"", L""});
    // The user's time picture has no seconds, so they are missing here too, and HH pads 7 to 07.
    EXPECT_EQ(std::wstring(COleDateTime(2026, 3, 1, 7, 8, 0).Format(0, LANG_USER_DEFAULT)), L"2026-03-01 07:08");

    COleDateTime invalid(2026, 2, 30, 0, 0, 0);
    // There is no 30 February. Formatting the invalid date gives an empty string, not an error.
    EXPECT_TRUE(invalid.Format(0, LANG_USER_DEFAULT).IsEmpty());
}

}  // namespace
