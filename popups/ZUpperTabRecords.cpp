/*
 * Holds the data behind the four instrument tabs and turns it into the caption lines a tab shows.
 * Data comes in from stored settings through FromSettings and from an instrument's symbol record
 * through FillFromSymbolInfo, and leaves through the caption getters and ToSettings. The records
 * keep whole texts; the cut to the shown length happens as a caption is read. Records are reached
 * through operator[], whose at() throws on an index outside 0 to 3.
 */
#include "popups/ZUpperTabRecords.h"

#include "module/hub/ZMarketRecords.h"
#include "shell/faces/IZTabControlRow.h"

namespace {

bool IsSign(wchar_t c) { return c == L'+' || c == L'-'; }

// The caption rule of one pair of lines with the proposed symbol as the fallback; each line is cut to
// what a tab shows.
void CaptionOf(const std::wstring& proposed, const std::wstring& first, const std::wstring& second, std::wstring& line1,
               std::wstring* line2)
{
    if (first.empty()) {
        line1 = ShownCaption(proposed);
        if (line2)
            line2->clear();
        return;
    }
    if (line2) {
        line1 = ShownCaption(first);
        *line2 = ShownCaption(second);
    } else {
        // Joined before the cut, so the length limit counts both parts together.
        line1 = ShownCaption(first + second);
    }
}

}  // namespace

std::wstring ShownCaption(const std::wstring& text)
{
    if (text.size() <= IZTabControlRow::kLongestCaption)
        return text;
    return text.substr(0, IZTabControlRow::kLongestCaption) + L"...";
}

// The sign goes to the second part: "ESZ4-ESH5" has 9 characters, so the search starts at index 4
// and gives "ESZ4" and "-ESH5". The text must not be the same string as either output, because
// both are written while it is still read.
void SplitAtSign(const std::wstring& text, std::wstring& first, std::wstring& second)
{
    first = text;
    second.clear();
    const std::size_t n = text.size();
    if (n <= 2)
        return;
    std::size_t at = std::wstring::npos;
    for (std::size_t i = n / 2; i < n && at == std::wstring::npos; ++i)
        if (IsSign(text[i]))
            at = i;
    // Finds something only when the second half has no sign, so it yields the last sign of the
    // first half: "A+B-CDEFGH" is cut at index 3.
    for (std::size_t i = n; i > 0 && at == std::wstring::npos; --i)
        if (IsSign(text[i - 1]))
            at = i - 1;
    if (at == std::wstring::npos || at == 0)
        return;
    first = text.substr(0, at);
    second = text.substr(at);
}

void ZUpperTabRecords::SetActive(int index)
{
    if (IsIndex(index))
        active_ = index;
}

void ZUpperTabRecords::FillFromSymbolInfo(int index, const ZSymbolInfo& info)
{
    ZUpperTabRecord& r = (*this)[index];
    r.kind = static_cast<int>(info.contractType);
    // The kSaveSymbol text is treated like an empty one and gives way to the display name.
    r.proposedSymbol = !info.ProposedSymbol.empty() && info.ProposedSymbol != kSaveSymbol ? info.ProposedSymbol
                                                                                          : info.GetDisplayName();
    r.symbol = info.Symbol;
    r.caption1 = info.ShortSymbol;
    if (!info.ShortSymbol2.empty())
        r.caption2 = info.ShortSymbol2;
    else
        SplitAtSign(info.ShortSymbol, r.caption1, r.caption2);
    SplitAtSign(info.RootSymbol, r.rootCaption1, r.rootCaption2);
}

void ZUpperTabRecords::GetCaption(int index, std::wstring& line1, std::wstring* line2) const
{
    const ZUpperTabRecord& r = (*this)[index];
    CaptionOf(r.proposedSymbol, r.caption1, r.caption2, line1, line2);
}

void ZUpperTabRecords::GetFallbackCaption(int index, std::wstring& line1, std::wstring* line2) const
{
    const ZUpperTabRecord& r = (*this)[index];
    if (r.kind == ZUpperTabRecord::kInvalidContract)
        CaptionOf(r.proposedSymbol, r.rootCaption1, r.rootCaption2, line1, line2);
    else
        GetCaption(index, line1, line2);
}

bool ZUpperTabRecords::DiffersFrom(const ZTabsSettings& settings) const
{
    for (int i = 0; i < kCount; ++i)
        if (settings.symbols[static_cast<std::size_t>(i)] != (*this)[i].proposedSymbol)
            return true;
    return false;
}

void ZUpperTabRecords::FromSettings(const ZTabsSettings& settings)
{
    // Copied first, because the reset below wipes the records the captions are carried over from.
    // Kind and quantity are not carried over and start at their defaults.
    const std::array<ZUpperTabRecord, kCount> old = records_;
    records_ = {};
    active_ = IsIndex(settings.active) ? settings.active : 0;
    for (int i = 0; i < kCount; ++i) {
        ZUpperTabRecord& r = (*this)[i];
        r.proposedSymbol = settings.symbols[static_cast<std::size_t>(i)];
        r.colorSchemeIndex = settings.colorSchemeIndexes[static_cast<std::size_t>(i)];
        // An empty symbol would match any old tab without one and take over its captions.
        if (r.proposedSymbol.empty())
            continue;
        for (const ZUpperTabRecord& o : old)
            if (o.proposedSymbol == r.proposedSymbol) {
                r.symbol = o.symbol;
                r.caption1 = o.caption1;
                r.caption2 = o.caption2;
                r.rootCaption1 = o.rootCaption1;
                r.rootCaption2 = o.rootCaption2;
                break;
            }
    }
}

void ZUpperTabRecords::ToSettings(ZTabsSettings& settings) const
{
    settings.active = active_;
    for (int i = 0; i < kCount; ++i) {
        settings.symbols[static_cast<std::size_t>(i)] = (*this)[i].proposedSymbol;
        settings.colorSchemeIndexes[static_cast<std::size_t>(i)] = (*this)[i].colorSchemeIndex;
    }
}
