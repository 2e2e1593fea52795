/*
 * Formats prices and values by passing them to the host's formatting object and turning the
 * returned BSTR into a std::wstring. The three formatting methods go through Ask, which deals with
 * a missing host, a failed call and the returned text. The constructor initialises the host's
 * utility before any of them can run.
 */
#include "module/site/DornFormatter.h"

#include "module/site/HostCallScope.h"
#include "module/site/HostText.h"

DornFormatter::DornFormatter(IZFormatting* formatting) : formatting_(formatting)
{
    if (formatting_) {
        const HostCallScope hostCall;
        formatting_->InitDornConvertUtility(OM_NO_PRICE);
    }
}

template <typename Call>
std::wstring DornFormatter::Ask(Call call)
{
    if (!formatting_)
        return {};
    BSTR text = nullptr;
    HRESULT hr = S_OK;
    {
        // The inner block ends the host call scope before the answer is converted.
        const HostCallScope hostCall;
        hr = call(text);
    }
    // The text is taken over before the result is looked at, so a BSTR written by a failing call
    // is not left behind.
    std::wstring answer = TakeHostText(text);
    return SUCCEEDED(hr) ? answer : std::wstring();
}

std::wstring DornFormatter::FormatPrice(double price, std::uint16_t scaleLow, std::uint16_t scaleHigh)
{
    // Widening to 32 bits before the shift keeps a high part of 0x8000 or more from overflowing a
    // signed int. High 2 and low 3 give 131075.
    const auto scale = static_cast<LONG>((static_cast<std::uint32_t>(scaleHigh) << 16) | scaleLow);
    return Ask([&](BSTR& text) { return formatting_->FormatPrice(price, scale, &text); });
}

std::wstring DornFormatter::FormatFloatingValue(double value, std::uint8_t scale, std::int32_t displayWidth,
                                                std::int32_t displayPrecision)
{
    return Ask([&](BSTR& text) {
        return formatting_->FormatFloatingValueToString(value, scale, displayWidth, displayPrecision, &text);
    });
}

std::wstring DornFormatter::FormatOTE(double value)
{
    return Ask([&](BSTR& text) { return formatting_->FormatOTE(value, &text); });
}

std::wstring DornFormatter::GetDateFormat() { return L"%m/%d/%Y"; }

double DornFormatter::UnformatPrice(const std::wstring&, std::uint16_t, std::uint16_t) { return OM_NO_PRICE; }
