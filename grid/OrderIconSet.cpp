#include "grid/OrderIconSet.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/icons.h"
#include "platform/mfc/app.h"

namespace {

// The resource ids by index, at 16 and at 12 pixels; ids shared by both sizes are drawn once and scaled.
constexpr std::uint16_t kIds[OrderIconSet::kCount][2] = {
    {26015, 26389}, {26017, 26291}, {26013, 26287}, {26009, 26285}, {26012, 26286}, {26005, 26392}, {26322, 26316},
    {26324, 26318}, {26325, 26319}, {26327, 26321}, {26413, 26414}, {26415, 26416}, {26417, 26418}, {26419, 26420},
    {26421, 26422}, {26423, 26424}, {26425, 26426}, {26427, 26428}, {26429, 26430}, {26431, 26432}, {26396, 26397},
    {26403, 26402}, {26394, 26395}, {26407, 26406}, {26011, 26011}, {26004, 26004}, {26007, 26007}, {26008, 26008},
    {26011, 26011}, {26030, 26030}, {26459, 26459},
};

constexpr COLORREF kHighlightTint = 0x5F6954;
constexpr COLORREF kDisabledTint = 0x848484;
// The tints' constant alphas: 0.5 and 0.9 of 255, truncated.
constexpr BYTE kHighlightAlpha = 127;
constexpr BYTE kDisabledAlpha = 229;
// The ternary raster operation that leaves the destination as it is.
constexpr DWORD kKeepDestination = 0x00AA0029;

bool IsIconIndex(int index) { return index >= 0 && index < OrderIconSet::kCount; }

// Paints the icon's shape (its mask's zero bits, scaled to width x height) in the colour into dc at the
// origin.
void FillIconShape(HDC dc, HICON icon, int width, int height, COLORREF colour)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return;
    BITMAP plane{};
    GetObjectW(info.hbmMask, sizeof(plane), &plane);
    // The mask at the drawn size.
    HDC source = CreateCompatibleDC(dc);
    HDC scaled = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ oldSource = SelectObject(source, info.hbmMask);
    HGDIOBJ oldScaled = SelectObject(scaled, mask);
    StretchBlt(scaled, 0, 0, width, height, source, 0, 0, plane.bmWidth, plane.bmHeight, SRCCOPY);
    SelectObject(scaled, oldScaled);
    SelectObject(source, oldSource);
    DeleteDC(scaled);
    DeleteDC(source);

    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // Where the mask is set (outside the shape) the copy stays; inside it takes the tint.
    MaskBlt(dc, 0, 0, width, height, dc, 0, 0, mask, 0, 0, MAKEROP4(kKeepDestination, PATCOPY));
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    DeleteObject(mask);
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
}

}  // namespace

const OrderIconSet& OrderIconSet::Get(int kind)
{
    if (kind == kSmall) {
        static const OrderIconSet small(Load(12));
        return small;
    }
    static const OrderIconSet normal(Load(16));
    return normal;
}

std::uint16_t OrderIconSet::ResourceId(int index, bool small)
{
    return IsIconIndex(index) ? kIds[index][small ? 1 : 0] : 0;
}

std::array<HICON, OrderIconSet::kCount> OrderIconSet::Load(int size)
{
    std::array<HICON, kCount> icons{};
    for (int i = 0; i < kCount; ++i) {
        LPCWSTR name = MAKEINTRESOURCEW(ResourceId(i, size == 12));
        icons[static_cast<std::size_t>(i)] = static_cast<HICON>(
            LoadImageW(AfxFindResourceHandle(name, RT_ICON), name, IMAGE_ICON, size, size, 0));
    }
    return icons;
}

OrderIconSet::~OrderIconSet()
{
    for (HICON icon : icons_)
        if (icon)
            DestroyIcon(icon);
}

HICON OrderIconSet::GetIcon(int index) const
{
    return IsIconIndex(index) ? icons_[static_cast<std::size_t>(index)] : nullptr;
}

void OrderIconSet::Draw(HDC dc, int x, int y, const OrderIcon& icon, int width, int height) const
{
    HICON handle = GetIcon(icon.index);
    if (!handle)
        return;
    if (!icon.highlighted && !icon.disabled) {
        DrawIconEx(dc, x, y, handle, width, height, 0, nullptr, DI_NORMAL);
        return;
    }
    if (width <= 0 || height <= 0)
        return;
    const COLORREF tint = icon.highlighted ? kHighlightTint : kDisabledTint;
    const BYTE alpha = icon.highlighted ? kHighlightAlpha : kDisabledAlpha;
    // A copy of the destination takes the tint in the icon's shape, the icon is drawn, and the copy is
    // blended over it: the shape mixes icon and tint, the rest blends the destination with itself.
    HDC copy = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ oldBitmap = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, dc, x, y, SRCCOPY);
    FillIconShape(copy, handle, width, height, tint);
    DrawIconEx(dc, x, y, handle, width, height, 0, nullptr, DI_NORMAL);
    AlphaBlend(dc, x, y, width, height, copy, 0, 0, width, height, BLENDFUNCTION{AC_SRC_OVER, 0, alpha, 0});
    SelectObject(copy, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(copy);
}
