/*
 * Paints combo boxes from a skin bitmap and works out the state they are painted in. Draw composes
 * the picture in a memory bitmap: DrawContent has DrawBackground lay the skin, using GetBitmapId
 * for the resource and GetPartRect for the pieces, then DrawCaption sets the text between the
 * caps. GetComboDrawState computes a state in the form Draw expects, from a hot flag such as the
 * one TrackComboHover updates. Skins are shared through one process-wide map, so a pointer from it
 * lasts until ReleaseCachedBitmaps.
 */
#include "tools/TPComboVisual.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/controls/controls.h"
#include "platform/mfc/app.h"
#include "platform/mfc/wnd.h"
#include "tools/WindowShape.h"

namespace {

// Differs from white, 0xFFFFFF, in its high byte, so a white background can still be asked for and
// filled.
constexpr COLORREF kNoColor = 0xFFFFFFFF;
constexpr COLORREF kTransparent = 0xFFFFFF;
constexpr COLORREF kPressedText = 0xFFFFFF;
constexpr COLORREF kDisabledHalo = 0xCDCDCD;
constexpr COLORREF kDisabledText = 0x858585;
constexpr COLORREF kText = 0x333333;
constexpr COLORREF kFocusFrame = 0x858585;
constexpr int kRightCapWidth = 22;

// Kept for the process and never destroyed with the statics: the bitmaps go with ReleaseCachedBitmaps,
// or with the process.
using BitmapCache = std::map<std::pair<UINT, UINT>, std::shared_ptr<CBitmap>>;
BitmapCache& Cache()
{
    static auto* cache = new BitmapCache;
    return *cache;
}

}  // namespace

// The second number plays no part in loading, only in the key: one id asked for with two such
// numbers is loaded and held twice. The map keeps ownership, and a returned pointer stays good
// while other entries are added.
CBitmap* LoadCachedBitmap(UINT id, UINT second)
{
    const auto key = std::pair{id, second};
    if (auto found = Cache().find(key); found != Cache().end())
        return found->second.get();
    auto bitmap = std::make_shared<CBitmap>();
    if (!bitmap->LoadBitmap(id))
        return nullptr;
    return Cache().emplace(key, std::move(bitmap)).first->second.get();
}

// Destroys the CBitmap objects, so pointers handed out earlier are dead afterwards. DrawBackground
// fetches its skin anew for each paint and so loads it again.
void ReleaseCachedBitmaps() { Cache().clear(); }

void TPControlVisual::SetWindowShape(CWnd* wnd)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    RECT c;
    wnd->GetClientRect(&c);
    const LONG l = c.left, t = c.top, r = c.right, b = c.bottom;
    // The corners are cut by unequal amounts: a client area of 100 by 23 gives (2,0), (97,0),
    // (99,3), (99,19), (96,23), (4,23), (0,19) and (0,2).
    const POINT outline[] = {{l + 2, t}, {r - 3, t}, {r - 1, t + 3}, {r - 1, b - 4},
                             {r - 4, b}, {l + 4, b}, {l, b - 4},     {l, t + 2}};
    SetWindowOutline(wnd->GetSafeHwnd(), outline);
    wnd->ModifyStyle(0, WS_CLIPSIBLINGS);
}

void TPControlVisual::Draw(const CString* caption, const TPControlFlags* flags, CDC* target, const RECT* area,
                           UINT drawState, COLORREF background, const LOGFONTW* font)
{
    if (!target || !target->GetSafeHdc() || !area || platform::RectWidth(*area) < 5 || platform::RectHeight(*area) < 5)
        return;
    const int width = platform::RectWidth(*area), height = platform::RectHeight(*area);
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(target) || !picture.CreateCompatibleBitmap(target, width, height))
        return;
    CBitmap* previous = memory.SelectObject(&picture);
    // Skin pixels of the transparent colour are not copied, so this fill is what shows through
    // them. The brush leaves the DC before the end of the block deletes it.
    if (background != kNoColor) {
        CBrush fill(background);
        CBrush* previousBrush = memory.SelectObject(&fill);
        memory.PatBlt(0, 0, width, height, PATCOPY);
        memory.SelectObject(previousBrush);
    }
    // The bitmap is only as large as the area, so the content is drawn from 0,0; the area's own
    // offset comes back in the BitBlt.
    const RECT local{0, 0, width, height};
    DrawContent(caption, flags, &memory, &local, drawState, background, font);
    target->BitBlt(area->left, area->top, width, height, &memory, 0, 0, SRCCOPY);
    // Locals are destroyed in reverse order, picture before memory, and GDI does not delete a
    // bitmap that is still selected into a DC.
    memory.SelectObject(previous);
}

bool TPControlVisual::GetFont(CDC* dc, const RECT* area, LOGFONTW* out)
{
    if (!dc || !dc->GetSafeHdc() || !area || IsRectEmpty(area) || !out)
        return false;
    *out = LOGFONTW{};
    // A negative height asks for the character height rather than the cell height: at 96 dots per
    // inch, 8 * 96 / 72 = 10.67 gives -11.
    out->lfHeight = -MulDiv(8, dc->GetDeviceCaps(LOGPIXELSY), 72);
    out->lfWeight = FW_NORMAL;
    wcscpy(out->lfFaceName, L"Tahoma");
    return true;
}

// The colour parameter is unused because Draw has already filled with it. An empty rectangle from
// DrawBackground means that no skin was drawn or that the area is no wider than the two caps (4 +
// 22 = 26 pixels for the combo skin); then neither text nor frame is painted.
void TPControlVisual::DrawContent(const CString* caption, const TPControlFlags* flags, CDC* dc, const RECT* area,
                                  UINT drawState, COLORREF, const LOGFONTW* font)
{
    const RECT captionRect = DrawBackground(flags, dc, area, drawState);
    if (IsRectEmpty(&captionRect))
        return;
    const CString text = caption ? *caption : CString();
    const RECT box = DrawCaption(text, flags, dc, captionRect, drawState, font);
    // A bit test, so the frame also appears for focused and hot together (8 | 2 = 10).
    if ((drawState & TPDrawState::kFocused) && !text.IsEmpty())
        DrawFocusFrame(dc, box);
}

RECT TPControlVisual::DrawBackground(const TPControlFlags* flags, CDC* dc, const RECT* area, UINT drawState)
{
    // Makes this module's state current, so that the bitmap is looked up in its resources
    // whichever module called.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    RECT caption{};
    if (!dc || !dc->GetSafeHdc() || !area || IsRectEmpty(area))
        return caption;
    CBitmap* skin = LoadCachedBitmap(GetBitmapId(flags), 0xFFFFFFFF);
    if (!skin)
        return caption;
    CDC source;
    if (!source.CreateCompatibleDC(dc))
        return caption;
    CBitmap* previous = source.SelectObject(skin);
    BITMAP info{};
    skin->GetBitmap(&info);
    const SIZE size{info.bmWidth, info.bmHeight};

    RECT left{}, middle{}, right{};
    GetPartRect(drawState, 0, &size, &left);
    GetPartRect(drawState, 2, &size, &right);
    GetPartRect(drawState, 1, &size, &middle);
    const int w0 = platform::RectWidth(left), w2 = platform::RectWidth(right), height = platform::RectHeight(*area);
    const int oldMode = dc->SetStretchBltMode(HALFTONE);
    auto blit = [&](int x, int width, const RECT& part) {
        TransparentBlt(dc->GetSafeHdc(), x, area->top, width, height, source.GetSafeHdc(), part.left, part.top,
                       platform::RectWidth(part), platform::RectHeight(part), kTransparent);
    };
    blit(area->left, w0, left);
    blit(area->right - w2, w2, right);
    // The middle takes what the caps leave: in an area 100 wide with caps of 4 and 22 it covers 74
    // pixels from x 4, and the caption rectangle answered below runs from 4 to 78.
    blit(area->left + w0, platform::RectWidth(*area) - w0 - w2, middle);
    dc->SetStretchBltMode(oldMode);
    // The cached bitmap outlives this DC and can be selected into only one DC at a time, so it is
    // given back for the next paint.
    source.SelectObject(previous);
    return RECT{area->left + w0, area->top, area->right - w2, area->bottom};
}

RECT TPControlVisual::DrawCaption(const CString& caption, const TPControlFlags* flags, CDC* dc, RECT rect,
                                  UINT drawState, const LOGFONTW* font)
{
    const bool centred = flags && flags->centred;
    // Compared as whole values: GetComboDrawState answers pressed and disabled without other bits,
    // and every other value gets the normal text colour.
    const COLORREF colour = drawState == TPDrawState::kPressed    ? kPressedText
                            : drawState == TPDrawState::kDisabled ? kDisabledHalo
                                                                  : kText;
    LOGFONTW logFont{};
    if (font)
        logFont = *font;
    else
        GetFont(dc, &rect, &logFont);
    CFont captionFont;
    captionFont.CreateFontIndirect(&logFont);
    CFont* previousFont = dc->SelectObject(&captionFont);
    const COLORREF previousColour = dc->SetTextColor(colour);
    const int previousMode = dc->SetBkMode(TRANSPARENT);

    UINT format = DT_SINGLELINE | DT_VCENTER | (centred ? DT_CENTER : 0u) | (noPrefix_ ? DT_NOPREFIX : 0u);
    if (!centred)
        rect.left += 5;
    if (drawState == TPDrawState::kDisabled) {
        // A light halo to the right and below the grey text.
        for (const POINT offset : {POINT{0, 1}, POINT{1, 1}, POINT{1, 0}}) {
            RECT halo = rect;
            OffsetRect(&halo, offset.x, offset.y);
            dc->DrawText(caption, &halo, format);
        }
        dc->SetTextColor(kDisabledText);
    }
    dc->DrawText(caption, &rect, format);
    // Must come before the old font is restored, or the extent would be measured in the wrong
    // font.
    const SIZE extent = dc->GetTextExtent(caption);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColour);
    dc->SelectObject(previousFont);

    RECT box;
    // The box hugs the text instead of filling the rectangle. With a caption rectangle from x 4,
    // uncentred text starts at 9 and the box at 5; text 13 high in a height of 23 gives a top 5
    // down and a bottom 18 down.
    box.top = rect.top + (platform::RectHeight(rect) - extent.cy) / 2;
    box.bottom = box.top + extent.cy;
    box.left = centred ? rect.left + (platform::RectWidth(rect) - extent.cx) / 2 : rect.left;
    box.right = box.left + extent.cx;
    box.left -= 4;
    box.right += 2;
    return box;
}

void TPControlVisual::DrawFocusFrame(CDC* dc, const RECT& box)
{
    const LOGBRUSH brush{BS_SOLID, kFocusFrame, 0};
    CPen dotted;
    dotted.CreatePen(PS_GEOMETRIC | PS_DOT, 1, &brush);
    CPen* previous = dc->SelectObject(&dotted);
    dc->MoveTo(box.left, box.top);
    dc->LineTo(box.right, box.top);
    dc->LineTo(box.right, box.bottom);
    dc->LineTo(box.left, box.bottom);
    dc->LineTo(box.left, box.top);
    dc->SelectObject(previous);
}

// The state is matched as a whole value, and rows start 30 apart but are 23 high. For a skin 40
// wide, the hot right cap is {18, 30, 40, 53} and the answer 53. An unknown part gives an empty
// rectangle; without out just the row's bottom is computed.
int TPComboVisual::GetPartRect(UINT drawState, int part, const SIZE* bitmapSize, RECT* out)
{
    int row = 0;
    switch (drawState) {
    case TPDrawState::kHot:
    case TPDrawState::kHot | TPDrawState::kFocused:
        row = 30;
        break;
    case TPDrawState::kPressed:
        row = 60;
        break;
    case TPDrawState::kDisabled:
        row = 90;
        break;
    default:
        row = 0;
        break;
    }
    if (out) {
        const LONG width = bitmapSize ? bitmapSize->cx : 0;
        switch (part) {
        case 0:
            *out = RECT{0, row, 4, row + kSkinRowHeight};
            break;
        case 1:
            *out = RECT{6, row, 7, row + kSkinRowHeight};
            break;
        case 2:
            *out = RECT{width - kRightCapWidth, row, width, row + kSkinRowHeight};
            break;
        default:
            *out = RECT{};
            break;
        }
    }
    return row + kSkinRowHeight;
}

UINT TPComboVisual::GetBitmapId(const TPControlFlags* flags)
{
    return flags && flags->gradient ? kComboSkinGradient : kComboSkinFlat;
}

// The order of the tests sets the priority: a disabled or open combo box reports neither focus nor
// hover. Focus counts only when the combo box itself has it, not a child window.
UINT GetComboDrawState(HWND combo, bool hot)
{
    if (!IsWindowEnabled(combo))
        return TPDrawState::kDisabled;
    if (SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0))
        return TPDrawState::kPressed;
    return (GetFocus() == combo ? TPDrawState::kFocused : 0u) | (hot ? TPDrawState::kHot : 0u);
}

// The caller keeps hot between calls, since a repaint is requested only when it changes. The point
// is in client coordinates and may lie outside the client area while the mouse is captured.
bool TrackComboHover(HWND combo, bool& hot, POINT client)
{
    if (SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) {
        hot = false;
        return true;
    }
    RECT r;
    GetClientRect(combo, &r);
    if (!PtInRect(&r, client)) {
        if (hot) {
            hot = false;
            InvalidateRect(combo, nullptr, TRUE);
        }
        if (GetCapture() == combo)
            ReleaseCapture();
    } else {
        if (!hot) {
            hot = true;
            InvalidateRect(combo, nullptr, TRUE);
        }
        // Without the capture, moves outside the window would go elsewhere and hot would stay set
        // after the mouse left.
        if (GetCapture() != combo)
            SetCapture(combo);
    }
    return false;
}

COLORREF ContrastingTextColor(COLORREF background)
{
    // The weights add up to 1000, so the result stays within 0 to 255. Pure red gives 76 and white
    // text; yellow gives 225 and black text.
    const int luminance = (GetRValue(background) * 299 + GetGValue(background) * 587 + GetBValue(background) * 114) /
                          1000;
    return luminance < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}
