// The font fitter over N kinds of part. Measuring asks every registered part for its preferred size at
// every font size from minSize to maxSize: the height tables keep the heights as measured, the width
// table the widest part at each size, where a run of equal widths is spread evenly up to the next
// different width (so that a width picks one size of the run) and the last entry is 1.2 times the width
// at maxSize. Every query is a lookup in those tables plus one read of the window's resolution.
//
// Reads stay inside the tables whatever the range: an index is clamped to the table that is read, a
// search is bounded by it, and an empty table answers 0 (zero sizes). A larger font that measures
// narrower than the run before it spreads the run downward instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "controls/IZWnd.h"
#include "module/hub/IZShellWindow.h"
#include "platform/gdi/gdi.h"
#include "platform/window/desktop.h"
#include "platform/window/window_dc.h"
#include "shell/IPositionMgr.h"

template <class Kind, class Size, int N>
class ZPositionMgrT : public IPositionMgr<Kind, Size> {
public:
    using typename IPositionMgr<Kind, Size>::WidthTable;
    using typename IPositionMgr<Kind, Size>::HeightTables;

    bool Init(const LOGFONTW& font, HWND window, unsigned int minSize, unsigned int maxSize,
              IZShellWindow* fontSource) override
    {
        window_ = window;
        minSize_ = minSize;
        maxSize_ = maxSize;
        fontSource_ = fontSource;
        heights_.clear();
        for (int kind = 0; kind < N; ++kind)
            heights_[static_cast<Kind>(kind)];
        Refit(font);
        return true;
    }
    void RegisterControl(Kind kind, IZWnd* part) override
    {
        if (part)
            controls_[kind] = part;
    }
    void ClearControls() override { controls_.clear(); }

    void Measure(const LOGFONTW& font, WidthTable& widths, HeightTables& heights) override
    {
        LOGFONTW base = font;
        LOGFONTW derived = font;
        if (fontSource_)
            fontSource_->GetBoldShellFont(derived, base);
        widths.clear();
        heights.clear();
        for (int kind = 0; kind < N; ++kind)
            heights[static_cast<Kind>(kind)];
        const int dpi = ReadResolution();
        unsigned int previous = 0;
        unsigned int plateau = 0;
        for (unsigned int size = minSize_; size <= maxSize_ && minSize_ <= maxSize_; ++size) {
            base.lfHeight = derived.lfHeight = -MulDiv(static_cast<int>(size), dpi, 72);
            unsigned int width = 0;
            for (int k = 0; k < N; ++k) {
                const Kind kind = static_cast<Kind>(k);
                SIZE measured{0, 0};
                if (const auto found = controls_.find(kind); found != controls_.end() && found->second)
                    measured = AdjustSize(kind, found->second->GetPreferredSize(UsesBaseFont(kind) ? &base : &derived));
                width = std::max(width, Unsigned(measured.cx));
                heights[kind].push_back(Unsigned(measured.cy));
            }
            const bool last = size == maxSize_;
            if (width == previous && !last) {
                ++plateau;
            } else {
                if (last)
                    width = Scaled(width);
                if (plateau > 0) {
                    // Signed, so that a narrower width after the run spreads it downward.
                    const std::int64_t step = (static_cast<std::int64_t>(width) - previous) /
                                              static_cast<std::int64_t>(plateau + 1);
                    for (unsigned int i = 1; i <= plateau; ++i)
                        widths.push_back(
                            Unsigned(static_cast<std::int64_t>(previous) + static_cast<std::int64_t>(i) * step));
                    plateau = 0;
                }
                previous = width;
                widths.push_back(width);
            }
            if (size == UINT32_MAX)
                break;
        }
    }
    void Refit(const LOGFONTW& font) override { Measure(font, widths_, heights_); }

    unsigned int GetWidthForFont(const LOGFONTW& font, bool remeasure) override
    {
        if (remeasure) {
            WidthTable widths;
            HeightTables heights;
            Measure(font, widths, heights);
            return At(widths, IndexA(font, widths.size()));
        }
        return At(widths_, IndexA(font, widths_.size()));
    }
    unsigned int GetControlHeight(const LOGFONTW& font, Kind kind, bool remeasure) override
    {
        if (remeasure) {
            WidthTable widths;
            HeightTables heights;
            Measure(font, widths, heights);
            return HeightAt(heights, kind, font);
        }
        return HeightAt(heights_, kind, font);
    }
    unsigned int GetControlHeightForWidth(unsigned int width, Kind kind) override
    {
        if (width == 0 || widths_.empty())
            return 0;
        const auto found = heights_.find(kind);
        if (found == heights_.end())
            return 0;
        return At(found->second, Count(width));
    }
    Size FindFontSizeForWidth(unsigned int width) override
    {
        return static_cast<Size>(std::min<std::uint64_t>(minSize_ + Count(width), maxSize_));
    }
    Size FindFontSizeForHeight(unsigned int height) override
    {
        if (height == 0)
            return static_cast<Size>(minSize_);
        // The last index searched: maxSize - minSize - 2, within the tables.
        const std::int64_t limit = std::min<std::int64_t>(static_cast<std::int64_t>(maxSize_) - minSize_ - 2,
                                                          static_cast<std::int64_t>(ShortestHeightTable()) - 1);
        std::int64_t i = 0;
        for (; i < limit; ++i)
            if (TotalHeight(heights_, static_cast<std::size_t>(i)) >= height)
                break;
        return static_cast<Size>(minSize_ + static_cast<unsigned int>(std::max<std::int64_t>(i, 0)));
    }
    Size FindFontSizeForSize(const SIZE& size) override
    {
        if (widths_.empty() || ShortestHeightTable() == 0)
            return 0;
        return std::min(this->FindFontSizeForWidth(Unsigned(size.cx)), this->FindFontSizeForHeight(Unsigned(size.cy)));
    }
    unsigned int GetMinWidth() override
    {
        LOGFONTW font{};
        if (!CurrentFont(font, minSize_))
            return 0;
        return GetWidthForFont(font, false);
    }
    unsigned int GetMaxWidth() override
    {
        LOGFONTW font{};
        if (!CurrentFont(font, maxSize_))
            return 0;
        return Scaled(GetWidthForFont(font, false));
    }
    bool IsValid() override
    {
        return !widths_.empty() && !heights_.empty() && maxSize_ > minSize_ && fontSource_ != nullptr;
    }

    void SetFont(const LOGFONTW& font) override
    {
        Refit(font);
        for (auto& [kind, part] : controls_)
            part->SetFont(font);
    }
    void Reserved(int) override {}
    void SetSizeRange(unsigned int minSize, unsigned int maxSize) override
    {
        minSize_ = minSize;
        maxSize_ = maxSize;
    }
    void GetMinMaxSizeForFont(SIZE& minSize, SIZE& maxSize, const LOGFONTW& font) override
    {
        minSize = maxSize = SIZE{0, 0};
        if (widths_.empty())
            return;
        const std::size_t last = widths_.size() - 1;
        const std::size_t index = std::min(IndexB(font), last);
        minSize.cx = Signed(widths_[index]);
        maxSize.cx = index == last ? Signed(Scaled(widths_[last])) : Signed(widths_[index + 1]) - 1;
        minSize.cy = Signed(TotalHeight(heights_, index));
        maxSize.cy = GetSystemMetrics(SM_CYMAXTRACK);
    }
    void GetMinMaxSize(SIZE& minSize, SIZE& maxSize) override
    {
        minSize = maxSize = SIZE{0, 0};
        if (widths_.empty())
            return;
        minSize = SIZE{Signed(widths_.front()), Signed(TotalHeight(heights_, 0))};
        maxSize = SIZE{Signed(Scaled(widths_.back())), GetSystemMetrics(SM_CYMAXTRACK)};
    }
    unsigned int GetMinFontSize() override { return minSize_; }
    unsigned int GetMaxFontSize() override { return maxSize_; }

    const WidthTable& GetWidthTable() const { return widths_; }
    const HeightTables& GetHeightTables() const { return heights_; }

protected:
    // Whether a kind is measured with the base font rather than the font source's derived font.
    virtual bool UsesBaseFont(Kind) { return false; }
    virtual SIZE AdjustSize(Kind, SIZE size) { return size; }

private:
    static unsigned int Unsigned(std::int64_t value)
    {
        return static_cast<unsigned int>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
    }
    static LONG Signed(unsigned int value) { return static_cast<LONG>(std::min<unsigned int>(value, INT32_MAX)); }
    static unsigned int Scaled(unsigned int width) { return Unsigned(static_cast<std::int64_t>(width * 1.2)); }
    static unsigned int At(const std::vector<unsigned int>& table, std::size_t index)
    {
        return table.empty() ? 0 : table[std::min(index, table.size() - 1)];
    }

    int ReadResolution() const
    {
        const HDC dc = GetDC(window_);
        const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
        if (dc)
            ReleaseDC(window_, dc);
        return dpi > 0 ? dpi : 96;
    }
    // The font's size in points at the window's resolution.
    unsigned int PointSize(const LOGFONTW& font) const
    {
        return Unsigned(MulDiv(std::abs(font.lfHeight), 72, ReadResolution()));
    }
    // The lookup of the queries: the size's index, kept below the entry of maxSize.
    std::size_t IndexA(const LOGFONTW& font, std::size_t tableSize) const
    {
        const std::int64_t highest = static_cast<std::int64_t>(maxSize_) - minSize_ - 1;
        std::int64_t index = static_cast<std::int64_t>(PointSize(font)) - minSize_;
        index = std::max<std::int64_t>(std::min(index, highest), 0);
        return static_cast<std::size_t>(index);
    }
    // The lookup of the size limits: every size of the range, maxSize's entry included.
    std::size_t IndexB(const LOGFONTW& font) const
    {
        const unsigned int points = PointSize(font);
        if (points < minSize_)
            return 0;
        return points - minSize_;
    }
    unsigned int HeightAt(const HeightTables& heights, Kind kind, const LOGFONTW& font) const
    {
        const auto found = heights.find(kind);
        if (found == heights.end())
            return 0;
        return At(found->second, IndexA(font, found->second.size()));
    }
    unsigned int TotalHeight(const HeightTables& heights, std::size_t index) const
    {
        std::uint64_t total = 0;
        for (const auto& [kind, table] : heights)
            total += At(table, index);
        return Unsigned(static_cast<std::int64_t>(std::min<std::uint64_t>(total, UINT32_MAX)));
    }
    std::size_t ShortestHeightTable() const
    {
        if (heights_.empty())
            return 0;
        std::size_t shortest = SIZE_MAX;
        for (const auto& [kind, table] : heights_)
            shortest = std::min(shortest, table.size());
        return shortest;
    }
    // How many entries from the second on fit the width, stopping at the first that does not.
    unsigned int Count(unsigned int width) const
    {
        unsigned int k = 0;
        for (std::size_t i = 1; i < widths_.size() && widths_[i] <= width; ++i)
            ++k;
        return k;
    }
    bool CurrentFont(LOGFONTW& font, unsigned int size) const
    {
        const LOGFONTW* current = fontSource_ ? fontSource_->GetGridFont() : nullptr;
        if (!current || widths_.empty())
            return false;
        font = *current;
        font.lfHeight = -MulDiv(static_cast<int>(size), ReadResolution(), 72);
        return true;
    }

    std::map<Kind, IZWnd*> controls_;
    HeightTables heights_;
    WidthTable widths_;
    unsigned int minSize_ = 0;
    unsigned int maxSize_ = 0;
    IZShellWindow* fontSource_ = nullptr;
    HWND window_ = nullptr;
};
