// The ladder's fonts: 22 slots, each the base font scaled by its own ratio and held between its own
// point-size bounds. The cells draw with the fonts by slot; slots 2, 3, 6 and 7 are never made.
#pragma once

#include <array>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/window/messages.h"

class GridFontSet {
public:
    static constexpr int kSlots = 22;

    // The scale of a slot against the base font and its bounds in points; a bound of 0 is no bound.
    struct Entry {
        float ratio;
        float min;
        float max;
    };

    // The default entries and base font, made at the screen's resolution.
    GridFontSet();
    // The same entries, base font and window, with fonts of its own.
    GridFontSet(const GridFontSet& other);
    GridFontSet& operator=(const GridFontSet& other);
    ~GridFontSet();

    // Null for a slot that was never made or one outside the set.
    HFONT GetFont(int slot) const;
    // Replaces one slot's font by one made from the description; slot 0's description also becomes the
    // base font.
    void SetFont(int slot, const LOGFONTW& font);
    // Replaces every entry and makes the fonts again; a list of another length or with a value that is
    // not a finite number is refused.
    void SetRatios(const std::vector<Entry>& entries);
    const std::vector<Entry>& GetRatios() const { return entries_; }

    // Keeps the base font (and the window whose resolution counts) and makes every font.
    void Rebuild(const LOGFONTW& base, HWND window);
    void Rebuild(HWND window);

    const LOGFONTW& GetBaseFont() const { return base_; }
    HWND GetWindow() const { return window_; }
    // LOGPIXELSY of the window's DC, or of the screen's when the window has none.
    int GetDpi() const;
    // The point size of a slot made from that base font.
    int PointSizeOf(int slot, const LOGFONTW& base) const;
    // The base font at that many points.
    LOGFONTW MakeBaseFont(int points) const;
    // Whether the description names the base font: the face (ignoring case), strike-out, italic,
    // underline, weight and height.
    bool SameFont(const LOGFONTW& font) const;
    // The grid face of the control's texts at 7 points, weight 400.
    LOGFONTW DefaultBaseFont() const;
    // The description a slot is made from.
    LOGFONTW ScaledFont(int slot) const;

    static std::vector<Entry> DefaultEntries();

private:
    // At the resolution given (read once for all the slots a rebuild makes).
    LOGFONTW ScaledFont(int slot, int dpi) const;
    void CreateScaledFont(int slot, int dpi);
    void DeleteFonts();

    std::vector<Entry> entries_;
    LOGFONTW base_{};
    std::array<HFONT, kSlots> fonts_{};
    HWND window_ = nullptr;
};
