#include "popups/CChangeForDay.h"

#include <cmath>

#include "module/hub/ZFormatter.h"
#include "ordermodel/OrderPricing.h"
#include "platform/mfc/msg_map.h"

BEGIN_MESSAGE_MAP(CChangeForDay, ZStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

std::wstring CChangeForDay::GetDisplayText() const { return noValue_ ? std::wstring() : kDeltaSign + text; }

void CChangeForDay::OnChangeForDay(double change)
{
    // NaN counts as no price too: an empty field, never "nan" in the down colour.
    if (std::isnan(change) || !IsPrice(change)) {
        noValue_ = true;
        SetText(L"");
        return;
    }
    noValue_ = false;
    ShowChange(change);
}

void CChangeForDay::ShowChange(double change)
{
    if (!formatter_)
        return;
    shownChange_ = change;
    ApplySignColor(change);
    std::wstring formatted = formatter_->FormatPrice(change, scaleLow_, scaleHigh_);
    if (change > 0)
        formatted = L"+" + formatted;
    SetText(formatted);
}

void CChangeForDay::ApplySignColor(double change)
{
    textColor = std::fabs(change) < OM_PRICE_TOLERANCE || change > 0 ? positiveColor_ : negativeColor_;
}

void CChangeForDay::OnSymbolInfo(const ZSymbolInfo& info)
{
    scaleLow_ = info.scaleLow;
    scaleHigh_ = info.scaleHigh;
    // The record's price after the tick size, which the hub's symbol records never fill.
    OnChangeForDay(info.strikePrice);
}

void CChangeForDay::SetColors(const ZPanelColors& colors)
{
    positiveColor_ = colors[ZPanelColors::kChangeUp];
    negativeColor_ = colors[ZPanelColors::kChangeDown];
    backgroundColor = colors[ZPanelColors::kBackground];
    if (text.empty())
        return;
    // The change the text shows, not the text read back: a formatter may write fractions ("-0'16" for
    // -16/32), which read as -0 and would turn a fall into the up colour.
    ApplySignColor(shownChange_);
    Invalidate();
}

SIZE CChangeForDay::GetPreferredSize(const LOGFONTW* font)
{
    const std::wstring display = GetDisplayText();
    SetSizeText(display.empty() ? std::wstring(1, kDeltaSign) : display);
    return ZStatic::GetPreferredSize(font);
}

void CChangeForDay::OnPaint()
{
    CPaintDC dc(this);
    const COLORREF previousColor = dc.SetTextColor(textColor);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const auto windowFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const HGDIOBJ previousFont = windowFont ? ::SelectObject(dc, windowFont) : nullptr;
    RECT rect{};
    GetClientRect(&rect);
    const HBRUSH background = CreateSolidBrush(backgroundColor);
    ::FillRect(dc, &rect, background);
    DeleteObject(background);
    const std::wstring display = GetDisplayText();
    ::DrawTextW(dc, display.c_str(), static_cast<int>(display.size()), &rect, format);
    if (previousFont)
        ::SelectObject(dc, previousFont);
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousColor);
}
