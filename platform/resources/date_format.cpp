/*
 * Turns dates into text by picture strings and holds the process-wide user pictures they default
 * to. GetDateFormatW checks its arguments and the date, picks a picture, has Render expand it
 * token by token and passes the result to WriteFormatted. COleDateTime::Format sits on top,
 * deciding whether the date, the time or both are shown.
 */
#include "platform/resources/date_format.h"

#include <algorithm>

#include "platform/resources/picture_format.h"

namespace platform {
namespace {

// Pads with zeros on the left and never cuts: 7 at width 2 gives "07", 12 at width 1 stays "12".
std::wstring Number(int value, std::size_t width)
{
    std::wstring s = std::to_wstring(value);
    while (s.size() < width)
        s.insert(s.begin(), L'0');
    return s;
}

std::wstring Render(const std::wstring& picture, const SYSTEMTIME& d, int dayOfWeek)
{
    std::wstring out;
    for (const PictureToken& token : TokenizePicture(picture, L"dMyg")) {
        switch (token.letter) {
        case L'd':
            if (token.run <= 2)
                out += Number(d.wDay, token.run);
            else
                out += token.run == 3 ? std::wstring(DayName(dayOfWeek)).substr(0, 3) : DayName(dayOfWeek);
            break;
        case L'M':
            if (token.run <= 2)
                out += Number(d.wMonth, token.run);
            else
                out += token.run == 3 ? std::wstring(MonthName(d.wMonth)).substr(0, 3) : MonthName(d.wMonth);
            break;
        case L'y':
            // For 2005 the remainder is 5, so y gives "5" and yy "05"; a run of three or more
            // gives "2005", and the year 476 gives "0476".
            out += token.run <= 2 ? Number(d.wYear % 100, token.run) : Number(d.wYear, 4);
            break;
        case L'g':
            out += L"A.D.";
            break;
        default:
            out += token.text;
            break;
        }
    }
    return out;
}

UserDateFormat& UserFormat()
{
    static UserDateFormat format;
    return format;
}

}  // namespace

const UserDateFormat& GetUserDateFormat() { return UserFormat(); }
void SetUserDateFormat(UserDateFormat format) { UserFormat() = std::move(format); }

// The old format is copied in the initializer, before the body replaces it. Nested scopes must end
// in reverse order, or an outer format is put back too early.
ScopedUserDateFormat::ScopedUserDateFormat(UserDateFormat format) : previous_(GetUserDateFormat())
{
    SetUserDateFormat(std::move(format));
}
ScopedUserDateFormat::~ScopedUserDateFormat() { SetUserDateFormat(std::move(previous_)); }

}  // namespace platform

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR buffer, int size)
{
    using namespace platform;
    // A null buffer is accepted only with size 0, the call that asks for the needed length.
    if (size < 0 || (size > 0 && !buffer))
        return 0;
    if ((flags & DATE_SHORTDATE) && (flags & DATE_LONGDATE))
        return 0;
    SYSTEMTIME d;
    if (date)
        d = *date;
    else
        GetLocalTime(&d);
    if (d.wYear < 100 || d.wYear > 9999)
        return 0;
    // The constructor checks the day against its month.
    const COleDateTime day(d.wYear, d.wMonth, d.wDay, 0, 0, 0);
    if (day.GetStatus() != COleDateTime::valid)
        return 0;

    const UserDateFormat& user = GetUserDateFormat();
    // An empty but non-null format still counts as a picture; only null falls back to the user's,
    // the short one unless DATE_LONGDATE is set.
    const std::wstring picture = format                    ? std::wstring(format)
                                 : (flags & DATE_LONGDATE) ? user.longDate
                                                           : user.shortDate;
    // The weekday is computed from the checked date, so a caller may leave wDayOfWeek unset.
    const std::wstring text = Render(picture, d, day.GetDayOfWeek());
    return WriteFormatted(text, buffer, size);
}

CString COleDateTime::Format(DWORD flags, LCID locale) const
{
    SYSTEMTIME st{};
    if (!GetAsSystemTime(st))
        return CString();
    // A date without a time of day shows the date alone, a time on day 0 the time alone.
    const bool midnight = st.wHour == 0 && st.wMinute == 0 && st.wSecond == 0;
    const bool dayZero = st.wYear == 1899 && st.wMonth == 12 && st.wDay == 30;
    // Day 0 is 30 December 1899. With no flags, 5 March 2024 at 00:00 shows the date alone, at
    // 14:30 both, and day 0 at 00:00 the time alone, since withTime holds whenever the date is
    // dropped. With both flags set neither part is shown.
    const bool withDate = !(flags & VAR_TIMEVALUEONLY) && (!dayZero || (flags & VAR_DATEVALUEONLY));
    const bool withTime = !(flags & VAR_DATEVALUEONLY) && (!midnight || !withDate);
    CString out;
    wchar_t text[128];
    if (withDate && GetDateFormatW(locale, DATE_SHORTDATE, &st, nullptr, text, 128) > 0)
        out = text;
    if (withTime && GetTimeFormatW(locale, 0, &st, nullptr, text, 128) > 0) {
        if (!out.IsEmpty())
            out += L' ';
        out += text;
    }
    return out;
}
