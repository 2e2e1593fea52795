// The number-formatting interface of the views.
#pragma once

#include <cstdint>
#include <string>

class ZFormatter {
public:
    virtual ~ZFormatter() = default;

    // The scale parts are the two scale bytes of the instrument (ZSymbolInfo::scaleLow, scaleHigh).
    virtual std::wstring FormatPrice(double price, std::uint16_t scaleLow, std::uint16_t scaleHigh) = 0;
    virtual std::wstring FormatFloatingValue(double value, std::uint8_t scale, std::int32_t displayWidth,
                                             std::int32_t displayPrecision) = 0;
    // An open-trade-equity amount.
    virtual std::wstring FormatOTE(double value) = 0;
    // With %m for the month, %d for the day and %Y for the four-digit year.
    virtual std::wstring GetDateFormat() = 0;
    virtual double UnformatPrice(const std::wstring& text, std::uint16_t scaleLow, std::uint16_t scaleHigh) = 0;
};
