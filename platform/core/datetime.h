// OLE dates (days since 30 December 1899, the time of day as the fraction) with SYSTEMTIME, and the
// class library's COleDateTime and COleDateTimeSpan.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

using DATE = double;
using LCID = DWORD;

// COleDateTime::Format (flags, locale): only the time, only the date.
constexpr DWORD VAR_TIMEVALUEONLY = 0x1;
constexpr DWORD VAR_DATEVALUEONLY = 0x2;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// 100-nanosecond intervals since 1 January 1601, as two 32-bit halves.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using PFILETIME = FILETIME*;
using LPFILETIME = FILETIME*;

// The current time from the platform clock: UTC, and local with the clock's zone offset.
void GetSystemTime(SYSTEMTIME* st);
void GetLocalTime(SYSTEMTIME* st);

// Conversions between SYSTEMTIME and DATE; the date must lie between 1 January 100 and 31 December 9999.
// Milliseconds are ignored, the conversion back rounds to the nearest second. Answer FALSE when out of range.
int SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date);
int VariantTimeToSystemTime(DATE date, SYSTEMTIME* st);

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    void SetDateTimeSpan(long days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 24.0 * 60.0; }
    double GetTotalSeconds() const { return m_span * 24.0 * 60.0 * 60.0; }
    // The whole days and the hours, minutes and seconds of the remainder (rounded to the second).
    long GetDays() const;
    long GetHours() const;
    long GetMinutes() const;
    long GetSeconds() const;

    operator double() const { return m_span; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& o) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& o) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& o) { return *this = *this + o; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& o) { return *this = *this - o; }
    bool operator==(const COleDateTimeSpan& o) const { return m_status == o.m_status && m_span == o.m_span; }
    bool operator!=(const COleDateTimeSpan& o) const { return !(*this == o); }
    bool operator<(const COleDateTimeSpan& o) const { return m_span < o.m_span; }
    bool operator>(const COleDateTimeSpan& o) const { return m_span > o.m_span; }
    bool operator<=(const COleDateTimeSpan& o) const { return m_span <= o.m_span; }
    bool operator>=(const COleDateTimeSpan& o) const { return m_span >= o.m_span; }

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2, error = -1 };

    // A default date is valid with the value 0.0 (30 December 1899, midnight).
    COleDateTime() = default;
    COleDateTime(DATE date) : m_dt(date) {}
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    COleDateTime(const SYSTEMTIME& st);

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Set the date and answer 0; an impossible date makes the value invalid and answers 1.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    // The fields of a valid date; -1 for an invalid or null one.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;  // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // strftime-like patterns (%Y %m %d %H %M %S %y %b %B %a %A %p %I %j %%); the empty text for an
    // invalid date. Format() without a pattern gives "M/D/YYYY h:mm:ss AM" without a zero time part.
    CString Format(const wchar_t* pattern) const;
    CString Format() const;
    // The locale's form: the short date (GetDateFormatW, DATE_SHORTDATE) and the time (GetTimeFormatW)
    // with a space between; the time alone on day 0 (30 December 1899), else the date alone at midnight. VAR_DATEVALUEONLY and
    // VAR_TIMEVALUEONLY keep one part. The empty text for an invalid date. Defined with the locale's
    // formats in platform/resources.
    CString Format(DWORD flags, LCID locale) const;

    operator DATE() const { return m_dt; }

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

    // Comparisons order the dates in time (negative OLE dates count their fraction forwards).
    bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
    bool operator!=(const COleDateTime& o) const { return !(*this == o); }
    bool operator<(const COleDateTime& o) const;
    bool operator>(const COleDateTime& o) const { return o < *this; }
    bool operator<=(const COleDateTime& o) const { return !(o < *this); }
    bool operator>=(const COleDateTime& o) const { return !(*this < o); }

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

namespace platform {

// An OLE date as a point on a straight time line (days), and back. OLE dates before 1899-12-30 keep the
// time of day as a positive fraction of a negative day number.
double LinearFromOleDate(DATE date);
DATE OleDateFromLinear(double days);

// The English names of the months (1 = January) and days of the week (1 = Sunday); empty outside.
const wchar_t* MonthName(int month);
const wchar_t* DayName(int dayOfWeek);

}  // namespace platform
