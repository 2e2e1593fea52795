// COrderTypeIndicator: the small picture in the middle of the buy/sell row that shows which kind of order
// a click on the ladder would place now (limit plain, iceberg, aggressive or passive; stop and
// stop-limit plain, trailing, quantity-triggered or both). It follows the order type of the view's
// document and takes no input.
#pragma once

#include <map>
#include <memory>
#include <type_traits>

#include "controls/IZControl.h"
#include "controls/ZDatamoduleUser.h"
#include "ordermodel/ZOrderType.h"
#include "platform/atl/atl.h"

// The bitmap resource of an order type, 0 for the types that show none (market, undefined).
UINT OrderTypeBitmapId(const ZOrderType& type);

class COrderTypeIndicator : public virtual IZControl,
                            public ATL::CWindowImpl<COrderTypeIndicator>,
                            public ZDatamoduleUser<ZDatamodule> {
public:
    DECLARE_WND_SUPERCLASS(nullptr, L"STATIC")

    static constexpr SIZE kSize{24, 24};
    // The pixels of this colour in the bitmaps show the background.
    static constexpr COLORREF kTransparent = 0xC8C8C8;
    // The twelve bitmaps, in the order they are loaded.
    static constexpr UINT kBitmapIds[] = {26081, 26080, 26082, 26091, 26092, 26093,
                                          26094, 26464, 26465, 26466, 26467, 26468};

    // Loads the bitmaps from the resource module and makes their masks; no window yet.
    COrderTypeIndicator();
    ~COrderTypeIndicator() override;

    // A change of the type, its bits or its aggressive flag is stored and repainted.
    virtual void SetOrderType(const ZOrderType& type);
    const ZOrderType& GetOrderType() const { return orderType; }
    COLORREF GetBackground() const { return background; }

    void OnDatamoduleChanged() override;

    SIZE GetPreferredSize(const LOGFONTW*) override { return kSize; }
    SIZE GetFullSize(const LOGFONTW*) override { return kSize; }
    void SetFont(const LOGFONTW&) override {}
    // Moves the window and repaints it.
    void Move(const RECT& rect) override;
    using IZControl::SetParent;
    // A child window (WS_CHILD | WS_CLIPSIBLINGS, not yet visible) with the id.
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    void Show(bool show) override;
    // Entry 0 becomes the background.
    void SetColors(const ZPanelColors& colors) override;
    void Invalidate() override;

    BEGIN_MSG_MAP(COrderTypeIndicator)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        // What the parent reflects goes to the default procedure as it was sent.
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

private:
    using SharedBitmap = std::shared_ptr<std::remove_pointer_t<HBITMAP>>;

    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    bool HasWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    // The mask of an image (white where the image is transparent); the image's transparent pixels
    // become black, so that AND with the mask and then OR with the image draws it over any background.
    static SharedBitmap MakeMask(HBITMAP image);

    ZOrderType orderType;
    std::map<UINT, SharedBitmap> images;
    std::map<UINT, SharedBitmap> masks;
    COLORREF background;
};
