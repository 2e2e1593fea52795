// The objects behind GDI handles (pens, brushes, fonts, bitmaps, regions), their handle table and the
// live-object count. Used by the drawing code of this facility and by the text and window layers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

class DeviceContext;

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region, Palette };

class GdiObject {
public:
    explicit GdiObject(ObjectKind kind) : kind_(kind) {}
    virtual ~GdiObject() = default;
    ObjectKind Kind() const { return kind_; }
    bool IsStock() const { return stock_; }
    void MarkStock() { stock_ = true; }

private:
    ObjectKind kind_;
    bool stock_ = false;
};

class PenObject : public GdiObject {
public:
    PenObject() : GdiObject(ObjectKind::Pen) {}
    UINT style = PS_SOLID;  // the full style word (type, end cap, join and line style)
    int width = 0;          // 0 and 1 draw one pixel wide
    COLORREF color = 0;
    bool extended = false;        // made by ExtCreatePen
    bool followsDcColor = false;  // the DC_PEN stock object
    int LineStyle() const { return static_cast<int>(style) & PS_STYLE_MASK; }
};

class BrushObject : public GdiObject {
public:
    BrushObject() : GdiObject(ObjectKind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    bool followsDcColor = false;  // the DC_BRUSH stock object
    // BS_PATTERN: 8 x 8 pixels, row-major. A monochrome pattern stores 0 or 1 per pixel and takes the DC's
    // text colour for 0 and background colour for 1 when drawn.
    bool monochromePattern = false;
    std::vector<std::uint32_t> pattern;
    int patternWidth = 0;
    int patternHeight = 0;
};

class FontObject : public GdiObject {
public:
    FontObject() : GdiObject(ObjectKind::Font) {}
    LOGFONTW logfont{};
};

class BitmapObject : public GdiObject {
public:
    BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
    std::shared_ptr<Surface> surface;
    int reportedBitsPerPixel = 32;  // what GetObject and GetDeviceCaps answer (1, 16, 24 or 32)
    bool dibSection = false;
    BITMAPINFOHEADER dibHeader{};
    DeviceContext* selectedInto = nullptr;
};

class RegionObject : public GdiObject {
public:
    RegionObject() : GdiObject(ObjectKind::Region) {}
    Region region;
};

// Handle table of all GDI objects.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object);
GdiObject* FindObject(HGDIOBJ handle);
std::shared_ptr<GdiObject> FindSharedObject(HGDIOBJ handle);

template <typename T>
T* FindObjectAs(HGDIOBJ handle, ObjectKind kind)
{
    GdiObject* o = FindObject(handle);
    return o && o->Kind() == kind ? static_cast<T*>(o) : nullptr;
}
inline PenObject* FindPen(HGDIOBJ h) { return FindObjectAs<PenObject>(h, ObjectKind::Pen); }
inline BrushObject* FindBrush(HGDIOBJ h) { return FindObjectAs<BrushObject>(h, ObjectKind::Brush); }
inline FontObject* FindFont(HGDIOBJ h) { return FindObjectAs<FontObject>(h, ObjectKind::Font); }
inline BitmapObject* FindBitmap(HGDIOBJ h) { return FindObjectAs<BitmapObject>(h, ObjectKind::Bitmap); }
inline RegionObject* FindRegion(HGDIOBJ h) { return FindObjectAs<RegionObject>(h, ObjectKind::Region); }

// Removes an object the layer made for itself (marked stock, so callers cannot delete it).
void RemoveInternalObject(HGDIOBJ handle);

// The region behind a handle (null when the handle is not a live region).
Region* RegionOf(HRGN region);
// A new region handle holding a copy of region.
HRGN CreateRegionHandle(const Region& region);
// A new bitmap handle over the surface (bitsPerPixel is what the bitmap reports).
HBITMAP CreateBitmapHandle(std::shared_ptr<Surface> surface, int reportedBitsPerPixel);

// The number of live objects made by the Create* calls and not yet deleted (stock objects excluded).
std::size_t LiveObjectCount();
// The same, for one kind.
std::size_t LiveObjectCount(ObjectKind kind);

// The stock object of an index (null for an unknown index).
std::shared_ptr<GdiObject> StockObject(int index);
HGDIOBJ StockHandle(int index);

}  // namespace platform::gdi
