// The rows over a module whose texts are missing, lack their placeholders or hold "&", "<" and "'".
#include <gtest/gtest.h>

#include "panel/PanelTexts.h"
#include "panel/ZBuySellControlRow.h"
#include "panel/ZCancelControlRow.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

class BadTextRowsTest : public ::testing::Test {
protected:
    BadTextRowsTest()
    {
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"BadTexts.dll", L"", L"", L"" BAD_TEXTS_DIR,
                                                     false);
        font.lfHeight = -12;
        wcscpy(font.lfFaceName, L"Tahoma");
    }
    // A caption that did not parse is drawn as its whole markup on one line: far wider than any button.
    static bool ParsedAsMarkup(ZButton& button, const LOGFONTW& f) { return button.GetPreferredSize(&f).cx < 250; }

    LOGFONTW font{};
};

TEST_F(BadTextRowsTest, BuySellRowEscapesItsTextsAndShowsBrokenFormatsAsTheyStand)
{
    ZBuySellControlRow row(nullptr);  // 288 is missing: the label is empty, nothing is thrown
    EXPECT_EQ(row.Label().GetText(), L"");
    for (auto child : {ZBuySellControlRow::kBuyMarket, ZBuySellControlRow::kBuyInside, ZBuySellControlRow::kSellInside,
                       ZBuySellControlRow::kSellMarket})
        EXPECT_TRUE(ParsedAsMarkup(row.Button(child), font)) << child;
    ZDatamodule document;
    row.Attach(&document);  // the vocabulary's values go in as variables: no escaping needed
    EXPECT_EQ(row.Button(ZBuySellControlRow::kBuyMarket).ExpandText(L"(BuyTake)"), L"Buy & Go");
}

TEST_F(BadTextRowsTest, CancelRowEscapesItsLabelsAndKeepsBrokenTooltips)
{
    ZCancelControlRow row(nullptr);  // 242 is missing, 240 and 241 do not take one argument
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(ParsedAsMarkup(row.Button(static_cast<ZCancelControlRow::Child>(i)), font)) << i;
    EXPECT_EQ(PanelTexts::Text(243), L"Buys & <Co>");
}

}  // namespace
