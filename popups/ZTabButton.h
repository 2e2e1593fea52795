// ZTabButton: the fonts, metrics, measuring and drawing of the tabs of a tab strip, after the strip's
// ZTabStyle. It holds four fonts made from the strip's base font (active and inactive, each in a normal
// and a small size for two-line captions) with their text metrics and tab heights, and the paddings that
// follow from the active normal font. Measuring places a tab at a pen on the strip's bottom edge and
// moves the pen on; drawing fills the tab, draws its caption, its edges pixel by pixel and its price
// thermometer.
//
// When a font cannot be made, the font set-up stops: the fonts made so far stay, the later slots are
// empty and the metrics stay as they were. An empty slot is never selected: measuring and drawing take
// the active normal font instead, or leave the device context's font when that slot is empty too.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "popups/ZTabItem.h"
#include "popups/ZTabStyle.h"
#include "popups/ZTabThermometer.h"

class ZTabButton {
public:
    static constexpr int kColourCount = 9;
    // The nine tab colours: inactive and active caption text, inactive and active background, fill and
    // outline of the active tab's top edge, left edge (and top highlight of inactive tabs), right edge,
    // second right edge of the rounded style.
    using Colours = std::array<COLORREF, kColourCount>;

    enum FontSlotIndex { kActiveNormal, kInactiveNormal, kActiveSmall, kInactiveSmall, kFontSlotCount };
    struct FontSlot {
        HFONT font = nullptr;
        int averageCharWidth = 0;
        int textHeight = 0;
        int tabHeight = 0;
    };

    // Reads the style it is given for as long as it lives.
    explicit ZTabButton(const ZTabStyle* style);
    ~ZTabButton();
    ZTabButton(const ZTabButton&) = delete;
    ZTabButton& operator=(const ZTabButton&) = delete;

    // Deletes the four fonts and makes them again from the base font, each followed by its text metrics,
    // then the metrics (see the top of the file for a failure).
    void SetFont(const LOGFONTW& font);
    // One font of the set: face text 256, the base height scaled by the kind's factor and held within
    // the kind's point bounds (at the screen's resolution when the fonts were last made), two units nearer zero for the small fonts, bold for the active fonts of a
    // bold style.
    HFONT MakeFont(const LOGFONTW& font, bool active, bool small) const;
    // The paddings, the minimum text width and the tab heights, from the active normal font.
    void ComputeMetrics();
    // Deletes the four fonts (the slots keep their numbers).
    void ReleaseFonts();

    // The outer rectangle of a tab whose inner part starts at the pen (the pen's y is the strip's
    // bottom); the pen moves to where the next tab starts. The active tab reaches activeOverlap pixels
    // into both neighbours.
    RECT Measure(POINT& pen, bool active, const ZTabItem& item) const;
    // The size of a tab whose caption is minCaptionChars '#' characters.
    SIZE MeasureSample(bool active) const;
    // Draws the visible part of a tab (its rectangle, limited on the left and right); a tab cut off this
    // way draws its caption nearer its edges and no thermometer.
    void Draw(HDC dc, const ZTabItem& item, const Colours& colours, bool active, const RECT& visible) const;

    const FontSlot& GetFontSlot(int index) const { return fonts_.at(static_cast<std::size_t>(index)); }
    int GetMinTextWidth() const { return minTextWidth_; }
    int GetLeftArea() const { return leftArea_; }
    int GetRightPad() const { return rightPad_; }
    int GetBottomPad() const { return bottomPad_; }
    int GetTopPad() const { return topPad_; }
    int GetActiveExtra() const { return activeExtra_; }
    const ZTabThermometer& GetThermometer() const { return *thermometer_; }

private:
    static int SlotOf(bool active, bool small);
    // The slot's font, else the active normal font, else null (the device context's font stays).
    HFONT DrawingFont(bool active, bool small) const;

    const ZTabStyle* style_;
    int minTextWidth_ = 0;
    int leftArea_ = 0;
    int rightPad_ = 0;
    int bottomPad_ = 0;
    int topPad_ = 0;
    int activeExtra_ = 0;
    double inactiveMinPoints_ = 0;
    double inactiveMaxPoints_ = 0;
    double activeMinPoints_ = 0;
    double activeMaxPoints_ = 0;
    int logPixelsY_;  // the screen's, read when the fonts are made
    std::array<FontSlot, kFontSlotCount> fonts_{};
    std::unique_ptr<ZTabThermometer> thermometer_;
    LOGFONTW baseFont_{};  // the font of the last SetFont, for the two-line captions' fonts
};

// Draws two caption lines into the box from topLeft to bottomRight in halves of its height, each
// bottom-aligned on one line with an ellipsis at its end, in a copy of the font sized so that a line's
// ascent fills half the height less the gap. The background mode becomes TRANSPARENT.
void DrawTwoLineCaption(HDC dc, const std::wstring& line1, const std::wstring& line2, POINT topLeft, POINT bottomRight,
                        int gap, HFONT font);

// A font height two units nearer zero: +2 when the height is below 1, else -2.
int ShrinkFontHeight(int height);
