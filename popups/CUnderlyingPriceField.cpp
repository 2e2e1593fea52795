/*
 * Pulls a text and a status from the provider and applies them together, the colour first and then
 * the text, or neither when one is missing.
 */
#include "popups/CUnderlyingPriceField.h"

#include "module/hub/IZDataProvider.h"

void CUnderlyingPriceField::Refresh()
{
    if (!data_)
        return;
    // Preset so that ApplyText can tell when the provider wrote no status.
    int status = kNoStatus;
    const std::wstring text = data_->GetUnderlyingPriceText(&status);
    ApplyText(text, status);
}

void CUnderlyingPriceField::ApplyText(const std::wstring& text, int status)
{
    if (status == kNoStatus || text.empty())
        return;
    ApplyStatusColor(status);
    SetDisplayText(text);
}

void CUnderlyingPriceField::ApplyStatusColor(int status)
{
    struct Bit {
        unsigned mask;
        int entry;
    };
    // The order decides when several bits are set: 0x12000 matches 0x10000 first and takes entry
    // 31, not 32. With none of these bits the colour stays as it was.
    static constexpr Bit kBits[] = {{0x10000, 31}, {0x2000, 32}, {0x4000, 33}, {0x8000, 34}, {0x1000, 35}};
    static const ZPanelColors defaults;
    for (const Bit& bit : kBits)
        if (static_cast<unsigned>(status) & bit.mask) {
            textColor = defaults[bit.entry];
            return;
        }
}

void CUnderlyingPriceField::SetDisplayText(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c == L'\u00FA')
            c = L'B';
        else if (c == L'\u00FB')
            c = L'A';
        else if (c == L'\u00FC')
            c = L'S';
    }
    SetText(text);
}

SIZE CUnderlyingPriceField::GetPreferredSize(const LOGFONTW* font)
{
    SetSizeText(text.empty() ? L"0" : text);
    return ZStatic::GetPreferredSize(font);
}
