/*
 * Keeps the table of live device contexts and carries out the calls that create, delete, save,
 * restore, query and change them. Handles are resolved through FindDC, and the drawing state sits
 * in one DcAttributes value that can be copied whole, which is how SaveDC and RestoreDC work.
 * Points go from logical to device coordinates through the window and viewport origins, then to
 * the surface through the device origin. The clip is cached in surface coordinates, so code that
 * changes the clip region, system clip or target must invalidate it before it is next read.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cwchar>

#include "platform/core/handle_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/screen.h"

namespace platform::gdi {
namespace {

// Built on first use, so it is ready even for a call made while other static objects are being
// constructed.
HandleTable<HDC, DeviceContext>& Contexts()
{
    static HandleTable<HDC, DeviceContext> table;
    return table;
}

// The 1 x 1 monochrome bitmap every new memory DC starts with.
std::shared_ptr<BitmapObject> DefaultBitmap(HGDIOBJ* handle)
{
    // Filled in by the initialiser of bitmap below, which runs once; h is declared first so that
    // the lambda can refer to it. All memory DCs share this one bitmap, which works because stock
    // bitmaps are never given an owner.
    static HGDIOBJ h = nullptr;
    static std::shared_ptr<BitmapObject> bitmap = [] {
        auto b = std::make_shared<BitmapObject>();
        b->surface = std::make_shared<Surface>(1, 1, 1);
        b->reportedBitsPerPixel = 1;
        b->MarkStock();
        h = AddObject(b);
        return b;
    }();
    if (handle)
        *handle = h;
    return bitmap;
}

void SelectDefaults(DeviceContext& dc)
{
    // Each handle is set together with its object. The handle is what SelectObject returns later,
    // while the shared pointer keeps the object alive for drawing, so the two must always change
    // as a pair.
    DcAttributes& a = dc.Attributes();
    a.pen = StockHandle(BLACK_PEN);
    a.penObject = std::static_pointer_cast<PenObject>(StockObject(BLACK_PEN));
    a.brush = StockHandle(WHITE_BRUSH);
    a.brushObject = std::static_pointer_cast<BrushObject>(StockObject(WHITE_BRUSH));
    a.font = StockHandle(SYSTEM_FONT);
    a.fontObject = std::static_pointer_cast<FontObject>(StockObject(SYSTEM_FONT));
    // Only memory DCs draw on a selected bitmap; other kinds get their surface from SetSurface.
    if (dc.GetKind() == DeviceContext::Kind::Memory)
        a.bitmapObject = DefaultBitmap(&a.bitmap);
}

// Tells the three results apart by the number of rectangles, so a region made of two rectangles is
// already complex.
int RegionType(const Region& r)
{
    if (r.IsEmpty())
        return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Everything the DC can draw on, in device coordinates: the clip base when no clip region is set.
Region DrawableDeviceArea(DeviceContext& dc)
{
    Surface* s = dc.Target();
    Region area(s ? s->Bounds() : RECT{0, 0, 0, 0});
    // Turns surface coordinates into device ones: a surface 800 wide with a device origin of 100
    // covers -100 to 700. This must come before the intersection, because the system clip is kept
    // in device coordinates. The origin is widened before it is negated, so the smallest int does
    // not overflow.
    area.Offset(-static_cast<long long>(dc.DeviceOrigin().x), -static_cast<long long>(dc.DeviceOrigin().y));
    if (dc.SystemClip())
        area = area.Intersect(*dc.SystemClip());
    return area;
}

void SetBitmapOwner(const std::shared_ptr<BitmapObject>& bitmap, DeviceContext* owner)
{
    // A stock bitmap may be in many DCs at once, so it never records an owner.
    if (bitmap && !bitmap->IsStock())
        bitmap->selectedInto = owner;
}

// Takes logical corners and gives a device rectangle with its edges in order, so callers may pass
// the corners either way round.
RECT LogicalRect(const DeviceContext& dc, int left, int top, int right, int bottom)
{
    const POINT a = dc.ToDevice(POINT{left, top});
    const POINT b = dc.ToDevice(POINT{right, bottom});
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// The kind has to be set before the defaults are chosen, since it decides whether a bitmap is
// selected.
DeviceContext::DeviceContext(Kind kind) : kind_(kind) { SelectDefaults(*this); }

DeviceContext::~DeviceContext()
{
    // Bitmaps can outlive the DC, so their raw back pointers are cleared here; a stale one would
    // make SelectObject refuse them elsewhere.
    SetBitmapOwner(attrs_.bitmapObject, nullptr);
    for (auto& s : saved_)
        if (s.bitmapObject && s.bitmapObject->selectedInto == this)
            s.bitmapObject->selectedInto = nullptr;
}

Surface* DeviceContext::Target() const
{
    // A memory DC looks up its bitmap each time, so selecting another one changes the target at
    // once. The result can be null, and callers must check it.
    if (kind_ == Kind::Memory)
        return attrs_.bitmapObject ? attrs_.bitmapObject->surface.get() : nullptr;
    return surface_.get();
}

// Makes the same choice as Target but shares ownership, so the surface stays alive even if the DC
// switches to another one.
std::shared_ptr<Surface> DeviceContext::TargetShared() const
{
    if (kind_ == Kind::Memory)
        return attrs_.bitmapObject ? attrs_.bitmapObject->surface : nullptr;
    return surface_;
}

int DeviceContext::BitsPerPixel() const
{
    // A nonzero override wins over the surface; with neither, the screen's depth is the answer.
    if (bitsOverride_)
        return bitsOverride_;
    Surface* s = Target();
    return s ? s->BitsPerPixel() : Screen().bitsPerPixel;
}

void DeviceContext::SetSurface(std::shared_ptr<Surface> surface, POINT deviceOrigin, std::optional<Region> systemClip)
{
    surface_ = std::move(surface);
    deviceOrigin_ = deviceOrigin;
    systemClip_ = std::move(systemClip);
    // Needed because EffectiveClip notices only a change of bounds by itself, not a new origin or
    // system clip on a surface of equal size.
    clipValid_ = false;
}

const Region& DeviceContext::EffectiveClip()
{
    Surface* s = Target();
    // A surface can be resized under the DC (the screen), so the bounds are checked on every use.
    const RECT bounds = s ? s->Bounds() : RECT{0, 0, 0, 0};
    // Rebuilds only after an invalidation or a change of the surface's bounds. The result is a
    // reference to the cache, so its contents change at the next rebuild.
    if (!clipValid_ || bounds != clipBounds_) {
        clipBounds_ = bounds;
        Region clip(bounds);
        if (systemClip_) {
            // Both clips are stored in device coordinates and the cache in surface coordinates.
            // The shift is made on a copy, so that a rebuild does not move the stored region
            // again.
            Region sys = *systemClip_;
            sys.Offset(deviceOrigin_.x, deviceOrigin_.y);
            clip = clip.Intersect(sys);
        }
        if (attrs_.clip) {
            Region user = *attrs_.clip;
            user.Offset(deviceOrigin_.x, deviceOrigin_.y);
            clip = clip.Intersect(user);
        }
        clipCache_ = std::move(clip);
        clipValid_ = true;
    }
    return clipCache_;
}

// With x 5, window origin 10, viewport origin 30 and device origin 100, the result is 5 - 10 + 30
// + 100 = 125. The first operand is widened so that the whole sum is done in 64 bits.
WidePoint DeviceContext::ToSurfaceWide(POINT p) const
{
    return WidePoint{static_cast<long long>(p.x) - attrs_.windowOrg.x + attrs_.viewportOrg.x + deviceOrigin_.x,
                     static_cast<long long>(p.y) - attrs_.windowOrg.y + attrs_.viewportOrg.y + deviceOrigin_.y};
}

// The corners are converted as given: a rectangle with swapped edges stays swapped until
// NormalisedRect puts it in order.
WideRect DeviceContext::ToSurfaceWide(const RECT& r) const
{
    const WidePoint a = ToSurfaceWide(POINT{r.left, r.top});
    const WidePoint b = ToSurfaceWide(POINT{r.right, r.bottom});
    return WideRect{a.x, a.y, b.x, b.y};
}

// Stops short of the device origin, which only the ToSurface functions add. Results beyond the int
// range are held at its limits.
POINT DeviceContext::ToDevice(POINT p) const
{
    return POINT{SaturatedInt(static_cast<long long>(p.x) - attrs_.windowOrg.x + attrs_.viewportOrg.x),
                 SaturatedInt(static_cast<long long>(p.y) - attrs_.windowOrg.y + attrs_.viewportOrg.y)};
}

// The reverse of ToDevice, exact as long as neither conversion reached an int limit.
POINT DeviceContext::ToLogical(POINT p) const
{
    return POINT{SaturatedInt(static_cast<long long>(p.x) + attrs_.windowOrg.x - attrs_.viewportOrg.x),
                 SaturatedInt(static_cast<long long>(p.y) + attrs_.windowOrg.y - attrs_.viewportOrg.y)};
}

POINT DeviceContext::ToSurface(POINT p) const
{
    const WidePoint s = ToSurfaceWide(p);
    return POINT{SaturatedInt(s.x), SaturatedInt(s.y)};
}

RECT DeviceContext::ToSurface(const RECT& r) const { return SaturatedRect(ToSurfaceWide(r)); }

// Each edge is limited on its own, so a rectangle lying wholly beyond the int range can come out
// empty, but edges in order stay in order.
RECT SaturatedRect(const WideRect& r)
{
    return RECT{SaturatedInt(r.left), SaturatedInt(r.top), SaturatedInt(r.right), SaturatedInt(r.bottom)};
}

WideRect NormalisedRect(const WideRect& r)
{
    return WideRect{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                    std::max(r.top, r.bottom)};
}

// The pointer does not own the context: DeleteDC takes it out of the table, so do not keep it
// across a call that may delete the DC.
DeviceContext* FindDC(HDC dc) { return dc ? Contexts().Find(dc) : nullptr; }

std::size_t LiveDCCount() { return Contexts().Size(); }

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT deviceOrigin, std::optional<Region> systemClip)
{
    auto dc = std::make_shared<DeviceContext>(DeviceContext::Kind::Surface);
    dc->SetSurface(std::move(surface), deviceOrigin, std::move(systemClip));
    return Contexts().Add(std::move(dc));
}

HDC CreateScreenDC()
{
    HDC dc = CreateSurfaceDC(ScreenSurface(), POINT{0, 0}, std::nullopt);
    FindDC(dc)->MarkScreen();
    return dc;
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

HDC CreateCompatibleDC(HDC dc)
{
    // The given DC is only checked. None of its attributes are copied, so the new DC starts with
    // the defaults, and null is accepted as well.
    if (dc && !FindDC(dc))
        return nullptr;
    return Contexts().Add(std::make_shared<DeviceContext>(DeviceContext::Kind::Memory));
}

HDC CreateDCW(LPCWSTR driver, LPCWSTR, LPCWSTR, const void*)
{
    // The comparison is exact, including upper case; any other driver name gives null.
    if (!driver || std::wcscmp(driver, L"DISPLAY") != 0)
        return nullptr;
    return CreateScreenDC();
}

BOOL DeleteDC(HDC dc)
{
    // The handle leaves the table first, so it no longer resolves when onDelete runs. The local
    // reference keeps the object alive through that callback, and its destructor then releases the
    // bitmap.
    std::shared_ptr<DeviceContext> object = Contexts().Remove(dc);
    if (!object)
        return FALSE;
    if (object->onDelete)
        object->onDelete();
    return TRUE;
}

int SaveDC(HDC dc)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return 0;
    // Levels count from 1, so the new size is the level just saved and 0 is free to mean failure.
    // The copy shares the selected objects, which keeps them alive while the state is saved.
    c->SavedStates().push_back(c->Attributes());
    return static_cast<int>(c->SavedStates().size());
}

BOOL RestoreDC(HDC dc, int savedLevel)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return FALSE;
    auto& saved = c->SavedStates();
    const int count = static_cast<int>(saved.size());
    // Negative levels count back from the newest: with 3 saved states, -1 means 3 and -3 means 1.
    // Zero and anything beyond the stack fail.
    const int level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
    if (level < 1 || level > count)
        return FALSE;
    // Copied out before the resize destroys it. The chosen level goes as well as those above it:
    // restoring level 2 of 3 leaves one.
    DcAttributes restored = saved[static_cast<std::size_t>(level - 1)];
    saved.resize(static_cast<std::size_t>(level - 1));
    // The old bitmap is released before the restored one is claimed, so when both are the same
    // bitmap it still ends up owned by this DC.
    SetBitmapOwner(c->Attributes().bitmapObject, nullptr);
    c->Attributes() = std::move(restored);
    SetBitmapOwner(c->Attributes().bitmapObject, c);
    // Both the clip region and the target may have changed with the attributes.
    c->InvalidateClip();
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return 0;
    const ScreenSettings& s = Screen();
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return 1;  // raster display
    case HORZSIZE:
        // Pixels to millimetres at 25.4 per inch, scaled by ten to stay in integers: 1920 pixels
        // at 96 dpi give 1920 * 254 / 960 = 508.
        return MulDiv(s.width, 254, s.dpiX * 10);
    case VERTSIZE:
        return MulDiv(s.height, 254, s.dpiY * 10);
    case HORZRES:
    case DESKTOPHORZRES:
        return s.width;
    case VERTRES:
    case DESKTOPVERTRES:
        return s.height;
    case BITSPIXEL:
        // Every DC here belongs to the display, so it answers the display's depth.
        return s.bitsPerPixel;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
        return -1;
    case NUMFONTS:
        return 0;
    case NUMCOLORS:
        // A depth of 8 gives 256 colours; above that the count is reported as -1.
        return s.bitsPerPixel > 8 ? -1 : (1 << s.bitsPerPixel);
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS:
        return 0xFF;
    case TEXTCAPS:
        return 0x7E07;
    case CLIPCAPS:
        return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_FLOODFILL | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        return 51;
    case LOGPIXELSX:
        return s.dpiX;
    case LOGPIXELSY:
        return s.dpiY;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case VREFRESH:
        return 60;
    case BLTALIGNMENT:
        return 0;
    case SHADEBLENDCAPS:
        return SB_CONST_ALPHA | SB_PIXEL_ALPHA | SB_GRAD_RECT | SB_GRAD_TRI;
    default:
        return 0;
    }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    DeviceContext* c = FindDC(dc);
    // Held as a shared reference, which the DC then stores, so a selected object lives at least as
    // long as it is selected.
    std::shared_ptr<GdiObject> o = FindSharedObject(object);
    if (!c || !o)
        return nullptr;
    DcAttributes& a = c->Attributes();
    HGDIOBJ previous = nullptr;
    switch (o->Kind()) {
    case ObjectKind::Pen:
        previous = a.pen;
        a.pen = object;
        a.penObject = std::static_pointer_cast<PenObject>(o);
        return previous;
    case ObjectKind::Brush:
        previous = a.brush;
        a.brush = object;
        a.brushObject = std::static_pointer_cast<BrushObject>(o);
        return previous;
    case ObjectKind::Font:
        previous = a.font;
        a.font = object;
        a.fontObject = std::static_pointer_cast<FontObject>(o);
        return previous;
    case ObjectKind::Bitmap: {
        // Refused before anything is changed, so the current bitmap stays selected.
        if (c->GetKind() != DeviceContext::Kind::Memory)
            return nullptr;
        auto bitmap = std::static_pointer_cast<BitmapObject>(o);
        // A bitmap belongs to one DC at a time, but selecting it again into the DC that already
        // has it is allowed.
        if (bitmap->selectedInto && bitmap->selectedInto != c)
            return nullptr;
        previous = a.bitmap;
        // Release before claim: in the other order, selecting the same bitmap again would leave it
        // without an owner.
        SetBitmapOwner(a.bitmapObject, nullptr);
        a.bitmap = object;
        a.bitmapObject = bitmap;
        SetBitmapOwner(bitmap, c);
        c->InvalidateClip();
        return previous;
    }
    // Regions do not follow the pattern of the other kinds: the result is the type of the
    // resulting clip, cast to a handle, and not the previous object. The region is copied, so the
    // DC does not hold on to it.
    case ObjectKind::Region: {
        const int type = SelectClipRgn(dc, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(type));
    }
    case ObjectKind::Palette:
        return nullptr;
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return c->Attributes().pen;
    case OBJ_BRUSH:
        return c->Attributes().brush;
    case OBJ_FONT:
        return c->Attributes().font;
    case OBJ_BITMAP:
        return c->Attributes().bitmap;
    // Every other type gives null, regions included, since the clip is kept as a copy without a
    // handle.
    default:
        return nullptr;
    }
}

namespace {

// Sets one attribute and answers the previous value, or fail for an unknown DC.
template <typename T, typename Member>
T Exchange(HDC dc, Member member, T value, T fail)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return fail;
    // The old value is copied before the write. T is deduced from both value and fail, so callers
    // must pass the two with the same type.
    T previous = c->Attributes().*member;
    c->Attributes().*member = value;
    return previous;
}

template <typename T, typename Member>
T Read(HDC dc, Member member, T fail)
{
    DeviceContext* c = FindDC(dc);
    return c ? c->Attributes().*member : fail;
}

// Changing an origin here leaves the cached clip valid, because the clip is stored in device
// coordinates and logical origins do not enter into it.
BOOL ExchangePoint(HDC dc, POINT DcAttributes::*member, POINT value, POINT* previous, bool offset)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return FALSE;
    POINT& p = c->Attributes().*member;
    // Written before the change, and optional: null just skips it.
    if (previous)
        *previous = p;
    // Offsets are added in 64 bits and held at the int limits, so repeated moves cannot wrap
    // round.
    p = offset ? POINT{SaturatedInt(static_cast<long long>(p.x) + value.x),
                       SaturatedInt(static_cast<long long>(p.y) + value.y)}
               : value;
    return TRUE;
}

BOOL ReadPoint(HDC dc, POINT DcAttributes::*member, POINT* out)
{
    DeviceContext* c = FindDC(dc);
    if (!c || !out)
        return FALSE;
    *out = c->Attributes().*member;
    return TRUE;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    // The top byte is dropped, so no stored colour can equal CLR_INVALID and the failure result
    // stays unambiguous. The other colour setters rely on this too.
    return Exchange(dc, &DcAttributes::textColor, color & kRgbMask, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcAttributes::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color)
{
    return Exchange(dc, &DcAttributes::bkColor, color & kRgbMask, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcAttributes::bkColor, CLR_INVALID); }

int SetBkMode(HDC dc, int mode)
{
    // An unknown mode leaves the current one in place and answers 0, the same result as for an
    // unknown DC.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Exchange(dc, &DcAttributes::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DcAttributes::bkMode, 0); }

int SetROP2(HDC dc, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return Exchange(dc, &DcAttributes::rop2, mode, 0);
}
int GetROP2(HDC dc) { return Read(dc, &DcAttributes::rop2, 0); }

// Blit reads this mode: HALFTONE turns on averaging when a colour destination is stretched.
int SetStretchBltMode(HDC dc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return Exchange(dc, &DcAttributes::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc) { return Read(dc, &DcAttributes::stretchMode, 0); }

int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return Exchange(dc, &DcAttributes::polyFillMode, mode, 0);
}
int GetPolyFillMode(HDC dc) { return Read(dc, &DcAttributes::polyFillMode, 0); }

UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DcAttributes::textAlign, align & TA_MASK, GDI_ERROR); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DcAttributes::textAlign, GDI_ERROR); }
int SetTextCharacterExtra(HDC dc, int extra)
{
    // The cast gives the failure value the same type as extra, as Exchange requires. Zero cannot
    // signal failure here because it is an ordinary spacing.
    return Exchange(dc, &DcAttributes::charExtra, extra, static_cast<int>(0x80000000));
}
int GetTextCharacterExtra(HDC dc) { return Read(dc, &DcAttributes::charExtra, static_cast<int>(0x80000000)); }

int SetMapMode(HDC dc, int mode)
{
    // Only MM_TEXT is offered: one logical unit is one pixel.
    if (mode != MM_TEXT)
        return 0;
    return Exchange(dc, &DcAttributes::mapMode, mode, 0);
}
int GetMapMode(HDC dc) { return Read(dc, &DcAttributes::mapMode, 0); }
// The coordinate conversions above use only the origins, so switching this mode does not change
// where points land.
int SetGraphicsMode(HDC dc, int mode)
{
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED)
        return 0;
    return Exchange(dc, &DcAttributes::graphicsMode, mode, 0);
}
int GetGraphicsMode(HDC dc) { return Read(dc, &DcAttributes::graphicsMode, 0); }

COLORREF SetDCBrushColor(HDC dc, COLORREF color)
{
    return Exchange(dc, &DcAttributes::dcBrushColor, color & kRgbMask, CLR_INVALID);
}
COLORREF GetDCBrushColor(HDC dc) { return Read(dc, &DcAttributes::dcBrushColor, CLR_INVALID); }
COLORREF SetDCPenColor(HDC dc, COLORREF color)
{
    return Exchange(dc, &DcAttributes::dcPenColor, color & kRgbMask, CLR_INVALID);
}
COLORREF GetDCPenColor(HDC dc) { return Read(dc, &DcAttributes::dcPenColor, CLR_INVALID); }

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return ExchangePoint(dc, &DcAttributes::brushOrg, POINT{x, y}, previous, false);
}
BOOL GetBrushOrgEx(HDC dc, POINT* origin) { return ReadPoint(dc, &DcAttributes::brushOrg, origin); }

COLORREF GetNearestColor(HDC dc, COLORREF color)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return CLR_INVALID;
    color &= kRgbMask;
    // Tested first, so a monochrome bitmap answers one of its two colours whatever the display's
    // depth.
    if (c->BitsPerPixel() == 1)
        return ColorFromPixel(MonoPixel(PixelFromColor(color)));
    // Memory DCs count as 32 bits deep even on a 16-bit display, so their colours come back
    // unchanged.
    const int bits = c->GetKind() == DeviceContext::Kind::Memory ? 32 : Screen().bitsPerPixel;
    if (bits == 16) {
        // 5-6-5: each channel keeps its top bits, replicated into the low ones.
        auto q = [](int v, int keep) {
            // For 200 kept to 5 bits, top is 25 and the result 200 | 6 = 206; kept to 6 bits it is
            // 200 | 3 = 203. Filling the low bits this way maps 255 to 255 instead of 248.
            const int top = v >> (8 - keep);
            return (top << (8 - keep)) | (top >> (2 * keep - 8));
        };
        return RGB(q(GetRValue(color), 5), q(GetGValue(color), 6), q(GetBValue(color), 5));
    }
    return color;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return ExchangePoint(dc, &DcAttributes::windowOrg, POINT{x, y}, previous, false);
}
BOOL GetWindowOrgEx(HDC dc, POINT* origin) { return ReadPoint(dc, &DcAttributes::windowOrg, origin); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous)
{
    return ExchangePoint(dc, &DcAttributes::windowOrg, POINT{dx, dy}, previous, true);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return ExchangePoint(dc, &DcAttributes::viewportOrg, POINT{x, y}, previous, false);
}
BOOL GetViewportOrgEx(HDC dc, POINT* origin) { return ReadPoint(dc, &DcAttributes::viewportOrg, origin); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous)
{
    return ExchangePoint(dc, &DcAttributes::viewportOrg, POINT{dx, dy}, previous, true);
}

BOOL LPtoDP(HDC dc, POINT* points, int count)
{
    DeviceContext* c = FindDC(dc);
    // A null array is accepted when count is zero or negative, as nothing is then read.
    if (!c || (count > 0 && !points))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = c->ToDevice(points[i]);
    return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* points, int count)
{
    DeviceContext* c = FindDC(dc);
    if (!c || (count > 0 && !points))
        return FALSE;
    // Converts in place, so the caller's device points are lost.
    for (int i = 0; i < count; ++i)
        points[i] = c->ToLogical(points[i]);
    return TRUE;
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return ERROR;
    std::optional<Region>& clip = c->Attributes().clip;
    // A null region is valid only with RGN_COPY, where it removes the clip region and leaves the
    // surface and system clip as the only limits.
    if (!region) {
        if (mode != RGN_COPY)
            return ERROR;
        clip.reset();
    } else {
        const Region* r = RegionOf(region);
        if (!r)
            return ERROR;
        // With no region set, the combining modes start from everything drawable, so that
        // RGN_DIFF, for instance, cuts a hole in the whole area. The region is taken in device
        // coordinates, not logical ones.
        const Region base = clip ? *clip : DrawableDeviceArea(*c);
        switch (mode) {
        case RGN_COPY:
            // Copied by value, so the caller may change or delete its region afterwards.
            clip = *r;
            break;
        case RGN_AND:
            clip = base.Intersect(*r);
            break;
        case RGN_OR:
            clip = base.Union(*r);
            break;
        case RGN_XOR:
            clip = base.Xor(*r);
            break;
        case RGN_DIFF:
            clip = base.Subtract(*r);
            break;
        default:
            // Leaves before anything has been assigned, so an unknown mode keeps the old clip.
            return ERROR;
        }
    }
    c->InvalidateClip();
    // Describes what can really be drawn on, not the region just given: one lying entirely off the
    // surface answers NULLREGION.
    return RegionType(c->EffectiveClip());
}

int GetClipRgn(HDC dc, HRGN region)
{
    DeviceContext* c = FindDC(dc);
    Region* r = RegionOf(region);
    if (!c || !r)
        return -1;
    // No region set is different from an error: the answer is 0 and the caller's region is left as
    // it was. Only the DC's own clip is reported, without the surface or system limits.
    if (!c->Attributes().clip)
        return 0;
    *r = *c->Attributes().clip;
    return 1;
}

int GetClipBox(HDC dc, RECT* rect)
{
    DeviceContext* c = FindDC(dc);
    if (!c || !rect)
        return ERROR;
    const Region& clip = c->EffectiveClip();
    RECT box = clip.Bounds();
    // An empty clip skips the conversion, so its bounds are not shifted by the origins.
    if (!clip.IsEmpty()) {
        const POINT origin = c->DeviceOrigin();
        // The clip is in surface coordinates, so the device origin is taken off before ToLogical:
        // surface x 125 with device origin 100, window origin 10 and viewport origin 30 gives 25 +
        // 10 - 30 = 5.
        const POINT a = c->ToLogical(POINT{SaturatedInt(static_cast<long long>(box.left) - origin.x),
                                           SaturatedInt(static_cast<long long>(box.top) - origin.y)});
        const POINT b = c->ToLogical(POINT{SaturatedInt(static_cast<long long>(box.right) - origin.x),
                                           SaturatedInt(static_cast<long long>(box.bottom) - origin.y)});
        box = RECT{a.x, a.y, b.x, b.y};
    }
    *rect = box;
    return RegionType(clip);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return ERROR;
    std::optional<Region>& clip = c->Attributes().clip;
    // Without a clip region the current drawable area becomes the start, and the result is stored
    // as a region. If the surface grows later, this clip does not grow with it.
    const Region base = clip ? *clip : DrawableDeviceArea(*c);
    clip = base.Intersect(Region(LogicalRect(*c, left, top, right, bottom)));
    c->InvalidateClip();
    return RegionType(c->EffectiveClip());
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return ERROR;
    std::optional<Region>& clip = c->Attributes().clip;
    const Region base = clip ? *clip : DrawableDeviceArea(*c);
    // The rectangle may lie partly or wholly outside the clip; only the overlap is removed.
    clip = base.Subtract(Region(LogicalRect(*c, left, top, right, bottom)));
    c->InvalidateClip();
    return RegionType(c->EffectiveClip());
}

int OffsetClipRgn(HDC dc, int dx, int dy)
{
    DeviceContext* c = FindDC(dc);
    if (!c)
        return ERROR;
    // The shift is in device units and moves only the DC's own region. With none set nothing
    // moves, and the call just reports the current type.
    if (c->Attributes().clip) {
        c->Attributes().clip->Offset(dx, dy);
        c->InvalidateClip();
    }
    return RegionType(c->EffectiveClip());
}

BOOL PtVisible(HDC dc, int x, int y)
{
    DeviceContext* c = FindDC(dc);
    // There are three results: an unknown DC gives -1, which is nonzero, so callers have to
    // compare with TRUE and not just test for nonzero.
    if (!c)
        return -1;
    const POINT p = c->ToSurface(POINT{x, y});
    return c->EffectiveClip().Contains(p) ? TRUE : FALSE;
}

BOOL RectVisible(HDC dc, const RECT* rect)
{
    DeviceContext* c = FindDC(dc);
    if (!c || !rect)
        return FALSE;
    // Partial overlap is enough. The edges are put in order first, so a rectangle with swapped
    // corners is tested like any other.
    return c->EffectiveClip().Intersects(NormalisedRect(c->ToSurface(*rect))) ? TRUE : FALSE;
}
