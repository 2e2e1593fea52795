/*
 * Each list holds its pictures as separate surfaces behind a handle table, and every ImageList
 * call first turns its handle into the object, failing when there is none. Pictures enter by being
 * cut out of a bitmap column by column and leave through DrawMaskedImage, or as a strip rebuilt
 * for ImageList_GetImageInfo. Dragging uses one state shared by the whole program, not one per
 * list. ImageList_BeginDrag must come first, then ImageList_DragEnter shows the image, moves and
 * show calls follow, and ImageList_EndDrag drops the picture. Redraw keeps the screen in step by
 * putting the saved pixels back before drawing again.
 */
#include "platform/gdi/image_list.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/handle_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/masked_image.h"
#include "platform/gdi/screen.h"

namespace platform::gdi {
namespace {

// Copying a Picture shares its surfaces. A drag therefore keeps its image even if the list is
// changed or destroyed meanwhile, because ImageList_Replace swaps the whole Picture and does not
// write into the old surfaces.
struct Picture {
    std::shared_ptr<Surface> color;
    std::shared_ptr<Surface> mask;  // null without ILC_MASK
};

struct ImageListObject {
    int cx = 0;
    int cy = 0;
    // Only ILC_MASK is acted on here; it decides whether pictures get a mask.
    UINT flags = 0;
    std::vector<Picture> pictures;
    COLORREF background = CLR_NONE;
    // The strips GetImageInfo hands out, owned by the list.
    HBITMAP stripImage = nullptr;
    HBITMAP stripMask = nullptr;

    bool Masked() const { return flags & ILC_MASK; }
    // Handles given out by an earlier ImageList_GetImageInfo end here. Clearing both fields keeps
    // the destructor from removing the same handles a second time.
    void ReleaseStrips()
    {
        RemoveInternalObject(stripImage);
        RemoveInternalObject(stripMask);
        stripImage = stripMask = nullptr;
    }
    ~ImageListObject() { ReleaseStrips(); }
};

HandleTable<HIMAGELIST, ImageListObject>& Lists()
{
    static HandleTable<HIMAGELIST, ImageListObject> table;
    return table;
}

ImageListObject* FindList(HIMAGELIST list) { return list ? Lists().Find(list) : nullptr; }

// The cx x cy picture at column index of a bitmap (pixels beyond the bitmap are black).
std::shared_ptr<Surface> Cut(const Surface& s, int index, int cx, int cy, bool monochrome)
{
    auto out = std::make_shared<Surface>(cx, cy, monochrome ? 1 : 32);
    for (int y = 0; y < cy && y < s.Height(); ++y)
        for (int x = 0; x < cx; ++x) {
            // With cx = 16, index 2 and x = 3 the source column is 35. Once a column lies past the
            // right edge the rest of the row does too, so the loop stops there.
            const int sx = index * cx + x;
            if (sx >= s.Width())
                break;
            const std::uint32_t p = s.Pixel(sx, y);
            out->SetPixel(x, y, monochrome ? MonoPixel(p) : p);
        }
    return out;
}

// The count is a whole division: a bitmap 40 wide gives two pictures for cx = 16 and its last 8
// columns are dropped, while one 10 wide gives a single padded picture. The result is thus never
// empty, which ImageList_Replace relies on. ImageList_Create guarantees that cx is positive.
std::vector<Picture> Pictures(const ImageListObject& list, const Surface& image, const Surface* mask)
{
    std::vector<Picture> out;
    const int count = std::max(1, image.Width() / list.cx);
    for (int i = 0; i < count; ++i) {
        Picture p;
        p.color = Cut(image, i, list.cx, list.cy, false);
        // A masked list given no mask gets a blank one, so each picture has a mask and is opaque.
        // A list without ILC_MASK ignores the mask passed in.
        if (list.Masked())
            p.mask = mask ? Cut(*mask, i, list.cx, list.cy, true) : std::make_shared<Surface>(list.cx, list.cy, 1);
        out.push_back(std::move(p));
    }
    return out;
}

// The screen pixels the shown drag image covers, saved when it was drawn.
struct UnderDragImage {
    POINT topLeft{0, 0};
    Surface pixels;
};

struct DragState {
    bool active = false;
    bool shown = false;
    Picture picture;
    POINT hotspot{0, 0};
    HWND lock = nullptr;
    POINT position{0, 0};
    // Holds a value exactly while the drag image is drawn in the screen; both drawing and
    // restoring test it.
    std::optional<UnderDragImage> under;
    // The do-nothing defaults let the two functions be called without a test; the setters put them
    // back when given an empty function.
    std::function<POINT(HWND)> lockOrigin = [](HWND) { return POINT{0, 0}; };
    std::function<void()> changed = [] {};
};

DragState& Drag()
{
    static DragState state;
    return state;
}

// For a lock window at x = 100, a position of 30 and a hotspot of 8, the image starts at 100 + 30
// - 8 = 122.
POINT DragTopLeft(const DragState& d)
{
    const POINT origin = d.lockOrigin(d.lock);
    return POINT{origin.x + d.position.x - d.hotspot.x, origin.y + d.position.y - d.hotspot.y};
}

// The drag image is drawn into the screen, as Windows draws it: what is under it is saved first and put
// back when it is hidden or moved. A window that repaints under the shown image paints over it, and
// the pixels put back then are the old ones: hence the rule to hide the image around a repaint.
void DrawDragImage(DragState& d)
{
    // Drawing over an image already shown would save the drag image itself as the background, and
    // hiding it would then leave it on the screen.
    if (d.under || !d.picture.color)
        return;
    ComposeScreen();
    Surface& screen = *ScreenSurface();
    const Surface& color = *d.picture.color;
    const POINT at = DragTopLeft(d);
    UnderDragImage under{at, Surface(color.Width(), color.Height())};
    for (int y = 0; y < color.Height(); ++y)
        for (int x = 0; x < color.Width(); ++x) {
            if (!screen.Contains(at.x + x, at.y + y))
                continue;
            // The save comes before the write to the same pixel and also covers masked pixels, so
            // restoring can copy the whole rectangle without looking at the mask.
            under.pixels.SetPixel(x, y, screen.Pixel(at.x + x, at.y + y));
            if (!d.picture.mask || !(d.picture.mask->Pixel(x, y) & kRgbMask))
                screen.SetPixel(at.x + x, at.y + y, color.Pixel(x, y) & kRgbMask);
        }
    d.under = std::move(under);
}

void RestoreUnderDragImage(DragState& d)
{
    if (!d.under)
        return;
    ComposeScreen();
    Surface& screen = *ScreenSurface();
    // The place comes from the saved record, not from the current position: ImageList_DragMove has
    // already stored the new position when this runs.
    const UnderDragImage& under = *d.under;
    for (int y = 0; y < under.pixels.Height(); ++y)
        for (int x = 0; x < under.pixels.Width(); ++x)
            if (screen.Contains(under.topLeft.x + x, under.topLeft.y + y))
                screen.SetPixel(under.topLeft.x + x, under.topLeft.y + y, under.pixels.Pixel(x, y));
    d.under.reset();
}

// Brings the screen to the drag state: the image hidden, or drawn at its place.
void Redraw(DragState& d)
{
    // Restoring must come first, since DrawDragImage does nothing while saved pixels exist. The
    // changed callback runs at the end in either case, even if nothing was drawn.
    RestoreUnderDragImage(d);
    if (d.active && d.shown)
        DrawDragImage(d);
    d.changed();
}

}  // namespace

std::size_t LiveImageListCount() { return Lists().Size(); }

// The planes are shared with the drag state, not copied. When the image is not visible the other
// fields keep their defaults.
DragOverlay DragImageOverlay()
{
    DragState& d = Drag();
    DragOverlay o;
    o.visible = d.active && d.shown && d.picture.color;
    if (!o.visible)
        return o;
    o.topLeft = DragTopLeft(d);
    o.color = d.picture.color;
    o.mask = d.picture.mask;
    return o;
}

// Takes effect at the next draw; an image already shown is not moved.
void SetDragLockOrigin(std::function<POINT(HWND)> origin)
{
    Drag().lockOrigin = origin ? std::move(origin) : [](HWND) { return POINT{0, 0}; };
}

void SetDragChanged(std::function<void()> changed)
{
    Drag().changed = changed ? std::move(changed) : [] {};
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // A positive cx is needed by the division in Pictures. The value of grow is checked but
    // otherwise unused, as the vector grows by itself, and initial only reserves room.
    if (cx <= 0 || cy <= 0 || initial < 0 || grow < 0 || cx > 4096 || cy > 4096)
        return nullptr;
    auto list = std::make_shared<ImageListObject>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->pictures.reserve(static_cast<std::size_t>(std::min(initial, 4096)));
    return Lists().Add(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list) { return Lists().Remove(list) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST list)
{
    const ImageListObject* l = FindList(list);
    return l ? static_cast<int>(l->pictures.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    const ImageListObject* l = FindList(list);
    if (!l || !cx || !cy)
        return FALSE;
    *cx = l->cx;
    *cy = l->cy;
    return TRUE;
}

// With three pictures in a list of cx = 16, a bitmap 48 wide adds pictures 3, 4 and 5 and the
// answer is 3.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    ImageListObject* l = FindList(list);
    const BitmapObject* b = FindBitmap(image);
    if (!l || !b)
        return -1;
    const BitmapObject* m = FindBitmap(mask);
    const int first = static_cast<int>(l->pictures.size());
    for (Picture& p : Pictures(*l, *b->surface, m ? m->surface.get() : nullptr))
        l->pictures.push_back(std::move(p));
    return first;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor)
{
    ImageListObject* l = FindList(list);
    BitmapObject* b = FindBitmap(image);
    if (!l || !b)
        return -1;
    Surface& s = *b->surface;
    Surface mask(s.Width(), s.Height(), 1);
    // Both sides are compared without their top byte, so alpha in a 32-bit bitmap does not prevent
    // a match.
    const std::uint32_t key = PixelFromColor(maskColor & kRgbMask);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if ((s.Pixel(x, y) & kRgbMask) == key) {
                // The source pixel is blackened before the pictures are cut below, so they carry
                // black wherever the mask is set. Without ILC_MASK the caller's bitmap is left
                // unchanged.
                mask.SetPixel(x, y, kRgbMask);
                if (l->Masked())
                    s.SetPixel(x, y, 0);
            }
    const int first = static_cast<int>(l->pictures.size());
    for (Picture& p : Pictures(*l, s, &mask))
        l->pictures.push_back(std::move(p));
    return first;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask)
{
    ImageListObject* l = FindList(list);
    const BitmapObject* b = FindBitmap(image);
    if (!l || !b || index < 0 || index >= static_cast<int>(l->pictures.size()))
        return FALSE;
    const BitmapObject* m = FindBitmap(mask);
    Picture& picture = l->pictures[static_cast<std::size_t>(index)];
    // Only the first picture of a wider bitmap is used.
    Picture replacement = Pictures(*l, *b->surface, m ? m->surface.get() : nullptr).front();
    // Without a mask a masked list keeps the image's old mask.
    if (!m && picture.mask)
        replacement.mask = picture.mask;
    picture = std::move(replacement);
    return TRUE;
}

// Later pictures move down: removing 1 from a list of four turns 2 and 3 into 1 and 2. On an empty
// list -1 still succeeds.
BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    ImageListObject* l = FindList(list);
    if (!l || index < -1 || index >= static_cast<int>(l->pictures.size()))
        return FALSE;
    if (index == -1)
        l->pictures.clear();
    else
        l->pictures.erase(l->pictures.begin() + index);
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style)
{
    const ImageListObject* l = FindList(list);
    DeviceContext* dc = FindDC(hdc);
    if (!l || !dc || index < 0 || index >= static_cast<int>(l->pictures.size()))
        return FALSE;
    const Picture& p = l->pictures[static_cast<std::size_t>(index)];
    // ILD_MASK is tested first and so wins over ILD_IMAGE. For a picture without a mask it draws
    // nothing and still answers TRUE.
    if (style & ILD_MASK) {
        if (p.mask)
            DrawMaskedImage(*dc, x, y, l->cx, l->cy, *p.color, p.mask.get(), MaskedDraw::MaskOnly);
        return TRUE;
    }
    if (!p.mask || (style & ILD_IMAGE)) {
        DrawMaskedImage(*dc, x, y, l->cx, l->cy, *p.color, nullptr, MaskedDraw::ImageOnly);
        return TRUE;
    }
    // Left empty, this lets the destination show through the masked pixels.
    std::optional<std::uint32_t> background;
    if (!(style & ILD_TRANSPARENT) && l->background != CLR_NONE)
        background = PixelFromColor(l->background & kRgbMask);
    DrawMaskedImage(*dc, x, y, l->cx, l->cy, *p.color, p.mask.get(), MaskedDraw::Normal, background);
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info)
{
    ImageListObject* l = FindList(list);
    if (!l || !info || index < 0 || index >= static_cast<int>(l->pictures.size()))
        return FALSE;
    // Strips of every picture side by side, made again for each call.
    l->ReleaseStrips();
    const int count = static_cast<int>(l->pictures.size());
    // The index check has shown that there is at least one picture, so the strip has a width. It
    // is a copy: drawing into it does not alter the list.
    auto image = std::make_shared<Surface>(count * l->cx, l->cy, 32);
    auto mask = l->Masked() ? std::make_shared<Surface>(count * l->cx, l->cy, 1) : nullptr;
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < l->cy; ++y)
            for (int x = 0; x < l->cx; ++x) {
                const Picture& p = l->pictures[static_cast<std::size_t>(i)];
                image->SetPixel(i * l->cx + x, y, p.color->Pixel(x, y));
                if (mask && p.mask)
                    mask->SetPixel(i * l->cx + x, y, p.mask->Pixel(x, y));
            }
    l->stripImage = CreateBitmapHandle(image, 32);
    if (auto* o = FindObject(l->stripImage))
        o->MarkStock();
    if (mask) {
        l->stripMask = CreateBitmapHandle(mask, 1);
        if (auto* o = FindObject(l->stripMask))
            o->MarkStock();
    }
    info->hbmImage = l->stripImage;
    info->hbmMask = l->stripMask;
    info->Unused1 = info->Unused2 = 0;
    // Picture 2 of a list with cx = 16 spans x from 32 up to, but not including, 48.
    info->rcImage = RECT{index * l->cx, 0, (index + 1) * l->cx, l->cy};
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color)
{
    ImageListObject* l = FindList(list);
    if (!l)
        return CLR_NONE;
    const COLORREF previous = l->background;
    l->background = color;
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list)
{
    const ImageListObject* l = FindList(list);
    return l ? l->background : CLR_NONE;
}

BOOL ImageList_BeginDrag(HIMAGELIST track, int index, int dxHotspot, int dyHotspot)
{
    const ImageListObject* l = FindList(track);
    if (!l || index < 0 || index >= static_cast<int>(l->pictures.size()))
        return FALSE;
    DragState& d = Drag();
    // Takes an earlier drag's image off the screen before its picture is replaced. The new one
    // stays hidden until ImageList_DragEnter or ImageList_DragShowNolock shows it.
    d.shown = false;
    Redraw(d);
    d.active = true;
    d.picture = l->pictures[static_cast<std::size_t>(index)];
    d.hotspot = POINT{dxHotspot, dyHotspot};
    return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y)
{
    DragState& d = Drag();
    if (!d.active)
        return FALSE;
    RestoreUnderDragImage(d);
    d.lock = lock;
    d.position = POINT{x, y};
    d.shown = true;
    Redraw(d);
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y)
{
    DragState& d = Drag();
    if (!d.active)
        return FALSE;
    d.position = POINT{x, y};
    // While hidden only the position is recorded, and a later show draws the image there.
    if (d.shown)
        Redraw(d);
    return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show)
{
    DragState& d = Drag();
    if (!d.active)
        return FALSE;
    // This is a switch, not a counter: two hides are undone by one show. Any non-zero value counts
    // as TRUE.
    if (d.shown != (show != FALSE)) {
        d.shown = show != FALSE;
        Redraw(d);
    }
    return TRUE;
}

BOOL ImageList_DragLeave(HWND lock)
{
    DragState& d = Drag();
    if (!d.active)
        return FALSE;
    (void)lock;
    // The drag stays active with its picture and hotspot, so ImageList_DragEnter can show it again
    // over another window.
    d.shown = false;
    Redraw(d);
    d.lock = nullptr;
    return TRUE;
}

void ImageList_EndDrag()
{
    DragState& d = Drag();
    // Read before the flags are cleared, so that the callback runs only if an image was visible.
    // By then the state is already empty, and a callback asking for the overlay finds none.
    const bool wasShown = d.active && d.shown;
    d.active = d.shown = false;
    RestoreUnderDragImage(d);
    d.picture = Picture{};
    d.lock = nullptr;
    if (wasShown)
        d.changed();
}
