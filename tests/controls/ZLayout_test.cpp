/*
 * Checks the caption markup from text to pixels: parsing into rows and cells, measuring them in
 * their fonts, arranging them in a given room and drawing them. Sizes are compared with the extent
 * of the same text in the same font, and pictures with a second canvas drawn by plain GDI calls,
 * so the layout is not checked against itself. Measuring comes before arranging, since arranging
 * starts from the measured sizes; a layout with autoUpdate does both while drawing, any other must
 * have been through them. Tests that need exact pixel numbers use a synthetic face whose metrics
 * are known.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "controls/ZLayout.h"
#include "platform/core/text.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/text/fonts.h"
#include "platform/text/realized_font.h"
#include "resources/library/Fonts.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/synthetic_font.h"
#include "tests/support/temp_dir.h"

using namespace ZLayout;
using vexa::test::Canvas;
using vexa::test::TextExtent;

namespace {

// A negative height is the em size in pixels, a positive one would be the height of the whole
// character cell. At 96 dpi Font(-16) is therefore a 12 point font.
LOGFONTW Font(int height, const wchar_t* face = L"Tahoma", int weight = FW_NORMAL)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    SetLogFontFaceName(font, face);
    return font;
}

// Runs use with the font selected into dc.
template <typename Use>
void WithFont(HDC dc, const LOGFONTW& font, Use use)
{
    // The previous font is selected back before the handle is deleted, because a font must not be
    // deleted while a DC still holds it. The handle is valid only while use runs.
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ previous = SelectObject(dc, handle);
    use();
    SelectObject(dc, previous);
    DeleteObject(handle);
}

OUTLINETEXTMETRICW Outline(const LOGFONTW& font)
{
    // Only the DC matters here, so one pixel is enough. The metrics start zeroed and would stay so
    // if the call failed.
    Canvas canvas(1, 1);
    OUTLINETEXTMETRICW metrics{};
    metrics.otmSize = sizeof metrics;
    WithFont(canvas.dc, font, [&] { GetOutlineTextMetricsW(canvas.dc, sizeof metrics, &metrics); });
    return metrics;
}

// An owner with placeholders and named fonts, replacing each key in turn.
struct Owner : IZLayoutParams {
    // The result is a reference into this owner, so there must be something to refer to for any
    // name: one that is not in fonts gives own.
    LOGFONTW& GetCellParams(const std::wstring& name) override
    {
        auto found = fonts.find(name);
        return found == fonts.end() ? own : found->second;
    }
    std::wstring ExpandText(const std::wstring& text) override { return ReplaceLayoutVariables(text, variables); }
    LOGFONTW own = Font(-12);
    std::map<std::wstring, LOGFONTW> fonts;
    std::map<std::wstring, std::wstring> variables;
};

// Builds the context for one Measure and Arrange pass. The DC and the root are only pointed to and
// have to outlive it. Optional cells are shown unless a test turns them off afterwards, and a
// width and height of 0 leave no room for percentages to grow into.
LayoutContext Context(HDC dc, ZGridLayout& root, const LOGFONTW& font, int width = 0, int height = 0)
{
    LayoutContext context;
    context.dc = dc;
    context.font = font;
    context.root = &root;
    context.width = width;
    context.height = height;
    context.showOptionalCells = true;
    return context;
}

// Gives the code of the layout exception, or -1 when the markup parses. An exception of another
// type is not caught and fails the calling test.
int ParseError(const std::wstring& markup)
{
    ZGridLayout layout;
    try {
        layout.Parse(markup);
    } catch (const ZLayoutException& e) {
        return e.code;
    }
    return -1;
}

// ---- Parsing and loading ----

struct Shape {
    const wchar_t* markup;
    std::vector<std::size_t> cellsPerRow;
};

TEST(LayoutParseTest, ValidCaptionsGiveTheirGrid)
{
    // Each caption is paired with the cell count of each row in order: {} means no row at all, {2,
    // 2} two rows of two cells.
    const Shape shapes[] = {
        {L"<layout></layout>", {}},
        {L"<layout><row><cell>a</cell></row></layout>", {1}},
        {L"<layout><row><cell>a</cell><cell>b</cell></row><row><cell>c</cell><cell/></row></layout>", {2, 2}},
        // Names other than "row" and "cell" serve as rows and cells; text and comments between are ignored.
        {L"<anything> x <!-- c --><r><c/><c/><c/></r>\n<r><c/><c/><c/></r></anything>", {3, 3}},
        {L"<?xml version='1.0' encoding='UTF-8'?><layout><row><cell>\u00e9\U0001F600</cell></row></layout>", {1}},
    };
    for (const Shape& shape : shapes) {
        ZGridLayout layout;
        ASSERT_NO_THROW(layout.Parse(shape.markup)) << platform::Utf8FromWide(shape.markup);
        std::vector<std::size_t> counts;
        for (const auto& row : layout.rows)
            counts.push_back(row->cells.size());
        EXPECT_EQ(counts, shape.cellsPerRow) << platform::Utf8FromWide(shape.markup);
    }
}

TEST(LayoutParseTest, MalformedCaptionsThrowTheirCode)
{
    // The cases up to the doubled attribute are not well-formed XML and fail as such. The last two
    // are well-formed, but a later row differs from the first in its number of cells: 2 after 3,
    // and 0 after 1.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"Buy", ZLayoutException::eParseError},
        {L"", ZLayoutException::eParseError},
        {L"<layout><row>", ZLayoutException::eParseError},
        {L"<layout></layout><layout></layout>", ZLayoutException::eParseError},
        {L"<layout><row><cell>a & b</cell></row></layout>", ZLayoutException::eParseError},
        {L"<layout><row><cell a='1' a='2'/></row></layout>", ZLayoutException::eParseError},
        {L"<layout><row><cell/><cell/><cell/></row><row><cell/><cell/></row></layout>",
         ZLayoutException::eCellCountMismatch},
        {L"<layout><row><cell/></row><row/></layout>", ZLayoutException::eCellCountMismatch},
    };
    for (const auto& [markup, code] : cases)
        EXPECT_EQ(ParseError(markup), code) << platform::Utf8FromWide(markup);
}

TEST(LayoutParseTest, NullRowOrCellElementThrowsCodeTwo)
{
    ZGridRow row;
    ZGridCell cell;
    EXPECT_THROW(row.Load(nullptr), ZLayoutException);
    try {
        cell.Load(nullptr);
        // Reached only when Load returns normally; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const ZLayoutException& e) {
        EXPECT_EQ(e.code, ZLayoutException::eNullElement);
    }
}

// A failed Parse does not roll back. The second row is already in the grid when its two cells are
// found not to match the first row's one, so whoever catches the exception holds a layout with
// uneven rows.
TEST(LayoutParseTest, MismatchIsThrownAfterTheOffendingRowWasAppended)
{
    ZGridLayout layout;
    EXPECT_THROW(layout.Parse(L"<layout><row><cell/></row><row><cell/><cell/></row></layout>"), ZLayoutException);
    EXPECT_EQ(layout.rows.size(), 2u);
}

TEST(LayoutParseTest, CellAttributesAndTheirDefaults)
{
    ZGridLayout layout;
    layout.Parse(L"<layout autoUpdate='1' rowSpacing='2' smartRowSpacing='1'><row>"
                 L"<cell fontRatio='50' minFontSize='7' maxFontSize='9' textWeight='700' width='100' height='40'"
                 L" textFormat='-1' textColor='255' textMax='9999' fontFaceName='big' optional='1'>x</cell>"
                 L"<cell>  two words </cell></row></layout>");
    EXPECT_TRUE(layout.autoUpdate);
    EXPECT_EQ(layout.rowSpacing, 2);
    EXPECT_TRUE(layout.smartRowSpacing);
    const ZGridCell& set = *layout.rows[0]->cells[0];
    EXPECT_EQ(set.fontScale, (FontScale{50, 7, 9}));
    EXPECT_EQ(set.textWeight, 700);
    EXPECT_EQ(set.widthPercent, 100);
    EXPECT_EQ(set.heightPercent, 40);
    // The attribute is read as a signed number and kept unsigned, so -1 sets all 32 bits.
    EXPECT_EQ(set.textFormat, 0xFFFFFFFFu);
    EXPECT_EQ(set.textColor, 255u);
    EXPECT_EQ(set.textMax, L"9999");
    EXPECT_EQ(set.fontFaceName, L"big");
    EXPECT_TRUE(set.optional);
    EXPECT_EQ(set.text, L"x");

    const ZGridCell& plain = *layout.rows[0]->cells[1];
    // A cell without font attributes is bounded to 5 to 20 points. These are the cell's own
    // defaults; a bare FontScale{} has the bounds 0 and -1 instead, as the formatting test shows.
    EXPECT_EQ(plain.fontScale, (FontScale{100, 5, 20}));
    EXPECT_EQ(plain.textWeight, 400);
    EXPECT_EQ(plain.textFormat, 37u);
    EXPECT_EQ(plain.textColor, CLR_INVALID);
    EXPECT_FALSE(plain.optional);
    EXPECT_EQ(plain.text, L"  two words ");  // whitespace included
}

TEST(LayoutParseTest, NumbersReadLikeTheRuntimesConversion)
{
    // Leading blanks and a sign are accepted, reading stops at the first character that is no
    // digit, and no digits at all give 0. Numbers too large for an int end at its limits. The
    // lowest one is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    const std::pair<const wchar_t*, int> numbers[] = {
        {L" 12px", 12},
        {L"-5", -5},
        {L"+7", 7},
        {L"x1", 0},
        {L"", 0},
        {L"99999999999", 2147483647},
        {L"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : numbers) {
        ZGridLayout layout;
        layout.Parse(std::wstring(L"<layout><row><cell textWeight='") + text + L"'/></row></layout>");
        EXPECT_EQ(layout.rows[0]->cells[0]->textWeight, value) << platform::Utf8FromWide(text);
    }
}

// The row spacing and a cell's shares are held to what a caption can use; a run of digits no longer
// places a row at the end of the int range.
TEST(LayoutParseTest, SpacingAndSharesAreHeldToTheirRange)
{
    struct Case {
        const wchar_t* text;
        int spacing, share;
    };
    // One text feeds the spacing and both shares, since their limits differ: the spacing is held
    // to -1 to 1024, a share to 0 to 100. So 1024 stands as a spacing but becomes 100 as a share,
    // and -7 becomes -1 and 0.
    const Case cases[] = {
        {L"3", 3, 3},
        {L"-1", -1, 0},
        {L"-7", -1, 0},
        {L"1024", 1024, 100},
        {L"99999999999999999999", 1024, 100},
        {L"-99999999999999999999", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf8FromWide(c.text));
        ZGridLayout layout;
        const std::wstring v = c.text;
        layout.Parse(L"<layout rowSpacing='" + v + L"'><row><cell width='" + v + L"' height='" + v +
                     L"'>a</cell></row><row><cell>b</cell></row></layout>");
        EXPECT_EQ(layout.rowSpacing, c.spacing);
        EXPECT_EQ(layout.rows[0]->cells[0]->widthPercent, c.share);
        EXPECT_EQ(layout.rows[0]->cells[0]->heightPercent, c.share);
    }
}

TEST(LayoutParseTest, CellTextIsItsFirstChildWhenThatIsText)
{
    // What follows the first child is not looked at: a leading comment or element leaves the text
    // empty, and "after" is not joined to "before". Entity references do not end the text, so "a
    // &amp; b" arrives whole.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"<cell>a &amp; b &lt;c&gt;</cell>", L"a & b <c>"},
        {L"<cell><!-- c -->text</cell>", L""},
        {L"<cell><b>bold</b></cell>", L""},
        {L"<cell>before<b/>after</cell>", L"before"},
    };
    for (const auto& [cell, text] : cases) {
        ZGridLayout layout;
        layout.Parse(std::wstring(L"<layout><row>") + cell + L"</row></layout>");
        EXPECT_EQ(layout.rows[0]->cells[0]->text, text) << platform::Utf8FromWide(cell);
        EXPECT_FALSE(layout.rows[0]->cells[0]->layout);
    }
}

// The nested grid takes the place of the text in front of it, which is dropped. The check for
// equal cell counts works within one grid, so two inner cells may sit under a single outer column.
TEST(LayoutParseTest, FirstElementChildNamedLayoutIsANestedGridEvenAfterText)
{
    ZGridLayout layout;
    layout.Parse(L"<layout><row><cell>text<layout><row><cell/><cell/></row></layout></cell></row></layout>");
    const ZGridCell& cell = *layout.rows[0]->cells[0];
    ASSERT_TRUE(cell.layout);
    EXPECT_TRUE(cell.text.empty());
    EXPECT_EQ(cell.layout->rows[0]->cells.size(), 2u);  // other columns than the outer grid
    EXPECT_EQ(cell.layout->params, nullptr);
}

TEST(LayoutParseTest, ExternalEntitiesAreRefusedAndNoFileIsRead)
{
    vexa::test::TempDir dir;
    const std::filesystem::path secret = dir / "secret.txt";
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before any markup names it. Because it exists and can be read, the errors below
    // cannot come from a missing file.
    std::ofstream(secret) << "SECRET";
    const std::wstring path = platform::WideFromUtf8(secret.string());

    const std::wstring entity = L"<!DOCTYPE layout [<!ENTITY x SYSTEM 'file://" + path +
                                L"'>]><layout><row><cell>&x;</cell></row></layout>";
    EXPECT_EQ(ParseError(entity), ZLayoutException::eParseError);
    // A parameter entity is expanded inside the document type itself, not in the cell text, so it
    // is a second way to the file and is tested apart from the general entity.
    const std::wstring parameter = L"<!DOCTYPE layout [<!ENTITY % p SYSTEM '" + path +
                                   L"'> %p;]><layout><row><cell>a</cell></row></layout>";
    EXPECT_EQ(ParseError(parameter), ZLayoutException::eParseError);

    // An external DTD subset is not loaded at all: the markup parses without it.
    ZGridLayout layout;
    // Here the file's content is no valid DTD, so parsing without an error also shows that it was
    // not read as one.
    ASSERT_NO_THROW(
        layout.Parse(L"<!DOCTYPE layout SYSTEM '" + path + L"'><layout><row><cell>a</cell></row></layout>"));
    EXPECT_EQ(layout.rows[0]->cells[0]->text, L"a");
}

TEST(LayoutParseTest, EntityExpansionIsBounded)
{
    // Ten levels of ten references each: 10^9 copies of "lol" if nothing stopped the expansion.
    std::wstring markup = L"<!DOCTYPE layout [<!ENTITY a0 'lol'>";
    // Each pass defines one entity as ten references to the one before: a1 holds ten a0, or 30
    // characters once expanded, and a9 ten a8. The markup itself stays short; only expanding it
    // would grow.
    for (int i = 1; i < 10; ++i) {
        markup += L"<!ENTITY a" + std::to_wstring(i) + L" '";
        for (int k = 0; k < 10; ++k)
            markup += L"&a" + std::to_wstring(i - 1) + L";";
        markup += L"'>";
    }
    markup += L"]><layout><row><cell>&a9;</cell></row></layout>";
    EXPECT_EQ(ParseError(markup), ZLayoutException::eParseError);
    // Character references and the predefined entities are no expansions.
    std::wstring many = L"<layout><row><cell>";
    // Each round adds two references that stand for one character each, "&" and "A", so 200 rounds
    // give the 400 characters expected below. All 400 references pass without reaching the bound
    // on expansions.
    for (int i = 0; i < 200; ++i)
        many += L"&amp;&#65;";
    ZGridLayout plain;
    plain.Parse(many + L"</cell></row></layout>");
    EXPECT_EQ(plain.rows[0]->cells[0]->text.size(), 400u);
    // A few internal entities stay fine.
    ZGridLayout layout;
    layout.Parse(L"<!DOCTYPE layout [<!ENTITY q '(q)'>]><layout><row><cell>&q; lots</cell></row></layout>");
    EXPECT_EQ(layout.rows[0]->cells[0]->text, L"(q) lots");
}

TEST(LayoutVariablesTest, KeysReplaceInOrderWithoutRescanningTheirValues)
{
    // The map hands out its keys sorted, whatever order they are listed in: the empty one, then
    // "(a)", then "(b)". The text goes from "x(a)y(a)" to "x(a)(b)y(a)(b)" and then to
    // "x(a)By(a)B". Were "(b)" replaced first, the inserted ones would remain.
    const std::map<std::wstring, std::wstring> variables{{L"(a)", L"(a)(b)"}, {L"(b)", L"B"}, {L"", L"never"}};
    // "(a)" becomes "(a)(b)" once per occurrence; then "(b)" is searched in the result, the inserted
    // ones included. The empty key matches nothing (it would otherwise never end).
    EXPECT_EQ(ReplaceLayoutVariables(L"x(a)y(a)", variables), L"x(a)By(a)B");
    EXPECT_EQ(ReplaceLayoutVariables(L"", variables), L"");
    EXPECT_EQ(ReplaceLayoutVariables(L"(q) (q)", {{L"(q)", L""}}), L" ");
    // Each of the three letters is replaced once, giving six. The search goes on behind the
    // inserted value; starting again inside it would find "a" without end.
    EXPECT_EQ(ReplaceLayoutVariables(L"aaa", {{L"a", L"aa"}}), L"aaaaaa");
}

TEST(LayoutParseTest, FormatFontScaleAttributes)
{
    EXPECT_EQ(FormatFontScaleAttributes(FontScale{}), L"fontRatio='100' minFontSize='0' maxFontSize='-1'");
    EXPECT_EQ(FormatFontScaleAttributes(FontScale{80, 6, 14}), L"fontRatio='80' minFontSize='6' maxFontSize='14'");
}

// Escaped texts come back unchanged from a parsed cell and from an attribute value.
TEST(LayoutParseTest, EscapedTextsSurviveTheMarkup)
{
    // Holds the five characters XML has predefined entities for. The single quote matters most in
    // the attribute, which is itself enclosed in single quotes and would end early if it were not
    // escaped.
    const std::wstring text = L"B&S <it> 'q' \"x\"";
    EXPECT_EQ(EscapeMarkupText(L"plain"), L"plain");
    ZGridLayout layout;
    layout.Parse(L"<layout><row><cell textMax='" + EscapeMarkupText(text) + L"'>" + EscapeMarkupText(text) +
                 L"</cell></row></layout>");
    ASSERT_EQ(layout.rows.size(), 1u);
    EXPECT_EQ(layout.rows[0]->cells[0]->text, text);
    EXPECT_EQ(layout.rows[0]->cells[0]->textMax, text);
}

// ---- Measuring and arranging ----

// A parsed layout with its owner, measured on a DC of its own.
class Measured {
public:
    // The layout is given the address of the owner member, so its placeholders and named fonts can
    // be filled in after parsing, as long as that happens before Measure. In the initialiser,
    // base(base) sets the member from the parameter.
    explicit Measured(const std::wstring& markup, LOGFONTW base = Font(-12)) : layout(&owner), base(base)
    {
        layout.Parse(markup);
    }
    // Returns the context so that a test can hand the same room and flags on to Arrange. With
    // actualText a cell is sized by its expanded text, otherwise by its textMax sample if it has
    // one. Width and height are the room that cell percentages refer to when arranging.
    LayoutContext Measure(bool actualText = false, bool showOptional = true, int width = 0, int height = 0)
    {
        LayoutContext context = Context(canvas.dc, layout, base, width, height);
        context.measureActualText = actualText;
        context.showOptionalCells = showOptional;
        layout.Measure(context);
        return context;
    }
    // Reaches cells of the outer grid only, and the indices are not checked.
    ZGridCell& Cell(int row, int column) { return *layout.rows[row]->cells[column]; }

    // Declared before layout and so built first and destroyed last: the layout never points to an
    // owner that is gone.
    Owner owner;
    ZGridLayout layout;
    LOGFONTW base;
    Canvas canvas{1, 1};
};

TEST(LayoutMeasureTest, CellsMeasureTheirTextInTheirFont)
{
    Measured m(L"<layout><row><cell>Hello</cell><cell textWeight='700'>Hello</cell></row></layout>");
    m.Measure();
    const SIZE normal = TextExtent(Font(-12), L"Hello");
    const SIZE bold = TextExtent(Font(-12, L"Tahoma", FW_BOLD), L"Hello");
    EXPECT_EQ(m.Cell(0, 0).width, normal.cx);
    EXPECT_EQ(m.Cell(0, 0).height, normal.cy);
    EXPECT_EQ(m.Cell(0, 1).width, bold.cx);
    EXPECT_EQ(m.Cell(0, 1).font.lfWeight, FW_BOLD);
    EXPECT_GT(bold.cx, normal.cx);
    EXPECT_EQ(m.layout.GetWidth(), normal.cx + bold.cx);
    EXPECT_EQ(m.layout.GetHeight(), normal.cy);
}

TEST(LayoutMeasureTest, SampleTextSizesTheCellUntilTheActualTextIsAskedFor)
{
    Measured m(L"<layout><row><cell textMax='9999'>(q)</cell></row></layout>");
    m.owner.variables[L"(q)"] = L"5";
    m.Measure(false);
    // The sample alone sets the width here, whatever "(q)" stands for. Once the actual text is
    // asked for, "(q)" is expanded to "5" and the wider sample no longer counts.
    EXPECT_EQ(m.Cell(0, 0).width, TextExtent(Font(-12), L"9999").cx);
    m.Measure(true);
    EXPECT_EQ(m.Cell(0, 0).width, TextExtent(Font(-12), L"5").cx);
}

TEST(LayoutMeasureTest, FontRatioScalesThePointSizeWithinTheBounds)
{
    // 12 points at 96 dpi is a character height of 16 pixels.
    const std::pair<const wchar_t*, LONG> cases[] = {
        {L"fontRatio='50'", -8},                     // 6 points
        {L"fontRatio='300'", -27},                   // 36 points, lowered to the default maximum of 20
        {L"fontRatio='25' minFontSize='8'", -11},    // 3 points, raised to 8
        {L"fontRatio='100' minFontSize='14'", -16},  // 100 percent: neither scaled nor clamped
        {L"fontRatio='50' minFontSize='100000' maxFontSize='-1'", -1024},  // no cell font beyond 1024 pixels
    };
    // Points become pixels again by 96 / 72: 6 points give 8, 20 points 26.67 rounded to 27, and 8
    // points 10.67 rounded to 11. A maximum of -1 sets no upper bound, so in the last case only
    // the limit of 1024 pixels holds the size.
    for (const auto& [attributes, height] : cases) {
        Measured m(std::wstring(L"<layout><row><cell ") + attributes + L">x</cell></row></layout>", Font(-16));
        m.Measure();
        EXPECT_EQ(m.Cell(0, 0).font.lfHeight, height) << platform::Utf8FromWide(attributes);
    }
    Measured small(L"<layout><row><cell fontRatio='100' minFontSize='8'>x</cell></row></layout>", Font(-8));
    small.Measure();
    EXPECT_EQ(small.Cell(0, 0).font.lfHeight, -8);  // 6 points stay 6
}

TEST(LayoutMeasureTest, NamedFontKeepsTheBaseHeightAndTheCellWeight)
{
    Measured m(L"<layout><row><cell fontFaceName='serif'>x</cell><cell fontFaceName='none'>x</cell></row></layout>");
    // Height and weight are chosen to differ from the results expected below. The named font
    // supplies its face, while the height of -12 comes from the base font and the normal weight
    // from the cell's default.
    m.owner.fonts[L"serif"] = Font(-30, L"DejaVu Serif", FW_BOLD);
    m.Measure();
    EXPECT_STREQ(m.Cell(0, 0).font.lfFaceName, L"DejaVu Serif");
    EXPECT_EQ(m.Cell(0, 0).font.lfHeight, -12);
    EXPECT_EQ(m.Cell(0, 0).font.lfWeight, FW_NORMAL);
    EXPECT_EQ(m.Cell(0, 0).width, TextExtent(Font(-12, L"DejaVu Serif"), L"x").cx);
    // A name the owner does not keep gives the owner's own font.
    EXPECT_STREQ(m.Cell(0, 1).font.lfFaceName, L"Tahoma");

    // Without an owner the named font is all zero but for the base height.
    ZGridLayout orphan;
    orphan.Parse(L"<layout><row><cell fontFaceName='serif'>x</cell></row></layout>");
    Canvas canvas(1, 1);
    LayoutContext context = Context(canvas.dc, orphan, Font(-12));
    orphan.Measure(context);
    EXPECT_STREQ(orphan.rows[0]->cells[0]->font.lfFaceName, L"");
    EXPECT_EQ(orphan.rows[0]->cells[0]->font.lfHeight, -12);
}

TEST(LayoutMeasureTest, BaselineModeStacksAscentsAndSpacesRowsByTheDescent)
{
    // Giving a rowSpacing switches the cells to baseline measuring: a cell's height is then its
    // ascent alone and the descent is kept beside it. Here each row is 16 high instead of 20, and
    // with the smart gap of 5 the two rows come to 37.
    const LOGFONTW synthetic = Font(-20, platform::text::kSyntheticFaceName);
    Measured m(L"<layout rowSpacing='2' smartRowSpacing='1'><row><cell>Ag</cell></row><row><cell>Ag</cell></row>"
               L"</layout>",
               synthetic);
    m.Measure();
    // The synthetic face: ascent 16, descent 4 for an em of 20.
    EXPECT_EQ(m.Cell(0, 0).height, 16);
    EXPECT_EQ(m.Cell(0, 0).descent, 4);
    EXPECT_EQ(m.layout.maxDescent, 4);
    EXPECT_EQ(m.layout.GetRowSpacing(), 5);
    EXPECT_EQ(m.layout.GetHeight(), 16 + 5 + 16);

    Measured real(L"<layout rowSpacing='0'><row><cell>Ag</cell></row><row><cell>Ag</cell></row></layout>");
    real.Measure();
    const OUTLINETEXTMETRICW outline = Outline(Font(-12));
    EXPECT_EQ(real.Cell(1, 0).height, static_cast<int>(outline.otmAscent));
    // GDI reports the descent as a negative number below the baseline, the cell keeps it as a
    // positive distance.
    EXPECT_EQ(real.Cell(1, 0).descent, -outline.otmDescent);
    EXPECT_EQ(real.layout.GetRowSpacing(), 0);  // without the smart flag the spacing stands
    EXPECT_EQ(real.layout.GetHeight(), 2 * static_cast<int>(outline.otmAscent));
}

TEST(LayoutMeasureTest, OptionalCellsDropUnlessShownButNestedCellsAlwaysShow)
{
    Measured m(L"<layout><row><cell optional='1'>drop</cell><cell><layout><row><cell optional='1'>kept</cell>"
               L"</row></layout></cell></row></layout>");
    LayoutContext context = m.Measure(false, false);
    EXPECT_EQ(m.Cell(0, 0).width, 0);
    EXPECT_EQ(m.Cell(0, 0).height, 0);
    EXPECT_EQ(m.Cell(0, 1).width, TextExtent(Font(-12), L"kept").cx);
    // Arranging has far more width to give out than the cells need, and the dropped cell must
    // still not get any of it back.
    m.layout.Arrange(context, 500, 100);
    EXPECT_EQ(m.Cell(0, 0).width, 0);
    m.Measure(false, true);
    EXPECT_EQ(m.Cell(0, 0).width, TextExtent(Font(-12), L"drop").cx);
}

TEST(LayoutArrangeTest, CellsGrowByTheirPercentageButNeverShrink)
{
    Measured m(L"<layout><row><cell width='100' height='100'>a</cell></row></layout>");
    LayoutContext context = m.Measure(false, true, 150, 40);
    const SIZE measured = TextExtent(Font(-12), L"a");
    ASSERT_LT(measured.cx, 150);
    m.layout.Arrange(context, 200, 60);
    EXPECT_EQ(m.Cell(0, 0).width, 150);  // the row offers 200, the context has 150
    EXPECT_EQ(m.Cell(0, 0).height, 40);

    Measured wide(L"<layout><row><cell width='100'>a much wider text than the room</cell></row></layout>");
    const int natural = TextExtent(Font(-12), L"a much wider text than the room").cx;
    // The room is 20 pixels short of what the text needs, so 100 percent of it would be less than
    // the measured width. The measured width stands, even though the row then offers more.
    LayoutContext narrow = wide.Measure(false, true, natural - 20, 10);
    wide.layout.Arrange(narrow, natural + 40, 10);
    EXPECT_EQ(wide.Cell(0, 0).width, natural);

    Measured half(L"<layout><row><cell width='50'>a</cell><cell>b</cell></row></layout>");
    LayoutContext room = half.Measure(false, true, 101, 20);
    half.layout.Arrange(room, 101, 20);
    EXPECT_EQ(half.Cell(0, 0).width, 50);  // 101 x 50 x 0.01 truncated
    EXPECT_EQ(half.Cell(0, 1).width, TextExtent(Font(-12), L"b").cx);
}

TEST(LayoutArrangeTest, RowsShareTheHeightLeftInOrder)
{
    const LOGFONTW synthetic = Font(-20, platform::text::kSyntheticFaceName);
    Measured m(L"<layout><row><cell height='100'>A</cell></row><row><cell height='100'>B</cell></row></layout>",
               synthetic);
    // Two rows of 20 pixels leave 20 of the 60 over. The first cell's share of 100 percent would
    // be all 60, but it is held to the 40 its row is offered.
    LayoutContext context = m.Measure(false, true, 50, 60);
    m.layout.Arrange(context, 50, 60);
    // The first row is offered its 20 pixels plus the 20 left over and takes them; the second row then
    // has no room left over.
    EXPECT_EQ(m.Cell(0, 0).height, 40);
    EXPECT_EQ(m.Cell(1, 0).height, 20);
    EXPECT_EQ(m.layout.GetHeight(), 60);
}

TEST(LayoutArrangeTest, ColumnWidthsAreSharedByAllRows)
{
    Measured m(L"<layout><row><cell>a</cell><cell>wide text</cell></row><row><cell>longer text</cell><cell>b</cell>"
               L"</row></layout>");
    m.Measure();
    const int a = TextExtent(Font(-12), L"a").cx, wide = TextExtent(Font(-12), L"wide text").cx;
    const int longer = TextExtent(Font(-12), L"longer text").cx, b = TextExtent(Font(-12), L"b").cx;
    EXPECT_EQ(m.layout.GetColumnWidth(0), longer);
    EXPECT_EQ(m.layout.GetColumnWidth(1), wide);
    // A column that no row has counts as 0 wide.
    EXPECT_EQ(m.layout.GetColumnWidth(2), 0);
    // The layout's width is that of its widest row, each row adding up its own cells. It is not
    // the sum of the column widths, which would be longer + wide.
    EXPECT_EQ(m.layout.GetWidth(), std::max(a + wide, longer + b));
}

// ---- Drawing ----

bool SamePicture(const Canvas& a, const Canvas& b) { return a.Words() == b.Words(); }

// Relies on a picture without ink having an ink box whose right edge is 0; anything not white
// counts as ink.
bool Blank(const Canvas& canvas) { return canvas.InkBox(RGB(255, 255, 255)).right == 0; }

// Draws text into rect of the canvas as the caption draws a cell.
void Reference(Canvas& canvas, const LOGFONTW& font, const std::wstring& text, RECT rect, UINT format,
               COLORREF color = 0)
{
    // The colour stays set on the DC afterwards, whereas the font is put back by WithFont.
    SetTextColor(canvas.dc, color);
    WithFont(canvas.dc, font,
             [&] { DrawTextW(canvas.dc, text.c_str(), static_cast<int>(text.size()), &rect, format); });
}

TEST(LayoutDrawTest, AutoUpdateLayoutCentresItselfInTheRectangle)
{
    // Five characters of the synthetic face at -20: 60 x 20 pixels.
    const LOGFONTW synthetic = Font(-20, platform::text::kSyntheticFaceName);
    Measured m(L"<layout autoUpdate='1'><row><cell textColor='255'>AAAAA</cell></row></layout>", synthetic);
    Canvas drawn(100, 30);
    RECT rect{0, 0, 100, 30};
    // There is no Measure call before this: autoUpdate makes the drawing measure and arrange. The
    // 60 x 20 grid starts at ((100 - 60) / 2, (30 - 20) / 2) = (20, 5). A textColor of 255 is red,
    // as a COLORREF keeps red in its lowest byte.
    DrawLayout(nullptr, drawn.dc, &m.layout, synthetic, rect, true, false);
    EXPECT_EQ(m.layout.GetWidth(), 60);
    EXPECT_EQ(m.layout.GetHeight(), 20);
    Canvas expected(100, 30);
    Reference(expected, synthetic, L"AAAAA", RECT{20, 5, 80, 25}, 37 | DT_NOCLIP | DT_NOPREFIX, RGB(255, 0, 0));
    EXPECT_TRUE(SamePicture(drawn, expected));
}

TEST(LayoutDrawTest, AutoUpdateDrawsTheActualTextAndIgnoredColoursKeepTheDCs)
{
    const LOGFONTW synthetic = Font(-20, platform::text::kSyntheticFaceName);
    Measured m(L"<layout autoUpdate='1'><row><cell textColor='255' textMax='9999'>(q)</cell></row></layout>",
               synthetic);
    m.owner.variables[L"(q)"] = L"5";
    Canvas drawn(100, 30);
    SetTextColor(drawn.dc, RGB(0, 0, 255));
    RECT rect{0, 0, 100, 30};
    // The last argument makes the cell's own colour be ignored, so the text takes the blue set on
    // the DC and not the red of textColor='255'.
    DrawLayout(nullptr, drawn.dc, &m.layout, synthetic, rect, true, true);
    Canvas expected(100, 30);
    // "5" measured as 12 x 20, centred: (44, 5).
    Reference(expected, synthetic, L"5", RECT{44, 5, 56, 25}, 37 | DT_NOCLIP | DT_NOPREFIX, RGB(0, 0, 255));
    EXPECT_TRUE(SamePicture(drawn, expected));
    EXPECT_EQ(GetTextColor(drawn.dc), RGB(0, 0, 255));
}

TEST(LayoutDrawTest, WithoutAutoUpdateTheLastArrangementStartsAtTheTopLeft)
{
    const LOGFONTW synthetic = Font(-20, platform::text::kSyntheticFaceName);
    Measured m(L"<layout><row><cell>AB</cell></row><row><cell>C</cell></row></layout>", synthetic);
    LayoutContext context = m.Measure(false, true, 100, 60);
    // Without autoUpdate the drawing uses the sizes left by the last Measure and Arrange, so both
    // have to come first. The grid takes 24 x 40 of the 100 x 60 and is not centred in it.
    m.layout.Arrange(context, 100, 60);
    Canvas drawn(100, 60);
    RECT rect{0, 0, 100, 60};
    DrawLayout(nullptr, drawn.dc, &m.layout, synthetic, rect, true, false);
    // Column 0 is as wide as "AB" in both rows; without percentages the cells keep their measured heights.
    Canvas expected(100, 60);
    // 0x900 is DT_NOCLIP | DT_NOPREFIX, the same flags the other tests spell out. "C" is given the
    // full 24 pixels of its column although it measures only 12.
    Reference(expected, synthetic, L"AB", RECT{0, 0, 24, 20}, 37 | 0x900);
    Reference(expected, synthetic, L"C", RECT{0, 20, 24, 40}, 37 | 0x900);
    EXPECT_TRUE(SamePicture(drawn, expected));
}

TEST(LayoutDrawTest, BaselineCellsSitOnTheBottomEdgeOfTheirCell)
{
    const LOGFONTW synthetic = Font(-20, platform::text::kSyntheticFaceName);
    Measured m(L"<layout autoUpdate='1' rowSpacing='3'><row><cell>AB</cell></row></layout>", synthetic);
    Canvas drawn(40, 30);
    RECT rect{0, 0, 40, 30};
    DrawLayout(nullptr, drawn.dc, &m.layout, synthetic, rect, true, false);
    // 24 x 16 centred in 40 x 30: the cell is (8, 7, 32, 23); the text's baseline is its bottom edge.
    Canvas expected(40, 30);
    // With this alignment the point given to TextOutW is the middle of the text on its baseline: x
    // 20 lies halfway between the cell's edges 8 and 32, and y 23 is its bottom.
    SetTextAlign(expected.dc, TA_CENTER | TA_BASELINE);
    SetBkMode(expected.dc, TRANSPARENT);
    WithFont(expected.dc, synthetic, [&] { TextOutW(expected.dc, 20, 23, L"AB", 2); });
    EXPECT_TRUE(SamePicture(drawn, expected));
    // The drawing has to put the alignment back, or later text on the same DC would be placed from
    // the wrong point.
    EXPECT_EQ(GetTextAlign(drawn.dc), static_cast<UINT>(TA_LEFT | TA_TOP));
}

TEST(LayoutDrawTest, EmptyLayoutAndDroppedCellsDrawNothing)
{
    Measured empty(L"<layout autoUpdate='1'></layout>");
    Canvas canvas(40, 20);
    RECT rect{0, 0, 40, 20};
    DrawLayout(nullptr, canvas.dc, &empty.layout, Font(-12), rect, true, false);
    EXPECT_EQ(empty.layout.GetWidth(), 0);
    EXPECT_EQ(empty.layout.GetHeight(), 0);
    EXPECT_TRUE(Blank(canvas));

    Measured dropped(L"<layout autoUpdate='1'><row><cell optional='1'>X</cell></row></layout>");
    // The false before the last argument hides optional cells, which leaves this layout nothing to
    // show. The canvas is the one used above and is still blank at this point.
    DrawLayout(nullptr, canvas.dc, &dropped.layout, Font(-12), rect, false, false);
    EXPECT_TRUE(Blank(canvas));
}

TEST(LayoutFontCacheTest, OneHandlePerDescriptionDeletedWithTheLayout)
{
    const std::size_t before = platform::gdi::LiveObjectCount();
    {
        ZGridLayout layout;
        // The layout owns the handles it gives out. Callers must not delete them, nor use them
        // after the layout has been parsed again or destroyed.
        HFONT a = layout.GetFont(Font(-12));
        EXPECT_EQ(layout.GetFont(Font(-12)), a);
        EXPECT_NE(layout.GetFont(Font(-12, L"tahoma")), a);  // face names compare with case
        EXPECT_NE(layout.GetFont(Font(-13)), a);
        // The three are Tahoma at -12, tahoma at -12 and Tahoma at -13. The repeated request added
        // none.
        EXPECT_EQ(layout.fontCache.size(), 3u);
        layout.Parse(L"<layout></layout>");  // loading again empties the cache
        EXPECT_TRUE(layout.fontCache.empty());
        EXPECT_EQ(platform::gdi::LiveObjectCount(), before);
        // Fills the emptied cache once more, so that the destructor has a font to delete when the
        // block ends.
        layout.GetFont(Font(-12));
    }
    EXPECT_EQ(platform::gdi::LiveObjectCount(), before);
}

TEST(LayoutTextElementTest, PlainCaptionIsMeasuredAndDrawnInTheBaseFont)
{
    const LOGFONTW big = Font(-24);
    ZTextElement element(L"Buy");
    Canvas canvas(80, 40);
    // The context names no root and no room: a single text needs only the DC and the font to
    // measure itself.
    LayoutContext context;
    context.dc = canvas.dc;
    context.font = big;
    element.Measure(context);
    EXPECT_EQ(element.width, TextExtent(big, L"Buy").cx);
    EXPECT_EQ(element.height, TextExtent(big, L"Buy").cy);

    RECT rect{0, 0, 80, 40};
    DrawLayout(nullptr, canvas.dc, &element, big, rect, true, false);
    Canvas expected(80, 40);
    // The reference gets the whole 80 x 40 rectangle, not a smaller one worked out from the
    // measured size as for a layout.
    Reference(expected, big, L"Buy", rect, 37);
    EXPECT_TRUE(SamePicture(canvas, expected));
}

}  // namespace
