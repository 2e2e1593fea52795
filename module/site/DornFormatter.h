// The views' formatter over the host's IZFormatting: the texts are the host's.
#pragma once

#include "module/hub/ZFormatter.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/com/com_ptr.h"

class DornFormatter : public ZFormatter {
public:
    // Keeps a reference (the pointer may be null) and initialises the host's formatting with the
    // no-price value.
    explicit DornFormatter(IZFormatting* formatting);

    // The host's priceScale is the high part shifted left by 16 or'ed with the low part.
    std::wstring FormatPrice(double price, std::uint16_t scaleLow, std::uint16_t scaleHigh) override;
    std::wstring FormatFloatingValue(double value, std::uint8_t scale, std::int32_t displayWidth,
                                     std::int32_t displayPrecision) override;
    std::wstring FormatOTE(double value) override;
    // "%m/%d/%Y", without asking the host.
    std::wstring GetDateFormat() override;
    // The no-price value; the host is never asked.
    double UnformatPrice(const std::wstring& text, std::uint16_t scaleLow, std::uint16_t scaleHigh) override;

private:
    // The text of a host call, or the empty text when it fails or there is no host.
    template <typename Call>
    std::wstring Ask(Call call);

    CComPtr<IZFormatting> formatting_;
};
