/*
 * Turns the order types, duration and enablements given at construction into a tree of menu
 * entries. Build decides which kind and side stands at each position, and SetupEntry fills the
 * entry, calling itself for sub-entries: kind 2 makes 3 and 4, kind 5 makes 6, kind 7 makes 9 and
 * 8. Within an entry the duration and defaults come first, then the kind's own order type, code
 * and texts, and last the enable test, which needs the finished order type.
 */
#include "popups/GMenuConfigBuilder.h"

#include <optional>

#include "ordermodel/OMTexts.h"
#include "platform/resources/date_format.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

enum Side : int { kNone = 0, kBuy = 1, kSell = 2 };

// The text of the side: the first id for buy (and for no side), the second for sell.
std::wstring SideText(int side, std::uint32_t buyId, std::uint32_t sellId)
{
    return LoadResString(side == kSell ? sellId : buyId);
}

// The action code of a side: the buy code, or the one after it for sell.
std::int32_t SideCode(int side, std::int32_t buyCode) { return side == kSell ? buyCode + 1 : buyCode; }

// Text 1156 describes a stop, 1158 a stop-limit order; other types have no description.
std::wstring StopDescription(const ZOrderType& type)
{
    switch (type.GetOrderType()) {
    case OM_ORDER_TYPE_STOP:
        return LoadResString(1156);
    case OM_ORDER_TYPE_STOP_LIMIT:
        return LoadResString(1158);
    default:
        return std::wstring();
    }
}

// The date in the user's short date form; month/day/year when that form gives no text (an empty
// picture, or a date the form does not take).
std::wstring ShortDateText(const COleDateTime& date)
{
    SYSTEMTIME st{};
    if (!date.GetAsSystemTime(st))
        return std::wstring();
    wchar_t buffer[80]{};
    // The returned length counts the terminating null, so 1 means an empty text and 0 a failure;
    // both go on to the fixed format below.
    if (GetDateFormatW(LANG_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 80) > 1)
        return buffer;
    return date.Format(L"%m/%d/%Y").str();
}

}  // namespace

GMenuConfigBuilder::GMenuConfigBuilder(const ZOrderType& stopType, const ZOrderType& limitType,
                                       const ZOrderDurationFillPolicy& duration,
                                       const IOrderOptionsEnablements* enablements, bool disableAll, bool buyOnRight)
    : stopType_(stopType), limitType_(limitType), duration_(duration), enablements_(enablements),
      disableAll_(disableAll), buyOnRight_(buyOnRight)
{
}

void GMenuConfigBuilder::Build(std::vector<GMenuConfigData>& entries) const
{
    // Entries kept from an earlier call still hold their old sub-entries, which is why the kinds
    // without sub-entries reset theirs.
    entries.resize(kEntryCount);
    const int a = buyOnRight_ ? kBuy : kSell;
    const int b = buyOnRight_ ? kSell : kBuy;
    // Kinds 5 and 7 swap together with the sides. Position 2 is the command entry and 6 the inert
    // one, so in both layouts the buy limit and sell stop groups sit next to the command entry,
    // and the sell limit and buy stop groups next to the inert one. With buyOnRight_ the buy limit
    // is at 1 and the sell limit at 5; without it they are at 3 and 7.
    const int x = buyOnRight_ ? 5 : 7;
    const int y = buyOnRight_ ? 7 : 5;
    const int layout[kEntryCount][2] = {{2, a}, {x, a}, {1, kNone}, {y, b}, {2, b}, {x, b}, {0, kNone}, {y, a}};
    for (int i = 0; i < kEntryCount; ++i)
        SetupEntry(layout[i][0], layout[i][1], entries[static_cast<std::size_t>(i)]);
}

void GMenuConfigBuilder::SideColors(int side, GMenuConfigData& entry)
{
    switch (side) {
    case kBuy:
        entry.outlineColor = 0x009C00;
        entry.fillColor = 0xC2F2C2;
        break;
    case kSell:
        entry.outlineColor = 0x0000FF;
        entry.fillColor = 0xCCCCFF;
        break;
    default:
        entry.outlineColor = 0xFD8901;
        entry.fillColor = 0xFFEDB3;
        break;
    }
}

std::wstring GMenuConfigBuilder::FormatDurationText(const ZOrderDurationFillPolicy& duration)
{
    const std::wstring name = duration.policy.GetDisplayText();
    if (duration.policy.ToOMDuration() != OM_DURATION_DATE || duration.date.GetStatus() != COleDateTime::valid)
        return name;
    // Empty when the date cannot be turned into a system time; the name then stands alone rather
    // than in a format with a gap.
    const std::wstring date = ShortDateText(duration.date);
    if (date.empty())
        return name;
    const std::optional<boost::wformat> format = ParseOMFormat(LoadResString(1169));
    const std::optional<std::wstring> text = format ? ApplyOMFormat(*format, {name, date}) : std::nullopt;
    return text ? *text : name;
}

std::wstring GMenuConfigBuilder::GroupCaption(int side, const ZOrderType& type)
{
    const std::optional<boost::wformat> format = ParseOMFormat(SideText(side, 1142, 1143));
    const std::optional<std::wstring> text = format ? ApplyOMFormat(*format, {type.GetDisplayName()}) : std::nullopt;
    return text ? *text : LoadResString(205);
}

ZOrderType GMenuConfigBuilder::StopVariant(bool otherVariant) const
{
    // The comparison works as an exclusive or: a configured stop gives true, and otherVariant
    // flips it to stop-limit; a configured stop-limit flips to stop. The trailing, QTS and
    // aggressive settings carry over to either variant.
    const bool plainStop = (stopType_.GetOrderType() == OM_ORDER_TYPE_STOP) != otherVariant;
    return plainStop ? ZOrderType::Stop(stopType_.IsTrailing(), stopType_.IsQTS(), stopType_.GetAggressiveFlag())
                     : ZOrderType::StopLimit(stopType_.IsTrailing(), stopType_.IsQTS(), stopType_.GetAggressiveFlag());
}

void GMenuConfigBuilder::SetupEntry(int kind, int side, GMenuConfigData& entry) const
{
    PlaceOrderInfo& request = entry.request;
    request.kind = kind;
    request.side = side;
    // Day and iceberg become a day order with the normal fill; the good-till-cancelled entries always
    // are good till cancelled.
    if (kind == 6 || kind == 8)
        request.duration = ZOrderDurationFillPolicy(ZDurationFillPolicyType::FromOMDuration(OM_DURATION_GTC));
    else
        request.duration = ZOrderDurationFillPolicy::FromOMDuration(duration_.policy.ToOMDuration(), duration_.date);
    // Taken from the request's own duration, so kinds 6 and 8 name good till cancelled and not the
    // duration the builder was given.
    request.durationText = FormatDurationText(request.duration);
    // Defaults that also clear what a reused entry held. Kinds 0 and 1 change both below, and
    // kinds 6 and 8 change the size step.
    entry.sizeStep = 0;
    entry.opensTicket = true;
    SideColors(side, entry);

    // Reads duration_ and not request.duration, which has already lost the iceberg mark and the
    // fill policy in the conversion above; for kinds 4 and 5 the order type carries them instead.
    const ZOrderType limitL = ZOrderType::Limit(limitType_.IsTrailing(), duration_.policy.duration == eDurationIceberg,
                                                duration_.policy.fillPolicy == eFillPolicyAllOrNone);
    switch (kind) {
    case 0:
    case 1:
        entry.caption = LoadResString(kind == 0 ? 1149 : 1148);
        entry.description = LoadResString(kind == 0 ? 1159 : 1157);
        entry.sizeStep = -2;
        entry.child1.reset();
        entry.child2.reset();
        entry.enabled = kind == 1;
        entry.opensTicket = false;
        break;
    case 2:
        request.orderType = ZOrderType::Market();
        // Codes come in pairs, buy then sell, so the bases in this switch step by two: market
        // gives 0 and 1, kind 4 gives 2 and 3, kind 5 gives 4 and 5.
        request.actionCode = SideCode(side, 0);
        entry.caption = SideText(side, 1139, 1145);
        entry.description = LoadResString(1153);
        entry.child1 = std::make_shared<GMenuConfigData>();
        entry.child2 = std::make_shared<GMenuConfigData>();
        SetupEntry(3, side, *entry.child1);
        SetupEntry(4, side, *entry.child2);
        break;
    case 3:
        request.orderType = ZOrderType::Market();
        request.actionCode = SideCode(side, 0);
        entry.caption = SideText(side, 1140, 1146);
        entry.description = SideText(side, 1154, 1160);
        entry.child1.reset();
        entry.child2.reset();
        // The enable test at the end leaves out kind 3, so this value stands.
        entry.enabled = false;
        break;
    case 4:
        request.orderType = limitL;
        request.actionCode = SideCode(side, 2);
        entry.caption = SideText(side, 1141, 1147);
        entry.description = SideText(side, 1155, 1161);
        entry.child1.reset();
        entry.child2.reset();
        break;
    case 5:
        request.orderType = limitL;
        request.actionCode = SideCode(side, 4);
        entry.caption = GroupCaption(side, request.orderType);
        entry.description = LoadResString(1156);
        entry.child1 = std::make_shared<GMenuConfigData>();
        entry.child2.reset();
        SetupEntry(6, side, *entry.child1);
        break;
    case 6:
        // Does not use limitL: the good-till-cancelled limit has no trailing, iceberg or
        // all-or-none setting, whatever its parent entry has.
        request.orderType = ZOrderType::Limit(false, false, false);
        request.actionCode = SideCode(side, 6);
        entry.caption = LoadResString(1144);
        entry.description = LoadResString(1156);
        entry.sizeStep = -1;
        entry.child1.reset();
        entry.child2.reset();
        break;
    case 7:
    case 9: {
        request.orderType = StopVariant(kind == 9);
        const bool stop = request.orderType.GetOrderType() == OM_ORDER_TYPE_STOP;
        // The code follows the resulting variant, not the kind. With a configured stop-limit, a
        // buy entry of kind 7 gets 12 and its sub-entry of kind 9, a plain stop, gets 8.
        request.actionCode = SideCode(side, stop ? 8 : 12);
        entry.caption = GroupCaption(side, request.orderType);
        entry.description = StopDescription(request.orderType);
        entry.child1.reset();
        entry.child2.reset();
        // Kind 9 shares this case but must stay without sub-entries: if it made its own kind 9,
        // the recursion would not end.
        if (kind == 7) {
            entry.child1 = std::make_shared<GMenuConfigData>();
            entry.child2 = std::make_shared<GMenuConfigData>();
            SetupEntry(9, side, *entry.child1);
            SetupEntry(8, side, *entry.child2);
        }
        break;
    }
    case 8:
        // Keeps the configured variant, as its parent of kind 7 does, so a configured stop gives
        // 10 for buy and 11 for sell, and a stop-limit 14 and 15.
        request.orderType = StopVariant(false);
        request.actionCode = SideCode(side, stopType_.GetOrderType() == OM_ORDER_TYPE_STOP ? 10 : 14);
        entry.caption = LoadResString(1144);
        entry.description = StopDescription(request.orderType);
        entry.sizeStep = -1;
        entry.child1.reset();
        entry.child2.reset();
        break;
    default:
        break;
    }

    // Kinds 0, 1 and 3 keep the fixed value set above, so the command entry stays enabled even
    // with disableAll_. The null check must come before enablements_ is dereferenced.
    if (kind == 2 || (kind >= 4 && kind <= 9))
        entry.enabled = !disableAll_ && enablements_ && request.orderType.IsEnabled(*enablements_, true, nullptr);
}
