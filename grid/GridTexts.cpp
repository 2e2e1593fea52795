#include "grid/GridTexts.h"

#include <optional>

#include "module/router/RouterTexts.h"
#include "ordermodel/OMTexts.h"

namespace GridTexts {

const std::wstring& AskLetter()
{
    static RouterText text(151, L"");
    return text.Get();
}

const std::wstring& BidLetter()
{
    static RouterText text(152, L"");
    return text.Get();
}

const std::wstring& SamplePrice()
{
    static RouterText text(153, L"");
    return text.Get();
}

wchar_t SymbolMarkCode()
{
    static RouterText text(154, L"");
    return ParseSymbolCode(text.Get());
}

const std::wstring& LetterSizer()
{
    static RouterText text(155, L"");
    return text.Get();
}

const std::wstring& WatermarkReference()
{
    static RouterText text(171, L"");
    return text.Get();
}

const std::wstring& BuyWatermark()
{
    static RouterText text(158, L"");
    return text.Get();
}

const std::wstring& SellWatermark()
{
    static RouterText text(159, L"");
    return text.Get();
}

const std::wstring& StopLimitWatermark()
{
    static RouterText text(160, L"");
    return text.Get();
}

const std::wstring& AggressiveLimitText()
{
    static RouterText text(174, L"");
    return text.Get();
}

const std::wstring& PassiveLimitText()
{
    static RouterText text(156, L"");
    return text.Get();
}

const std::wstring& NotAvailableText()
{
    static RouterText text(205, L"");
    return text.Get();
}

const std::wstring& OcoCaption()
{
    static RouterText text(172, L"");
    return text.Get();
}

const std::wstring& SymbolEditorCaption()
{
    static RouterText text(157, L"");
    return text.Get();
}

const std::wstring& VolumeFitSample()
{
    static RouterText text(161, L"");
    return text.Get();
}

const std::wstring& RowHeightSample()
{
    static RouterText text(162, L"");
    return text.Get();
}

const std::wstring& StudiesMenuTitle()
{
    static RouterText text(163, L"");
    return text.Get();
}

const std::wstring& AllStudiesCommandFormat()
{
    static RouterText text(164, L"");
    return text.Get();
}

const std::wstring& ValueBoxMenuFormat()
{
    static RouterText text(165, L"");
    return text.Get();
}

const std::wstring& StudyCommandFormat()
{
    static RouterText text(166, L"");
    return text.Get();
}

const std::wstring& StudyCommand2Format()
{
    static RouterText text(167, L"");
    return text.Get();
}

const std::wstring& ValueBoxModeText(int mode)
{
    static RouterText texts[] = {{168, L""}, {169, L""}, {170, L""}};
    static const std::wstring none;
    return mode >= 0 && mode < 3 ? texts[mode].Get() : none;
}

std::wstring FormatWithArgument(const std::wstring& format, const std::wstring& argument)
{
    const std::optional<boost::wformat> parsed = ParseOMFormat(format);
    std::optional<std::wstring> text = parsed ? ApplyOMFormat(*parsed, {argument}) : std::nullopt;
    return text ? *text : argument;
}

wchar_t ParseSymbolCode(const std::wstring& text)
{
    if (text.empty() || text.size() > 5)
        return 0;
    unsigned value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return 0;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    const bool symbol = (value >= 0x20 && value <= 0xFF) || (value >= 0xF020 && value <= 0xF0FF);
    return symbol ? static_cast<wchar_t>(value) : 0;
}

}  // namespace GridTexts
