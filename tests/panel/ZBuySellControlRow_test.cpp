/*
 * Drives a complete buy/sell row in a host window and checks it from the outside: caption
 * variables, commands sent by real clicks, painted pixels, enablement, visibility and child
 * rectangles. Contract changes go into the attached document and reach the row from there, while
 * quantity, colours, enablements and layout options are set on the row itself. Clicks end in a
 * recording executor, whose calls are compared by id. The last test runs without a fixture, window
 * or executor to cover the bare object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "PanelFixtures.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OrderOptionsEnablements.h"
#include "panel/PanelTexts.h"
#include "panel/ZBuySellControlRow.h"
#include "platform/window/paint.h"

namespace {

using Row = ZBuySellControlRow;

// The host window and the recording executor belong to the base fixture, so both exist before the
// row is constructed with the executor's address.
class ZBuySellControlRowTest : public panel_test::PanelTest {
protected:
    ZBuySellControlRowTest() : row(&executor)
    {
        // Both pairs are switched on here, so each test starts from a full row and hides what it
        // needs to.
        row.SetInsideMarketButtonsVisible(true);
        row.SetMarketButtonsVisible(true);
        row.Attach(&document);
        row.Create(0, host, RECT{0, 0, 600, 60});
        row.SetFont(panel_test::PanelFont());
        row.Move(RECT{0, 0, 600, 60});
        platform::PumpMessages();
    }
    // Replaces the whole symbol info with a fresh one in which just the contract type is set. The
    // row is not called directly: it follows because it is attached to the document.
    void SetContract(eZContractType type)
    {
        ZSymbolInfo info;
        info.contractType = type;
        document.SetSymbolInfo(info);
    }
    // Expands a single caption variable through the button, so a test can check one piece of text
    // without parsing the whole caption.
    std::wstring Variable(Row::Child child, const wchar_t* name) { return row.Button(child).ExpandText(name); }
    const RECT& RectOf(Row::Child child) { return row.GetChildren()[child].rect; }
    // The commands the four buttons send when clicked, in child order.
    std::vector<int> ClickedIds()
    {
        executor.calls.clear();
        for (Row::Child c : {Row::kBuyMarket, Row::kBuyInside, Row::kSellInside, Row::kSellMarket})
            ClickOn(row.Button(c).m_hWnd);
        std::vector<int> ids;
        for (const auto& call : executor.calls) {
            EXPECT_EQ(call.second, kNoCommandArgument);
            ids.push_back(call.first);
        }
        return ids;
    }

    // Declared before the row, and so destroyed after it: the row is attached to this document and
    // must not outlive it.
    ZDatamodule document;
    Row row;
};

TEST_F(ZBuySellControlRowTest, ContractAndQuantityChooseVocabularyAndCommands)
{
    // The four numbers are text ids for the caption variables, q is the shortened quantity, and
    // ids are the commands in the order ClickedIds returns them.
    struct Case {
        eZContractType contract;
        int quantity;
        std::uint32_t buyTake, sellHit, marketBid, marketOffer;
        const wchar_t* q;
        std::vector<int> ids;
    };
    // The quantities sit on both sides of each switch. A future goes from 9999 to 10K at 10000. A
    // bond changes its offer text between 99 and 100, and its buy text is different again at 1000,
    // where the quantity is still written in full. The largest int, 2147483647, shortens to 2.1B.
    const Case cases[] = {
        {eCTFuture, 9999, 130, 131, 281, 281, L"9999", {3, 5, 6, 4}},
        {eCTFuture, 10000, 130, 131, 281, 281, L"10K", {3, 5, 6, 4}},
        {eCTBond, 99, 115, 114, 116, 117, L"99", {34, 36, 41, 39}},
        {eCTBond, 100, 115, 114, 116, 284, L"100", {34, 36, 41, 39}},
        {eCTBond, 1000, 278, 114, 116, 284, L"1000", {34, 36, 41, 39}},
        {eCTFuture, 0, 130, 131, 281, 281, L"0", {3, 5, 6, 4}},
        {eCTFuture, 2147483647, 130, 131, 281, 281, L"2.1B", {3, 5, 6, 4}},
    };
    for (const Case& c : cases) {
        SetContract(c.contract);
        document.SetQuantity(c.quantity);
        // The row takes a quantity of its own, so it is given the same number as the document.
        row.SetQuantity(c.quantity);
        EXPECT_EQ(Variable(Row::kBuyMarket, L"(BuyTake)"), PanelTexts::Text(c.buyTake)) << c.quantity;
        EXPECT_EQ(Variable(Row::kSellMarket, L"(SellHit)"), PanelTexts::Text(c.sellHit)) << c.quantity;
        EXPECT_EQ(Variable(Row::kSellMarket, L"(MKTBID)"), PanelTexts::Text(c.marketBid)) << c.quantity;
        EXPECT_EQ(Variable(Row::kBuyMarket, L"(MKTOFFER)"), PanelTexts::Text(c.marketOffer)) << c.quantity;
        EXPECT_EQ(Variable(Row::kBuyMarket, L"(q)"), c.q);
        EXPECT_EQ(Variable(Row::kSellMarket, L"(q)"), c.q);
        EXPECT_EQ(ClickedIds(), c.ids) << c.contract << " " << c.quantity;
    }
}

// A new text colour (entry 10) rebuilds the market buttons' captions with it on their second line; the
// same entry again leaves the captions as they are.
TEST_F(ZBuySellControlRowTest, ANewTextColourRebuildsTheSecondLineOfTheMarketCaptions)
{
    // Whether the lower half of the button shows the colour, or a shade of it near the text's edges.
    const auto secondLineShows = [&](Row::Child child, COLORREF colour) {
        // Lets pending paint messages run first, because the pixels are read from the window
        // itself.
        platform::PumpMessages();
        const HWND button = row.Button(child).m_hWnd;
        RECT r{};
        GetClientRect(button, &r);
        // The tolerance is 48 per channel. For the magenta (200, 0, 200) it accepts red and blue
        // from 152 to 248 and green up to 48, which allows for blended pixels at the text's edges.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 0x30; };
        const HDC dc = GetDC(button);
        bool found = false;
        // Starts at half the height, where the second caption line is. Finding a pixel ends both
        // loops instead of returning, so the device context is still released.
        for (int y = r.bottom / 2; y < r.bottom && !found; ++y)
            for (int x = 0; x < r.right && !found; ++x) {
                const COLORREF p = GetPixel(dc, x, y);
                found = near(GetRValue(p), GetRValue(colour)) && near(GetGValue(p), GetGValue(colour)) &&
                        near(GetBValue(p), GetBValue(colour));
            }
        ReleaseDC(button, dc);
        return found;
    };
    // The two colours are far enough apart for the tolerance: magenta needs red of at least 152,
    // teal allows at most 48. No pixel can count as both.
    constexpr COLORREF kMagenta = RGB(200, 0, 200), kTeal = RGB(0, 150, 150);
    ZPanelColors colours;
    colours[ZPanelColors::kText] = kMagenta;
    row.SetColors(colours);
    for (const Row::Child child : {Row::kBuyMarket, Row::kSellMarket})
        EXPECT_TRUE(secondLineShows(child, kMagenta)) << child;
    // The same entry: not built again, so a caption put on the button in between stays.
    row.Button(Row::kBuyMarket).SetText(L"");
    row.SetColors(colours);
    // The blanked caption is still blank, so setting the same colour did not rebuild it. The sell
    // button, left alone, still shows its colour.
    EXPECT_FALSE(secondLineShows(Row::kBuyMarket, kMagenta));
    EXPECT_TRUE(secondLineShows(Row::kSellMarket, kMagenta));
    colours[ZPanelColors::kText] = kTeal;
    row.SetColors(colours);
    for (const Row::Child child : {Row::kBuyMarket, Row::kSellMarket}) {
        // Teal must show on both buttons, including the one blanked before, which proves the
        // rebuild. The old colour must be gone from both.
        EXPECT_TRUE(secondLineShows(child, kTeal)) << child;
        EXPECT_FALSE(secondLineShows(child, kMagenta)) << child;
    }
}

TEST_F(ZBuySellControlRowTest, EnablementsAndContractEnableThePairs)
{
    struct Case {
        const wchar_t* enablements;
        eZContractType contract;
        bool market, inside;
    };
    // For a future, section 1 enables the market pair and section 2 the inside pair. A bond needs
    // section 2 for both, so 1,1 alone enables nothing and 2,1 enables all four. With an invalid
    // contract the inside pair stays off even though section 2 is present.
    const Case cases[] = {
        {L"FF;1,1;2,1", eCTFuture, true, true}, {L"FF;1,1", eCTFuture, true, false},
        {L"FF;2,1", eCTFuture, false, true},    {L"FF;1,1", eCTBond, false, false},  // bonds: limit for both
        {L"FF;2,1", eCTBond, true, true},       {L"FF;1,1;2,1", eCTINVALID, true, false},
        {L"", eCTFuture, false, false},
    };
    for (const Case& c : cases) {
        SetContract(c.contract);
        OrderOptionsEnablements e;
        // The empty string must parse successfully too; it yields a set in which nothing is
        // enabled.
        ASSERT_TRUE(e.Parse(L"FCM", L"ES", c.enablements));
        row.SetOrderOptionsEnablements(e);
        EXPECT_EQ(row.Button(Row::kBuyMarket).IsEnabled(), c.market) << c.enablements << " " << c.contract;
        EXPECT_EQ(row.Button(Row::kSellMarket).IsEnabled(), c.market) << c.enablements << " " << c.contract;
        EXPECT_EQ(row.Button(Row::kBuyInside).IsEnabled(), c.inside) << c.enablements << " " << c.contract;
        EXPECT_EQ(row.Button(Row::kSellInside).IsEnabled(), c.inside) << c.enablements << " " << c.contract;
    }
}

TEST_F(ZBuySellControlRowTest, InvalidContractShowsTheLabelInPlaceOfTheIndicator)
{
    // The starting state, before any contract is set, shows the indicator. Without this check the
    // hiding below could pass on a row that never showed it.
    EXPECT_TRUE(IsWindowVisible(row.Indicator().m_hWnd));
    SetContract(eCTINVALID);
    EXPECT_FALSE(IsWindowVisible(row.Indicator().m_hWnd));
    EXPECT_TRUE(IsWindowVisible(row.Label().m_hWnd));
    EXPECT_NE(row.Label().GetText().find(L'\n'), std::wstring::npos);
    SetContract(eCTFuture);
    EXPECT_TRUE(IsWindowVisible(row.Indicator().m_hWnd));
    EXPECT_FALSE(IsWindowVisible(row.Label().m_hWnd));
}

TEST_F(ZBuySellControlRowTest, LayoutMirrorsForSellFirstAndKeepsSlotsOfHiddenPairs)
{
    const auto& e = row.GetChildren();
    // Both buttons of a pair get the width of the wider one, so the two sides are symmetrical
    // whatever their texts.
    const LONG wm = std::max(e[Row::kBuyMarket].preferred.cx, e[Row::kSellMarket].preferred.cx);
    const LONG wi = std::max(e[Row::kBuyInside].preferred.cx, e[Row::kSellInside].preferred.cx);
    // The row is 600 by 60 with a margin of 1, so children lie between 1 and 599. Neighbouring
    // buttons are 1 pixel apart: the inside button starts at 1 + wm + 1, and the sell side counts
    // back from 599 in the same way.
    EXPECT_EQ(RectOf(Row::kBuyMarket).left, 1);
    EXPECT_EQ(RectOf(Row::kBuyMarket).right, 1 + wm);
    EXPECT_EQ(RectOf(Row::kBuyInside).left, 1 + wm + 1);
    EXPECT_EQ(RectOf(Row::kSellMarket).right, 599);
    EXPECT_EQ(RectOf(Row::kSellInside).right, 599 - wm - 1);
    EXPECT_EQ(RectOf(Row::kSellInside).left, 599 - wm - 1 - wi);
    const RECT centre = RectOf(Row::kIndicator);
    // The 24-pixel indicator is centred in the area inside the margins: left is 1 + 574 / 2 = 288
    // and top is 1 + 34 / 2 = 18.
    EXPECT_EQ(centre.left, 1 + (598 - 24) / 2);
    EXPECT_EQ(centre.top, 1 + (58 - 24) / 2);

    // Swapping the sides must take effect at once, as the rectangles are read without another
    // Move.
    row.SetBuySideFirst(false);
    EXPECT_EQ(RectOf(Row::kSellMarket).left, 1);
    EXPECT_EQ(RectOf(Row::kSellInside).left, 1 + wm + 1);
    EXPECT_EQ(RectOf(Row::kBuyMarket).right, 599);
    EXPECT_EQ(RectOf(Row::kBuyInside).right, 599 - wm - 1);

    // Half-empty rows: the other pair keeps its slots, the centre stays.
    row.SetBuySideFirst(true);
    row.SetMarketButtonsVisible(false);
    row.Move(RECT{0, 0, 600, 60});
    EXPECT_FALSE(IsWindowVisible(row.Button(Row::kBuyMarket).m_hWnd));
    EXPECT_TRUE(IsWindowVisible(row.Button(Row::kBuyInside).m_hWnd));
    // The market buttons are hidden, yet the inside button stays at its old position instead of
    // moving to the edge.
    EXPECT_EQ(RectOf(Row::kBuyInside).left, 1 + wm + 1);
    EXPECT_EQ(RectOf(Row::kIndicator).left, centre.left);
    row.SetMarketButtonsVisible(true);
    row.SetInsideMarketButtonsVisible(false);
    row.Move(RECT{0, 0, 600, 60});
    EXPECT_FALSE(IsWindowVisible(row.Button(Row::kSellInside).m_hWnd));
    EXPECT_EQ(RectOf(Row::kSellMarket).right, 599);
}

TEST_F(ZBuySellControlRowTest, PreferredWidthCountsTheInsidePairOnlyWhenVisible)
{
    const LOGFONTW f = panel_test::PanelFont();
    const SIZE buy = row.Button(Row::kBuyMarket).GetPreferredSize(&f);
    const SIZE sell = row.Button(Row::kSellMarket).GetPreferredSize(&f);
    const SIZE bid = row.Button(Row::kBuyInside).GetPreferredSize(&f);
    const SIZE offer = row.Button(Row::kSellInside).GetPreferredSize(&f);
    // The label is measured at normal weight, whatever weight the panel font has, so the expected
    // width has to use the same variant.
    LOGFONTW normal = f;
    normal.lfWeight = 400;
    // The centre column holds either the indicator or the label, so it needs the wider of 24 and
    // the label's width.
    const LONG wc = std::max<LONG>(24, row.Label().GetPreferredSize(&normal).cx);
    const LONG wm = std::max(buy.cx, sell.cx);
    // The four gaps are those between the five columns, and the last 2 is the margin on both
    // sides. Hiding the inside pair removes its two widths and two gaps, leaving 2 + 2. The
    // preferred width shrinks although the layout keeps the hidden pair's slots.
    EXPECT_EQ(row.GetPreferredSize(&f).cx, wc + 2 * wm + 2 * std::max(bid.cx, offer.cx) + 4 + 2);
    row.SetInsideMarketButtonsVisible(false);
    EXPECT_EQ(row.GetPreferredSize(&f).cx, wc + 2 * wm + 2 + 2);
}

TEST(ZBuySellControlRowBadInputTest, WithoutWindowsOrExecutionerNothingFails)
{
    // No fixture runs for this test, so it registers the English resources itself before the row
    // is built.
    vexa::test::RegisterEnglishResources();
    ZBuySellControlRow row(nullptr);
    row.SetQuantity(0);
    row.SetQuantity(-1);
    OrderOptionsEnablements nothing;
    row.SetOrderOptionsEnablements(nothing);
    row.Layout();
    EXPECT_EQ(row.GetBondState(), 2);
    // With no executor the command must report failure instead of calling through the null
    // pointer.
    EXPECT_FALSE(row.Button(ZBuySellControlRow::kBuyMarket).GetCommand()->Execute(kNoCommandArgument));
    // Read as unsigned 32-bit, -1 is 4294967295, which shortens to 4.3B.
    EXPECT_EQ(row.Button(ZBuySellControlRow::kBuyMarket).ExpandText(L"(q)"), L"4.3B");  // -1 as unsigned
}

}  // namespace
