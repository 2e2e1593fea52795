/*
 * Composes the top-level windows onto the screen surface and implements the layered window calls.
 * One static State holds each window's drawn surface, its layered record, its count of open DCs
 * and what the last composition saw of it. ComposeDesktop compares that snapshot with the windows
 * as they are now, collects the differences in a dirty region and has ComposeArea repaint only
 * those rectangles, bottom window first. Changes that the snapshot cannot show, such as drawing
 * through a DC, reach the dirty region through the open-DC counts, DcClosed or InvalidateDesktop.
 */
#include "platform/window/compositor.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/png.h"
#include "platform/gdi/screen.h"
#include "platform/window/desktop.h"
#include "platform/window/paint.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_object.h"

namespace platform {
namespace {

using gdi::Surface;

// The mode decides where a window's pixels come from: Update uses the picture held here, while the
// other modes use the surface the window is drawn on. A record in mode None is treated as if the
// window were not layered.
struct Layered {
    enum class Mode { None, Attributes, Update } mode = Mode::None;
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;  // LWA_* for attributes, ULW_* for updates
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
    std::shared_ptr<Surface> picture;  // UpdateLayeredWindow's picture
    // Raised when attributes, blend or picture change, which is how ComposeDesktop notices;
    // updates counts new pictures only.
    unsigned version = 0;
    unsigned updates = 0;
};

// What one composition saw of a top-level window; a difference means its area is composed again.
struct Seen {
    RECT rect{};
    std::size_t order = 0;
    std::optional<Region> region;
    unsigned layeredVersion = 0;
    bool operator==(const Seen& o) const
    {
        return rect == o.rect && order == o.order && region == o.region && layeredVersion == o.layeredVersion;
    }
};

// The maps are keyed by window handle, and ForgetWindow removes a window from all of them. The
// dirty region is in screen coordinates and gathers between compositions.
struct State {
    std::map<HWND, std::shared_ptr<Surface>> surfaces;
    std::map<HWND, Layered> layered;
    std::map<HWND, int> openDCs;
    std::map<HWND, Seen> seen;
    Region dirty;
    RECT screen{};
    unsigned compositions = 0;
    bool installed = false;
};

State& Get();

void Install(State& s)
{
    if (s.installed)
        return;
    // Set before the hooks are registered, so a Get reached from inside them does not register
    // them again.
    s.installed = true;
    gdi::SetScreenComposer([] { ComposeDesktop(); });
    // The drag calls take positions relative to the lock window's top-left corner (the screen for none).
    gdi::SetDragLockOrigin([](HWND lock) {
        RECT r{};
        if (lock && lock != GetDesktopWindow() && GetWindowRect(lock, &r))
            return POINT{r.left, r.top};
        return POINT{0, 0};
    });
}

State& Get()
{
    static State state;
    Install(state);
    return state;
}

// The windows in painting order: ComposeArea lays each one over those before it, so the last is on
// top.
std::vector<HWND> TopLevelOrder()
{
    WindowSystem& ws = WindowSystem::Get();
    std::vector<HWND> order;
    for (HWND h : CompositionOrder())
        if (const WindowObject* w = ws.Find(h); w && ws.IsTopLevel(*w))
            order.push_back(h);
    return order;
}

Region ShapeOnScreen(const RECT& rect, const std::optional<Region>& region)
{
    Region shape(rect);
    if (region) {
        // A window region is relative to the window's top-left corner: for a window at x = 100, a
        // region spanning 10 to 50 covers 110 to 150 on the screen.
        Region r = *region;
        r.Offset(rect.left, rect.top);
        shape = shape.Intersect(r);
    }
    return shape;
}

// Scales v by a/255, rounded to nearest: 3 by 128 gives (384 + 127) / 255 = 2, where plain
// division would give 1. An alpha of 255 returns v unchanged.
unsigned Mul(unsigned v, unsigned a) { return (v * a + 127) / 255; }

bool Layering(const Layered* layer) { return layer && layer->mode != Layered::Mode::None; }

// Whether the colour key of a layered window leaves a pixel of its picture out (LWA_COLORKEY and
// ULW_COLORKEY are one bit).
bool Keyed(const Layered& layer, std::uint32_t src)
{
    // The key is kept as a COLORREF and has to be converted to the surface's pixel layout. The
    // pixel's alpha byte is masked off, so it never prevents a match.
    return (layer.flags & LWA_COLORKEY) && (src & gdi::kRgbMask) == gdi::PixelFromColor(layer.key & gdi::kRgbMask);
}

// Whether a layered window's pixels are copied as they are (no alpha of any kind).
bool Copied(const Layered& layer)
{
    if (layer.mode == Layered::Mode::Attributes)
        return !(layer.flags & LWA_ALPHA);
    // ULW_OPAQUE wins when ULW_ALPHA is given as well.
    return !(layer.flags & ULW_ALPHA) || (layer.flags & ULW_OPAQUE);
}

// The alpha a pixel of a layered window covers the desktop with.
unsigned CoverAlpha(const Layered& layer, std::uint32_t src)
{
    if (Copied(layer))
        return 255u;
    if (layer.mode == Layered::Mode::Attributes)
        return layer.alpha;
    const unsigned sca = layer.blend.SourceConstantAlpha;
    // Per-pixel and constant alpha multiply: a pixel alpha of 128 under a constant of 128 covers
    // with 64.
    return (layer.blend.AlphaFormat & AC_SRC_ALPHA) ? Mul(src >> 24, sca) : sca;
}

// One pixel of a top-level window over the desktop pixel beneath.
std::uint32_t Over(const Layered* layer, std::uint32_t src, std::uint32_t dst, bool& skip)
{
    skip = false;
    const std::uint32_t rgb = src & gdi::kRgbMask;
    if (!Layering(layer))
        return rgb;
    // Tested before the plain copy, so a window with a colour key and no alpha still gets its
    // holes.
    if (Keyed(*layer, src)) {
        skip = true;
        return dst;
    }
    if (Copied(*layer))
        return rgb;
    // Constant alpha blends the painted colour. UpdateLayeredWindow's picture is premultiplied: src + dst
    // (1 - alpha), saturating; the bytes are taken as they are, premultiplied or not.
    const unsigned a = CoverAlpha(*layer, src);
    // The source factor and the coverage differ for a premultiplied picture, whose colours already
    // contain the pixel alpha and take only the constant one. With a constant of 255, a channel of
    // 100 at pixel alpha 128 over 200 gives 100 + 200 * 127 / 255, about 200.
    const unsigned sca = layer->mode == Layered::Mode::Attributes ? a : layer->blend.SourceConstantAlpha;
    std::uint32_t out = 0;
    // Each channel is limited to 255 so that it cannot carry into the next one: a colour of 255
    // with alpha 0 over 200 would add up to 455.
    for (int c = 0; c < 24; c += 8)
        out |= std::min(255u, Mul((src >> c) & 0xFF, sca) + Mul((dst >> c) & 0xFF, 255 - a)) << c;
    return out;
}

// Composes one area of the screen from scratch.
void ComposeArea(State& s, Surface& screen, const RECT& area, const std::vector<HWND>& order)
{
    WindowSystem& ws = WindowSystem::Get();
    // The area starts as bare desktop colour, because blending reads what lies beneath and must
    // not see the previous composition.
    const std::uint32_t desktop = gdi::PixelFromColor(GetSysColor(COLOR_DESKTOP));
    for (int y = area.top; y < area.bottom; ++y)
        std::fill(screen.Row(y) + area.left, screen.Row(y) + area.right, desktop);
    for (HWND h : order) {
        const WindowObject* w = ws.Find(h);
        if (!w)
            continue;
        const RECT rect = ws.ScreenWindowRect(*w);
        auto lit = s.layered.find(h);
        // The record stays when the window loses WS_EX_LAYERED, but is ignored until the style
        // returns.
        const Layered* layer = lit == s.layered.end() || !(w->exStyle & WS_EX_LAYERED) ? nullptr : &lit->second;
        std::shared_ptr<Surface> picture;
        if (layer && layer->mode == Layered::Mode::Update)
            picture = layer->picture;
        else if (auto it = s.surfaces.find(h); it != s.surfaces.end())
            picture = it->second;
        // A window that has neither a surface nor a layered picture yet contributes nothing, and
        // what is beneath it shows.
        if (!picture)
            continue;
        const Region visible = ShapeOnScreen(rect, w->windowRegion).Intersect(Region(area));
        for (const RECT& r : visible.Rects())
            for (int y = r.top; y < r.bottom; ++y) {
                std::uint32_t* row = screen.Row(y);
                const int py = y - rect.top;
                // The picture can be smaller than the window, for instance after a resize before
                // SurfaceOf has fitted the surface. The uncovered part keeps what is beneath.
                if (py < 0 || py >= picture->Height())
                    continue;
                for (int x = r.left; x < r.right; ++x) {
                    const int px = x - rect.left;
                    if (px < 0 || px >= picture->Width())
                        continue;
                    bool skip = false;
                    const std::uint32_t out = Over(layer, picture->Pixel(px, py), row[x], skip);
                    if (!skip)
                        row[x] = out & gdi::kRgbMask;
                }
            }
    }
}

void AddDirty(State& s, const RECT& r)
{
    if (r.right > r.left && r.bottom > r.top)
        s.dirty = s.dirty.Union(Region(r));
}

}  // namespace

void InvalidateDesktop(const RECT& screen) { AddDirty(Get(), screen); }

void FitScreenToMonitors()
{
    // From the origin: monitors left of or above the primary one are not composed.
    const RECT monitors = VirtualScreen();
    // SetScreen is called only when the size differs, since this runs on each composition.
    if (monitors.right > 0 && monitors.bottom > 0 &&
        (gdi::Screen().width != monitors.right || gdi::Screen().height != monitors.bottom)) {
        gdi::ScreenSettings settings = gdi::Screen();
        settings.width = monitors.right;
        settings.height = monitors.bottom;
        gdi::SetScreen(settings);
    }
}

void ComposeDesktop()
{
    State& s = Get();
    WindowSystem& ws = WindowSystem::Get();
    FitScreenToMonitors();
    std::shared_ptr<Surface> screen = gdi::ScreenSurface();
    const RECT bounds = screen->Bounds();
    // A screen surface of another size has to be composed in full.
    if (bounds != s.screen) {
        s.screen = bounds;
        AddDirty(s, bounds);
    }
    // What changed since the last composition.
    const std::vector<HWND> order = TopLevelOrder();
    std::map<HWND, Seen> now;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const WindowObject* w = ws.Find(order[i]);
        Seen seen{ws.ScreenWindowRect(*w), i, w->windowRegion, 0};
        // The top bit records the style itself, so switching WS_EX_LAYERED on or off counts as a
        // change even when the version stays: version 3 is seen as 0x80000003 with the style and
        // as 3 without it.
        if (auto it = s.layered.find(order[i]); it != s.layered.end())
            seen.layeredVersion = it->second.version + ((w->exStyle & WS_EX_LAYERED) ? 1u << 31 : 0u);
        now.emplace(order[i], seen);
    }
    for (const auto& [h, seen] : s.seen) {
        auto it = now.find(h);
        // A window that is gone or changed uncovers its old rectangle; one that is still there
        // also needs its new one. A move from 0-100 to 50-150 therefore repaints both spans.
        if (it == now.end() || !(it->second == seen)) {
            AddDirty(s, seen.rect);
            if (it != now.end())
                AddDirty(s, it->second.rect);
        }
    }
    for (const auto& [h, seen] : now)
        if (!s.seen.count(h))
            AddDirty(s, seen.rect);
    // Drawing through an open DC is not reported here, so a window with one is composed again
    // every time.
    for (const auto& [h, count] : s.openDCs)
        if (const WindowObject* w = ws.Find(h); w && count > 0)
            AddDirty(s, ws.ScreenWindowRect(*w));
    s.seen = std::move(now);

    // Clipped to the screen because ComposeArea writes rows without checking bounds. Dirty parts
    // outside the screen are dropped.
    const Region area = s.dirty.Intersect(Region(bounds));
    s.dirty.Clear();
    if (area.IsEmpty())
        return;
    ++s.compositions;
    for (const RECT& r : area.Rects())
        ComposeArea(s, *screen, r, order);
}

unsigned DesktopCompositionCount() { return Get().compositions; }

COLORREF DesktopPixel(int x, int y)
{
    ComposeDesktop();
    std::shared_ptr<Surface> screen = gdi::ScreenSurface();
    if (!screen->Contains(x, y))
        return CLR_INVALID;
    return gdi::ColorFromPixel(screen->Pixel(x, y) & gdi::kRgbMask);
}

bool WriteDesktopPng(const std::filesystem::path& path)
{
    ComposeDesktop();
    return gdi::WritePng(*gdi::ScreenSurface(), path);
}

bool WriteWindowPng(HWND hwnd, const std::filesystem::path& path)
{
    State& s = Get();
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(hwnd);
    if (!w)
        return false;
    const HWND root = ws.Root(hwnd);
    const WindowObject* r = ws.Find(root);
    // A top-level window with its own picture is written from that, alpha included. Otherwise the
    // window's rectangle is cut out of its root's surface below.
    if (auto it = s.layered.find(root);
        root == hwnd && it != s.layered.end() && it->second.mode == Layered::Mode::Update)
        return gdi::WritePng(*it->second.picture, path, true);
    std::shared_ptr<Surface> surface = compositor::SurfaceOf(root);
    if (!surface || !r)
        return false;
    const RECT window = ws.ScreenWindowRect(*w), rootRect = ws.ScreenWindowRect(*r);
    Surface part(window.right - window.left, window.bottom - window.top);
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x) {
            // Converts to the root surface's coordinates: a child 30 pixels right of the root's
            // left edge reads its column 0 from column 30.
            const int sx = window.left - rootRect.left + x, sy = window.top - rootRect.top + y;
            if (surface->Contains(sx, sy))
                part.SetPixel(x, y, surface->Pixel(sx, sy) & gdi::kRgbMask);
        }
    return gdi::WritePng(part, path);
}

bool compositor::LetsMouseThrough(HWND hwnd, POINT point)
{
    State& s = Get();
    const WindowObject* w = WindowSystem::Get().Find(hwnd);
    auto it = s.layered.find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || it == s.layered.end() || !Layering(&it->second))
        return false;
    const Layered& layer = it->second;
    std::shared_ptr<Surface> picture = layer.mode == Layered::Mode::Update ? layer.picture
                                                                           : compositor::SurfaceOf(hwnd);
    if (!picture || !picture->Contains(point.x, point.y))
        return false;
    const std::uint32_t pixel = picture->Pixel(point.x, point.y);
    // Uses the same tests as the composition, so the mouse passes exactly where the window leaves
    // the desktop unchanged by its key or has no coverage.
    return Keyed(layer, pixel) || CoverAlpha(layer, pixel) == 0;
}

unsigned LayeredUpdateCount(HWND hwnd)
{
    State& s = Get();
    auto it = s.layered.find(hwnd);
    return it == s.layered.end() ? 0 : it->second.updates;
}

std::optional<std::uint32_t> LayeredPicturePixel(HWND hwnd, int x, int y)
{
    State& s = Get();
    auto it = s.layered.find(hwnd);
    if (it == s.layered.end() || it->second.mode != Layered::Mode::Update || !it->second.picture ||
        !it->second.picture->Contains(x, y))
        return std::nullopt;
    return it->second.picture->Pixel(x, y);
}

namespace compositor {

std::shared_ptr<Surface> SurfaceOf(HWND root)
{
    State& s = Get();
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(root);
    if (!w || !ws.IsTopLevel(*w))
        return nullptr;
    const RECT r = ws.ScreenWindowRect(*w);
    const int width = std::max<LONG>(r.right - r.left, 0), height = std::max<LONG>(r.bottom - r.top, 0);
    // The slot is a reference into the map, so a surface made below is stored at once. While the
    // size stays the same, callers share one surface.
    std::shared_ptr<Surface>& slot = s.surfaces[root];
    if (!slot) {
        slot = std::make_shared<Surface>(width, height);
    } else if (slot->Width() != width || slot->Height() != height) {
        // A new size keeps what was drawn where both sizes overlap; DCs still open keep the old pixels.
        auto grown = std::make_shared<Surface>(width, height);
        for (int y = 0; y < std::min(height, slot->Height()); ++y)
            std::copy(slot->Row(y), slot->Row(y) + std::min(width, slot->Width()), grown->Row(y));
        slot = grown;
    }
    return slot;
}

void DcOpened(HWND root) { ++Get().openDCs[root]; }

void DcClosed(HWND root)
{
    State& s = Get();
    auto it = s.openDCs.find(root);
    if (it != s.openDCs.end() && --it->second <= 0)
        s.openDCs.erase(it);
    // Without an open DC the composition no longer repaints this window by itself, so its last
    // drawing is marked here.
    WindowSystem& ws = WindowSystem::Get();
    if (const WindowObject* w = ws.Find(root))
        AddDirty(s, ws.ScreenWindowRect(*w));
}

void ForgetWindow(HWND hwnd)
{
    State& s = Get();
    s.surfaces.erase(hwnd);
    s.layered.erase(hwnd);
    s.openDCs.erase(hwnd);
    // The window may no longer have a rectangle to ask for, so the one last composed is used. A
    // window that was never composed left nothing to repaint.
    if (auto it = s.seen.find(hwnd); it != s.seen.end()) {
        AddDirty(s, it->second.rect);
        s.seen.erase(it);
    }
}

}  // namespace compositor

namespace {

Layered* LayerOf(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    const WindowObject* w = ws.Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || !ws.IsTopLevel(*w))
        return nullptr;
    // Creates the record on first use, in mode None. The pointer holds until ForgetWindow erases
    // the entry.
    return &Get().layered[hwnd];
}

}  // namespace
}  // namespace platform

using namespace platform;

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    Layered* layer = LayerOf(hwnd);
    if (!layer)
        return FALSE;
    layer->mode = Layered::Mode::Attributes;
    layer->key = key & gdi::kRgbMask;
    layer->alpha = alpha;
    layer->flags = flags & (LWA_COLORKEY | LWA_ALPHA);
    // From here on the window shows what is drawn on its own surface, so the picture of an earlier
    // UpdateLayeredWindow is released.
    layer->picture.reset();
    ++layer->version;
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags)
{
    Layered* layer = LayerOf(hwnd);
    // Fails until attributes have been set, including for a window fed by UpdateLayeredWindow.
    if (!layer || layer->mode != Layered::Mode::Attributes)
        return FALSE;
    if (key)
        *key = layer->key;
    if (alpha)
        *alpha = layer->alpha;
    if (flags)
        *flags = layer->flags;
    return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, POINT* position, SIZE* size, HDC src, POINT* srcPoint, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags)
{
    Layered* layer = LayerOf(hwnd);
    if (!layer || layer->mode == Layered::Mode::Attributes)
        return FALSE;
    if (position || size) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        // Whatever the caller left out is filled in from the current rectangle, and the matching
        // SWP flag keeps it from being applied.
        const int x = position ? position->x : r.left, y = position ? position->y : r.top;
        const int cx = size ? size->cx : r.right - r.left, cy = size ? size->cy : r.bottom - r.top;
        UINT swp = SWP_NOZORDER | SWP_NOACTIVATE;
        if (!position)
            swp |= SWP_NOMOVE;
        if (!size)
            swp |= SWP_NOSIZE;
        SetWindowPos(hwnd, nullptr, x, y, cx, cy, swp);
    }
    layer = LayerOf(hwnd);  // SetWindowPos may have sent messages that changed the tables
    if (!layer)
        return FALSE;
    layer->mode = Layered::Mode::Update;
    layer->key = key & gdi::kRgbMask;
    layer->flags = flags;
    // Without a blend the previous one stays; a new record starts with a constant alpha of 255 and
    // no per-pixel alpha.
    if (blend)
        layer->blend = *blend;
    if (src) {
        gdi::DeviceContext* dc = gdi::FindDC(src);
        if (!dc || !dc->Target())
            return FALSE;
        dc->Prepare();
        RECT r{};
        // Read after the move above, so the picture gets the new size.
        GetWindowRect(hwnd, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        const POINT from = dc->ToSurface(srcPoint ? *srcPoint : POINT{0, 0});
        const int pw = std::max(w, 0), ph = std::max(h, 0);
        // The last picture is written over when nothing else holds it and the size stayed: a menu that
        // animates updates its window many times a second, and a new surface is a new zero-filled block.
        std::shared_ptr<gdi::Surface> picture = layer->picture;
        // A count of 2 means the record and this local pointer are the only holders, so
        // overwriting changes no one else's pixels.
        const bool reused = picture && picture.use_count() == 2 && picture->Width() == pw && picture->Height() == ph;
        if (!reused)
            picture = std::make_shared<gdi::Surface>(pw, ph);
        const gdi::Surface& s = *dc->Target();
        // The part of the source inside its surface, row by row; the rest is 0.
        const int left = std::max(0, -from.x), right = std::min(pw, s.Width() - from.x);
        // With a source point of -5, a window 20 high and a source 10 high, top is 5 and bottom is
        // min(20, 10 + 5) = 15: rows 5 to 14 take source rows 0 to 9. Columns work the same way.
        const int top = std::max(0, -from.y), bottom = std::min(ph, s.Height() - from.y);
        for (int y = 0; y < ph; ++y) {
            auto* row = picture->Row(y);
            // A row without source pixels needs clearing only in a reused picture, as a new
            // surface is already zero.
            if (y < top || y >= bottom || left >= right) {
                if (reused)
                    std::fill(row, row + pw, 0u);
                continue;
            }
            if (reused) {
                std::fill(row, row + left, 0u);
                std::fill(row + right, row + pw, 0u);
            }
            std::copy(s.Row(from.y + y) + from.x + left, s.Row(from.y + y) + from.x + right, row + left);
        }
        layer->picture = std::move(picture);
        ++layer->updates;
    }
    // Raised even without a source DC, so a change of key or blend alone is composed too.
    ++layer->version;
    return TRUE;
}
