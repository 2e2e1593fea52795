// Image sections of resource modules come from files the host names. Input: a kind byte (bitmap,
// icon or cursor) and the section's data. What decodes must encode and decode back to the same
// pixels (and, for icons and cursors, the same masks and hotspots); loading the section from a module
// answers a handle exactly when it decodes, draws, and leaves no GDI object, icon, surface or window
// behind once the handle is destroyed.
#include <cstdint>
#include <fstream>
#include <span>
#include <tuple>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_live.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/icons.h"
#include "platform/gdi/image_resources.h"
#include "platform/gdi/png.h"
#include "platform/resources/library.h"
#include "platform/resources/resource_file.h"

namespace {

using fuzzsupport::Check;
using platform::gdi::Surface;

bool SamePixels(const Surface& a, const Surface& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

bool CheckBitmapRoundTrip(std::span<const std::uint8_t> data)
{
    const auto decoded = platform::gdi::DecodePng(data);
    if (!decoded)
        return false;
    const auto again = platform::gdi::DecodePng(platform::gdi::EncodePng(*decoded->surface, decoded->hasAlpha));
    Check(again && again->hasAlpha == decoded->hasAlpha && SamePixels(*again->surface, *decoded->surface));
    return true;
}

bool CheckIconRoundTrip(std::span<const std::uint8_t> data)
{
    const auto images = platform::gdi::DecodeIconResource(data);
    if (!images)
        return false;
    // Each image back as a picture whose alpha is opaque where the mask keeps the colour.
    std::vector<Surface> pictures;
    pictures.reserve(images->size());
    for (const auto& image : *images) {
        Check(image.color && image.mask && image.color->Width() == image.mask->Width() &&
              image.color->Height() == image.mask->Height());
        Surface picture(image.color->Width(), image.color->Height());
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const bool transparent = image.mask->Pixel(x, y) & platform::gdi::kRgbMask;
                picture.SetPixel(x, y, transparent ? 0u : (image.color->Pixel(x, y) | 0xFF000000u));
            }
        pictures.push_back(std::move(picture));
    }
    std::vector<platform::gdi::IconPicture> parts;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        parts.push_back({&pictures[i], (*images)[i].hotspotX, (*images)[i].hotspotY});
    const auto again = platform::gdi::DecodeIconResource(platform::gdi::EncodeIconResource(parts));
    Check(again && again->size() == images->size());
    for (std::size_t i = 0; i < images->size(); ++i) {
        const auto& a = (*images)[i];
        const auto& b = (*again)[i];
        Check(SamePixels(*a.color, *b.color) && SamePixels(*a.mask, *b.mask));
        Check(a.hotspotX == b.hotspotX && a.hotspotY == b.hotspotY);
    }
    return true;
}

// Loads the section from a module at a few sizes, draws it and destroys it.
void CheckLoading(UINT type, std::span<const std::uint8_t> data, bool decodes)
{
    const auto path = fuzzsupport::ScratchFolder() / "images.dll";
    platform::ResourceFileWriter writer;
    const auto kind = type == IMAGE_BITMAP ? platform::ResourceType::Bitmap
                      : type == IMAGE_ICON ? platform::ResourceType::Icon
                                           : platform::ResourceType::Cursor;
    writer.Add(kind, 1, std::vector<std::uint8_t>(data.begin(), data.end()));
    Check(writer.WriteTo(path));
    HMODULE module = LoadLibraryW(path.wstring().c_str());
    Check(module != nullptr);
    const fuzzsupport::LiveCounts before = fuzzsupport::LiveCounts::Take();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ old = SelectObject(dc, target);
    const UINT flags = type == IMAGE_BITMAP ? LR_CREATEDIBSECTION : 0;
    for (const auto& [cx, cy, more] : {std::tuple{0, 0, 0u}, std::tuple{16, 16, 0u}, std::tuple{0, 0, flags}}) {
        HANDLE image = LoadImageW(module, MAKEINTRESOURCEW(1), type, cx, cy, more);
        Check((image != nullptr) == decodes);
        if (!image)
            continue;
        if (type == IMAGE_BITMAP) {
            HDC source = CreateCompatibleDC(dc);
            HGDIOBJ previous = SelectObject(source, image);
            BitBlt(dc, 0, 0, 40, 40, source, 0, 0, SRCCOPY);
            SelectObject(source, previous);
            DeleteDC(source);
            Check(DeleteObject(image));
        } else {
            DrawIconEx(dc, 0, 0, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
            Check(DestroyIcon(static_cast<HICON>(image)));
        }
    }
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    fuzzsupport::CheckNothingLeft(before);
    FreeLibrary(module);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const UINT type = data[0] % 3;  // IMAGE_BITMAP, IMAGE_ICON, IMAGE_CURSOR
    const std::span<const std::uint8_t> section(data + 1, size - 1);
    const bool decodes = type == IMAGE_BITMAP ? CheckBitmapRoundTrip(section) : CheckIconRoundTrip(section);
    CheckLoading(type, section, decodes);
    return 0;
}
