// CChangeForDay: the tab row's field of the instrument's net change for the day, written by the hub's
// price formatter after the character U+2206, "+" before a positive change, in the panel's up colour
// when not negative and its down colour otherwise. A change that is no price (or NaN) empties the field;
// the field keeps at least the width of U+2206. The row hands it the hub's events.
#pragma once

#include <cstdint>

#include "controls/ZStatic.h"
#include "module/hub/IZMessenger.h"

class ZFormatter;

class CChangeForDay : public ZStatic, public IZMessenger {
public:
    static constexpr wchar_t kDeltaSign = L'\u2206';
    static constexpr COLORREF kPositiveColor = 0x008000;
    static constexpr COLORREF kNegativeColor = 0x0000CC;

    explicit CChangeForDay(UINT textFormat) : ZStatic(textFormat) {}

    void SetFormatter(ZFormatter* formatter) { formatter_ = formatter; }
    // U+2206 and the text; empty after a change that was no price.
    std::wstring GetDisplayText() const;

    // IZMessenger
    void OnChangeForDay(double change) override;
    void OnSymbolInfo(const ZSymbolInfo& info) override;

    // The display text, or U+2206 alone, in the scaled font.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }
    // Up colour entry 23, down colour entry 24, background entry 0; a shown change takes its sign colour
    // again, from the value it was written from.
    void SetColors(const ZPanelColors& colors) override;

    COLORREF GetPositiveColor() const { return positiveColor_; }
    COLORREF GetNegativeColor() const { return negativeColor_; }

    void OnPaint();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowChange(double change);
    void ApplySignColor(double change);

    std::uint8_t scaleLow_ = 0;
    std::uint8_t scaleHigh_ = 0;
    COLORREF positiveColor_ = kPositiveColor;
    COLORREF negativeColor_ = kNegativeColor;
    bool noValue_ = false;
    // The change the text was last written from; the sign colour is taken from it again.
    double shownChange_ = 0.0;
    ZFormatter* formatter_ = nullptr;
};
