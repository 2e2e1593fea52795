/*
 * Checks what order and status lines show when a format is malformed, is missing or takes another
 * number of arguments than it is fed. The fixture registers a module with such texts under the
 * usual library id, and the tests then format descriptions against it. A status line falls back to
 * its raw text, an order line to the module's not-available text.
 */
#include <gtest/gtest.h>

#include "ordermodel/ZOrderDescription.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

class BadTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before each test, but a local static is initialised once per process, so the
        // module is registered a single time. The leading L"" makes the joined literal wide when
        // the macro expands to a narrow one.
        static const bool registered = [] {
            ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"BadTexts.dll", L"", L"", L"" BAD_TEXTS_DIR,
                                                         false);
            return true;
        }();
        (void)registered;
    }
};

TEST_F(BadTexts, StatusLinesWithBrokenFormatsShowTheTextUnformatted)
{
    ZOrderDescription d;
    d.filledQuantity = L"2";
    d.fillPrice = L"100.5";
    d.price = L"100";
    d.activation = L"09:30";
    d.status = OM_O_STAT_FILLED;  // the format takes two arguments, three are fed
    EXPECT_EQ(d.FormatStatusText(), L"Filled %1% %2%");
    EXPECT_EQ(d.FormatStatusText(), L"Filled %1% %2%");  // the parsed format is kept
    d.status = OM_O_STAT_ACTIVEAT;                       // a malformed format
    EXPECT_EQ(d.FormatStatusText(), L"Active at %1");
    d.status = OM_O_STAT_IN_TRANSIT;  // a text the module lacks
    EXPECT_EQ(d.FormatStatusText(), L"");
}

TEST_F(BadTexts, OrderLinesThatCannotBeFormattedShowTheNotAvailableText)
{
    ZOrderDescription d;
    d.orderType = ZOrderType::Market();
    d.symbol = L"ES";
    EXPECT_EQ(d.FormatOrderText(L"%1% %2% %3% %4% %5% %6%"), L"Notavailablehere");  // too few arguments
    EXPECT_EQ(d.FormatOrderText(L"%1% %2%"), L"Notavailablehere");                  // too many
    // All five placeholders are present, so the line is formatted. Only the symbol and the side
    // have text; the prefix, account and quantity are empty.
    EXPECT_EQ(d.FormatOrderText(L"%5%%1%%2%%3%%4%"), L"ESSell");
    d.orderType = ZOrderType();
    EXPECT_EQ(d.FormatOrderText(L"%5%%1%%2%%3%%4%"), L"Notavailablehere");
}

}  // namespace
