// DeviceContext: the object behind an HDC. A memory DC draws on the bitmap selected into it; a surface DC
// (the screen, a window) draws on a surface it is given, at a device origin and inside a system clip
// region that its owner (the window layer) sets. Coordinates: device = logical - window origin + viewport
// origin; surface = device + device origin.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

// Coordinates in 64 bits. A logical coordinate anywhere in the int range, moved by the DC's origins,
// can leave that range; drawing works out positions in 64 bits and clips them to the surface, as
// Windows takes any 32-bit coordinate and draws what falls inside.
struct WidePoint {
    long long x;
    long long y;
};
struct WideRect {
    long long left;
    long long top;
    long long right;
    long long bottom;
};

// A 64-bit value held to the int range.
constexpr int SaturatedInt(long long v)
{
    return v > 2147483647LL ? 2147483647 : v < -2147483648LL ? static_cast<int>(-2147483648LL) : static_cast<int>(v);
}
// A rectangle with each side held to the int range (their order kept): surfaces lie well inside that
// range, so the pixels it covers on a surface are those of the exact rectangle.
RECT SaturatedRect(const WideRect& r);
WideRect NormalisedRect(const WideRect& r);
inline WideRect WideOf(const RECT& r) { return WideRect{r.left, r.top, r.right, r.bottom}; }
inline WideRect Inflated(const WideRect& r, long long dx, long long dy)
{
    return WideRect{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

// The drawing attributes of a DC: what SaveDC saves and RestoreDC brings back.
struct DcAttributes {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    std::shared_ptr<PenObject> penObject;
    std::shared_ptr<BrushObject> brushObject;
    std::shared_ptr<FontObject> fontObject;
    std::shared_ptr<BitmapObject> bitmapObject;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    int graphicsMode = GM_COMPATIBLE;
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    POINT brushOrg{0, 0};
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    POINT position{0, 0};
    std::optional<Region> clip;  // device coordinates; none = no clip region
};

// A path being recorded (BeginPath ... EndPath): figures of straight segments in logical coordinates.
struct Path {
    enum class State { None, Open, Closed };
    State state = State::None;
    std::vector<std::vector<POINT>> figures;
    std::vector<bool> closed;
};

class DeviceContext {
public:
    enum class Kind { Memory, Surface };

    explicit DeviceContext(Kind kind);
    ~DeviceContext();

    Kind GetKind() const { return kind_; }
    DcAttributes& Attributes() { return attrs_; }
    const DcAttributes& Attributes() const { return attrs_; }
    std::vector<DcAttributes>& SavedStates() { return saved_; }
    Path& CurrentPath() { return path_; }

    // The surface drawn on (the selected bitmap's for a memory DC); may be null.
    Surface* Target() const;
    std::shared_ptr<Surface> TargetShared() const;
    int BitsPerPixel() const;

    // Surface DCs: where they draw. The clip is in device coordinates (none = the whole surface).
    void SetSurface(std::shared_ptr<Surface> surface, POINT deviceOrigin, std::optional<Region> systemClip);
    POINT DeviceOrigin() const { return deviceOrigin_; }
    const std::optional<Region>& SystemClip() const { return systemClip_; }
    void SetBitsPerPixelOverride(int bits) { bitsOverride_ = bits; }

    // The surface pixels drawing may touch: surface bounds, system clip and clip region.
    const Region& EffectiveClip();
    void InvalidateClip() { clipValid_ = false; }

    // Logical -> device -> surface, exact in 64 bits; the POINT and RECT forms hold the result to the int
    // range (a rectangle is then still exact on the surface; a point beyond the range is not).
    WidePoint ToSurfaceWide(POINT logical) const;
    WideRect ToSurfaceWide(const RECT& logical) const;
    POINT ToDevice(POINT logical) const;
    POINT ToLogical(POINT device) const;
    POINT ToSurface(POINT logical) const;
    RECT ToSurface(const RECT& logical) const;

    // A DC on the screen brings the desktop up to date before it draws or is read.
    void MarkScreen() { screen_ = true; }
    bool IsScreen() const { return screen_; }
    void Prepare()
    {
        if (screen_)
            ComposeScreen();
    }

    // Called when the DC is deleted or released (the window layer's bookkeeping).
    std::function<void()> onDelete;
    // Opaque owner data for the layer that made a surface DC (the window it belongs to).
    HWND window = nullptr;

private:
    Kind kind_;
    DcAttributes attrs_;
    std::vector<DcAttributes> saved_;
    Path path_;
    std::shared_ptr<Surface> surface_;
    POINT deviceOrigin_{0, 0};
    std::optional<Region> systemClip_;
    int bitsOverride_ = 0;
    bool screen_ = false;
    Region clipCache_;
    RECT clipBounds_{0, 0, 0, 0};
    bool clipValid_ = false;
};

// The DC behind a handle (null when unknown or deleted).
DeviceContext* FindDC(HDC dc);
std::size_t LiveDCCount();

// A DC drawing on a surface: the window layer makes window DCs and the screen DC with it. The default
// objects are selected; delete it with DeleteDC.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT deviceOrigin, std::optional<Region> systemClip);
// A DC on the whole screen surface; it brings the desktop up to date only when it draws or is read.
HDC CreateScreenDC();

}  // namespace platform::gdi
