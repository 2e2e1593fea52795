// The radial menu's pixels: its windows in the two modes, the fade of the ring, the static picture
// (entry circles, captions, separators, centre box) and the dynamic one (pointer lines, sub-entries,
// highlight, label box).
#include <cmath>
#include <numbers>

#include "grid/LayeredWindowApi.h"
#include "platform/core/version.h"
#include "platform/mfc/app.h"
#include "platform/window/compositor.h"
#include "platform/window/window.h"
#include "popups/ZgMenu.h"
#include "resources/library/Fonts.h"

using namespace zgmenu;

namespace {

constexpr COLORREF kEmpty = 0x000000;
// Stands in for black in texts and borders: the overlay is shown with kEmpty as its transparent
// colour, so true black would vanish there.
constexpr COLORREF kNearBlack = 0x000001;
constexpr COLORREF kLight = 0xFCFCFC;
constexpr COLORREF kGrey = 0xE0E0E0;
constexpr COLORREF kDarkBevel = 0x505050;
constexpr COLORREF kDisabledText = 0x808080;
// Pen keys hold the width in the top byte and the colour below it: here 2 px of 0xBFBFBF, and next
// 4 px of 0xFFFFFF.
constexpr std::uint32_t kOutlinePen = 0x02BFBFBF;
constexpr std::uint32_t kPointerPen = 0x04FFFFFF;
constexpr int kMarkerRadius = 7;

std::uint32_t PenKey(int width, COLORREF colour)
{
    // PenKey(3, 0x0000FF) gives 0x030000FF, which GetPen takes apart again. The width has to fit
    // into 8 bits.
    return (static_cast<std::uint32_t>(width) << 24) | (colour & 0xFFFFFF);
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

LOGFONTW MenuFont(int height)
{
    LOGFONTW font{};
    // A positive height asks GDI for the height of the whole character cell, not of the characters
    // alone.
    font.lfHeight = height;
    font.lfWeight = FW_HEAVY;
    font.lfQuality = CLEARTYPE_QUALITY;
    SetLogFontFaceName(font, GetMenuFontFace());
    return font;
}

// The first menu of the process turns font smoothing on when it is off; later menus do not ask.
void EnsureFontSmoothing()
{
    static const bool on = [] {
        BOOL smoothing = FALSE;
        SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
        if (!smoothing) {
            // This changes the user's own setting for the whole desktop and stores it in the
            // profile. It is read back afterwards because the change may be refused.
            SystemParametersInfoW(SPI_SETFONTSMOOTHING, TRUE, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
            SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
        }
        return smoothing != FALSE;
    }();
    (void)on;
}

// Measures with the font selected in the DC at that moment, so the caller has to select the font
// first.
SIZE Extent(HDC dc, const std::wstring& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

void TextAt(HDC dc, int x, int y, const std::wstring& text, COLORREF colour)
{
    SetTextColor(dc, colour);
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void FillEmpty(HDC dc)
{
    const RECT all{0, 0, kSize, kSize};
    HBRUSH black = CreateSolidBrush(kEmpty);
    FillRect(dc, &all, black);
    DeleteObject(black);
}

}  // namespace

void ZgMenu::MakeDrawingResources()
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    // Mode 1 needs the NT platform from major version 5 on and a 32-bit screen. When the version
    // query fails, mode 2 is taken.
    const bool nt5 = GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
                     version.dwMajorVersion >= 5;
    mode_ = nt5 && bits >= 32 ? 1 : 2;
    EnsureFontSmoothing();
    const LOGFONTW large = MenuFont(25);
    // The heights are cut to whole numbers and the small one builds on the medium one: 25 gives 19
    // (from 19.2), and 19 gives 11 (from 11.9).
    const LOGFONTW medium = MenuFont(static_cast<int>(25 * 0.7692307692307692));
    const LOGFONTW small = MenuFont(static_cast<int>(medium.lfHeight * 0.625));
    largeFont_.CreateFontIndirect(&large);
    mediumFont_.CreateFontIndirect(&medium);
    smallFont_.CreateFontIndirect(&small);
}

void ZgMenu::MakeDrawingSurface()
{
    // Frees an earlier surface, so calling this again does not leak handles.
    ReleaseDrawingSurface();
    HDC screen = GetDC(nullptr);
    memoryDC_ = CreateCompatibleDC(screen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would have no colours.
    staticBitmap_ = CreateCompatibleBitmap(screen, kSize, kSize);
    dynamicBitmap_ = CreateCompatibleBitmap(screen, kSize, kSize);
    ReleaseDC(nullptr, screen);
    // The DC's first bitmap is kept so that it can be put back whenever ours must not be selected.
    originalBitmap_ = SelectObject(memoryDC_, staticBitmap_);
    SetBkMode(memoryDC_, TRANSPARENT);
    SelectObject(memoryDC_, largeFont_.GetSafeHandle());
}

void ZgMenu::ReleaseDrawingSurface()
{
    if (memoryDC_) {
        // Frees whichever of the two bitmaps is selected, since a bitmap cannot be deleted while a
        // DC holds it. The handles are cleared below, so a second call does nothing.
        SelectObject(memoryDC_, originalBitmap_);
        DeleteDC(memoryDC_);
    }
    if (staticBitmap_)
        DeleteObject(staticBitmap_);
    if (dynamicBitmap_)
        DeleteObject(dynamicBitmap_);
    memoryDC_ = nullptr;
    staticBitmap_ = nullptr;
    dynamicBitmap_ = nullptr;
    originalBitmap_ = nullptr;
}

// Pens and brushes stay in their caches until the menu is destroyed, so callers select them but
// must not delete them.
HPEN ZgMenu::GetPen(std::uint32_t key)
{
    auto it = penCache_.find(key);
    if (it == penCache_.end())
        it = penCache_.emplace(key, CreatePen(PS_SOLID, static_cast<int>(key >> 24), key & 0xFFFFFF)).first;
    return it->second;
}

HBRUSH ZgMenu::GetBrush(COLORREF colour)
{
    auto it = brushCache_.find(colour);
    if (it == brushCache_.end())
        it = brushCache_.emplace(colour, CreateSolidBrush(colour)).first;
    return it->second;
}

// GetDIBits and SetDIBits require that the bitmap is not selected in a DC, so callers put
// originalBitmap_ back first. If the pixels cannot be read, the bitmap stays unfaded.
void ZgMenu::ApplyRadialFade(HDC dc, HBITMAP bitmap, bool alphaMode)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = kSize;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSize) * kSize);
    if (!GetDIBits(dc, bitmap, 0, kSize, pixels.data(), &info, DIB_RGB_COLORS))
        return;
    zgmenu::ApplyRadialFade(pixels, fadeTable_, sizes_.FadeRadius(), alphaMode);
    SetDIBits(dc, bitmap, 0, kSize, pixels.data(), &info, DIB_RGB_COLORS);
}

// Without an entry this draws the small marker for closed sub-entries. A disabled entry looks the
// same whether highlighted or not; a highlighted enabled one grows by 5 px and gets a 3 px
// outline.
void ZgMenu::DrawEntryCircle(HDC dc, int cx, int cy, const GMenuConfigData* entry, bool highlighted)
{
    COLORREF fill = kLight;
    std::uint32_t pen = kOutlinePen;
    int r = kMarkerRadius;
    if (entry) {
        const int radius = EntryRadius(*entry, sizes_);
        r = radius;
        if (!entry->enabled) {
            fill = kGrey;
        } else if (highlighted) {
            fill = entry->fillColor;
            pen = PenKey(3, entry->outlineColor);
            r = radius + 5;
        }
    }
    SelectObject(dc, GetBrush(fill));
    SelectObject(dc, GetPen(pen));
    Ellipse(dc, cx - r, cy - r, cx + r, cy + r);
    // GDI draws arcs counterclockwise by default, so the first arc runs from the bottom round to
    // the right side, dark, and the second from the top round to the left, light. For a marker, r
    // is 7 and h is 3, so the dark arc goes from (cx - 3, cy + 7) towards (cx + 7, cy - 3).
    const int h = static_cast<int>(r * 0.5);
    SelectObject(dc, GetPen(PenKey(1, kDarkBevel)));
    Arc(dc, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, cx - h, cy + r, cx + r, cy - h);
    SelectObject(dc, GetPen(PenKey(1, kGrey)));
    Arc(dc, cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, cx + h, cy - r, cx - r, cy + h);
}

void ZgMenu::DrawEntryText(HDC dc, int cx, int cy, const GMenuConfigData& entry, bool highlighted)
{
    if (entry.caption.empty())
        return;
    const bool large = entry.sizeStep >= -1;
    const HGDIOBJ mainFont = (large ? largeFont_ : mediumFont_).GetSafeHandle();
    const HGDIOBJ smallFont = (large ? mediumFont_ : smallFont_).GetSafeHandle();
    std::wstring small;
    std::wstring main = entry.caption;
    int shift = 0;
    // Only the first blank splits: "A B C" becomes a small "A" above a main "B C". Both lines then
    // move down 5 px so that the pair sits nearer the middle of the circle.
    if (const std::size_t blank = entry.caption.find(L' '); blank != std::wstring::npos) {
        small = entry.caption.substr(0, blank);
        main = entry.caption.substr(blank + 1);
        shift = 5;
    }
    const auto draw = [&](int x, int y, const std::wstring& text) {
        if (!entry.enabled) {
            // The light copy one pixel down and right goes first, so the grey text on top looks
            // engraved.
            TextAt(dc, x + 1, y + 1, text, kLight);
            TextAt(dc, x, y, text, kDisabledText);
        } else if (highlighted) {
            // A light copy up and left and a dark one down and right make the text look raised;
            // the coloured text has to come last.
            TextAt(dc, x - 1, y - 1, text, kLight);
            TextAt(dc, x + 1, y + 1, text, kNearBlack);
            TextAt(dc, x, y, text, entry.outlineColor);
        } else {
            TextAt(dc, x, y, text, entry.outlineColor);
        }
    };
    SelectObject(dc, mainFont);
    const SIZE m = Extent(dc, main);
    draw(static_cast<int>(cx - m.cx / 2.0), static_cast<int>(cy - m.cy / 2.0 + shift), main);
    if (!small.empty()) {
        SelectObject(dc, smallFont);
        const SIZE s = Extent(dc, small);
        // The small line is centred half a circle radius above the middle, before the common
        // shift.
        draw(static_cast<int>(cx - s.cx / 2.0), static_cast<int>(cy - (s.cy / 2) - sizes_.circleRadius / 2.0 + shift),
             small);
    }
    // Puts back the font MakeDrawingSurface selected.
    SelectObject(dc, largeFont_.GetSafeHandle());
}

void ZgMenu::DrawCentreBox(HDC dc)
{
    SelectObject(dc, largeFont_.GetSafeHandle());
    SelectObject(dc, GetBrush(kLight));
    SelectObject(dc, GetPen(PenKey(1, kNearBlack)));
    const std::size_t feed = centerText_.find(L'\n');
    if (feed == std::wstring::npos) {
        const SIZE e = Extent(dc, centerText_);
        // A text of 60 by 24 px gives halves of 30 and 12, so the box runs from 435 to 515 across
        // and from 458 to 492 down.
        const int hw = e.cx / 2, hh = e.cy / 2;
        RoundRect(dc, 465 - hw, 470 - hh, 485 + hw, 480 + hh, 10, 10);
        TextAt(dc, kCentre - hw, kCentre - hh, centerText_, kNearBlack);
        return;
    }
    const std::wstring first = centerText_.substr(0, feed);
    const std::wstring second = centerText_.substr(feed + 1);
    const SIZE a = Extent(dc, first);
    const SIZE b = Extent(dc, second);
    const int hw = std::max(a.cx / 2, b.cx / 2);
    const int hh = std::max(a.cy / 2, b.cy / 2);
    const int h2 = 2 * hh;
    RoundRect(dc, 465 - hw, 474 - h2, 485 + hw, 477 + h2, 10, 10);
    TextAt(dc, kCentre - a.cx / 2, static_cast<int>(kCentre - 2 * (a.cy / 2)), first, kNearBlack);
    TextAt(dc, kCentre - b.cx / 2, 476, second, kNearBlack);
}

void ZgMenu::DrawStatic()
{
    // The loop below indexes the sectors by entry, so the layout has to be renewed after the
    // entries change and before anything is drawn.
    sectors_ = LayOut(entries_, sizes_, sectorAngle_);
    const HDC dc = memoryDC_;
    const int reach = sizes_.circleRadius + sizes_.ringRadius + 20;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Sector& s = sectors_[i];
        DrawEntryCircle(dc, s.cx, s.cy, &entries_[i], false);
        DrawEntryText(dc, s.cx, s.cy, entries_[i], false);
        SelectObject(dc, GetPen(PenKey(1, kGrey)));
        Line(dc, kCentre, kCentre, static_cast<int>(kCentre + reach * std::cos(s.end)),
             static_cast<int>(kCentre + reach * std::sin(s.end)));
        // Drawn again in each pass, because the separators start at the centre and would otherwise
        // run across the box.
        if (!centerText_.empty())
            DrawCentreBox(dc);
    }
}

void ZgMenu::CaptureScreenUnder()
{
    HDC screen = GetDC(nullptr);
    // Writes into whichever bitmap is selected, so PresentStatic selects the static one first.
    BitBlt(memoryDC_, 0, 0, kSize, kSize, screen, origin_.x, origin_.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
}

void ZgMenu::PresentStatic()
{
    if (!window_ || !memoryDC_)
        return;
    const int f = sizes_.FadeRadius();
    SelectObject(memoryDC_, staticBitmap_);
    if (mode_ == 2) {
        // The window owns the region once it is set, so it is not deleted here.
        SetWindowRgn(window_, CreateEllipticRgn(kCentre - f, kCentre - f, kCentre + f, kCentre + f), TRUE);
        CaptureScreenUnder();
        // The captured screen is faded before the entries are drawn, so they keep their full
        // colours over the darkened ground. The bitmap is out of the DC while its pixels are
        // changed.
        SelectObject(memoryDC_, originalBitmap_);
        ApplyRadialFade(memoryDC_, staticBitmap_, false);
        SelectObject(memoryDC_, staticBitmap_);
        DrawStatic();
        HDC dc = GetDC(window_);
        BitBlt(dc, 0, 0, kSize, kSize, memoryDC_, 0, 0, SRCCOPY);
        ReleaseDC(window_, dc);
        // From here on DrawDynamic works in the second bitmap and copies the untouched static
        // picture into it for each frame.
        SelectObject(memoryDC_, dynamicBitmap_);
        return;
    }
    FillEmpty(memoryDC_);
    DrawStatic();
    // In this mode the fade comes after the drawing, since it also has to give the drawn pixels
    // their alpha.
    SelectObject(memoryDC_, originalBitmap_);
    ApplyRadialFade(memoryDC_, staticBitmap_, true);
    SelectObject(memoryDC_, staticBitmap_);
    HDC screen = GetDC(nullptr);
    SIZE size{kSize, kSize};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The null position leaves the window where it is. The system keeps its own copy of the
    // picture, so DrawDynamic may clear the same bitmap afterwards.
    UpdateLayeredWindowSafe(window_, screen, nullptr, &size, memoryDC_, &source, kEmpty, &blend, ULW_ALPHA);
    ReleaseDC(nullptr, screen);
    if (!overlay_) {
        // Owned by the menu window, so it stays above it, and transparent to the mouse, so it does
        // not take the pointer from it. It is created once and reused until Close.
        overlay_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName,
                                   nullptr, WS_POPUP, origin_.x, origin_.y, kSize, kSize, window_, nullptr,
                                   AfxGetInstanceHandle(), nullptr);
    }
    if (overlay_)
        ShowWindow(overlay_, SW_SHOWNA);
}

void ZgMenu::DrawLabelBox(HDC dc)
{
    // Valid only while an entry is highlighted; DrawDynamic calls this from within that entry's
    // pass.
    const Sector& top = sectors_[static_cast<std::size_t>(highlight_.entry)];
    SelectObject(dc, largeFont_.GetSafeHandle());
    const SIZE e = Extent(dc, labelText_);
    const int hw = e.cx / 2, hh = e.cy / 2;
    // The label goes above the centre for an entry in the upper half and below it otherwise.
    const int ly = top.cy < kCentre ? kCentre - sizes_.labelDistance : kCentre + sizes_.labelDistance;
    SelectObject(dc, GetBrush(choiceFill_));
    SelectObject(dc, GetPen(PenKey(1, choiceOutline_)));
    RoundRect(dc, 465 - hw, ly - hh - 3, 485 + hw, ly + hh + 3, 10, 10);
    TextAt(dc, kCentre - hw, ly - hh, labelText_, kNearBlack);
    // Choose places the ticket by this corner, and PresentDynamic cuts the window's shape by the
    // rectangle, which reaches one pixel further right and down than the box so that the border
    // stays visible.
    labelCorner_ = POINT{465 - hw, ly - hh - 3};
    labelRect_ = RECT{465 - hw, ly - hh - 3, 486 + hw, ly + hh + 4};
}

void ZgMenu::DrawDynamic(int x, int y)
{
    // The pointer line is drawn (and the sub-entries' timer killed) by the state before this move; the
    // highlight that follows may arm the timer again.
    const Pointer p = PointerAt(x, y, sectorAngle_);
    const bool far = p.distance >= sizes_.InnerRadius();
    const bool pointerLine = !(far && childrenOpen_);
    if (pointerLine && window_)
        KillTimer(window_, kChildTimer);
    // Runs even without a surface, so the highlight and the choice are renewed when nothing can be
    // drawn.
    Track(x, y);
    if (!memoryDC_)
        return;
    const HDC dc = memoryDC_;
    if (mode_ == 2) {
        // A bitmap can be selected in only one DC at a time, so this works only because
        // PresentStatic left the dynamic bitmap in the memory DC.
        HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, staticBitmap_);
        BitBlt(dc, 0, 0, kSize, kSize, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    } else {
        FillEmpty(dc);
    }
    if (pointerLine) {
        SelectObject(dc, GetPen(kPointerPen));
        // Near the centre the line ends at the pointer; further out it stops at the ring radius,
        // however far the pointer is.
        if (p.distance <= kDeadRadius)
            Line(dc, kCentre, kCentre, x, y);
        else
            Line(dc, kCentre, kCentre, static_cast<int>(kCentre + sizes_.ringRadius * std::cos(p.angle)),
                 static_cast<int>(kCentre + sizes_.ringRadius * std::sin(p.angle)));
    }
    std::vector<ChildPlace> openChildren;
    for (std::size_t i = 0; i < entries_.size() && i < sectors_.size(); ++i) {
        const GMenuConfigData& e = entries_[i];
        const Sector& s = sectors_[i];
        const int n = e.ChildCount();
        const bool inside = s.start <= p.angle && p.angle <= s.end;
        // Markers hint at sub-entries that are closed; they are left out only in the sector whose
        // sub-entries are open under the pointer.
        if (n > 0 && !(far && inside && childrenOpen_)) {
            // With a sector radius of 30 this is 44; the marker's own radius is 7, so a gap of 7
            // px remains between it and the entry's circle.
            const double distance = static_cast<int>(7 + s.radius + 7);
            const auto marker = [&](double angle) {
                DrawEntryCircle(dc, static_cast<int>(s.cx + distance * std::cos(angle)),
                                static_cast<int>(s.cy + distance * std::sin(angle)), nullptr, false);
            };
            if (n == 2) {
                marker(s.centre + Radians(kMarkerAngle));
                marker(s.centre - Radians(kMarkerAngle));
            } else {
                marker(s.centre);
            }
        }
        if (highlight_.entry != static_cast<int>(i))
            continue;
        if (childrenOpen_ && n > 0) {
            SelectObject(dc, GetPen(kPointerPen));
            const double toEntry = std::hypot(s.cx - kCentre, s.cy - kCentre);
            // Keeps the division below away from zero. With the entry 150 px out and a circle
            // radius of 30, k is 0.8 and the line ends 120 px out, at the circle's edge.
            if (toEntry > kDeadRadius) {
                const double k = (toEntry - sizes_.circleRadius) / toEntry;
                Line(dc, kCentre, kCentre, static_cast<int>(kCentre + (s.cx - kCentre) * k),
                     static_cast<int>(kCentre + (s.cy - kCentre) * k));
            }
            const double toPointer = std::hypot(x - s.cx, y - s.cy);
            // Skipped while the pointer is over the circle. At 62 px from the entry with a circle
            // radius of 30, k is 31/62, so the line starts one pixel outside the circle.
            if (toPointer > sizes_.circleRadius) {
                const double k = (sizes_.circleRadius + 1) / toPointer;
                Line(dc, static_cast<int>(s.cx + (x - s.cx) * k), static_cast<int>(s.cy + (y - s.cy) * k), x, y);
            }
            openChildren = ChildPlaces(e, s, sizes_);
            for (const ChildPlace& c : openChildren) {
                const GMenuConfigData& child = c.which == 1 ? *e.child1 : *e.child2;
                const bool hit = highlight_.child == c.which;
                DrawEntryCircle(dc, c.cx, c.cy, &child, hit);
                DrawEntryText(dc, c.cx, c.cy, child, hit);
            }
        }
        // Drawn after the lines so that the circle covers their ends. When a sub-entry is hit, it
        // carries the highlight instead of its parent.
        if (highlight_.child == 0) {
            DrawEntryCircle(dc, s.cx, s.cy, &e, true);
            DrawEntryText(dc, s.cx, s.cy, e, true);
        }
        // An empty text means there is no choice, for example over a disabled item. The box comes
        // after the entry and its sub-entries and so lies over them.
        if (!labelText_.empty())
            DrawLabelBox(dc);
    }
    PresentDynamic(x, y);
    (void)openChildren;
}

void ZgMenu::PresentDynamic(int x, int y)
{
    (void)x;
    (void)y;
    if (!window_)
        return;
    if (mode_ == 2) {
        const int f = sizes_.FadeRadius();
        // Region mode has no overlay: the window's shape is rebuilt for each frame from the ring,
        // the open sub-entries and the label, since what lies outside it is not shown.
        HRGN region = CreateEllipticRgn(kCentre - f, kCentre - f, kCentre + f + 1, kCentre + f + 1);
        if (childrenOpen_ && highlight_.entry >= 0) {
            const std::size_t i = static_cast<std::size_t>(highlight_.entry);
            for (const ChildPlace& c : ChildPlaces(entries_[i], sectors_[i], sizes_)) {
                // Matches the 5 px by which DrawEntryCircle enlarges a highlighted circle;
                // otherwise its edge would be cut off.
                const int grow = highlight_.child == c.which ? 5 : 0;
                const int r = sizes_.circleRadius;
                HRGN part = CreateEllipticRgn(c.cx - r - 1 - grow, c.cy - r - 1 - grow, c.cx + r + 2 + grow,
                                              c.cy + r + 2 + grow);
                CombineRgn(region, region, part, RGN_OR);
                DeleteObject(part);
            }
        }
        if (!labelText_.empty()) {
            HRGN label = CreateRoundRectRgn(labelRect_.left, labelRect_.top, labelRect_.right, labelRect_.bottom, 10,
                                            10);
            CombineRgn(region, region, label, RGN_OR);
            DeleteObject(label);
        }
        // The window takes over the combined region, so only the parts joined into it are deleted
        // here.
        SetWindowRgn(window_, region, TRUE);
        HDC dc = GetDC(window_);
        BitBlt(dc, 0, 0, kSize, kSize, memoryDC_, 0, 0, SRCCOPY);
        ReleaseDC(window_, dc);
        return;
    }
    if (!overlay_)
        return;
    HDC screen = GetDC(nullptr);
    SIZE size{kSize, kSize};
    POINT source{0, 0};
    // No per-pixel alpha here: pixels of kEmpty are transparent through the colour key, and the
    // rest is shown solid at 255.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
    UpdateLayeredWindowSafe(overlay_, screen, nullptr, &size, memoryDC_, &source, kEmpty, &blend,
                            ULW_COLORKEY | ULW_ALPHA);
    ReleaseDC(nullptr, screen);
}
