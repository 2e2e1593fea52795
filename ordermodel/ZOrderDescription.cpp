/*
 * Builds the two lines of text that describe an order. A format can fail to parse or to take its
 * arguments, so each result is optional and has a fallback: the not-available text for the order
 * line, the unformatted text for the status line. The order line chooses its argument list by
 * order type, so the caller's format has to match that type.
 */
#include "ordermodel/ZOrderDescription.h"

#include <vector>

#include "ordermodel/OMTexts.h"
#include "ordermodel/OrderTexts.h"

namespace {

// The not-available text with every pair of consecutive blanks removed.
std::wstring NotAvailableText()
{
    std::wstring text = GetOMText(205);
    ReplaceAll(text, L"  ", L"");
    return text;
}

// A localised format, parsed on its first use, fed with the arguments; the text itself when it is
// malformed or does not take them.
std::wstring FormatStatusLine(const std::optional<boost::wformat>& format, std::uint32_t textId,
                              const std::vector<std::wstring>& arguments)
{
    std::optional<std::wstring> line = format ? ApplyOMFormat(*format, arguments) : std::nullopt;
    return line ? *line : GetOMText(textId);
}

}  // namespace

std::wstring ZOrderDescription::FormatOrderText(const std::wstring& format) const
{
    const std::wstring prefix = parked ? GetOMText(1152) : std::wstring();
    const std::wstring& side = GetOMText(buy ? 1150 : 1151);
    // The formats refer to positions in this list. The prefix stays in it as an empty text when
    // the order is not parked, which keeps the account second.
    std::vector<std::wstring> arguments = {prefix, account, side, quantity, symbol};
    const eOMOrderType type = orderType.GetOrderType();
    if (type == OM_ORDER_TYPE_UNDEFINED && !insideMarket)
        return NotAvailableText();
    // An inside-market order keeps the five arguments whatever its type; otherwise a stop-limit
    // order has nine and a limit order eight.
    if (type == OM_ORDER_TYPE_STOP_LIMIT && !insideMarket) {
        const ZOrderType stop = ZOrderType::Stop(orderType.IsTrailing(), orderType.IsQTS());
        arguments.insert(arguments.end(),
                         {price, stop.GetDisplayName(), duration, buy ? buySecondPrice : sellSecondPrice});
    } else if (type != OM_ORDER_TYPE_MARKET && !insideMarket) {
        arguments.insert(arguments.end(), {price, orderType.GetDisplayName(), duration});
    }
    std::optional<boost::wformat> parsed = ParseOMFormat(format);
    std::optional<std::wstring> text = parsed ? ApplyOMFormat(*parsed, arguments) : std::nullopt;
    return text ? *text : NotAvailableText();
}

std::wstring ZOrderDescription::FormatStatusText() const
{
    switch (status) {
    case OM_O_STAT_IN_TRANSIT:
        return GetOMText(1119);
    case OM_O_STAT_REJECT_GW:
        return GetOMText(1121);
    case OM_O_STAT_IN_ORDER_BOOK:
        return GetOMText(1123);
    case OM_O_STAT_REJECT_FCM:
        return GetOMText(1120);
    case OM_O_STAT_PARKED:
        return GetOMText(1124);
    case OM_O_STAT_FILLED: {
        // Parsed once and kept, while the arguments are looked up on each call. Without a fill
        // price the order's price stands in.
        static const std::optional<boost::wformat> filled = ParseOMFormat(GetOMText(1125));
        return FormatStatusLine(filled, 1125, {filledQuantity, GetOMText(1122), fillPrice.empty() ? price : fillPrice});
    }
    case OM_O_STAT_ACTIVEAT: {
        // The price is only tested here; the formatted line shows the activation time.
        if (price.empty())
            return GetOMText(1118);
        static const std::optional<boost::wformat> activeAt = ParseOMFormat(GetOMText(1126));
        return FormatStatusLine(activeAt, 1126, {activation});
    }
    default:
        return std::wstring();
    }
}
