// The tab row and its three fields over the real hub: the day's change with its sign colours and the
// U+2206 character, the total volume, the underlying price with its status colours and letters, the
// row's layout (the wider field gives way first, then both), and the events it hands on with their
// width checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "module/hub/IZOptionProviders.h"
#include "popups/ZTabControlRow.h"
#include "resources/library/Fonts.h"
#include "tests/popups/OrderGridFixture.h"

namespace vexa::test {
namespace {

// The provider of the underlying price's text and status.
class UnderlyingProvider : public IZOptionValuesProvider {
public:
    double GetTheoValue(int, int&) override { return 0.0; }
    double GetUnderlyingPrice(EPriceType*, int*) override { return 0.0; }
    std::wstring GetUnderlyingPriceText(int* status) override
    {
        *status = answerStatus;
        return answerText;
    }
    std::wstring GetOptionModelAbbr() override { return {}; }

    int answerStatus = static_cast<int>(0x80000000u);
    std::wstring answerText;
};

// Prices in whole points and 32nds of a point, as bond prices are written: -16/32 is "-0'16".
class ThirtySeconds : public TwoDecimals {
public:
    std::wstring FormatPrice(double price, std::uint16_t, std::uint16_t) override
    {
        const long thirtySeconds = std::lround(std::fabs(price) * 32);
        wchar_t text[32];
        swprintf(text, 32, L"%ls%ld'%02ld", price < 0 ? L"-" : L"", thirtySeconds / 32, thirtySeconds % 32);
        return text;
    }
};

LOGFONTW RowFont()
{
    LOGFONTW font{};
    font.lfHeight = -MulDiv(10, 96, 72);
    font.lfWeight = FW_NORMAL;
    SetLogFontFaceName(font, GetTabRowFontFace());
    return font;
}

RECT WindowRectIn(HWND window, HWND parent)
{
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class TabRowTest : public OrderGridTest {
protected:
    TabRowTest()
    {
        hub.SetOptionProviders(&provider, nullptr);
        row.Create(1, owner, RECT{0, 0, 300, 40});
        row.Init(&hub, &hub, nullptr, nullptr, false);
        row.SetDataProvider(&hub);
        row.SetChangeForDayFormatter(hub.GetFormatter());
        hub.Subscribe(row.GetMessenger());
        row.SetFont(RowFont());
        row.Move(RECT{0, 0, 300, 40});
        platform::PumpMessages();
    }
    ~TabRowTest() override { hub.Unsubscribe(row.GetMessenger()); }
    HWND StripWindow() { return row.GetStrip().m_hWnd; }
    bool Shows(ZStatic& field) { return field.m_hWnd && IsWindowVisible(field.m_hWnd); }
    int StripWidth() { return Width(WindowRectIn(StripWindow(), owner)); }

    UnderlyingProvider provider;
    ZTabControlRow row;
};

TEST_F(TabRowTest, TheChangeShowsItsSignAndColourAndEmptiesForNoPrice)
{
    CChangeForDay& change = row.GetChangeField();
    EXPECT_EQ(change.GetDisplayText(), L"\u2206");  // before the first event
    struct Case {
        double value;
        const wchar_t* display;
        COLORREF colour;
    };
    const Case cases[] = {
        {1.25, L"\u2206+1.25", CChangeForDay::kPositiveColor},
        {-0.5, L"\u2206-0.50", CChangeForDay::kNegativeColor},
        {0.0, L"\u22060.00", CChangeForDay::kPositiveColor},
        {1e-9, L"\u2206+0.00", CChangeForDay::kPositiveColor},
        {-1e-9, L"\u2206-0.00", CChangeForDay::kPositiveColor},  // within the epsilon of 0
        {OM_NO_PRICE, L"", CChangeForDay::kPositiveColor},
        {OM_NO_PRICE + 1e-8, L"", CChangeForDay::kPositiveColor},
        {std::numeric_limits<double>::quiet_NaN(), L"", CChangeForDay::kPositiveColor},
    };
    const int deltaWidth = [&] {
        hub.OnChangeForDay(OM_NO_PRICE);
        return change.GetPreferredSize(nullptr).cx;
    }();
    EXPECT_GT(deltaWidth, 0);
    for (const Case& c : cases) {
        hub.OnChangeForDay(c.value);
        EXPECT_EQ(change.GetDisplayText(), c.display) << c.value;
        if (*c.display)
            EXPECT_EQ(change.GetTextColor(), c.colour) << c.value;
        else
            EXPECT_EQ(change.GetPreferredSize(nullptr).cx, deltaWidth) << c.value;
    }
    // A new symbol empties it (its record carries no change).
    hub.OnChangeForDay(2.5);
    ZSymbolInfo symbol;
    symbol.Symbol = L"ES";
    hub.OnSymbolInfo(symbol);
    EXPECT_EQ(change.GetDisplayText(), L"");
}

TEST_F(TabRowTest, TheChangeTakesItsColoursFromEntries23And24)
{
    CChangeForDay& change = row.GetChangeField();
    ZPanelColors colours;
    colours[23] = 0x112233;
    colours[24] = 0x445566;
    change.SetColors(colours);  // empty text: the colours are only stored
    EXPECT_EQ(change.GetTextColor(), ZStatic(0).GetTextColor());
    hub.OnChangeForDay(2.5);
    EXPECT_EQ(change.GetTextColor(), 0x112233u);
    colours[23] = 0x778899;
    change.SetColors(colours);  // "+2.50" read as a number
    EXPECT_EQ(change.GetTextColor(), 0x778899u);
    // New colours keep the sign of the change, not of its text read back: in 32nds -16/32 is "-0'16".
    ThirtySeconds fractions;
    change.SetFormatter(&fractions);
    for (const auto& [value, text, entry] : {std::tuple{-0.5, L"\u2206-0'16", 24}, std::tuple{0.5, L"\u2206+0'16", 23},
                                             std::tuple{-1.25, L"\u2206-1'08", 24}}) {
        hub.OnChangeForDay(value);
        EXPECT_EQ(change.GetDisplayText(), text);
        colours[entry] = 0x010203 * static_cast<COLORREF>(entry);
        change.SetColors(colours);
        EXPECT_EQ(change.GetTextColor(), colours[entry]) << value;
    }
    // Without a formatter a change keeps the old text.
    CChangeForDay bare(ZTabControlRow::kFieldFormat);
    bare.OnChangeForDay(3.0);
    EXPECT_EQ(bare.GetDisplayText(), L"\u2206");
}

TEST_F(TabRowTest, TheVolumeShowsPositiveTotalsAndMeasuresNothingWhileNotEnabled)
{
    CTotalVolumeField& volume = row.GetVolumeField();
    EXPECT_TRUE(volume.IsEnabled());
    for (const auto& [value, text] : std::vector<std::pair<int, std::wstring>>{
             {5, L"5"}, {1234567, L"1234567"}, {0, L""}, {-3, L""}, {std::numeric_limits<int>::min(), L""}}) {
        volume.ShowVolume(value);
        EXPECT_EQ(volume.GetText(), text) << value;
    }
    const SIZE zero = volume.GetPreferredSize(nullptr);
    volume.ShowVolume(0);
    EXPECT_EQ(volume.GetPreferredSize(nullptr).cx, zero.cx);  // an empty field keeps the width of "0"
    ZVolumeMap map;
    map.totalVolume = 42;
    hub.OnVolumeData(map, true, false);  // the total not updated: nothing
    EXPECT_EQ(volume.GetText(), L"");
    row.OnVolumeData(map, false, true);
    EXPECT_EQ(volume.GetText(), L"42");
    row.EnableTotalVolumeField(false);
    EXPECT_EQ(volume.GetPreferredSize(nullptr).cx, 0);
    EXPECT_EQ(volume.GetPreferredSize(nullptr).cy, 0);
}

TEST_F(TabRowTest, TheUnderlyingPriceTakesTheFirstStatusColourAndItsLetters)
{
    CUnderlyingPriceField& field = row.GetUnderlyingField();
    struct Case {
        int status;
        COLORREF colour;
    };
    const ZPanelColors defaults;
    const Case cases[] = {{0x12000, defaults[31]}, {0x2000, defaults[32]}, {0x4000, defaults[33]},
                          {0x8000, defaults[34]},  {0x1000, defaults[35]}, {0x0001, defaults[35]}};
    for (const Case& c : cases) {
        field.ApplyText(L"1.5\u00FA", c.status);
        EXPECT_EQ(field.GetTextColor(), c.colour) << std::hex << c.status;
        EXPECT_EQ(field.GetText(), L"1.5B");
    }
    // No status or an empty text leaves the field as it was.
    field.ApplyText(L"9", static_cast<int>(0x80000000u));
    field.ApplyText(L"", 0x2000);
    EXPECT_EQ(field.GetText(), L"1.5B");
    EXPECT_EQ(field.GetTextColor(), defaults[35]);

    // Chosen for display it refreshes from the hub's provider and takes the volume's place.
    provider.answerStatus = 0x2000;
    provider.answerText = L"101.25\u00FB\u00FC";
    const RECT volumePlace = WindowRectIn(row.GetVolumeField().m_hWnd, owner);
    row.ShowUnderlyingPrice(true);
    platform::PumpMessages();
    EXPECT_EQ(field.GetText(), L"101.25AS");
    EXPECT_EQ(field.GetTextColor(), defaults[32]);
    EXPECT_FALSE(Shows(row.GetVolumeField()));
    EXPECT_TRUE(Shows(field));
    EXPECT_EQ(WindowRectIn(field.m_hWnd, owner).bottom, volumePlace.bottom);
    // The provider's change reaches it only with the values bit.
    provider.answerText = L"102";
    hub.OnOptionProvidersChanged(Z_OPTION_PROVIDER_GREEKS);
    EXPECT_EQ(field.GetText(), L"101.25AS");
    hub.OnOptionProvidersChanged(Z_OPTION_PROVIDER_VALUES);
    EXPECT_EQ(field.GetText(), L"102");
}

TEST_F(TabRowTest, TheLayoutPutsTheFieldsRightOfTheStripAndHidesThemWhenShort)
{
    hub.OnChangeForDay(1.25);
    row.GetVolumeField().ShowVolume(1500);
    row.Move(RECT{0, 0, 300, 40});
    platform::PumpMessages();
    const RECT change = WindowRectIn(row.GetChangeField().m_hWnd, owner);
    const RECT volume = WindowRectIn(row.GetVolumeField().m_hWnd, owner);
    EXPECT_EQ(change.right, 296);
    EXPECT_EQ(change.top, 1);
    EXPECT_EQ(volume.bottom, 39);
    EXPECT_EQ(StripWidth() + 4, change.left);
    EXPECT_TRUE(Shows(row.GetChangeField()));
    EXPECT_TRUE(Shows(row.GetVolumeField()));
    // The change is painted there, in its sign colour.
    EXPECT_TRUE(ScreenShows(row.GetChangeField().m_hWnd, CChangeForDay::kPositiveColor));

    // Too narrow for the strip and a field: the strip alone.
    const int strip = row.GetStrip().GetPreferredSize(nullptr).cx;
    row.Move(RECT{0, 0, strip + 4, 40});
    EXPECT_FALSE(Shows(row.GetChangeField()));
    EXPECT_FALSE(Shows(row.GetVolumeField()));
    EXPECT_EQ(StripWidth(), strip + 4);

    // The volume not enabled: the change alone takes the column.
    row.EnableTotalVolumeField(false);
    row.Move(RECT{0, 0, 300, 40});
    EXPECT_TRUE(Shows(row.GetChangeField()));
    EXPECT_FALSE(Shows(row.GetVolumeField()));
}

TEST_F(TabRowTest, AHiddenRowShowsNoneOfItsWindowsAndTheUnusedFieldStaysHidden)
{
    // Made across the whole row, the underlying price not in use stays hidden from the start.
    EXPECT_FALSE(Shows(row.GetUnderlyingField()));
    for (const bool underlying : {false, true}) {
        SCOPED_TRACE(underlying ? "underlying price" : "total volume");
        row.ShowUnderlyingPrice(underlying);
        row.Show(false);
        EXPECT_FALSE(IsWindowVisible(StripWindow()));
        EXPECT_FALSE(Shows(row.GetChangeField()));
        EXPECT_FALSE(Shows(row.GetVolumeField()));
        EXPECT_FALSE(Shows(row.GetUnderlyingField()));
        hub.OnChangeForDay(-12345.25);  // a wider change lays the hidden row out again
        EXPECT_FALSE(Shows(row.GetChangeField()));
        row.Show(true);
        EXPECT_TRUE(IsWindowVisible(StripWindow()));
        EXPECT_TRUE(Shows(row.GetChangeField()));
        EXPECT_EQ(Shows(row.GetVolumeField()), !underlying);
        EXPECT_EQ(Shows(row.GetUnderlyingField()), underlying);
        hub.OnChangeForDay(1.0);
    }
}

TEST_F(TabRowTest, ALongerChangeLaysTheRowOutAgainAndAShorterOneDoesNot)
{
    hub.OnChangeForDay(1.25);
    row.Move(RECT{0, 0, 300, 40});
    row.GetVolumeField().ShowVolume(0);
    const int before = StripWidth();
    hub.OnChangeForDay(-12345.25);
    const int wider = StripWidth();
    EXPECT_LT(wider, before);
    hub.OnChangeForDay(1.0);
    EXPECT_EQ(StripWidth(), wider);
}

TEST_F(TabRowTest, TheVolumeLaysTheRowOutAgainWhenItsWidthChangesEitherWay)
{
    // The volume sits below a narrow change, so its width decides where the strip ends.
    hub.OnChangeForDay(1.0);
    ZVolumeMap map;
    map.totalVolume = 7;
    row.OnVolumeData(map, true, true);
    row.Move(RECT{0, 0, 300, 40});
    const int narrow = StripWidth();
    map.totalVolume = 123456789;
    row.OnVolumeData(map, true, true);
    const int wide = StripWidth();
    EXPECT_LT(wide, narrow);
    row.OnVolumeData(map, true, true);  // the same total: the layout stays
    EXPECT_EQ(StripWidth(), wide);
    map.totalVolume = 8;
    row.OnVolumeData(map, true, true);
    EXPECT_EQ(StripWidth(), narrow);
}

TEST(TabRowPlatform, TheFieldScaleAndTheDeltaGlyphHoldOnThisPlatform)
{
    RegisterEnglishResources();
    EXPECT_EQ(MulDiv(10, 65, 100), 7);
    EXPECT_EQ(ZTabControlRow::kFieldScale.ScalePointSize(10), 8);
    EXPECT_EQ(ZTabControlRow::kFieldScale.ScalePointSize(20), 13);
    // The resolved face draws U+2206 as a glyph of its own: its pixels differ from those of a character
    // no font has (the missing-glyph picture).
    const auto picture = [](wchar_t c) {
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 24, 24);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        LOGFONTW font = RowFont();
        HFONT handle = CreateFontIndirectW(&font);
        HGDIOBJ oldFont = SelectObject(dc, handle);
        RECT all{0, 0, 24, 24};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOutW(dc, 2, 2, &c, 1);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                pixels.push_back(GetPixel(dc, x, y));
        SelectObject(dc, oldFont);
        DeleteObject(handle);
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return pixels;
    };
    const std::vector<COLORREF> delta = picture(L'\u2206');
    EXPECT_NE(std::count(delta.begin(), delta.end(), RGB(255, 255, 255)), static_cast<long>(delta.size()));
    EXPECT_NE(delta, picture(L'\uFFFF'));
}

}  // namespace
}  // namespace vexa::test
