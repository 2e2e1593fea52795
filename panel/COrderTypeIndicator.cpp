#include "panel/COrderTypeIndicator.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/icons.h"
#include "platform/window/window.h"

UINT OrderTypeBitmapId(const ZOrderType& type)
{
    const bool trailing = type.IsTrailing();
    const bool qts = type.IsQTS();
    switch (type.GetOrderType()) {
    case OM_ORDER_TYPE_LIMIT:
        // The aggressive flag decides before the iceberg bit.
        if (type.GetAggressiveFlag() == OM_AGG_FLG_UNDEFINED)
            return type.IsIceberg() ? 26464 : 26081;
        return type.GetAggressiveFlag() == OM_AGG_FLG_AGGRESSIVE ? 26093 : 26094;
    case OM_ORDER_TYPE_STOP:
        return trailing && qts ? 26468 : trailing ? 26091 : qts ? 26466 : 26080;
    case OM_ORDER_TYPE_STOP_LIMIT:
        return trailing && qts ? 26467 : trailing ? 26092 : qts ? 26465 : 26082;
    default:
        return 0;
    }
}

namespace {

// A memory DC with a bitmap selected for the life of the object.
class SelectedBitmap {
public:
    explicit SelectedBitmap(HBITMAP bitmap) : dc(CreateCompatibleDC(nullptr)), old(SelectObject(dc, bitmap)) {}
    ~SelectedBitmap()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

    HDC dc;

private:
    HGDIOBJ old;
};

}  // namespace

COrderTypeIndicator::COrderTypeIndicator() : background(GetSysColor(COLOR_BTNFACE))
{
    // The module the control's windows take their resources from, as the icon buttons do.
    const HINSTANCE module = ATL::_AtlBaseModule.GetResourceInstance();
    for (const UINT id : kBitmapIds) {
        HBITMAP image = LoadBitmapW(module, MAKEINTRESOURCEW(id));
        if (!image)
            continue;
        images[id] = SharedBitmap(image, [](HBITMAP b) { DeleteObject(b); });
        masks[id] = MakeMask(image);
    }
}

COrderTypeIndicator::~COrderTypeIndicator()
{
    if (HasWindow())
        DestroyWindow();
}

COrderTypeIndicator::SharedBitmap COrderTypeIndicator::MakeMask(HBITMAP image)
{
    HBITMAP mask = CreateBitmap(kSize.cx, kSize.cy, 1, 1, nullptr);
    {
        SelectedBitmap from(image);
        SelectedBitmap to(mask);
        // Colour to monochrome: white where the image has the background colour of the source DC.
        SetBkColor(from.dc, kTransparent);
        BitBlt(to.dc, 0, 0, kSize.cx, kSize.cy, from.dc, 0, 0, SRCCOPY);
        // Monochrome to colour: the white bits become the DC's background colour (black), the black ones
        // its text colour (white), so the AND blackens only the transparent pixels.
        SetBkColor(from.dc, RGB(0, 0, 0));
        SetTextColor(from.dc, RGB(255, 255, 255));
        BitBlt(from.dc, 0, 0, kSize.cx, kSize.cy, to.dc, 0, 0, SRCAND);
    }
    return SharedBitmap(mask, [](HBITMAP b) { DeleteObject(b); });
}

void COrderTypeIndicator::SetOrderType(const ZOrderType& type)
{
    if (type == orderType)
        return;
    orderType = type;
    if (HasWindow())
        Invalidate();
}

void COrderTypeIndicator::OnDatamoduleChanged() { SetOrderType(GetDatamodule().GetOrderType()); }

void COrderTypeIndicator::Move(const RECT& rect)
{
    if (HasWindow())
        MoveWindow(&rect, TRUE);
}

void COrderTypeIndicator::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    if (HasWindow())
        return;
    RECT r = rect;
    ATL::CWindowImpl<COrderTypeIndicator>::Create(parentWindow, &r, nullptr, WS_CHILD | WS_CLIPSIBLINGS, 0, id);
}

void COrderTypeIndicator::Destroy()
{
    if (HasWindow())
        DestroyWindow();
    m_hWnd = nullptr;
}

void COrderTypeIndicator::Show(bool show)
{
    if (HasWindow())
        ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void COrderTypeIndicator::SetColors(const ZPanelColors& colors)
{
    background = colors[ZPanelColors::kBackground];
    if (HasWindow())
        Invalidate();
}

void COrderTypeIndicator::Invalidate()
{
    if (HasWindow())
        InvalidateRect(nullptr, TRUE);
}

LRESULT COrderTypeIndicator::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    const UINT id = OrderTypeBitmapId(orderType);
    const auto image = images.find(id);
    const auto mask = masks.find(id);
    if (id != 0 && image != images.end() && mask != masks.end()) {
        // The mask's black bits take the text colour and its white bits the background colour: black
        // and white keep the background where the picture is transparent and clear it elsewhere.
        const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
        {
            SelectedBitmap m(mask->second.get());
            BitBlt(dc, client.left, client.top, kSize.cx, kSize.cy, m.dc, 0, 0, SRCAND);
        }
        {
            SelectedBitmap i(image->second.get());
            BitBlt(dc, client.left, client.top, kSize.cx, kSize.cy, i.dc, 0, 0, SRCPAINT);
        }
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
    }
    ::EndPaint(m_hWnd, &ps);
    return 0;
}
