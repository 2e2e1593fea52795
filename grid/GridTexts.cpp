/*
 * Supplies the ladder's texts by binding each accessor to one resource id through a shared
 * template, so no start-up call is needed. The accessors return references into static storage,
 * not copies. Two helpers work on such texts: one fills a format with an argument, the other turns
 * digits into a character code.
 */
#include "grid/GridTexts.h"

#include <cstdint>
#include <optional>

#include "module/router/RouterTexts.h"
#include "ordermodel/OMTexts.h"

namespace GridTexts {

namespace {

// The text of the id: one function-local static per id, loaded on its first use and kept.
template <std::uint32_t id>
const std::wstring& Text()
{
    // Each id instantiates its own function and so its own static; accessors naming the same id
    // would share one text.
    static RouterText text(id, L"");
    return text.Get();
}

}  // namespace

const std::wstring& AskLetter() { return Text<151>(); }

const std::wstring& BidLetter() { return Text<152>(); }

const std::wstring& SamplePrice() { return Text<153>(); }

// Parsed on every call, so a 0 from a text that is still empty does not stick.
wchar_t SymbolMarkCode() { return ParseSymbolCode(Text<154>()); }

const std::wstring& LetterSizer() { return Text<155>(); }

const std::wstring& WatermarkReference() { return Text<171>(); }

const std::wstring& BuyWatermark() { return Text<158>(); }

const std::wstring& SellWatermark() { return Text<159>(); }

const std::wstring& StopLimitWatermark() { return Text<160>(); }

const std::wstring& AggressiveLimitText() { return Text<174>(); }

const std::wstring& PassiveLimitText() { return Text<156>(); }

const std::wstring& NotAvailableText() { return Text<205>(); }

const std::wstring& OcoCaption() { return Text<172>(); }

const std::wstring& DragPriceSeparator() { return Text<173>(); }

const std::wstring& SymbolEditorCaption() { return Text<157>(); }

const std::wstring& VolumeFitSample() { return Text<161>(); }

const std::wstring& RowHeightSample() { return Text<162>(); }

const std::wstring& StudiesMenuTitle() { return Text<163>(); }

const std::wstring& AllStudiesCommandFormat() { return Text<164>(); }

const std::wstring& ValueBoxMenuFormat() { return Text<165>(); }

const std::wstring& StudyCommandFormat() { return Text<166>(); }

const std::wstring& StudyCommand2Format() { return Text<167>(); }

const std::wstring& ValueBoxModeText(int mode)
{
    // Static because the function returns a reference; a plain local would dangle.
    static const std::wstring none;
    switch (mode) {
    case 0:
        return Text<168>();
    case 1:
        return Text<169>();
    case 2:
        return Text<170>();
    default:
        return none;
    }
}

std::wstring FormatWithArgument(const std::wstring& format, const std::wstring& argument)
{
    // Parsing and applying can each yield nothing; both cases end in the bare argument.
    const std::optional<boost::wformat> parsed = ParseOMFormat(format);
    std::optional<std::wstring> text = parsed ? ApplyOMFormat(*parsed, {argument}) : std::nullopt;
    return text ? *text : argument;
}

wchar_t ParseSymbolCode(const std::wstring& text)
{
    // Five digits reach the highest accepted code, 61695 (0xF0FF), and keep the sum below 100000,
    // so it cannot overflow. Leading zeros count towards the length.
    if (text.empty() || text.size() > 5)
        return 0;
    unsigned value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return 0;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    // "74" gives 74 and "61514" gives 0xF04A, while "300" falls between the ranges and gives 0.
    const bool symbol = (value >= 0x20 && value <= 0xFF) || (value >= 0xF020 && value <= 0xF0FF);
    return symbol ? static_cast<wchar_t>(value) : 0;
}

}  // namespace GridTexts
