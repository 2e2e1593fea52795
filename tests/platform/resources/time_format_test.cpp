/*
 * Checks GetTimeFormatW: how pictures and flags shape the text, where the default format comes
 * from, and what the call returns for buffer sizes and bad times. Most checks go through Format,
 * which calls it with a roomy buffer and turns failure into a marker string. The user format and
 * the clock are shared settings, changed here only through scoped objects that put them back.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/resources/time_format.h"

namespace {

// The date is fixed and valid, so a refusal can only come from the hour, minute or second passed
// in.
SYSTEMTIME Time(WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 1;
    t.wDay = 5;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return t;
}

std::wstring Format(const SYSTEMTIME& t, DWORD flags, const wchar_t* picture = nullptr)
{
    wchar_t buffer[128];
    const int n = GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &t, picture, buffer, 128);
    // The returned count includes the terminator, hence n - 1. A null picture selects the user's
    // format.
    return n > 0 ? std::wstring(buffer, n - 1) : L"<failed>";
}

TEST(TimeFormat, PicturesAndFlags)
{
    struct Case {
        const wchar_t* picture;
        DWORD flags;
        SYSTEMTIME time;
        const wchar_t* expected;
    };
    // A dropped part takes its separator with it: 13:05:09 without seconds is "1:05 PM", not
    // "1:05: PM". Forcing 24 hours changes h to 13 but keeps the marker. Midnight is 12 on the
    // 12-hour clock, a single t gives one letter, and a doubled quote inside quoted text stands
    // for one quote.
    const Case cases[] = {
        {L"h:mm:ss tt", 0, Time(13, 5, 9), L"1:05:09 PM"},
        {L"h:mm:ss tt", TIME_NOSECONDS, Time(13, 5, 9), L"1:05 PM"},
        {L"h:mm:ss tt", TIME_NOMINUTESORSECONDS, Time(13, 5, 9), L"1 PM"},
        {L"h:mm:ss tt", TIME_NOTIMEMARKER, Time(13, 5, 9), L"1:05:09"},
        {L"h:mm tt", TIME_FORCE24HOURFORMAT, Time(13, 5, 9), L"13:05 PM"},
        {L"hh:mm t", 0, Time(0, 0, 0), L"12:00 A"},
        {L"HH:mm:ss", TIME_NOSECONDS, Time(7, 30, 59), L"07:30"},
        {L"H.m.s", 0, Time(7, 3, 4), L"7.3.4"},
        {L"tt h:mm", TIME_NOTIMEMARKER, Time(23, 59, 0), L"11:59"},
        {L"H'h'mm 'o''clock'", 0, Time(9, 5, 0), L"9h05 o'clock"},
        {L"HH:mm", TIME_NOSECONDS, Time(9, 5, 0), L"09:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.time, c.flags, c.picture), c.expected) << c.picture << " flags " << c.flags;
}

TEST(TimeFormat, UserFormatIsASettingAndNullTimeIsTheLocalTime)
{
    EXPECT_EQ(Format(Time(14, 0, 0), TIME_NOSECONDS), L"2:00 PM");
    {
        platform::ScopedUserTimeFormat german({L"HH:mm:ss", L"", L""});
        EXPECT_EQ(Format(Time(14, 0, 5), TIME_NOSECONDS), L"14:00");
        // Replaces the setting above while it is still in scope. The two are undone in reverse
        // order at the brace, which brings back the default checked next.
        platform::ScopedUserTimeFormat marked({L"h:mm tt", L"vorm.", L"nachm."});
        EXPECT_EQ(Format(Time(9, 15, 0), 0), L"9:15 vorm.");
    }
    EXPECT_EQ(Format(Time(14, 0, 0), 0), L"2:00:00 PM");

    platform::ScopedManualClock clock;  // 2026-01-05 09:30:00 UTC
    // With a null time the clock supplies it: 09:30 UTC plus 60 minutes is 10:30 local.
    clock->SetLocalOffsetMinutes(60);
    wchar_t buffer[32];
    ASSERT_GT(GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, buffer, 32), 0);
    EXPECT_STREQ(buffer, L"10:30 AM");
}

TEST(TimeFormat, BufferSizesAndInvalidTimes)
{
    const SYSTEMTIME t = Time(13, 5, 9);
    // A null buffer of size 0 asks for the size needed: five characters and the terminator.
    EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, L"HH:mm", nullptr, 0), 6);
    wchar_t buffer[6];
    EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, L"HH:mm", buffer, 6), 6);
    EXPECT_STREQ(buffer, L"13:05");
    // One place too few fails outright; the text is not cut to fit.
    EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, L"HH:mm", buffer, 5), 0);
    EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, L"HH:mm", nullptr, 6), 0);
    EXPECT_EQ(Format(Time(24, 0, 0), 0, L"HH:mm"), L"<failed>");
    EXPECT_EQ(Format(Time(10, 60, 0), 0, L"HH:mm"), L"<failed>");
}

}  // namespace
