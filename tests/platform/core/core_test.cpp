/*
 * Pins down the exact answers of the platform layer's basic building blocks: scaled integers,
 * rectangles, colours, GUIDs, CString, OLE dates, the clock, handle tables, text conversion and
 * interlocked operations. The tests share no fixture or state, so each builds its own values and
 * can run alone or in another order. Larger input sets sit in local tables walked by one loop, and
 * a new edge case there is a new row. Most expectations concern edges: rounding, clamping,
 * overflow, malformed text and what an output holds after a refusal.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/core/core.h"
#include "platform/core/handle_table.h"

namespace {

// The answer -1 stands for both overflow and division by zero, yet it is also an ordinary
// quotient, so a caller cannot tell them apart by value. INT_MIN * -1 / 1 is refused because
// 2147483648 does not fit in an int.
TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesOverflow)
{
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {10, 3, 4, 8},    // 7.5 -> 8
        {-10, 3, 4, -8},  // -7.5 -> -8
        {10, -3, 4, -8},
        {10, 3, -4, -8},
        {-10, -3, -4, -8},
        {7, 1, 2, 4},              // 3.5 -> 4
        {5, 1, 3, 2},              // 1.67 -> 2
        {4, 1, 3, 1},              // 1.33 -> 1
        {12, 96, 72, 16},          // points to pixels
        {INT_MAX, 2, 2, INT_MAX},  // the 64-bit product does not overflow
        {INT_MAX, 2, 1, -1},       // the result does
        {INT_MIN, 1, 1, INT_MIN},
        {INT_MIN, -1, 1, -1},
        {1, 1, 0, -1},  // division by zero
        {0, 0, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Rect, EdgesFollowTheExcludedRightAndBottomRule)
{
    RECT r{10, 20, 30, 40};
    EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
    EXPECT_FALSE(PtInRect(&r, POINT{30, 25}));
    EXPECT_FALSE(PtInRect(&r, POINT{15, 40}));
    // The two rectangles share only the edge x = 10, which the left one excludes, so they do not
    // meet. The output starts as ones to prove that a failed intersection clears it.
    RECT a{0, 0, 10, 10}, b{10, 0, 20, 10}, out{1, 1, 1, 1};
    EXPECT_FALSE(IntersectRect(&out, &a, &b));
    EXPECT_EQ(out, (RECT{0, 0, 0, 0}));
    // Zero width alone makes a rectangle empty, although this one is 4 high; a union with it is
    // just the other operand.
    RECT empty{5, 5, 5, 9};
    EXPECT_TRUE(UnionRect(&out, &a, &empty));
    EXPECT_EQ(out, a);
    // The piece taken away spans the full width, so what remains is still one rectangle, with its
    // top moved from 0 to 4.
    RECT top{0, 0, 10, 4};
    EXPECT_TRUE(SubtractRect(&out, &a, &top));
    EXPECT_EQ(out, (RECT{0, 4, 10, 10}));
}

TEST(Colorref, PacksRedInTheLowByte)
{
    // 0x12 stays in bits 0 to 7, 0x34 is shifted by 8 and 0x56 by 16. The static_assert also
    // requires RGB to remain usable in constant expressions.
    constexpr COLORREF c = RGB(0x12, 0x34, 0x56);
    static_assert(c == 0x00563412);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

TEST(Guid, ParsesBothFormsAndRefusesMalformedText)
{
    GUID g{};
    ASSERT_TRUE(platform::ParseGuid(L"{3A8906B9-F5B2-4635-9486-96FCD3727310}", g));
    EXPECT_EQ(g.Data1, 0x3A8906B9u);
    EXPECT_EQ(g.Data2, 0xF5B2);
    EXPECT_EQ(g.Data3, 0x4635);
    // Data4 keeps its bytes in the order of the text, across the last hyphen: 94 86, then 96 FC D3
    // 72 73 10.
    EXPECT_EQ(g.Data4[0], 0x94);
    EXPECT_EQ(g.Data4[7], 0x10);
    EXPECT_EQ(platform::FormatGuid(g), L"{3A8906B9-F5B2-4635-9486-96FCD3727310}");
    EXPECT_EQ(platform::FormatGuid(g, platform::GuidCase::Lower, platform::GuidBraces::Without),
              L"3a8906b9-f5b2-4635-9486-96fcd3727310");

    GUID plain{};
    ASSERT_TRUE(platform::ParseGuid(L"3a8906b9-f5b2-4635-9486-96fcd3727310", plain));
    EXPECT_EQ(plain, g);

    // In order: no text, a missing closing brace, one digit too few, one too many, a wrong
    // separator, a letter that is not hexadecimal, and the wrong kind of bracket.
    const wchar_t* bad[] = {
        L"",
        L"{3A8906B9-F5B2-4635-9486-96FCD3727310",
        L"3A8906B9-F5B2-4635-9486-96FCD372731",
        L"3A8906B9-F5B2-4635-9486-96FCD37273100",
        L"3A8906B9+F5B2-4635-9486-96FCD3727310",
        L"3A8906G9-F5B2-4635-9486-96FCD3727310",
        L"(3A8906B9-F5B2-4635-9486-96FCD3727310)",
    };
    for (const wchar_t* text : bad) {
        GUID untouched = g;
        EXPECT_FALSE(platform::ParseGuid(text, untouched)) << platform::Utf8FromWide(text);
        EXPECT_EQ(untouched, g);
    }
}

TEST(Guid, GeneratedGuidsAreVersion4AndDistinct)
{
    std::set<std::wstring> seen;
    for (int i = 0; i < 100; ++i) {
        GUID g{};
        ASSERT_EQ(CoCreateGuid(&g), S_OK);
        // The top four bits of Data3 carry the version, and the top two bits of Data4[0] must be
        // binary 10, so that byte lies between 0x80 and 0xBF.
        EXPECT_EQ(g.Data3 >> 12, 4);
        EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
        seen.insert(platform::FormatGuid(g));
    }
    EXPECT_EQ(seen.size(), 100u);
    // The text form takes 38 characters and a terminator. A buffer of 10 is answered with 0, and
    // the 39 returned for the larger one counts the terminator.
    wchar_t small[10];
    EXPECT_EQ(StringFromGUID2(GUID_NULL, small, 10), 0);
    wchar_t buf[39];
    EXPECT_EQ(StringFromGUID2(GUID_NULL, buf, 39), 39);
    EXPECT_STREQ(buf, L"{00000000-0000-0000-0000-000000000000}");
}

TEST(CString, FormatUsesWideStringConventions)
{
    CString s;
    // In a wide format %s takes wide text and %S narrow text. The %5.2f pads 3.14 to five columns,
    // which puts a second space before it in the expected text.
    s.Format(L"%s=%d (%S) %c%C %I64d %5.2f%%", L"qty", 42, "narrow", L'w', 'n', 1LL << 40, 3.14159);
    EXPECT_EQ(s, L"qty=42 (narrow) wn 1099511627776  3.14%");
    s.AppendFormat(L"|%ls|%hs", L"wide", "hs");
    EXPECT_EQ(s.Right(8), L"|wide|hs");
    CString big;
    big.Format(L"%s", std::wstring(5000, L'x').c_str());
    EXPECT_EQ(big.GetLength(), 5000);
}

TEST(CString, SearchAndSliceClampOutOfRangeArguments)
{
    const CString s(L"Buy 10 @ 1234.5");
    EXPECT_EQ(s.Find(L'@'), 7);
    EXPECT_EQ(s.Find(L"10"), 4);
    // The search begins at index 1, past the only B.
    EXPECT_EQ(s.Find(L'B', 1), -1);
    EXPECT_EQ(s.Find(L'x', 100), -1);
    EXPECT_EQ(s.ReverseFind(L'4'), 12);
    EXPECT_EQ(s.FindOneOf(L"@."), 7);
    EXPECT_EQ(s.Mid(4, 2), L"10");
    // A negative start becomes 0 while the count of 3 is kept, so the result is the first three
    // characters.
    EXPECT_EQ(s.Mid(-3, 3), L"Buy");
    EXPECT_EQ(s.Mid(100), L"");
    EXPECT_EQ(s.Left(100), s);
    EXPECT_EQ(s.Right(6), L"1234.5");
    EXPECT_EQ(s.Right(-1), L"");
    EXPECT_EQ(s.GetAt(99), L'\0');
    EXPECT_EQ(s.SpanIncluding(L"Buy"), L"Buy");
    EXPECT_EQ(s.SpanExcluding(L"0123456789"), L"Buy ");
}

TEST(CString, EditingOperations)
{
    CString s(L"  a,b,,c  ");
    s.Trim();
    EXPECT_EQ(s, L"a,b,,c");
    int pos = 0;
    std::vector<std::wstring> tokens;
    // The position carries the state between calls and turns -1 when no token is left, so it is
    // tested before the token is stored. Empty fields are skipped: the double comma yields nothing
    // between b and c.
    for (CString t = s.Tokenize(L",", pos); pos != -1; t = s.Tokenize(L",", pos))
        tokens.push_back(t.str());
    EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // The answer is the number of replacements, not of characters written: three commas become six
    // semicolons, which Remove then counts.
    EXPECT_EQ(s.Replace(L",", L";;"), 3);
    EXPECT_EQ(s, L"a;;b;;;;c");
    EXPECT_EQ(s.Remove(L';'), 6);
    s.Insert(1, L"-");
    s.Insert(100, L'!');
    EXPECT_EQ(s, L"a-bc!");
    s.Delete(1, 100);
    EXPECT_EQ(s, L"a");
    CString up(L"MixEd");
    // MakeUpper and MakeLower change the string they are called on; working on copies keeps the
    // mixed case for the comparisons below.
    EXPECT_EQ(CString(up).MakeUpper(), L"MIXED");
    EXPECT_EQ(CString(up).MakeLower(), L"mixed");
    EXPECT_EQ(up.CompareNoCase(L"mixed"), 0);
    EXPECT_LT(up.Compare(L"mixed"), 0);
    CString z(L"xx12xx");
    EXPECT_EQ(z.Trim(L'x'), L"12");
    wchar_t* buf = z.GetBuffer(10);
    buf[0] = L'9';
    buf[1] = L'\0';
    // ReleaseBuffer measures the text again up to the terminator written by hand, so the length
    // drops to 1.
    z.ReleaseBuffer();
    EXPECT_EQ(z, L"9");
    // Narrow text is read as UTF-8: the bytes C3 A9 become the single character U+00E9.
    EXPECT_EQ(CString("caf\xc3\xa9"), L"caf\u00e9");
}

// The whole part counts days from 30 December 1899 and the fraction is the time of day, whatever
// the sign: -1.25 is 06:00 on the 29th and -1.75 is 18:00 on that same day. Days of the week run
// from 1 for Sunday to 7 for Saturday.
TEST(OleDate, KnownDatesAndFields)
{
    struct Case {
        int y, mo, d, h, mi, s;
        double date;
        int dayOfWeek;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 7},    {1899, 12, 31, 12, 0, 0, 1.5, 1},
        {1900, 1, 1, 6, 0, 0, 2.25, 2},     {1899, 12, 29, 6, 0, 0, -1.25, 6},
        {1899, 12, 29, 18, 0, 0, -1.75, 6}, {2026, 12, 27, 17, 10, 5, 46383.0 + (17 * 3600 + 10 * 60 + 5) / 86400.0, 1},
        {100, 1, 1, 0, 0, 0, -657434.0, 6}, {2000, 2, 29, 0, 0, 0, 36585.0, 3},
    };
    for (const auto& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_NEAR(t.m_dt, c.date, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
        // The way back starts from the table's number, not from t. A time such as 17:10:05 has no
        // exact binary fraction, yet its seconds must come back whole.
        COleDateTime back(c.date);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
        EXPECT_EQ(back.GetMinute(), c.mi);
        EXPECT_EQ(back.GetSecond(), c.s);
        EXPECT_EQ(back.GetDayOfWeek(), c.dayOfWeek);
    }
}

TEST(OleDate, InvalidDatesAndArithmetic)
{
    COleDateTime bad(2025, 2, 29, 0, 0, 0);
    EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(bad.GetYear(), -1);
    EXPECT_EQ(bad.Format(L"%Y"), L"");
    // Year 100 is the earliest accepted, as the table above shows, and hour 24 is not taken as the
    // next midnight.
    EXPECT_EQ(COleDateTime(99, 12, 31, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2000, 1, 1, 24, 0, 0).GetStatus(), COleDateTime::invalid);

    // Crossing 30 December 1899 backwards keeps the time of day.
    COleDateTime t(1899, 12, 30, 6, 0, 0);
    // The start is 0.25. Plain subtraction would give -0.75, which reads as 18:00 on the 30th; the
    // right value is -1.25.
    COleDateTime earlier = t - COleDateTimeSpan(1, 0, 0, 0);
    EXPECT_EQ(earlier.GetDay(), 29);
    EXPECT_EQ(earlier.GetHour(), 6);
    // Subtracting the raw values, 0.25 and -1.25, would give 36 hours, so both must first be put
    // on a linear scale.
    EXPECT_NEAR((t - earlier).GetTotalHours(), 24.0, 1e-9);
    EXPECT_LT(earlier, t);
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-1.75));  // 06:00 before 18:00 of the same day

    COleDateTimeSpan span(2, 3, 4, 5);
    EXPECT_EQ(span.GetDays(), 2);
    EXPECT_EQ(span.GetHours(), 3);
    EXPECT_EQ(span.GetMinutes(), 4);
    EXPECT_EQ(span.GetSeconds(), 5);

    COleDateTime f(2026, 3, 7, 14, 5, 9);
    EXPECT_EQ(f.Format(L"%Y-%m-%d %H:%M:%S %p %a %b %#d"), L"2026-03-07 14:05:09 PM Sat Mar 7");
    EXPECT_EQ(f.Format(), L"3/7/2026 2:05:09 PM");
    // At exactly midnight the default format leaves the time out.
    EXPECT_EQ(COleDateTime(2026, 3, 7, 0, 0, 0).Format(), L"3/7/2026");
}

TEST(Clock, ManualClockDrivesTickCountAndLocalTime)
{
    platform::ScopedManualClock clock;
    EXPECT_EQ(GetTickCount(), 0u);
    clock.Advance(1500);
    EXPECT_EQ(GetTickCount(), 1500u);
    // This is 2 to the power 32 plus 9; the 32-bit count keeps the 9 and the 64-bit count keeps it
    // all.
    clock->SetTick(0xFFFFFFFFull + 10);
    EXPECT_EQ(GetTickCount(), 9u);  // wraps at 32 bits
    EXPECT_EQ(GetTickCount64(), 0xFFFFFFFFull + 10);

    clock->SetUnixMilliseconds(1767605400000 + 250);  // 2026-01-05 09:30:00.250 UTC, a Monday
    // The offset is added to UTC: 300 minutes back turns 09:30 into 04:30.
    clock->SetLocalOffsetMinutes(-300);
    SYSTEMTIME utc{}, local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    EXPECT_EQ(utc.wYear, 2026);
    EXPECT_EQ(utc.wMonth, 1);
    EXPECT_EQ(utc.wDay, 5);
    EXPECT_EQ(utc.wDayOfWeek, 1);
    EXPECT_EQ(utc.wHour, 9);
    EXPECT_EQ(utc.wMilliseconds, 250);
    EXPECT_EQ(local.wHour, 4);
    EXPECT_EQ(COleDateTime::GetCurrentTime().GetHour(), 4);
}

TEST(HandleTable, HandlesAreNotReusedAndLookupsFailAfterRemoval)
{
    platform::HandleTable<HWND, int> windows;
    platform::HandleTable<HFONT, int> fonts;
    HWND a = windows.Add(std::make_shared<int>(1));
    HFONT f = fonts.Add(std::make_shared<int>(2));
    EXPECT_NE(HandleValue(a), HandleValue(f));
    EXPECT_LT(HandleValue(a), 0x80000000u);
    EXPECT_EQ(*windows.Find(a), 1);
    // The font's number, recast as a window handle, must find nothing: values differ between
    // tables, so a handle of the wrong kind is not mistaken for a window.
    EXPECT_EQ(windows.Find(HandleFromValue<HWND>(HandleValue(f))), nullptr);
    ASSERT_NE(windows.Remove(a), nullptr);
    EXPECT_EQ(windows.Find(a), nullptr);
    // Adding after the removal shows that the freed value is not handed out again, so a stale
    // handle cannot reach a newer object.
    HWND b = windows.Add(std::make_shared<int>(3));
    EXPECT_NE(a, b);
}

TEST(Text, Utf8RoundTripAndInvalidInput)
{
    const std::wstring w = L"a\u00e9\u20ac\U0001F600";
    EXPECT_EQ(platform::WideFromUtf8(platform::Utf8FromWide(w)), w);
    // The literal is split because a hexadecimal escape takes every hex digit that follows, and b
    // is one.
    EXPECT_EQ(platform::WideFromUtf8("a\xff"
                                     "b"),
              L"a\uFFFDb");
    // A sequence cut short gives one replacement character per byte, as does the overlong zero
    // below.
    EXPECT_EQ(platform::WideFromUtf8("\xe2\x82"), L"\uFFFD\uFFFD");
    EXPECT_EQ(platform::WideFromUtf8("\xc0\x80"), L"\uFFFD\uFFFD");
}

TEST(Text, Utf16SurrogatesAndInvalidInput)
{
    const std::wstring w = L"a\u00e9\U0001F600";
    const std::u16string u = platform::Utf16FromWide(w);
    EXPECT_EQ(u, u"a\u00e9\U0001F600");
    EXPECT_EQ(platform::WideFromUtf16(u.data(), u.size()), w);
    // 0x110000 is one past the last Unicode code point, so it has no surrogate pair.
    EXPECT_EQ(platform::Utf16FromWide(std::wstring(1, static_cast<wchar_t>(0x110000))), u"\uFFFD");
    // A high surrogate followed by a letter and a low one with nothing before it are replaced
    // singly, and the letters around them survive.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00};
    EXPECT_EQ(platform::WideFromUtf16(lone, 4), L"x\uFFFDy\uFFFD");
}

TEST(Text, EqualsNoCaseComparesWholeTextsWithoutCase)
{
    EXPECT_TRUE(platform::EqualsNoCase(L"Wingdings", L"wINGDINGS"));
    EXPECT_TRUE(platform::EqualsNoCase(L"", L""));
    EXPECT_FALSE(platform::EqualsNoCase(L"Wingdings", L"Wingding"));
    EXPECT_FALSE(platform::EqualsNoCase(L"Web", L"Webdings"));
    // A fixed field is read only as far as it matches: no terminator is needed after a difference.
    const wchar_t field[3] = {L'a', L'b', L'c'};
    EXPECT_FALSE(platform::EqualsNoCase(field, L"ax"));
}

// The used count includes skipped white space, the sign and digits beyond the limit, but is 0 when
// no digit is found: "+17" after three blanks uses 6, and a lone "-" uses none.
TEST(Text, SaturatedIntegersReadAsTheCLibraryReadsThem)
{
    struct Case {
        const wchar_t* text;
        int base;
        std::int32_t value;
        std::size_t used;
    };
    const Case cases[] = {
        {L"42", 10, 42, 2},
        {L" \t\n+17x", 10, 17, 6},
        {L"-8;", 10, -8, 2},
        {L"", 10, 0, 0},
        {L"  -", 10, 0, 0},
        {L"abc", 10, 0, 0},
        {L"\u30007", 10, 0, 0},  // only ASCII white space is skipped
        {L"2147483647", 10, INT32_MAX, 10},
        {L"2147483648", 10, INT32_MAX, 10},
        {L"-2147483648", 10, INT32_MIN, 11},
        {L"-99999999999999999999", 10, INT32_MIN, 21},
        {L"ff,", 16, 255, 2},
        {L"0x1F", 16, 31, 4},
        {L"-0XaB.", 16, -171, 5},
        {L"0x", 16, 0, 1},  // the prefix counts only before a digit: the 0 is the number
        {L"0xg", 16, 0, 1},
        {L"0x1", 10, 0, 1},  // no prefix in base 10
        {L"7fffffff", 16, INT32_MAX, 8},
        {L"100000000", 16, INT32_MAX, 9},
        {L"-80000000", 16, INT32_MIN, 9},
        {L"123456789abcdef0123", 16, INT32_MAX, 19},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that the count is written even when it is 0.
        std::size_t used = 99;
        EXPECT_EQ(platform::ReadSaturatedInt32(c.text, c.base, &used), c.value) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
    EXPECT_EQ(platform::ReadSaturatedInt32(L"12", 10), 12);
}

TEST(Interlocked, AnswersResultingAndPreviousValues)
{
    volatile LONG v = 5;
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchange(&v, 9), 5);
    // The last argument is the expected value: 8 does not match 9, so nothing is stored and the
    // current 9 comes back. The second call matches and stores 1.
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 8), 9);
    EXPECT_EQ(v, 9);
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 9), 9);
    EXPECT_EQ(v, 1);
    CCriticalSection cs;
    {
        // Both locks are taken by one thread, so a section that was not recursive would block at
        // the second.
        CCriticalSectionLock outer(cs);
        CCriticalSectionLock inner(cs);  // recursive
    }
}

}  // namespace
