/*
 * Makes pens, brushes, fonts and the handles for bitmaps and regions, and answers queries about
 * them. Each object lives as a shared pointer in one process-wide handle table; a handle is looked
 * up there and then handled by its kind. The creation calls check their arguments, fill an object
 * and pass it to AddObject, which sees to it that the stock objects are in the table first. Stock
 * objects share the table but carry a mark that keeps DeleteObject from removing them and the live
 * counts from including them. Device contexts are found through FindDC instead, so only
 * GetObjectType deals with both sorts of handle.
 */
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>

#include "platform/core/handle_table.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"

namespace platform::gdi {
namespace {

// The table is built on first use, so a call made during another file's static initialisation
// still finds it constructed.
HandleTable<HGDIOBJ, GdiObject>& Objects()
{
    static HandleTable<HGDIOBJ, GdiObject> table;
    return table;
}

// The highest stock index plus one: DC_PEN is 19, which gives 20 slots and valid indexes 0 to 19.
constexpr int kStockCount = DC_PEN + 1;

// One slot of the stock array. Both members stay null for an index that has no object, such as 9
// or 15, so a lookup there answers null just as an index out of range does.
struct StockEntry {
    std::shared_ptr<GdiObject> object;
    HGDIOBJ handle = nullptr;
};

// Returns the object without a handle, because it serves two callers: Stock(), which must mark the
// brush before adding it, and CreateSolidBrush, which adds it as an ordinary object.
std::shared_ptr<GdiObject> MakeSolidBrush(COLORREF color)
{
    auto b = std::make_shared<BrushObject>();
    b->style = BS_SOLID;
    b->color = color & kRgbMask;
    return b;
}

std::shared_ptr<GdiObject> MakePen(int style, COLORREF color)
{
    auto p = std::make_shared<PenObject>();
    p->style = static_cast<UINT>(style);
    p->color = color;
    return p;
}

std::shared_ptr<GdiObject> MakeStockFont(const wchar_t* face, LONG height, LONG weight, BYTE pitchAndFamily)
{
    auto f = std::make_shared<FontObject>();
    f->logfont.lfHeight = height;
    f->logfont.lfWeight = weight;
    f->logfont.lfCharSet = DEFAULT_CHARSET;
    f->logfont.lfPitchAndFamily = pitchAndFamily;
    std::wcsncpy(f->logfont.lfFaceName, face, LF_FACESIZE - 1);
    return f;
}

// Builds the stock set once, on the first call, and hands out the same objects and handles from
// then on.
std::array<StockEntry, kStockCount>& Stock()
{
    static std::array<StockEntry, kStockCount> stock = [] {
        std::array<StockEntry, kStockCount> s;
        s[WHITE_BRUSH].object = MakeSolidBrush(RGB(255, 255, 255));
        s[LTGRAY_BRUSH].object = MakeSolidBrush(RGB(192, 192, 192));
        s[GRAY_BRUSH].object = MakeSolidBrush(RGB(128, 128, 128));
        s[DKGRAY_BRUSH].object = MakeSolidBrush(RGB(64, 64, 64));
        s[BLACK_BRUSH].object = MakeSolidBrush(RGB(0, 0, 0));
        auto nullBrush = std::make_shared<BrushObject>();
        nullBrush->style = BS_NULL;
        s[NULL_BRUSH].object = nullBrush;
        s[WHITE_PEN].object = MakePen(PS_SOLID, RGB(255, 255, 255));
        s[BLACK_PEN].object = MakePen(PS_SOLID, RGB(0, 0, 0));
        s[NULL_PEN].object = MakePen(PS_NULL, 0);
        s[OEM_FIXED_FONT].object = MakeStockFont(L"Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
        s[ANSI_FIXED_FONT].object = MakeStockFont(L"Courier", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
        s[ANSI_VAR_FONT].object = MakeStockFont(L"MS Sans Serif", 12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
        s[SYSTEM_FONT].object = MakeStockFont(L"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
        s[DEVICE_DEFAULT_FONT].object = MakeStockFont(L"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
        s[SYSTEM_FIXED_FONT].object = MakeStockFont(L"Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN);
        s[DEFAULT_GUI_FONT].object = MakeStockFont(L"MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
        // The DC brush and DC pen carry a flag instead of a colour of their own: one object serves
        // all DCs, while the colour is kept per DC in DcAttributes (dcBrushColor, dcPenColor).
        auto dcBrush = std::make_shared<BrushObject>();
        dcBrush->followsDcColor = true;
        s[DC_BRUSH].object = dcBrush;
        auto dcPen = std::make_shared<PenObject>();
        dcPen->followsDcColor = true;
        s[DC_PEN].object = dcPen;
        for (auto& e : s) {
            if (e.object) {
                e.object->MarkStock();
                // Adds to the table directly. AddObject would call Stock() again while this static
                // is still being initialised, which is undefined behaviour.
                e.handle = Objects().Add(e.object);
            }
        }
        return s;
    }();
    return stock;
}

// The size rule shared by the GetObjectW cases. A null buffer asks for the full size; otherwise at
// most size bytes are copied and that number is returned. With a size of 4 and a 16-byte LOGPEN,
// the caller gets the first 4 bytes and the answer 4.
template <typename T>
int CopyOut(const T& value, int size, LPVOID buffer)
{
    if (!buffer)
        return static_cast<int>(sizeof(T));
    const int n = std::min<int>(size, static_cast<int>(sizeof(T)));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, &value, static_cast<std::size_t>(n));
    return n;
}

}  // namespace

// The table shares ownership of the object, so it lives until its handle is removed and the last
// other holder, for instance a DC it is selected into, lets go.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object)
{
    Stock();  // stock objects take the first handles
    return Objects().Add(std::move(object));
}

// The pointer is borrowed: it does not keep the object alive once the handle is removed. Use
// FindSharedObject to hold on to the object for longer.
GdiObject* FindObject(HGDIOBJ handle) { return handle ? Objects().Find(handle) : nullptr; }

std::shared_ptr<GdiObject> FindSharedObject(HGDIOBJ handle) { return handle ? Objects().FindShared(handle) : nullptr; }

// Unlike DeleteObject, this checks neither the stock mark nor whether a bitmap is selected, so the
// caller must know that the handle may go.
void RemoveInternalObject(HGDIOBJ handle)
{
    if (handle)
        Objects().Remove(handle);
}

// Points into the object itself, so a change made through the pointer changes the region behind
// the handle.
Region* RegionOf(HRGN region)
{
    RegionObject* r = FindRegion(region);
    return r ? &r->region : nullptr;
}

// The region is copied; later changes to the caller's region do not reach the handle.
HRGN CreateRegionHandle(const Region& region)
{
    auto r = std::make_shared<RegionObject>();
    r->region = region;
    return static_cast<HRGN>(AddObject(std::move(r)));
}

// The reported depth is kept apart from the surface because the two can differ: it is what
// GetObjectW answers in bmBitsPixel, whatever the surface stores.
HBITMAP CreateBitmapHandle(std::shared_ptr<Surface> surface, int reportedBitsPerPixel)
{
    auto b = std::make_shared<BitmapObject>();
    b->surface = std::move(surface);
    b->reportedBitsPerPixel = reportedBitsPerPixel;
    return static_cast<HBITMAP>(AddObject(std::move(b)));
}

// Leaves stock objects out, so the count is 0 when every created object has been removed, even
// though the table still holds the stock set.
std::size_t LiveObjectCount()
{
    std::size_t n = 0;
    Objects().ForEach([&n](HGDIOBJ, const GdiObject& o) { n += o.IsStock() ? 0 : 1; });
    return n;
}

std::size_t LiveObjectCount(ObjectKind kind)
{
    std::size_t n = 0;
    Objects().ForEach([&n, kind](HGDIOBJ, const GdiObject& o) { n += !o.IsStock() && o.Kind() == kind ? 1 : 0; });
    return n;
}

std::shared_ptr<GdiObject> StockObject(int index)
{
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return Stock()[static_cast<std::size_t>(index)].object;
}

HGDIOBJ StockHandle(int index)
{
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return Stock()[static_cast<std::size_t>(index)].handle;
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

HGDIOBJ GetStockObject(int index) { return StockHandle(index); }

// Deleting a stock object reports success but leaves it in place, so callers need not tell stock
// handles from their own. An unknown or already deleted handle gives FALSE.
BOOL DeleteObject(HGDIOBJ object)
{
    GdiObject* o = FindObject(object);
    if (!o)
        return FALSE;
    if (o->IsStock())
        return TRUE;
    // A bitmap is the exception to deletion while selected: the call fails and the handle stays
    // valid until the bitmap is deselected.
    if (o->Kind() == ObjectKind::Bitmap && static_cast<BitmapObject*>(o)->selectedInto)
        return FALSE;
    // A pen, brush or font still selected into a DC stays usable there until it is deselected.
    Objects().Remove(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    if (DeviceContext* dc = FindDC(static_cast<HDC>(object)))
        return dc->GetKind() == DeviceContext::Kind::Memory ? OBJ_MEMDC : OBJ_DC;
    GdiObject* o = FindObject(object);
    if (!o)
        return 0;
    switch (o->Kind()) {
    case ObjectKind::Pen:
        return static_cast<PenObject*>(o)->extended ? OBJ_EXTPEN : OBJ_PEN;
    case ObjectKind::Brush:
        return OBJ_BRUSH;
    case ObjectKind::Font:
        return OBJ_FONT;
    case ObjectKind::Bitmap:
        return OBJ_BITMAP;
    case ObjectKind::Region:
        return OBJ_REGION;
    case ObjectKind::Palette:
        return OBJ_PAL;
    }
    return 0;
}

// Builds the Windows structure for the object's kind on the stack and lets CopyOut apply the size
// rule. An unknown handle, a negative size, a region or a palette gives 0.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    GdiObject* o = FindObject(object);
    if (!o || size < 0)
        return 0;
    switch (o->Kind()) {
    case ObjectKind::Pen: {
        auto* p = static_cast<PenObject*>(o);
        if (p->extended) {
            EXTLOGPEN e{};
            e.elpPenStyle = p->style;
            e.elpWidth = static_cast<DWORD>(p->width);
            e.elpBrushStyle = BS_SOLID;
            e.elpColor = p->color;
            return CopyOut(e, size, buffer);
        }
        // A plain pen has a single width, reported in lopnWidth.x; y is always 0.
        LOGPEN lp{p->style, POINT{p->width, 0}, p->color};
        return CopyOut(lp, size, buffer);
    }
    case ObjectKind::Brush: {
        auto* b = static_cast<BrushObject*>(o);
        LOGBRUSH lb{b->style, b->color, static_cast<ULONG_PTR>(b->hatch)};
        return CopyOut(lb, size, buffer);
    }
    case ObjectKind::Font:
        return CopyOut(static_cast<FontObject*>(o)->logfont, size, buffer);
    case ObjectKind::Bitmap: {
        auto* b = static_cast<BitmapObject*>(o);
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = b->surface->Width();
        bm.bmHeight = b->surface->Height();
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(b->reportedBitsPerPixel);
        // Rows are padded to 16 bits. A monochrome bitmap 17 pixels wide gives (17 + 15) / 16 = 2
        // words, so 4 bytes.
        bm.bmWidthBytes = ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
        // A DIB section has 4 bytes per pixel and exposes its pixel memory; for other bitmaps
        // bmBits stays null. The caller's size selects the structure: room for a DIBSECTION, or a
        // null buffer, gets the full one, and anything smaller falls through to the plain BITMAP.
        if (b->dibSection) {
            bm.bmWidthBytes = bm.bmWidth * 4;
            bm.bmBits = b->surface->Memory();
            if (size >= static_cast<int>(sizeof(DIBSECTION)) || !buffer) {
                DIBSECTION ds{};
                ds.dsBm = bm;
                ds.dsBmih = b->dibHeader;
                return CopyOut(ds, size, buffer);
            }
        }
        return CopyOut(bm, size, buffer);
    }
    case ObjectKind::Region:
    case ObjectKind::Palette:
        return 0;
    }
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // Only the line style bits are checked, but the whole style value is stored. Styles above
    // PS_INSIDEFRAME (6) are refused here.
    const int lineStyle = style & PS_STYLE_MASK;
    if (lineStyle > PS_INSIDEFRAME)
        return nullptr;
    auto p = std::make_shared<PenObject>();
    p->style = static_cast<UINT>(style);
    // A negative width becomes 0 instead of failing the call.
    p->width = std::max(width, 0);
    p->color = color & kRgbMask;
    return static_cast<HPEN>(AddObject(std::move(p)));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles)
{
    if (!brush)
        return nullptr;
    // A pen that is not geometric must have width 1. Geometric widths are capped at 0x7FFF
    // (32767), which also keeps the conversion to int in range.
    const bool geometric = (style & PS_TYPE_MASK) == static_cast<DWORD>(PS_GEOMETRIC);
    if (!geometric && width != 1)
        return nullptr;
    auto p = std::make_shared<PenObject>();
    p->style = style;
    p->width = static_cast<int>(std::min<DWORD>(width, 0x7FFF));
    p->color = brush->lbStyle == BS_NULL ? 0 : (brush->lbColor & kRgbMask);
    // A null brush makes a pen that draws nothing: only the line style bits are replaced by
    // PS_NULL, and the other style bits stay as given.
    if (brush->lbStyle == BS_NULL)
        p->style = (p->style & ~static_cast<UINT>(PS_STYLE_MASK)) | PS_NULL;
    p->extended = true;
    return static_cast<HPEN>(AddObject(std::move(p)));
}

HBRUSH CreateSolidBrush(COLORREF color) { return static_cast<HBRUSH>(AddObject(MakeSolidBrush(color))); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    auto b = std::make_shared<BrushObject>();
    b->style = BS_HATCHED;
    b->hatch = hatch;
    b->color = color & kRgbMask;
    return static_cast<HBRUSH>(AddObject(std::move(b)));
}

// Copies the pixels, so the brush does not depend on the bitmap afterwards.
HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    BitmapObject* bm = FindBitmap(bitmap);
    if (!bm)
        return nullptr;
    const Surface& s = *bm->surface;
    auto b = std::make_shared<BrushObject>();
    b->style = BS_PATTERN;
    // The bitmap's handle value is kept in hatch, so GetObjectW reports it in lbHatch and
    // CreateBrushIndirect can turn it back into a handle for BS_PATTERN.
    b->hatch = static_cast<int>(HandleValue(bitmap));
    b->monochromePattern = s.IsMonochrome();
    // At least one cell each way, so the pattern is never empty; cells without a source pixel stay
    // 0.
    b->patternWidth = std::max(1, s.Width());
    b->patternHeight = std::max(1, s.Height());
    b->pattern.assign(static_cast<std::size_t>(b->patternWidth) * static_cast<std::size_t>(b->patternHeight), 0);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const std::uint32_t v = s.Pixel(x, y);
            // A monochrome pattern stores bits, not colours: any pixel with a non-zero RGB part
            // becomes 1. The colours are left open until the brush is used with a DC.
            b->pattern[static_cast<std::size_t>(y * b->patternWidth + x)] = b->monochromePattern
                                                                                ? ((v & kRgbMask) ? 1u : 0u)
                                                                                : (v & kRgbMask);
        }
    return static_cast<HBRUSH>(AddObject(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL: {
        auto b = std::make_shared<BrushObject>();
        b->style = BS_NULL;
        return static_cast<HBRUSH>(AddObject(std::move(b)));
    }
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
        // The bitmap must still exist at this point, since its pixels are read now; a stale handle
        // makes the call answer null.
        return CreatePatternBrush(HandleFromValue<HBITMAP>(static_cast<std::uint32_t>(brush->lbHatch)));
    default:
        return nullptr;
    }
}

namespace platform {

// Returns a reference to the one process-wide instance, so a value set through it affects later
// calls everywhere.
GdiTestSwitches& GdiSwitches()
{
    static GdiTestSwitches switches;
    return switches;
}

}  // namespace platform

namespace {

// Counts a font creation down on the test switch: true for the one that is to fail.
bool FontCreationFails()
{
    int& countdown = platform::GdiSwitches().failFontCreationAt;
    // The test for > 0 comes first, so a switch that is off stays at 0. Set to 2, the first call
    // lowers it to 1 and passes, the second reaches 0 and fails, and the third passes again.
    return countdown > 0 && --countdown == 0;
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    // The countdown runs before the null check, so a call with a null font counts too.
    if (FontCreationFails() || !font)
        return nullptr;
    auto f = std::make_shared<FontObject>();
    f->logfont = *font;
    // The caller's face name may fill the whole array, so the last character is forced to a
    // terminator.
    f->logfont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return static_cast<HFONT>(AddObject(std::move(f)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // A null face leaves the name empty. A longer name is cut to LF_FACESIZE - 1 characters, and
    // the zeroed structure supplies the terminator.
    if (face)
        std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}
