/*
 * Converts between OLE day numbers, calendar fields and SYSTEMTIME, and builds date and span
 * arithmetic, field access and text formatting on top. Calendar dates become numbers through
 * MakeDate and are taken apart again by BreakDown; both work on a linear count of days and change
 * to or from the OLE form at the edge. Arithmetic and ordering of dates take the same detour,
 * because OLE values before day 0 do not run in time order. Current times come from the platform
 * clock in milliseconds. Failures travel as a FALSE result or as a status kept beside the value.
 */
#include "platform/core/datetime.h"

#include <cmath>
#include <cwchar>

#include "platform/core/clock.h"

namespace {

constexpr double kMinDate = -657434.0;          // 1 January 100
constexpr double kMaxDate = 2958465.99999999;   // 31 December 9999, 23:59:59
constexpr long kOleEpochFromUnixDays = -25569;  // 30 December 1899 in days since 1 January 1970
// Half a second in days, the slack BreakDown grants above the upper limit because it rounds to
// whole seconds.
constexpr double kHalfSecond = 0.5 / 86400.0;

// Days since 1 January 1970 of a civil date (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before that month. For 1 January
    // 1970 the month is 10, which gives 306; the year is 1969, so the era is 4 and yoe 369, and
    // the result comes to 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// The inverse of DaysFromCivil: splits the day count into 400-year eras of 146097 days, then into
// a year and month counted from March.
void CivilFromDays(long z, int& y, int& m, int& d)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the last day of an era, doe = 146096, the
    // sum is 146096 - 100 + 4 - 1 = 145999 and the year 399; without the last term it would be
    // 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the previous March-based year, so they get the year
    // back here.
    y = static_cast<int>(yy + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table unchecked.
int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A date taken apart. dayOfWeek runs from 1 for Sunday and dayOfYear from 1, unlike wDayOfWeek in
// SYSTEMTIME, which starts at 0.
struct Fields {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

bool BreakDown(DATE date, Fields& f)
{
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(date >= kMinDate && date <= kMaxDate + kHalfSecond))
        return false;
    // Round to the nearest second on the linear time line.
    const double linear = platform::LinearFromOleDate(date);
    // Rounding comes before the split into day and time, so 23:59:59.7 carries into the next day
    // instead of giving a second 60.
    const double seconds = std::floor(linear * 86400.0 + 0.5);
    // floor keeps the second of the day in 0 to 86399 for days before the epoch as well.
    const double dayNumber = std::floor(seconds / 86400.0);
    long secondOfDay = static_cast<long>(seconds - dayNumber * 86400.0);
    const long days = static_cast<long>(dayNumber);
    CivilFromDays(days + kOleEpochFromUnixDays, f.year, f.month, f.day);
    // The last half second of 9999 passes the first range test but rounds up into the year 10000,
    // which is caught here.
    if (f.year > 9999 || f.year < 100)
        return false;
    f.hour = static_cast<int>(secondOfDay / 3600);
    secondOfDay %= 3600;
    f.minute = static_cast<int>(secondOfDay / 60);
    f.second = static_cast<int>(secondOfDay % 60);
    // 30 December 1899 was a Saturday (7).
    long w = (days % 7 + 7 + 6) % 7;  // 0 = Sunday
    f.dayOfWeek = static_cast<int>(w) + 1;
    // Both terms count from 1 January 1970, so their difference is the days since 1 January of the
    // same year.
    f.dayOfYear = static_cast<int>(days + kOleEpochFromUnixDays - DaysFromCivil(f.year, 1, 1)) + 1;
    return true;
}

// Leaves out untouched when a part is out of range. 29 December 1899, 06:00 is day -1 with
// fraction 0.25, linear -0.75, stored as -1.25.
bool MakeDate(int year, int month, int day, int hour, int minute, int second, DATE& out)
{
    // The month is tested before DaysInMonth is called; the short-circuit order keeps its table
    // index in range.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    const long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                      kOleEpochFromUnixDays;
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    out = platform::OleDateFromLinear(static_cast<double>(days) + fraction);
    return true;
}

void FillSystemTime(std::int64_t unixMs, SYSTEMTIME* st)
{
    const std::int64_t dayMs = 86400000;
    std::int64_t days = unixMs / dayMs;
    std::int64_t rest = unixMs % dayMs;
    // Integer division truncates toward zero, so times before 1970 need a borrow: -1 ms gives day
    // 0 and rest -1, corrected to day -1 and 86399999, which is 31 December 1969, 23:59:59.999.
    if (rest < 0) {
        rest += dayMs;
        --days;
    }
    int y, m, d;
    CivilFromDays(static_cast<long>(days), y, m, d);
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    st->wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);  // 1 January 1970 was a Thursday
    st->wHour = static_cast<WORD>(rest / 3600000);
    st->wMinute = static_cast<WORD>(rest / 60000 % 60);
    st->wSecond = static_cast<WORD>(rest / 1000 % 60);
    st->wMilliseconds = static_cast<WORD>(rest % 1000);
}

}  // namespace

namespace platform {

// Example: -1.25 is 06:00 on 29 December 1899. The whole part is -1 and the fraction 0.25, so the
// linear value is -0.75.
double LinearFromOleDate(DATE date)
{
    if (date >= 0.0)
        return date;
    const double whole = std::ceil(date);  // toward zero
    return whole - (date - whole);         // the fraction counts forwards within the day
}

// The inverse: -0.75 has the floor -1 and the fraction 0.25, which gives -1.25 again.
DATE OleDateFromLinear(double days)
{
    if (days >= 0.0)
        return days;
    const double whole = std::floor(days);
    const double fraction = days - whole;
    return whole - fraction;
}

}  // namespace platform

// A null pointer is ignored.
void GetSystemTime(SYSTEMTIME* st)
{
    if (st)
        FillSystemTime(platform::CurrentClock().UnixMilliseconds(), st);
}

void GetLocalTime(SYSTEMTIME* st)
{
    if (!st)
        return;
    const platform::Clock& clock = platform::CurrentClock();
    // The clock is read once, so the zone offset is the one for the very instant being converted.
    const std::int64_t now = clock.UnixMilliseconds();
    FillSystemTime(now + static_cast<std::int64_t>(clock.LocalOffsetMinutes(now)) * 60000, st);
}

// wDayOfWeek is not read, and *date keeps its old value on failure.
int SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date)
{
    if (!st || !date)
        return FALSE;
    return MakeDate(st->wYear, st->wMonth, st->wDay, st->wHour, st->wMinute, st->wSecond, *date) ? TRUE : FALSE;
}

// On failure *st is left as it was.
int VariantTimeToSystemTime(DATE date, SYSTEMTIME* st)
{
    Fields f{};
    if (!st || !BreakDown(date, f))
        return FALSE;
    st->wYear = static_cast<WORD>(f.year);
    st->wMonth = static_cast<WORD>(f.month);
    st->wDay = static_cast<WORD>(f.day);
    // From 1 = Sunday to the 0 = Sunday of SYSTEMTIME.
    st->wDayOfWeek = static_cast<WORD>(f.dayOfWeek - 1);
    st->wHour = static_cast<WORD>(f.hour);
    st->wMinute = static_cast<WORD>(f.minute);
    st->wSecond = static_cast<WORD>(f.second);
    st->wMilliseconds = 0;
    return TRUE;
}

// --- COleDateTimeSpan ---

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

// The parts are not range-checked but simply added up: 0 days and 36 hours make 1.5 days. The
// status becomes valid whatever it was before.
void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    m_span = days + (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
    m_status = valid;
}

namespace {
// The four getters share this rounded total, so their parts fit together: 1.5 days is 129600
// seconds, hence 1 day and 12 hours. Division truncates toward zero, so -1.5 gives -1 and -12.
long SpanSeconds(double span) { return static_cast<long>(std::llround(span * 86400.0)); }
}  // namespace

long COleDateTimeSpan::GetDays() const { return SpanSeconds(m_span) / 86400; }
long COleDateTimeSpan::GetHours() const { return SpanSeconds(m_span) % 86400 / 3600; }
long COleDateTimeSpan::GetMinutes() const { return SpanSeconds(m_span) % 3600 / 60; }
long COleDateTimeSpan::GetSeconds() const { return SpanSeconds(m_span) % 60; }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& o) const
{
    COleDateTimeSpan r(m_span + o.m_span);
    // Null outranks invalid when the two operands differ; the sum is kept in either case.
    if (m_status != valid || o.m_status != valid)
        r.m_status = (m_status == null || o.m_status == null) ? null : invalid;
    return r;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& o) const
{
    // Negation keeps the status, so operator+ can apply its status rule to subtraction too.
    COleDateTimeSpan neg = -o;
    return *this + neg;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan r(-m_span);
    r.m_status = m_status;
    return r;
}

// --- COleDateTime ---

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

// SYSTEMTIME's milliseconds are dropped, as SetDateTime takes whole seconds.
COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return COleDateTime(st);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    DATE d;
    if (MakeDate(year, month, day, hour, minute, second, d)) {
        m_dt = d;
        m_status = valid;
        return 0;
    }
    // The old date is cleared on failure. The value 0.0 is also 30 December 1899, midnight, so
    // only the status tells the two apart.
    m_dt = 0.0;
    m_status = invalid;
    return 1;
}

namespace {
// Shared by the field getters below. A value can be marked valid and still lie outside the range,
// since the constructor from DATE does not check it; BreakDown then fails and the answer is -1 as
// well.
template <typename F>
int FieldOf(const COleDateTime& t, F pick)
{
    Fields f{};
    if (t.GetStatus() != COleDateTime::valid || !BreakDown(t.m_dt, f))
        return -1;
    return pick(f);
}
}  // namespace

int COleDateTime::GetYear() const
{
    return FieldOf(*this, [](const Fields& f) { return f.year; });
}
int COleDateTime::GetMonth() const
{
    return FieldOf(*this, [](const Fields& f) { return f.month; });
}
int COleDateTime::GetDay() const
{
    return FieldOf(*this, [](const Fields& f) { return f.day; });
}
int COleDateTime::GetHour() const
{
    return FieldOf(*this, [](const Fields& f) { return f.hour; });
}
int COleDateTime::GetMinute() const
{
    return FieldOf(*this, [](const Fields& f) { return f.minute; });
}
int COleDateTime::GetSecond() const
{
    return FieldOf(*this, [](const Fields& f) { return f.second; });
}
int COleDateTime::GetDayOfWeek() const
{
    return FieldOf(*this, [](const Fields& f) { return f.dayOfWeek; });
}
int COleDateTime::GetDayOfYear() const
{
    return FieldOf(*this, [](const Fields& f) { return f.dayOfYear; });
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    // The status has to be tested here because VariantTimeToSystemTime sees only the number.
    return m_status == valid && VariantTimeToSystemTime(m_dt, &st) == TRUE;
}

CString COleDateTime::Format(const wchar_t* pattern) const
{
    Fields f{};
    if (m_status != valid || !pattern || !BreakDown(m_dt, f))
        return CString();
    CString out;
    for (const wchar_t* p = pattern; *p; ++p) {
        // Ordinary characters, and a lone % at the end of the pattern, are copied as they are.
        if (*p != L'%' || !p[1]) {
            out += *p;
            continue;
        }
        ++p;
        bool noPad = false;
        if (*p == L'#') {  // %#d: without leading zeros
            noPad = true;
            ++p;
            // Leaves the loop at a pattern ending in "%#"; otherwise the loop's own increment
            // would step past the terminator.
            if (!*p)
                break;
        }
        const wchar_t* two = noPad ? L"%d" : L"%02d";
        switch (*p) {
        case L'Y':
            out.AppendFormat(L"%04d", f.year);
            break;
        case L'y':
            out.AppendFormat(two, f.year % 100);
            break;
        case L'm':
            out.AppendFormat(two, f.month);
            break;
        case L'd':
            out.AppendFormat(two, f.day);
            break;
        case L'H':
            out.AppendFormat(two, f.hour);
            break;
        case L'I':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            out.AppendFormat(two, f.hour % 12 == 0 ? 12 : f.hour % 12);
            break;
        case L'M':
            out.AppendFormat(two, f.minute);
            break;
        case L'S':
            out.AppendFormat(two, f.second);
            break;
        case L'p':
            out += f.hour < 12 ? L"AM" : L"PM";
            break;
        case L'j':
            out.AppendFormat(noPad ? L"%d" : L"%03d", f.dayOfYear);
            break;
        case L'B':
            out += platform::MonthName(f.month);
            break;
        case L'b':
            out += CString(platform::MonthName(f.month)).Left(3);
            break;
        case L'A':
            out += platform::DayName(f.dayOfWeek);
            break;
        case L'a':
            out += CString(platform::DayName(f.dayOfWeek)).Left(3);
            break;
        case L'%':
            out += L'%';
            break;
        // An unknown code is copied with its percent sign, but a # between them is lost: "%#q"
        // gives "%q".
        default:
            out += L'%';
            out += *p;
            break;
        }
    }
    return out;
}

CString COleDateTime::Format() const
{
    Fields f{};
    if (m_status != valid || !BreakDown(m_dt, f))
        return CString();
    CString out;
    out.Format(L"%d/%d/%04d", f.month, f.day, f.year);
    // Midnight prints the date alone; 13:05:09 on 7 March 2024 prints "3/7/2024 1:05:09 PM".
    if (f.hour || f.minute || f.second)
        out.AppendFormat(L" %d:%02d:%02d %s", f.hour % 12 == 0 ? 12 : f.hour % 12, f.minute, f.second,
                         f.hour < 12 ? L"AM" : L"PM");
    return out;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime r;
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
        // A failed operand gives the value 0.0 with a null or invalid status, null taking
        // precedence.
        r.m_status = (m_status == null || span.m_status == COleDateTimeSpan::null) ? null : invalid;
        return r;
    }
    // Half a day added to -1.25 gives linear -0.25, stored as -1.75: 18:00 on the same day. Adding
    // to the raw value would give -0.75, which is 18:00 a day later.
    r.m_dt = platform::OleDateFromLinear(platform::LinearFromOleDate(m_dt) + span.m_span);
    // A sum outside the limits, or NaN, is marked invalid but keeps its computed value.
    if (!(r.m_dt >= kMinDate && r.m_dt <= kMaxDate))
        r.m_status = invalid;
    return r;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + (-span); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    // Elapsed time: 0.25 minus -1.25 is 0.25 + 0.75 = 1 day, where the raw values would differ by
    // 1.5.
    COleDateTimeSpan r(platform::LinearFromOleDate(m_dt) - platform::LinearFromOleDate(other.m_dt));
    if (m_status != valid || other.m_status != valid)
        r.m_status = (m_status == null || other.m_status == null) ? COleDateTimeSpan::null : COleDateTimeSpan::invalid;
    return r;
}

// -1.25 comes before -1.75 in time, though it is the larger number. The status plays no part in
// the ordering.
bool COleDateTime::operator<(const COleDateTime& o) const
{
    return platform::LinearFromOleDate(m_dt) < platform::LinearFromOleDate(o.m_dt);
}

namespace platform {

const wchar_t* MonthName(int month)
{
    static const wchar_t* const months[] = {L"January",   L"February", L"March",    L"April",
                                            L"May",       L"June",     L"July",     L"August",
                                            L"September", L"October",  L"November", L"December"};
    return month >= 1 && month <= 12 ? months[month - 1] : L"";
}

// Takes the numbering of Fields::dayOfWeek; a wDayOfWeek needs 1 added first.
const wchar_t* DayName(int dayOfWeek)
{
    static const wchar_t* const days[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                          L"Thursday", L"Friday", L"Saturday"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? days[dayOfWeek - 1] : L"";
}

}  // namespace platform
