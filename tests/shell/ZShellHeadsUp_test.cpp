/*
 * Drives the heads-up order menu from opening to the life of its tickets. The setup opens a shell
 * with market data, selects the row at 4324 and routes the menu's choices into the trading mix-in,
 * so a test opens the menu or picks an entry and then looks at three traces: the orders sent, the
 * log lines and the ticket. A ticket starts as pending, is filed under the order reported during
 * the send or is closed when nothing follows, and later follows that order's status. Most checks
 * read counters or lists that add up, so the tests clear them between cases.
 */
#include <gtest/gtest.h>

#include "ordermodel/OMPlaceOrder.h"
#include "tests/shell/ShellFixtures.h"
#include "tests/shell/TradingShell.h"

namespace shelltest {
namespace {

using Calls = std::vector<std::string>;

class HeadsUpTest : public ShellTest {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the bodies can use the shell
        // without checking it.
        ASSERT_TRUE(Open());
        DeliverMarket();
        trading = std::make_unique<TradingShell>(*shell);
        shell->SetHeadsUpMenuEnabled(true);
        menu = parts.menu;
        ASSERT_TRUE(menu);
        // The entries reach the mix-in under test.
        menu->placeOrder = [this](const PlaceOrderInfo& info) { trading->PlaceOrder(info); };
        SelectPrice(4324.0);
        // The instrument as the view's document holds it once the hub has told the view.
        shell->GetDatamodule().SetSymbolInfo(hub.GetSymbolInfo());
        // Done last, so that lines written during the setup do not count in tests that expect none
        // or exactly one.
        logger->lines.clear();
    }

    ZGrid& Main() { return shell->GetMainGrid(); }
    // Compares prices exactly and stays silent when no row matches: the selection is then
    // unchanged, and the failure shows later in the test as a wrong price.
    void SelectPrice(double price)
    {
        for (int row = 0; row < Main().GetRowCount(); ++row)
            if (Main().GetRowPrice(row) == price)
                Main().SelectCell(row, Main().GetColumnIndex(ePrice));
    }
    std::string Price(double price) { return Narrow(shell->FormatPrice(price)); }
    // Fills in an entry and hands it to the menu, whose callback places the order before this
    // returns. The ticket returned therefore already shows how the placing ended.
    std::shared_ptr<RecordingTicket> Choose(int kind, int side, int code, ZOrderType type = ZOrderType::Market())
    {
        PlaceOrderInfo info;
        info.kind = kind;
        info.side = side;
        info.actionCode = code;
        info.orderType = type;
        return menu->Choose(info);
    }

    std::unique_ptr<TradingShell> trading;
    RecordingMenu* menu = nullptr;
};

TEST_F(HeadsUpTest, TheMenuOpensConfiguredForTheClickWithItsHeader)
{
    trading->ShowHeadsUpMenu(shell->m_hWnd, 150, 260);
    // The first opening already counts one close, although no menu had been shown before it.
    EXPECT_EQ(menu->closed, 1);
    EXPECT_EQ(menu->configured, 1);
    ASSERT_EQ(menu->shown, 1);
    EXPECT_EQ(menu->shownOwner, shell->m_hWnd);
    EXPECT_EQ(menu->shownAt.x, 150);
    EXPECT_EQ(menu->shownAt.y, 260);
    EXPECT_TRUE(menu->stop == ZOrderType(static_cast<eZStopAction>(shell->GetDefaultStopAction())));
    EXPECT_TRUE(menu->limit == ZOrderType::Limit(false, false, false));
    EXPECT_TRUE(menu->duration == shell->GetDurationFillPolicy());
    // Compares addresses: the menu has to be given the hub's own object, not a copy of it.
    EXPECT_EQ(menu->enablements, &hub.GetOrderOptionsEnablements());
    EXPECT_FALSE(menu->disableAll);
    EXPECT_EQ(menu->buyOnRight, !Main().IsBuyColumnFirst());

    EXPECT_EQ(menu->price, 4324.0);
    EXPECT_EQ(menu->header.quantity, L"1");
    EXPECT_EQ(menu->header.duration, shell->GetDurationFillPolicy().policy.GetDisplayText());
    EXPECT_EQ(menu->header.price, shell->FormatPrice(4324.0));
    // The second price of a stop-limit order depends on the side, so the header carries one for
    // buying and one for selling.
    EXPECT_EQ(menu->header.buySecondPrice,
              shell->FormatPrice(router.GetStopLimitSecondPrice(OM_ORDER_SIDE_BUY, 4324.0)));
    EXPECT_EQ(menu->header.sellSecondPrice,
              shell->FormatPrice(router.GetStopLimitSecondPrice(OM_ORDER_SIDE_SELL, 4324.0)));
    EXPECT_EQ(menu->header.symbol, shell->GetDatamodule().GetDisplayName());
    EXPECT_FALSE(menu->header.symbol.empty());
    EXPECT_FALSE(menu->header.parked);

    // In OCO mode every checked entry is disabled.
    ASSERT_TRUE(hub.EnterOCOMode(L""));
    trading->ShowHeadsUpMenu(shell->m_hWnd, 0, 0);
    EXPECT_TRUE(menu->disableAll);
}

// Takes away one condition at a time; any one of them missing is enough to keep the menu from
// showing.
TEST_F(HeadsUpTest, TheRightsFailClosed)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"heads-up setting off", [this] { shell->SetHeadsUpMenuEnabled(false); }},
        {"no router", [this] { trading->noRouter = true; }},
        {"no current account", [this] { host.currentAccount.reset(); }},
        {"interface refused",
         [this] { host.SetReply("IsTIEnabledForAccount", vexa::host::HostReply::Answer(VARIANT_FALSE)); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        trading->ShowHeadsUpMenu(shell->m_hWnd, 1, 1);
        // The count is never reset in the loop, so a zero here also covers the cases before.
        EXPECT_EQ(menu->shown, 0) << c.what;
        // Puts back all four conditions whichever was removed, so the next case again lacks just
        // its own.
        shell->SetHeadsUpMenuEnabled(true);
        trading->noRouter = false;
        host.currentAccount = vexa::host::HostAccount{};
        host.SetReply("IsTIEnabledForAccount", vexa::host::HostReply::Answer(VARIANT_TRUE));
    }
    // The counterpart to the refusals: with everything restored the menu shows, so the zeros above
    // were not due to some other obstacle.
    trading->ShowHeadsUpMenu(shell->m_hWnd, 1, 1);
    EXPECT_EQ(menu->shown, 1);
    const auto asked = host.CallsTo("IsTIEnabledForAccount");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().arguments.front(), vexa::host::HostValue(OEM_TI_HUD));
}

TEST_F(HeadsUpTest, ARowWithoutAPriceLeavesNoPriceToTradeAt)
{
    trading->ShowHeadsUpMenu(shell->m_hWnd, 1, 1);
    ASSERT_EQ(menu->price, 4324.0);
    // With no current row there is no price to read, and the price of 4324 left by the opening
    // before must not survive.
    Main().SetCurrentRow(-1);
    trading->ShowHeadsUpMenu(shell->m_hWnd, 1, 1);
    EXPECT_EQ(menu->price, OM_NO_PRICE);
    EXPECT_TRUE(menu->header.price.empty());
    // The next test sends this same kind of entry at a valid price, so the empty list here comes
    // from the missing price.
    Choose(5, OM_ORDER_SIDE_BUY, 4, ZOrderType::Limit(false, false, false));
    EXPECT_TRUE(trading->Take().empty());
    EXPECT_TRUE(logger->lines.empty());

    // A price within the single-precision epsilon of no price is no price.
    menu->price = OM_NO_PRICE + 1e-8;
    // The single-precision epsilon is about 1.2e-7, so an offset of 1e-8 counts as equal to no
    // price.
    Choose(2, OM_ORDER_SIDE_BUY, 0);
    EXPECT_TRUE(trading->Take().empty());
}

TEST_F(HeadsUpTest, EachEntryKindPlacesItsOrderAndResolvesItsTicket)
{
    const ZOrderType limit = ZOrderType::Limit(false, false, false);
    const ZOrderType stop = ZOrderType::Stop(false, false);
    const ZOrderType stopLimit = ZOrderType::StopLimit(false, false);
    // One point above the clicked 4324, so the order sent by the bid entry shows which of the two
    // prices was used.
    trading->bid = 4325.0;
    // The middle that most expected calls share. The market buy, for instance, becomes "SendOrder
    // 1 1", then the price, then "1 0 23".
    const std::string at = " " + Price(4324.0) + " 1 ";
    struct Case {
        int kind;
        int side;
        int code;
        ZOrderType type;
        const wchar_t* logName;  // null: no log line
        Calls sent;
        std::wstring ticketKey;  // where the ticket was filed; "<pending>" when it was left alone
        eOMOrderStat ticketState;
    };
    // Kinds 0, 3, 10 and -1 place nothing and leave the ticket pending. The log line does not
    // depend on a send: SellOffer is logged although no order goes out.
    const Case cases[] = {
        {0, 0, 0, {}, nullptr, {}, L"<pending>", OM_O_STAT_UNDEFINED},
        {3, 1, 0, {}, nullptr, {}, L"<pending>", OM_O_STAT_UNDEFINED},
        {2, 1, 0, ZOrderType::Market(), L"BuyMkt", {"SendOrder 1 1" + at + "0 23"}, L"{entered}", OM_O_STAT_UNDEFINED},
        {4, 1, 2, limit, L"BuyBid", {"SendOrder 2 1 " + Price(4325.0) + " 1 1 23"}, L"{entered}", OM_O_STAT_UNDEFINED},
        // The ask side is empty here: nothing sent, the ticket closes.
        {4, 2, 3, limit, L"SellOffer", {}, headsup::kTicketToDelete, OM_O_STAT_CANCELLED},
        {5, 2, 5, limit, L"SellLmt", {"SendOrder 2 2" + at + "0 23"}, L"{entered}", OM_O_STAT_UNDEFINED},
        {6, 1, 6, limit, L"BuyLmtGTC", {"SendOrder 2 1" + at + "0 23"}, L"{entered}", OM_O_STAT_UNDEFINED},
        {7, 1, 8, stop, L"BuyStp", {"SendOrder 3 1" + at + "0 23"}, L"{entered}", OM_O_STAT_UNDEFINED},
        {8, 2, 15, stopLimit, L"SellStlGTC", {"SendOrder 4 2" + at + "0 23"}, L"{entered}", OM_O_STAT_UNDEFINED},
        {9, 2, 13, stopLimit, L"SellStl", {"SendOrder 4 2" + at + "0 23"}, L"{entered}", OM_O_STAT_UNDEFINED},
        {10, 1, 0, limit, nullptr, {}, L"<pending>", OM_O_STAT_UNDEFINED},
        {-1, 1, 0, limit, nullptr, {}, L"<pending>", OM_O_STAT_UNDEFINED},
    };
    for (const Case& c : cases) {
        // Price, tickets and log are set afresh for each kind, so a ticket filed under the same
        // key by an earlier pass cannot be mistaken for this one.
        menu->price = 4324.0;
        menu->ClearTickets();
        logger->lines.clear();
        std::shared_ptr<RecordingTicket> ticket = Choose(c.kind, c.side, c.code, c.type);
        EXPECT_EQ(trading->Take(), c.sent) << "kind " << c.kind;
        if (c.logName) {
            // Exactly one line is required before the first is read. The search looks for a part
            // of it, since the line may hold more than the entry's name.
            ASSERT_EQ(logger->lines.size(), 1u) << "kind " << c.kind;
            EXPECT_NE(logger->lines[0].find(std::wstring(L"Order placement : Heads-up - ") + c.logName),
                      std::wstring::npos);
        } else {
            EXPECT_TRUE(logger->lines.empty()) << "kind " << c.kind;
        }
        EXPECT_EQ(ticket->key, c.ticketKey) << "kind " << c.kind;
        EXPECT_EQ(ticket->state, c.ticketState) << "kind " << c.kind;
    }
}

// The same stop entry is chosen under different conditions. A ticket is closed when no order was
// accepted, but stays open under an empty key when the order was accepted and not yet reported.
TEST_F(HeadsUpTest, TicketsCloseWhenNothingFollowsTheOrder)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::wstring key;
        eOMOrderStat state;
    };
    const Case cases[] = {
        {"followed", [] {}, L"{entered}", OM_O_STAT_UNDEFINED},
        {"manual fill", [this] { shell->SetManualFillMode(true); }, headsup::kTicketToDelete, OM_O_STAT_CANCELLED},
        {"refused", [this] { trading->sendAnswer = false; }, headsup::kTicketToDelete, OM_O_STAT_CANCELLED},
        // Reported only later: no order entered during the send, so the ticket follows no other order.
        {"reported later", [this] { trading->reportEntered = false; }, L"", OM_O_STAT_UNDEFINED},
        {"stop without router", [this] { trading->noRouter = true; }, headsup::kTicketToDelete, OM_O_STAT_CANCELLED},
    };
    for (const Case& c : cases) {
        menu->price = 4324.0;
        menu->ClearTickets();
        // An order entered earlier must not bind the ticket of a refused entry.
        OMOrderStatus earlier;
        earlier.OStat = OM_O_STAT_IN_CLIENT;
        // Makes this the last order entered. A refused choice that picked up that name would file
        // its ticket under {earlier} instead of closing it.
        trading->UpdateMenuTicket(L"{earlier}", earlier);
        c.arrange();
        std::shared_ptr<RecordingTicket> ticket = Choose(7, 1, 8, ZOrderType::Stop(false, false));
        EXPECT_EQ(ticket->key, c.key) << c.what;
        EXPECT_EQ(ticket->state, c.state) << c.what;
        shell->SetManualFillMode(false);
        trading->sendAnswer = trading->reportEntered = true;
        trading->noRouter = false;
        // Throws away what this case sent, so that the check on dynamic mode further down finds a
        // single call.
        trading->Take();
    }
    // A refused entry closes its own ticket, not one filed under an empty key by an order the host
    // reported only later.
    menu->ClearTickets();
    // Two choices in a row: the first is accepted but not reported and is filed under the empty
    // key, the second is refused. Looking up the refused ticket by the empty key would close the
    // first one by mistake.
    trading->reportEntered = false;
    menu->price = 4324.0;
    std::shared_ptr<RecordingTicket> later = Choose(7, 1, 8, ZOrderType::Stop(false, false));
    trading->reportEntered = true;
    trading->sendAnswer = false;
    menu->price = 4324.0;
    std::shared_ptr<RecordingTicket> refused = Choose(7, 1, 8, ZOrderType::Stop(false, false));
    EXPECT_EQ(later->state, OM_O_STAT_UNDEFINED);
    EXPECT_EQ(refused->state, OM_O_STAT_CANCELLED);
    EXPECT_EQ(menu->FindTicket(L""), later);
    trading->sendAnswer = true;
    trading->Take();
    // Dynamic mode's gesture.
    shell->SetDynamicMode(true);
    shell->UpdateEffectiveDynamicMode();
    menu->price = 4324.0;
    Choose(5, 1, 4, ZOrderType::Limit(false, false, false));
    const Calls sent = trading->Take();
    ASSERT_EQ(sent.size(), 1u);
    // The last field is 53 here, where the orders placed outside this mode in the previous test
    // end in 23.
    EXPECT_EQ(sent[0].substr(sent[0].size() - 3), " 53");
}

TEST_F(HeadsUpTest, PreferencesEntryAsksTheParentAndTheHost)
{
    // Drops the calls made during the setup, so that the count of one below belongs to this entry.
    host.ClearCalls();
    menu->price = 4324.0;
    Choose(1, 0, 0);
    EXPECT_EQ(host.CallsTo("ShowPreferencesDialog").size(), 1u);
    EXPECT_TRUE(trading->Take().empty());
    EXPECT_TRUE(logger->lines.empty());
}

TEST_F(HeadsUpTest, TheTicketFollowsItsOrdersStatus)
{
    // Builds a status for a buy of 12000 with all fields filled, whatever the state. An empty text
    // expected below therefore means that the state left the field out, not that the value was
    // missing.
    auto make = [](eOMOrderStat stat, std::int32_t fillSize, bool stopLimit) {
        auto order = std::make_unique<OMOrderStatus>();
        order->OStat = stat;
        if (stopLimit) {
            auto placed = new OMPlaceStopLimitOrder;
            placed->SetPrimaryPrice(4327.0);
            placed->SetSecondaryPrice(4327.5);
            order->PlaceOrder = placed;
        } else {
            auto placed = new OMPlaceLimitOrder;
            placed->SetPrimaryPrice(4324.0);
            order->PlaceOrder = placed;
        }
        order->PlaceOrder->Side = OM_ORDER_SIDE_BUY;
        order->PlaceOrder->Size = 12000;
        order->FillSize = fillSize;
        order->AverageFillPrice = 4323.75;
        order->TimeActiveAt = COleDateTime(2026, 12, 28, 14, 30, 0);
        return order;
    };
    const std::wstring p4324 = shell->FormatPrice(4324.0), fill = shell->FormatPrice(4323.75);
    struct Case {
        eOMOrderStat stat;
        std::int32_t fillSize;
        bool stopLimit;
        // Counts updates, so it also proves that the status sent for the unknown key did not reach
        // this ticket.
        int orders;  // SetOrder calls: 0 when the ticket stays as it was
        eOMOrderStat state;
        bool partial;
        std::wstring quantity, price, buySecond, fillPrice, filledQuantity, activation;
    };
    const std::wstring p4327 = shell->FormatPrice(4327.0), p43275 = shell->FormatPrice(4327.5);
    // A cancelled order with 500 of 12000 filled is shown as filled, marked partial. A working
    // stop-limit order shows its second price of 4327.5 as the fill price too. The activation time
    // appears in one state alone, with 14:30 written as 2:30 PM.
    const Case cases[] = {
        {OM_O_STAT_IN_ORDER_BOOK, 0, false, 1, OM_O_STAT_IN_ORDER_BOOK, false, L"12K", p4324, L"", L"", L"", L""},
        {OM_O_STAT_IN_TRANSIT, 0, true, 1, OM_O_STAT_IN_TRANSIT, false, L"12K", p4327, p43275, p43275, L"", L""},
        {OM_O_STAT_CANCELLED, 500, false, 1, OM_O_STAT_FILLED, true, L"12K", p4324, L"", fill, L"500", L""},
        {OM_O_STAT_FILLED, 12000, false, 1, OM_O_STAT_FILLED, false, L"", L"", L"", fill, L"12K", L""},
        {OM_O_STAT_ACTIVEAT, 0, false, 1, OM_O_STAT_ACTIVEAT, false, L"", L"", L"", L"", L"", L"12/28/2026 2:30:00 PM"},
        {OM_O_STAT_REJECT_FCM, 0, false, 1, OM_O_STAT_REJECT_FCM, false, L"12K", p4324, L"", L"", L"", L""},
        {OM_O_STAT_IN_CANCEL, 0, false, 0, OM_O_STAT_UNDEFINED, false, L"", L"", L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        menu->ClearTickets();
        auto ticket = std::make_shared<RecordingTicket>();
        // Set beforehand because the update must start from the ticket's own description; building
        // a new one would lose this text.
        ticket->description.symbol = L"kept";
        menu->tickets[L"{o}"] = ticket;
        const auto order = make(c.stat, c.fillSize, c.stopLimit);
        trading->UpdateMenuTicket(L"{o}", *order);
        trading->UpdateMenuTicket(L"{unknown}", *order);  // no ticket: nothing
        EXPECT_EQ(ticket->orders, c.orders) << c.stat;
        // The ticket was not touched, so its state and texts have nothing to compare.
        if (!c.orders)
            continue;
        EXPECT_EQ(ticket->state, c.state) << c.stat;
        EXPECT_EQ(ticket->partial, c.partial) << c.stat;
        const ZOrderDescription& d = ticket->description;
        EXPECT_EQ(d.symbol, L"kept") << "the ticket's description is the start";
        EXPECT_EQ(d.quantity, c.quantity) << c.stat;
        EXPECT_EQ(d.price, c.price) << c.stat;
        EXPECT_EQ(d.buySecondPrice, c.buySecond) << c.stat;
        EXPECT_EQ(d.fillPrice, c.fillPrice) << c.stat;
        EXPECT_EQ(d.filledQuantity, c.filledQuantity) << c.stat;
        EXPECT_EQ(d.activation, c.activation) << c.stat;
    }

    // The entered status only names the order for the next ticket.
    const auto entered = make(OM_O_STAT_IN_CLIENT, 0, false);
    // No ticket is filed under this key; the name is kept so that the next ticket can be filed
    // under it.
    trading->UpdateMenuTicket(L"{new}", *entered);
    EXPECT_EQ(trading->GetLastEnteredOrder(), L"{new}");
}

}  // namespace
}  // namespace shelltest
