// ZgMenu: the radial heads-up order menu. The shell configures it for the instrument and account,
// fills its order description and opens it centred on the pointer while the trader holds the right
// button on the ladder; the trader moves out into one of the eight entries around the centre, rests
// there to open its two sub-entries, and releases: the entry under the pointer becomes a
// PlaceOrderInfo for the shell's callback, after the menu opened a ticket (CTicketWindow) next to the
// entry's label. The menu keeps the tickets under their order ids, so the shell can pass each order's
// states on.
//
// While open the menu subclasses its owner (the ladder's window): nothing else may subclass the owner
// while the menu is open, since closing puts the procedure saved at opening back.
//
// Two window modes: 1 layered (the static picture with a per-pixel alpha fade, a click-through overlay
// for the moving parts), 2 region (the screen under the menu captured, darkened and cut to the menu's
// shape). Geometry and hit rules are in ZgMenuGeometry.h, the entries' content in GMenuConfigBuilder.h.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ordermodel/ZOrderDescription.h"
#include "platform/mfc/gdi_objects.h"
#include "popups/CTicketWindow.h"
#include "popups/GMenuConfigData.h"
#include "popups/ITicketMenuHandler.h"
#include "popups/ZgMenuGeometry.h"
#include "shell/faces/IZgMenu.h"
#include "shell/faces/PlaceOrderInfo.h"

class ZgMenu : public IZgMenu, public ITicketMenuHandler {
public:
    using Callback = std::function<void(const PlaceOrderInfo&)>;

    static constexpr const wchar_t* kClassName = L"ZgMenuWindowClass";
    static constexpr const wchar_t* kThisProperty = L"@@PROP_MENUTHIS";
    static constexpr UINT_PTR kChildTimer = 2314;
    static constexpr UINT kChildDelay = 200;  // ms
    static constexpr double kNoPrice = -2147483648.0;
    static constexpr const wchar_t* kUninitializedKey = L"<UNINITIALIZED>";

    explicit ZgMenu(Callback callback);
    ~ZgMenu() override;
    ZgMenu(const ZgMenu&) = delete;
    ZgMenu& operator=(const ZgMenu&) = delete;

    // The shell's menu face.
    void SetMode(int mode) override;
    int GetMode() const override { return mode_; }
    void Configure(const ZOrderType& stop, const ZOrderType& limit, const ZOrderDurationFillPolicy& duration,
                   const IOrderOptionsEnablements* enablements, bool disableAll, bool buyOnRight) override;
    void ShowAt(HWND owner, int x, int y) override;
    void Close() override;
    void SetPrice(double price) override { price_ = price; }
    double GetPrice() const override { return price_; }
    ZOrderDescription& GetOrderDescription() override { return description_; }
    void SetCenterText(const std::wstring& text) override { centerText_ = text; }
    void BindPendingTicket(const std::wstring& orderId) override;
    std::shared_ptr<IZTicketWindow> FindTicket(const std::wstring& orderId) override;
    void ClearTickets() override;

    // The tickets' owner face.
    void RemoveTicket(const std::wstring& key) override;
    HWND GetOwnerWindow() override { return owner_; }

    // Hides the open menu without destroying its windows; the owner gets its procedure back.
    void Hide();

    const std::vector<GMenuConfigData>& GetEntries() const { return entries_; }
    const zgmenu::Sizes& GetSizes() const { return sizes_; }
    HWND GetWindow() const { return window_; }
    HWND GetOverlayWindow() const { return overlay_; }
    bool AreChildrenOpen() const { return childrenOpen_; }
    bool HasChoice() const { return hasChoice_; }
    const PlaceOrderInfo& GetChoice() const { return choice_; }
    const std::wstring& GetLabelText() const { return labelText_; }
    std::shared_ptr<CTicketWindow> GetPendingTicket() const { return pendingTicket_; }
    std::size_t GetTicketCount() const { return tickets_.size(); }
    // The sizes every menu of the process reads from texts 1170 to 1172, once.
    static const zgmenu::Sizes& ProcessSizes();

private:
    static LRESULT CALLBACK MenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Handles a message of the menu window; answers whether it was handled (with the result).
    bool OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnTimer();
    void Choose();
    void RestoreOwner();
    // The highlight for the pointer: clears the choice, updates the sub-entries' state and the timer,
    // and makes the choice of an enabled item.
    void Track(int x, int y);
    void MakeChoice(const GMenuConfigData& item, const zgmenu::Sector& sector);

    // Drawing (ZgMenuDrawing.cpp).
    void MakeDrawingResources();
    void MakeDrawingSurface();
    void ReleaseDrawingSurface();
    void DrawStatic();
    void DrawDynamic(int x, int y);
    void DrawEntryCircle(HDC dc, int cx, int cy, const GMenuConfigData* entry, bool highlighted);
    void DrawEntryText(HDC dc, int cx, int cy, const GMenuConfigData& entry, bool highlighted);
    void DrawCentreBox(HDC dc);
    void DrawLabelBox(HDC dc);
    void ApplyRadialFade(HDC dc, HBITMAP bitmap, bool alphaMode);
    void PresentStatic();
    void PresentDynamic(int x, int y);
    void CaptureScreenUnder();
    HPEN GetPen(std::uint32_t key);
    HBRUSH GetBrush(COLORREF colour);

    Callback callback_;
    std::vector<GMenuConfigData> entries_;
    zgmenu::Sizes sizes_;
    std::vector<zgmenu::Sector> sectors_;
    double sectorAngle_ = 0.0;
    int mode_ = 2;

    HWND owner_ = nullptr;
    WNDPROC ownerProc_ = nullptr;
    HWND window_ = nullptr;
    WNDPROC windowProc_ = nullptr;
    HWND overlay_ = nullptr;
    POINT origin_{0, 0};  // the menu window's top-left corner on the screen
    bool childrenOpen_ = false;
    zgmenu::Highlight highlight_;

    bool hasChoice_ = false;
    PlaceOrderInfo choice_;
    COLORREF choiceOutline_ = 0;
    COLORREF choiceFill_ = 0;
    bool choiceOpensTicket_ = false;
    std::wstring labelText_;
    std::wstring choiceDescription_;
    POINT labelCorner_{0, 0};
    RECT labelRect_{0, 0, 0, 0};

    ZOrderDescription description_;
    double price_ = kNoPrice;
    std::wstring centerText_;

    HDC memoryDC_ = nullptr;
    HBITMAP staticBitmap_ = nullptr;
    HBITMAP dynamicBitmap_ = nullptr;
    HGDIOBJ originalBitmap_ = nullptr;
    CFont largeFont_;
    CFont mediumFont_;
    CFont smallFont_;
    std::map<COLORREF, HBRUSH> brushCache_;
    std::map<std::uint32_t, HPEN> penCache_;
    std::vector<std::uint8_t> fadeTable_;

    std::shared_ptr<CTicketWindow> pendingTicket_;
    std::map<std::wstring, std::shared_ptr<CTicketWindow>> tickets_;
};
