// The instrument tabs' records: one per tab (its instrument's kind, symbols and caption lines, the
// quantity last used with it, its colour scheme for the host), four of them and the active index, and the
// split of a caption text at a sign.
#pragma once

#include <array>
#include <string>

#include "module/hub/ZTabsSettings.h"

struct ZSymbolInfo;

struct ZUpperTabRecord {
    // The contract type as the host sends it; kNoInstrument for a tab without one.
    static constexpr int kNoInstrument = 6;
    // The host's contract type whose tabs show the root symbol when the captions do not fit.
    static constexpr int kInvalidContract = 5;

    int kind = kNoInstrument;
    // The text handed to the shell when the tab is activated, and stored in the tab settings.
    std::wstring proposedSymbol;
    // The instrument's Symbol, matched against thermometer events.
    std::wstring symbol;
    std::wstring caption1;
    std::wstring caption2;
    std::wstring rootCaption1;
    std::wstring rootCaption2;
    int quantity = 1;
    int colorSchemeIndex = -1;

    // The symbol, or the proposed symbol while the instrument has sent none.
    const std::wstring& DisplaySymbol() const { return symbol.empty() ? proposedSymbol : symbol; }
};

// A text of at most 2 characters stays whole. Otherwise the first '+' or '-' from the middle towards the
// end, else the nearest one from the end towards the start, begins the second part, when it stands
// after the first character; else the text stays whole.
void SplitAtSign(const std::wstring& text, std::wstring& first, std::wstring& second);

// A caption line as a tab shows it: a host text longer than IZTabControlRow::kLongestCaption is cut to
// it and ends in "...", so that a tab never measures or draws more. The records keep the whole texts.
std::wstring ShownCaption(const std::wstring& text);

class ZUpperTabRecords {
public:
    static constexpr int kCount = 4;
    static constexpr const wchar_t* kSaveSymbol = L"<SAVE>";

    ZUpperTabRecord& operator[](int index) { return records_.at(static_cast<std::size_t>(index)); }
    const ZUpperTabRecord& operator[](int index) const { return records_.at(static_cast<std::size_t>(index)); }
    int GetActive() const { return active_; }
    // Indexes outside 0..3 are not taken.
    void SetActive(int index);
    static bool IsIndex(int index) { return index >= 0 && index < kCount; }

    // Fills a record from the instrument's symbol record; quantity and colour scheme stay.
    void FillFromSymbolInfo(int index, const ZSymbolInfo& info);
    // The caption: the proposed symbol on one line while there is no first caption line; else the two
    // lines, or both on one line without line2.
    void GetCaption(int index, std::wstring& line1, std::wstring* line2) const;
    // For the invalid contract type the root symbol's lines by the same rule; otherwise GetCaption.
    void GetFallbackCaption(int index, std::wstring& line1, std::wstring* line2) const;
    void Copy(int from, int to) { (*this)[to] = (*this)[from]; }
    // Whether any symbol of the settings differs from its record's proposed symbol.
    bool DiffersFrom(const ZTabsSettings& settings) const;
    // New records from the settings (active outside 0..3 becomes 0); a record whose symbol one of the old
    // records had (the first in index order) keeps that record's symbol and caption lines.
    void FromSettings(const ZTabsSettings& settings);
    void ToSettings(ZTabsSettings& settings) const;

private:
    std::array<ZUpperTabRecord, kCount> records_;
    int active_ = 0;
};
