/*
 * Creates, loads, copies and draws icons and cursors, each kept in one handle table as a 32-bit
 * colour surface with a monochrome mask. CreateIconIndirect, CopyIcon and LoadImageW fill that
 * table; GetIconInfo and DrawIconEx look a handle up and work from its planes. Drawing ends in
 * DrawMaskedImage, which cuts the image to the clip before it resamples and combines pixels.
 * LoadImageW also loads bitmaps and remembers handles made with LR_SHARED, which works because
 * DestroyIcon leaves shared icons in the table.
 */
#include "platform/gdi/icons.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/core/handle_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/image_resources.h"
#include "platform/gdi/masked_image.h"
#include "platform/gdi/png.h"
#include "platform/gdi/raster.h"
#include "platform/resources/library.h"

namespace platform::gdi {

// The functions here do not write to either surface once the icon has a handle, and CopyIcon
// relies on that when two icons point at the same pixels.
struct IconPlanes {
    std::shared_ptr<Surface> color;  // 32-bit
    std::shared_ptr<Surface> mask;   // monochrome, same size
    bool isIcon = true;
    int hotspotX = 0;
    int hotspotY = 0;
    bool shared = false;
};

namespace {

constexpr int kDefaultIconSize = 32;

// The table is built on the first call, so it does not depend on the order in which static objects
// of other files are set up.
HandleTable<HICON, IconPlanes>& Icons()
{
    static HandleTable<HICON, IconPlanes> table;
    return table;
}

// Copies height rows starting at top into a surface of its own; callers keep top + height within
// the source. top is what splits a double-height mask: for 32 x 64, rows 0 to 31 and then 32 to
// 63.
std::shared_ptr<Surface> Copy(const Surface& s, int top, int height, int bits)
{
    auto out = std::make_shared<Surface>(s.Width(), height, bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < s.Width(); ++x)
            out->SetPixel(x, y, bits == 1 ? MonoPixel(s.Pixel(x, top + y)) : s.Pixel(x, top + y));
    return out;
}

// Null means the size already fits, and the caller then uses the original surface instead of a
// copy.
std::shared_ptr<Surface> Scaled(const Surface& s, int width, int height)
{
    if (s.Width() == width && s.Height() == height)
        return nullptr;
    auto out = std::make_shared<Surface>(width, height, s.BitsPerPixel());
    const std::vector<std::uint32_t> pixels = Resample(s, 0, 0, s.Width(), s.Height(), width, height, false, false,
                                                       false);
    for (int y = 0; y < height; ++y)
        std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * width, out->Row(y));
    return out;
}

// The source indexes along one axis that a nearest resample of `source` pixels to `size` reads: every one
// when the image grows (the step is below one pixel), else the one under each pixel's middle.
std::vector<int> SampledIndexes(int source, long long size)
{
    std::vector<int> out;
    if (size >= source) {
        for (int i = 0; i < source; ++i)
            out.push_back(i);
        return out;
    }
    // Shrinking 32 pixels to 16 gives a step of 2 and reads 1, 3, 5 up to 31. The clamp keeps
    // rounding at the far end from passing the last index.
    const double step = double(source) / double(size);
    for (long long i = 0; i < size; ++i)
        out.push_back(
            static_cast<int>(std::clamp<long long>(static_cast<long long>((double(i) + 0.5) * step), 0, source - 1)));
    return out;
}

// Whether the image drawn at width x height has a pixel with alpha: what its pixels read of the source.
bool HasAlphaAt(const Surface& s, long long width, long long height)
{
    const std::vector<int> columns = SampledIndexes(s.Width(), width), rows = SampledIndexes(s.Height(), height);
    for (int y : rows)
        for (int x : columns)
            if (s.Pixel(x, y) >> 24)
                return true;
    return false;
}

// The pixels of the image drawn at width x height inside part (its coordinates from 0 at the image's
// top-left), row-major; only what shows is resampled, so a huge size costs what shows of it.
class ImagePart {
public:
    // part must lie inside the width x height image. At equal size nothing is resampled and At
    // reads the source itself; otherwise pixels_ holds just the part.
    ImagePart(const Surface& s, long long width, long long height, const RECT& part)
        : source_(s), part_(part), direct_(s.Width() == width && s.Height() == height)
    {
        if (!direct_)
            pixels_ = Resample(s, 0, 0, s.Width(), s.Height(), width, height, false, false, false, part);
    }
    // The pixel at (x, y) of the drawn image; (x, y) lies inside the part.
    std::uint32_t At(long long x, long long y) const
    {
        if (direct_)
            return source_.Pixel(static_cast<int>(x), static_cast<int>(y));
        // pixels_ starts at the part's corner, not the image's. For a part from (10, 5) to (30,
        // 25), At(12, 6) reads index 1 * 20 + 2 = 22.
        const auto width = static_cast<std::size_t>(part_.right - part_.left);
        return pixels_[static_cast<std::size_t>(y - part_.top) * width + static_cast<std::size_t>(x - part_.left)];
    }

private:
    // Held by reference, so the surface must outlive this object.
    const Surface& source_;
    RECT part_;
    bool direct_;
    std::vector<std::uint32_t> pixels_;
};

// Lays c over d, where c's colours are not yet multiplied by its alpha. Adding 127 rounds to
// nearest: 101 at alpha 128 over 0 is 13055 / 255 = 51, for an exact 50.7. The weights add up to
// 255, so a channel cannot spill into the next; the result's top byte is 0.
std::uint32_t BlendStraight(std::uint32_t d, std::uint32_t c)
{
    const unsigned a = c >> 24;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned dc = (d >> shift) & 0xFF, sc = (c >> shift) & 0xFF;
        out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

const ResourceFile* ModuleOf(HINSTANCE instance) { return instance ? FindResourceModule(instance) : nullptr; }

HICON AddIcon(std::shared_ptr<IconPlanes> planes) { return Icons().Add(std::move(planes)); }

}  // namespace

// The table keeps ownership, so the pointer must not be used after the icon is removed.
const IconPlanes* FindIcon(HICON icon) { return icon ? Icons().Find(icon) : nullptr; }

// Includes shared icons, which stay in the table even after DestroyIcon.
std::size_t LiveIconCount() { return Icons().Size(); }

void DrawMaskedImage(DeviceContext& dc, int x, int y, int width, int height, const Surface& color, const Surface* mask,
                     MaskedDraw how, std::optional<std::uint32_t> background)
{
    Raster raster(dc);
    if (!raster.Ready() || width <= 0 || height <= 0)
        return;
    // The image's place in surface coordinates, wide so that a place near the ends of the int range does
    // not overflow; only the part inside the clip is drawn (and resampled, when the size differs).
    const WidePoint origin = dc.ToSurfaceWide(POINT{x, y});
    const RECT clip = raster.Clip().Bounds();
    const WideRect visible{std::max<long long>(origin.x, clip.left), std::max<long long>(origin.y, clip.top),
                           std::min<long long>(origin.x + width, clip.right),
                           std::min<long long>(origin.y + height, clip.bottom)};
    // An image wholly outside the clip stops here, before part could get a negative size.
    if (visible.right <= visible.left || visible.bottom <= visible.top)
        return;
    // Now relative to the image's top-left. Each value lies between 0 and the width or height, so
    // the narrowing to LONG loses nothing.
    const RECT part{static_cast<LONG>(visible.left - origin.x), static_cast<LONG>(visible.top - origin.y),
                    static_cast<LONG>(visible.right - origin.x), static_cast<LONG>(visible.bottom - origin.y)};
    const ImagePart c(color, width, height, part);
    const std::unique_ptr<const ImagePart> m = mask ? std::make_unique<const ImagePart>(*mask, width, height, part)
                                                    : nullptr;
    // Asked of the whole drawn image, not just the visible part, so a partial repaint treats its
    // pixels the same way as a full one.
    const bool alpha = how == MaskedDraw::Normal && HasAlphaAt(color, width, height);
    Surface& target = raster.Target();
    raster.ForEachSpan(SaturatedRect(visible), [&](int sy, int x0, int x1) {
        std::uint32_t* row = target.Row(sy);
        const long long iy = sy - origin.y;
        for (int sx = x0; sx < x1; ++sx) {
            const long long ix = sx - origin.x;
            const std::uint32_t colour = c.At(ix, iy);
            // Without a mask no pixel counts as masked, so MaskOnly then paints black.
            const bool masked = m && (m->At(ix, iy) & kRgbMask);
            std::uint32_t out = row[sx];
            switch (how) {
            case MaskedDraw::ImageOnly:
                out = colour & kRgbMask;
                break;
            case MaskedDraw::MaskOnly:
                out = masked ? kRgbMask : 0u;
                break;
            case MaskedDraw::Normal:
                // With alpha, the mask only decides whether the background replaces the
                // destination under the blend. Without alpha, a masked pixel becomes the
                // background or, if none is given, is XORed with the destination: black leaves the
                // screen as it is and white inverts it.
                if (alpha)
                    out = BlendStraight(masked && background ? *background : row[sx], colour);
                else if (masked)
                    out = background ? *background : ((row[sx] ^ colour) & kRgbMask);
                else
                    out = colour & kRgbMask;
                break;
            }
            row[sx] = raster.Map(out);
        }
    });
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

HICON CreateIconIndirect(ICONINFO* info)
{
    if (!info)
        return nullptr;
    const BitmapObject* mask = FindBitmap(info->hbmMask);
    const BitmapObject* color = FindBitmap(info->hbmColor);
    if (!mask)
        return nullptr;
    auto planes = std::make_shared<IconPlanes>();
    const Surface& ms = *mask->surface;
    if (color) {
        const Surface& cs = *color->surface;
        // The mask may be taller than the colour bitmap, and only its top rows are used; a shorter
        // one would leave rows without a mask.
        if (cs.Width() != ms.Width() || cs.Height() > ms.Height())
            return nullptr;
        planes->color = Copy(cs, 0, cs.Height(), 32);
        planes->mask = Copy(ms, 0, cs.Height(), 1);
    } else {
        // A monochrome icon: the AND mask above the XOR image.
        const int h = ms.Height() / 2;
        // A mask one row high has no two halves. An odd height loses its last row: 33 gives two
        // halves of 16.
        if (h <= 0)
            return nullptr;
        planes->mask = Copy(ms, 0, h, 1);
        planes->color = Copy(ms, h, h, 32);
    }
    planes->isIcon = info->fIcon != FALSE;
    planes->hotspotX = info->fIcon ? planes->color->Width() / 2 : static_cast<int>(info->xHotspot);
    planes->hotspotY = info->fIcon ? planes->color->Height() / 2 : static_cast<int>(info->yHotspot);
    return AddIcon(std::move(planes));
}

HICON CopyIcon(HICON icon)
{
    const IconPlanes* p = FindIcon(icon);
    if (!p)
        return nullptr;
    // Copies the record but shares both surfaces with the original, which live until the last icon
    // using them is gone.
    auto copy = std::make_shared<IconPlanes>(*p);
    // Otherwise DestroyIcon would refuse to remove the copy, which its caller owns.
    copy->shared = false;
    return AddIcon(std::move(copy));
}

BOOL DestroyIcon(HICON icon)
{
    const IconPlanes* p = FindIcon(icon);
    if (!p)
        return FALSE;
    // A shared icon stays valid and the call still reports success, because LoadImageW may hand
    // the same handle to other callers.
    if (!p->shared)
        Icons().Remove(icon);
    return TRUE;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    const IconPlanes* p = FindIcon(icon);
    if (!p || !info)
        return FALSE;
    info->fIcon = p->isIcon ? TRUE : FALSE;
    info->xHotspot = static_cast<DWORD>(p->hotspotX);
    info->yHotspot = static_cast<DWORD>(p->hotspotY);
    // Both bitmaps are new copies that the caller must delete, and changing them does not touch
    // the icon. An icon made from a double-height mask comes back as two bitmaps of equal height.
    info->hbmMask = CreateBitmapHandle(Copy(*p->mask, 0, p->mask->Height(), 1), 1);
    info->hbmColor = CreateBitmapHandle(Copy(*p->color, 0, p->color->Height(), 32), 32);
    return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH brush, UINT flags)
{
    DeviceContext* dc = FindDC(hdc);
    const IconPlanes* p = FindIcon(icon);
    if (!dc || !p || cx < 0 || cy < 0)
        return FALSE;
    // Zero is resolved for each axis alone, to 32 with DI_DEFAULTSIZE or else to the stored size:
    // cx 48 and cy 0 draw a 32 x 32 icon at 48 x 32.
    if (cx == 0)
        cx = (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : p->color->Width();
    if (cy == 0)
        cy = (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : p->color->Height();
    // Has to come before the image, so that masked pixels are combined with the brush's colour and
    // not with what was there before.
    if (brush) {
        const RECT area{x, y, x + cx, y + cy};
        FillRect(hdc, &area, brush);
    }
    const UINT parts = flags & DI_NORMAL;
    if (parts == 0)
        return TRUE;
    const MaskedDraw how = parts == DI_NORMAL  ? MaskedDraw::Normal
                           : parts == DI_IMAGE ? MaskedDraw::ImageOnly
                                               : MaskedDraw::MaskOnly;
    DrawMaskedImage(*dc, x, y, cx, cy, *p->color, p->mask.get(), how);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    const ResourceFile* module = ModuleOf(instance);
    // Only numeric resource ids are accepted; a name given as a string fails, as does loading from
    // a file.
    if (!module || !IS_INTRESOURCE(name) || (flags & LR_LOADFROMFILE) || cx < 0 || cy < 0)
        return nullptr;
    const auto id = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(name));
    using Key = std::tuple<std::uint32_t, UINT, std::uint32_t, int, int, UINT>;
    static std::map<Key, HANDLE> sharedImages;
    // Built before cx and cy are replaced by defaults, so a request for size 0 and one for the
    // size it resolves to keep separate entries.
    const Key key{HandleValue(instance), type, id, cx, cy, flags & LR_DEFAULTSIZE};
    if (flags & LR_SHARED) {
        auto it = sharedImages.find(key);
        if (it != sharedImages.end()) {
            // A remembered handle may have been deleted since. The image is then loaded again and
            // the new handle replaces the old entry at the end.
            const bool alive = type == IMAGE_BITMAP ? FindBitmap(it->second) != nullptr
                                                    : FindIcon(static_cast<HICON>(it->second)) != nullptr;
            if (alive)
                return it->second;
        }
    }
    HANDLE result = nullptr;
    if (type == IMAGE_BITMAP) {
        auto data = module->Find(ResourceType::Bitmap, id);
        auto png = data ? DecodePng(*data) : std::nullopt;
        if (!png)
            return nullptr;
        const Surface& s = *png->surface;
        HBITMAP bitmap = nullptr;
        if (flags & LR_CREATEDIBSECTION) {
            BITMAPINFO info{};
            info.bmiHeader = BITMAPINFOHEADER{
                sizeof(BITMAPINFOHEADER), s.Width(), s.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
            // If the DIB section could not be made, the copy is skipped and the null handle
            // becomes the result.
            if (BitmapObject* b = FindBitmap(bitmap))
                for (int y = 0; y < s.Height(); ++y)
                    std::copy(s.Row(y), s.Row(y) + s.Width(), b->surface->Row(y));
        } else {
            // Hands over the decoded surface without copying it; only the reported depth depends
            // on whether the image has alpha.
            bitmap = CreateBitmapHandle(png->surface, png->hasAlpha ? 32 : 24);
        }
        result = bitmap;
    } else if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        auto data = module->Find(type == IMAGE_ICON ? ResourceType::Icon : ResourceType::Cursor, id);
        // The image is chosen from the headers; only that one is decoded.
        const auto entries = data ? ReadIconEntries(*data) : std::nullopt;
        if (!entries)
            return nullptr;
        // The stored size is used only if both sizes are zero and LR_DEFAULTSIZE is not set. In
        // other cases each zero becomes 32 on its own.
        if (cx == 0 && cy == 0 && !(flags & LR_DEFAULTSIZE)) {
            cx = entries->front().width;
            cy = entries->front().height;
        }
        cx = cx ? cx : kDefaultIconSize;
        cy = cy ? cy : kDefaultIconSize;
        // The width alone chooses the image; the height matters only when that image is then
        // scaled.
        const std::optional<IconImage> chosen = DecodeIconImage(ChooseIconImage(*entries, cx));
        if (!chosen)
            return nullptr;
        const IconImage* best = &*chosen;
        auto planes = std::make_shared<IconPlanes>();
        auto scaledColor = Scaled(*best->color, cx, cy);
        auto scaledMask = Scaled(*best->mask, cx, cy);
        planes->color = scaledColor ? scaledColor : best->color;
        planes->mask = scaledMask ? scaledMask : best->mask;
        planes->isIcon = type == IMAGE_ICON;
        // Measured against the decoded image, not the scaled one: hotspot 8 in a width of 32
        // loaded at 48 becomes 8 * 48 / 32 = 12. Multiplying first keeps the precision, and max
        // avoids a division by zero.
        planes->hotspotX = planes->isIcon ? cx / 2 : best->hotspotX * cx / std::max(1, best->color->Width());
        planes->hotspotY = planes->isIcon ? cy / 2 : best->hotspotY * cy / std::max(1, best->color->Height());
        planes->shared = (flags & LR_SHARED) != 0;
        result = AddIcon(std::move(planes));
    }
    // Failures are not remembered, so a later call tries again.
    if (result && (flags & LR_SHARED))
        sharedImages[key] = result;
    return result;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    // Repeated calls return the same 32 x 32 icon while it is alive, and callers need not destroy
    // it.
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    // Not shared: each successful call makes a new bitmap that the caller has to delete.
    return static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, 0));
}
