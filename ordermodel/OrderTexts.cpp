/*
 * Builds short texts for an order from its state, its activation time and two metric numbers, and
 * offers an in-place string replacement. Values that cannot be shown give empty text rather than
 * an error.
 */
#include "ordermodel/OrderTexts.h"

#include "ordermodel/OMOrderStatus.h"
#include "platform/resources/time_format.h"

CString GetOrderStatusText(const OMOrderStatus& status)
{
    // Indexed by the state's number, so the words must stay in the order of the state values.
    static const wchar_t* const kWords[OM_N_O_STAT] = {
        L"",
        L"Sent",
        L"In Transit",
        L"Rejected by Gateway",
        L"Working",
        L"Timed out",
        L"Rejected by FCM",
        L"Expired",
        L"Cancelling",
        L"Modifying",
        L"Activating",
        L"Cancelled",
        L"Filled",
        L"Parked",
        L"Disconnected",
        L"Contingent",
        L"Fill Busted",
        L"Active at",
    };
    const int state = status.OStat;
    CString text = state >= 0 && state < OM_N_O_STAT ? kWords[state] : kWords[0];
    if (state == OM_O_STAT_ACTIVEAT && status.TimeActiveAt.GetStatus() == COleDateTime::valid)
        text += L" " + FormatTimeHM(status.TimeActiveAt);
    return text;
}

CString FormatTimeHM(const COleDateTime& date)
{
    SYSTEMTIME time;
    if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(time))
        return CString();
    wchar_t buffer[128];
    // A result of 0 means the system call failed, and the buffer is then not used.
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, buffer, 128) == 0)
        return CString();
    return CString(buffer);
}

CString FormatPlaceOrderMetrics(int first, int second)
{
    CString text;
    if (first == 0)
        return text;
    // 3 and 0 give "_3", 3 and 7 give "_3_7"; a first number of 0 drops the second too.
    text.Format(L"_%d", first);
    if (second != 0)
        text.AppendFormat(L"_%d", second);
    return text;
}

void ReplaceAll(std::wstring& target, const std::wstring& pattern, const std::wstring& replacement)
{
    if (pattern.empty() || target.empty() || pattern.size() > target.size())
        return;
    // Resuming behind the inserted text keeps the loop finite when the replacement contains the
    // pattern, as with "a" to "aa".
    for (std::size_t at = target.find(pattern); at != std::wstring::npos;
         at = target.find(pattern, at + replacement.size())) {
        target.replace(at, pattern.size(), replacement);
    }
}
