// The study value box: its text (labels, instance numbers, the hub's formatting of the value, the
// descriptions; outside texts shown as they come) and the balloon shown, refreshed and hidden.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "grid/CStudyValueBoxBalloon.h"
#include "module/hub/ZFormatter.h"
#include "tests/grid/CellFixtures.h"
#include "tests/grid/GridFixtures.h"
#include "tests/support/test_window.h"

namespace {

// Writes "<value>/<scale>/<width>/<precision>" and records nothing else.
class FormatterStub : public ZFormatter {
public:
    std::wstring FormatPrice(double, std::uint16_t, std::uint16_t) override { return {}; }
    std::wstring FormatFloatingValue(double value, std::uint8_t scale, std::int32_t width,
                                     std::int32_t precision) override
    {
        // The value is written in hundredths, so 1.5 gives 150 and 2.25 gives 225. Both are exact
        // in binary, so the cast loses nothing. The other arguments follow unchanged, which makes
        // what the box passes visible in its text.
        return std::to_wstring(static_cast<int>(value * 100)) + L"/" + std::to_wstring(scale) + L"/" +
               std::to_wstring(width) + L"/" + std::to_wstring(precision);
    }
    std::wstring FormatOTE(double) override { return {}; }
    std::wstring GetDateFormat() override { return {}; }
    double UnformatPrice(const std::wstring&, std::uint16_t, std::uint16_t) override { return 0; }
};

class CStudyValueBoxBalloonTest : public gridtest::CellTest {
protected:
    CStudyValueBoxBalloonTest()
    {
        ZSymbolInfo symbol;
        symbol.Symbol = L"ES";
        // This scale comes back as the 3 in the expected texts, such as 150/3/10/2.
        symbol.scaleLow = 3;
        symbol.TickSize = 0.25;
        ladder.hub.OnSymbolInfo(symbol);
    }
    static StudyValue Value(const wchar_t* label, int instance, double price, const wchar_t* d1 = L"",
                            const wchar_t* d2 = L"")
    {
        StudyValue value;
        value.label = label;
        value.instanceNumber = instance;
        value.price = price;
        value.description1 = d1;
        value.description2 = d2;
        return value;
    }

    // Tests point grid.hub at this ladder's hub, so the ladder is declared first and outlives the
    // grid.
    gridtest::LadderScale ladder;
    gridtest::TestCellGrid grid;
    vexa::test::TestWindow owner{WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300}};
};

TEST_F(CStudyValueBoxBalloonTest, EachValueTakesALineAndItsDescriptionsAnother)
{
    CStudyValueBoxBalloon box(owner, grid);
    struct Case {
        StudyValues values;
        const wchar_t* text;
    };
    // Instance 0 adds no "#", while a negative number is shown. The description line appears only
    // if one of the two is filled, and ", " joins them only if both are. Percent signs and
    // ampersands must pass through untouched, and no newline follows the last value.
    const std::vector<Case> cases = {
        {{Value(L"MA", 0, 1.5)}, L"MA=150/3/10/2"},
        {{Value(L"MA", 3, 1.5)}, L"MA#3=150/3/10/2"},
        {{Value(L"MA", -2, 1.5)}, L"MA#-2=150/3/10/2"},
        {{Value(L"MA", 0, 1.5, L"close")}, L"MA=150/3/10/2\nclose"},
        {{Value(L"MA", 0, 1.5, L"", L"20")}, L"MA=150/3/10/2\n20"},
        {{Value(L"MA", 0, 1.5, L"close", L"20")}, L"MA=150/3/10/2\nclose, 20"},
        {{Value(L"%1% & #%d", 0, 1.5, L"%s", L"&&")}, L"%1% & #%d=150/3/10/2\n%s, &&"},
        {{Value(L"a", 0, 1.0), Value(L"b", 1, 2.0, L"x")}, L"a=100/3/10/2\nb#1=200/3/10/2\nx"},
        {{}, L""},
    };
    // Without a hub, and with a hub that has no formatter, nothing follows "=".
    EXPECT_EQ(box.FormatText({Value(L"MA", 3, 1.5, L"close")}), L"MA#3=\nclose");
    // The hub is set after the box was made, so the box must look it up when it formats, not keep
    // what it found at construction.
    grid.hub = &ladder.hub;
    EXPECT_EQ(box.FormatText({Value(L"MA", 0, 1.5)}), L"MA=");
    ladder.hub.SetFormatter(new FormatterStub);
    for (const Case& c : cases)
        EXPECT_EQ(box.FormatText(c.values), c.text);
}

TEST_F(CStudyValueBoxBalloonTest, TheBoxShowsAtOnceIsRefreshedAndHides)
{
    grid.hub = &ladder.hub;
    ladder.hub.SetFormatter(new FormatterStub);
    // The handle lives outside the block so that it can still be tested once the box is destroyed.
    HWND window = nullptr;
    {
        CStudyValueBoxBalloon box(owner, grid);
        EXPECT_FALSE(box.IsShown());
        box.Show(POINT{150, 150}, {Value(L"MA", 0, 1.5)});
        // No messages are pumped between Show and this check, so the box may not wait for a timer.
        EXPECT_TRUE(box.IsShown());
        EXPECT_EQ(box.GetText(), L"MA=150/3/10/2");
        // The balloon: the visible popup the owner window owns.
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w && !window; w = GetWindow(w, GW_HWNDNEXT))
            if (GetWindow(w, GW_OWNER) == owner.hwnd && IsWindowVisible(w))
                window = w;
        // Without a window found here, the final IsWindow check would pass on a null handle.
        ASSERT_NE(window, nullptr);
        RECT placed{};
        GetWindowRect(window, &placed);
        // The first placement is copied because the same rectangle is filled again after the
        // refresh.
        const RECT first = placed;

        box.SetValues({Value(L"MA", 0, 1.5), Value(L"upper", 0, 2.25, L"band")});
        EXPECT_TRUE(box.IsShown());
        EXPECT_EQ(box.GetText(), L"MA=150/3/10/2\nupper=225/3/10/2\nband");
        GetWindowRect(window, &placed);
        // The text went from one line to three, and measuring through the same handle shows that
        // the existing window grew.
        EXPECT_GT(placed.bottom - placed.top, first.bottom - first.top);

        box.Hide();
        EXPECT_FALSE(box.IsShown());
        EXPECT_FALSE(IsWindowVisible(window));
        // Hiding a hidden box must do no harm, and it must still be possible to show it again.
        box.Hide();
        // The box is left shown on purpose: its destructor then has to destroy a visible window.
        box.Show(POINT{160, 160}, {Value(L"MA", 0, 1.5)});
        EXPECT_TRUE(box.IsShown());
    }
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
