// The texts that describe an order: its status word, its activation time, and the metrics text that
// travels with every order placed at the host.
#pragma once

#include <string>

#include "platform/core/cstring.h"
#include "platform/core/datetime.h"

class OMOrderStatus;

// The English status word of the order's state (empty outside the states); an active-at order with a
// valid activation time continues with " " and that time.
CString GetOrderStatusText(const OMOrderStatus& status);
// Hour and minute in the user's time format without seconds; empty for a date that is not valid or
// when the system cannot format it.
CString FormatTimeHM(const COleDateTime& date);
// "" when first is 0, else "_first", followed by "_second" when second is not 0.
CString FormatPlaceOrderMetrics(int first, int second);
// Replaces every occurrence of pattern, left to right; the search goes on after each inserted
// replacement. An empty pattern, an empty target or a pattern longer than the target changes nothing.
void ReplaceAll(std::wstring& target, const std::wstring& pattern, const std::wstring& replacement);
