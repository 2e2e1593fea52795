/*
 * Builds the text fragments from which ZOrderActionLogFormatter assembles its log lines. Codes
 * become names through fixed tables, with "<err>" for a code outside the table. The other
 * functions return optional phrases that bring their own spaces and are empty when there is
 * nothing to tell, so the caller joins them without testing. ModifierKeys alone reads outside
 * state, the keyboard; the rest depend on their arguments.
 */
#include "shell/ZOrderActionLogFormatter.h"

#include <array>

#include "grid/ZGridColumn.h"

namespace orderlog {

namespace {

// The bound comes from the table's own length, so a longer table widens the accepted range by
// itself. With 27 entries, 26 gives the last name, while 27 and -1 give the fallback. The tables
// hold string literals, so the returned pointer stays valid for the whole run.
template <std::size_t N>
const wchar_t* Entry(const std::array<const wchar_t*, N>& table, int index, const wchar_t* otherwise)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)] : otherwise;
}

}  // namespace

const wchar_t* ButtonName(int button)
{
    // The position is the button code, so the order must not change. LogButtonHit relies on it
    // too: it adds the current row's price for codes 2, 3, 8, 9, 10, 12, 15 and 17, which are the
    // Lmt and Stp entries here.
    static constexpr std::array<const wchar_t*, 27> names{L"BuyMkt",
                                                          L"SellMkt",
                                                          L"BuyLmt",
                                                          L"SellLmt",
                                                          L"BuyBid",
                                                          L"SellBid",
                                                          L"BuyOffer",
                                                          L"SellOffer",
                                                          L"BuyStp",
                                                          L"SellStp",
                                                          L"BuyAggrLmt",
                                                          L"BuyAggrOffer",
                                                          L"BuyPassLmt",
                                                          L"BuyPassBid",
                                                          L"BuyPassOffer",
                                                          L"SellAggrLmt",
                                                          L"SellAggrBid",
                                                          L"SellPassLmt",
                                                          L"SellPassBid",
                                                          L"SellPassOffer",
                                                          L"Cancel buys",
                                                          L"Cancel sells",
                                                          L"Cancel all",
                                                          L"Cancel all global",
                                                          L"Cancel all global and liquidate all positions",
                                                          L"quantity",
                                                          L"Default order size link"};
    return Entry(names, button, L"<err>");
}

const wchar_t* HeadsUpName(int code)
{
    // A numbering of its own, not that of ButtonName: code 2 is BuyBid here but BuyLmt there. Even
    // codes buy and odd codes sell.
    static constexpr std::array<const wchar_t*, 16> names{
        L"BuyMkt", L"SellMkt", L"BuyBid",    L"SellOffer",  L"BuyLmt", L"SellLmt", L"BuyLmtGTC", L"SellLmtGTC",
        L"BuyStp", L"SellStp", L"BuyStpGTC", L"SellStpGTC", L"BuyStl", L"SellStl", L"BuyStlGTC", L"SellStlGTC"};
    return Entry(names, code, L"<err>");
}

const wchar_t* ReasonText(int reason)
{
    static constexpr std::array<const wchar_t*, 5> texts{L"being modified by price scale dragging",
                                                         L"leaving modify mode", L"being canceled by right click",
                                                         L"droped out", L"being canceled by delete key press"};
    // Ties the declared length to the last reason. A new reason needs a longer array and its text
    // as well, since an element without an initialiser would be a null pointer.
    static_assert(texts.size() == eReasonDeleteKey + 1, "one text per reason");
    return Entry(texts, reason, L"<err>");
}

const wchar_t* ColumnName(int type)
{
    static constexpr std::array<const wchar_t*, 10> names{L"Sell",  L"Volume", L"Price",   L"DOM",      L"Buy",
                                                          L"DOM-B", L"C-DOM",  L"C-DOM-B", L"AvgPrice", L"Greeks"};
    static_assert(names.size() == Z_COLUMN_TYPE_COUNT, "one name per column type");
    return Entry(names, type, L"<err>");
}

const wchar_t* MarketPosition(int position)
{
    static constexpr std::array<const wchar_t*, 3> names{L"above", L"in", L"below"};
    return Entry(names, position, L"<err>");
}

std::wstring OrderList(const std::list<std::wstring>* orders)
{
    // No orders gives no phrase at all, so a line never holds empty braces or a verb without a
    // subject.
    if (!orders || orders->empty())
        return {};
    // The verb and trailing space lead into the text that follows: one order A gives "order {A} is
    // ", and A with B gives "orders {A, B} are ".
    if (orders->size() == 1)
        return L"order {" + orders->front() + L"} is ";
    std::wstring ids;
    for (const std::wstring& id : *orders)
        ids += (ids.empty() ? L"" : L", ") + id;
    return L"orders {" + ids + L"} are ";
}

std::wstring PriceQty(const std::wstring& priceText, bool hasPrice, int quantity)
{
    // Only the exact value -1, the same as kNoQuantity, means no quantity; 0 and -5 are printed.
    const bool hasQuantity = quantity != -1;
    if (!hasPrice && !hasQuantity)
        return {};
    // The leading space sets the part off from the text before it. Price text 101.5 with quantity
    // 3 gives " (price: 101.5, qty: 3)", and the quantity alone gives " (qty: 3)".
    std::wstring text = L" (";
    if (hasPrice)
        text += L"price: " + priceText;
    if (hasPrice && hasQuantity)
        text += L", ";
    // Signed: a quantity step of the modify commands may be negative.
    if (hasQuantity)
        text += L"qty: " + std::to_wstring(quantity);
    return text + L")";
}

std::wstring ModifierKeys()
{
    std::wstring names;
    // The fixed order makes equal combinations read alike, whichever key went down first.
    for (const auto& [key, name] :
         {std::pair{VK_CONTROL, L"CTRL"}, std::pair{VK_MENU, L"ALT"}, std::pair{VK_SHIFT, L"SHIFT"}})
        if (GetKeyState(key) < 0)
            names += (names.empty() ? L"" : L", ") + std::wstring(name);
    return names.empty() ? std::wstring() : L" with " + names + L" pressed";
}

}  // namespace orderlog
