// A view for a hub that runs without the trading view shell: it answers every call of the hub with the
// neutral value (nothing shown, nothing kept but the settings it must answer back) and creates a real
// child window, as the hub's initialisation needs. It is no listener of the hub.
#pragma once

#include "module/hub/IZShellWindow.h"

namespace vexa::host {

// A setter with an empty body discards its arguments, and the matching getter answers a constant.
// What a caller can read back is what the members below hold: tabs, font, row count, quantity and
// the duration and fill policy.
class NeutralView final : public IZShellWindow {
public:
    NeutralView() = default;
    // A copy would hold the same window handle, and both destructors would try to destroy it.
    NeutralView(const NeutralView&) = delete;
    NeutralView& operator=(const NeutralView&) = delete;
    // Destroys the window when it still exists.
    ~NeutralView() override;

    // IZShellWindow
    HWND Create(HWND parent) override;
    void Attach(IZManager*, IZShellMgr*) override {}
    // The settings are stored whole and handed back unchanged. Before the first call
    // GetTabsSettings answers a default-constructed value.
    void SetTabsSettings(const ZTabsSettings& tabs) override { tabs_ = tabs; }
    void GetTabsSettings(ZTabsSettings& tabs) override { tabs = tabs_; }
    void GetMinMaxSize(SIZE* minSize, SIZE* maxSize, bool) override;
    // The bold font is the given font unchanged: in is copied to out, and the result refers to
    // out, the caller's own object.
    LOGFONTW& GetBoldShellFont(LOGFONTW& out, const LOGFONTW& in) override { return out = in; }
    int GetMinimumHeight() override { return 0; }

    // IFontSizeMatcher
    unsigned int GetWidthForFont(const LOGFONTW&, bool) override { return 0; }
    unsigned int FindFontSizeForWidth(unsigned int) override { return 0; }
    unsigned int FindFontSizeForHeight(unsigned int) override { return 0; }
    unsigned int FindFontSizeForSize(const SIZE&) override { return 0; }
    unsigned int GetMinWidth() override { return 0; }
    unsigned int GetMaxWidth() override { return 0; }
    bool IsValid() override { return true; }

    // IZShellSettings
    bool Reserved0(int) override { return false; }
    void SetColorScheme(const ZColorScheme&) override {}
    // The pointer is to the member, so it lasts as long as the view and shows a font set later
    // through SetFont. Until then it points to a zeroed LOGFONTW.
    const LOGFONTW* GetGridFont() override { return &font_; }
    unsigned int GetMarketWindowRowCount() override { return marketWindowRows_; }
    void SetMarketWindowEnabled(bool) override {}
    void SetMarketFlowVisible(bool) override {}
    void SetDOMVisible(bool) override {}
    void SetSellColumnFirst(bool) override {}
    // The vector is emptied, not left alone, so entries the caller had in it do not pass for an
    // order. An order given to SetColumnsOrder is not kept, so the answer stays empty after it.
    void GetColumnsOrder(std::vector<int>& columns) override { columns.clear(); }
    void SetColumnsOrder(const std::vector<int>&) override {}
    void SetFontSet(const GridFontSet&) override {}
    void SetFont(const LOGFONTW& font) override { font_ = font; }
    void SetMarketWindowRowCount(unsigned int rows) override;
    void SetWindowRect(const RECT*, bool) override {}
    void SetRadialMenuMode(int) override {}
    // Any number is accepted and kept, zero and negative ones included, and the answer is true
    // each time.
    bool SetQuantity(int quantity) override;
    int GetQuantity() override { return quantity_; }
    // Stays false even after SetQuantity has changed the number.
    bool IsQuantityModified() override { return false; }
    void SetScaleCompressionRatio(const std::wstring&, int) override {}
    int GetScaleCompressionRatio(const std::wstring&) override { return 0; }
    void SetScaleCompressionModeState(const std::wstring&, bool) override {}
    bool GetScaleCompressionModeState(const std::wstring&) override { return false; }
    void SetDomCompressionMode(const std::wstring&, const CDomCompressionMode&) override {}
    // The interface wants a reference, so a member must stand behind it. The same
    // default-constructed object answers for every string, and SetDomCompressionMode does not
    // change it.
    const CDomCompressionMode& GetDomCompressionMode(const std::wstring&) override { return domCompression_; }
    void UpdateFixedRowOffset(int) override {}
    void SetManualFillsEnabled(bool) override {}
    void SetSplitMarketEnabled(bool) override {}
    void SetFastClickMode(int) override {}
    int GetFastClickMode() override { return 0; }
    void SetDynamicMode(bool) override {}
    bool IsDynamicMode() override { return false; }
    void ShowChartWindow(int, int) override {}
    bool IsChartWindowShown() override { return false; }
    void SetHeadsUpMenuEnabled(bool) override {}
    bool IsHeadsUpMenuEnabled() override { return false; }
    void OpenSymbolEditor() override {}
    bool ProcessKeyDown(int) override { return false; }
    void ProcessKeyUp(int) override {}
    void SetPositionInfoVisible(int) override {}
    bool IsPositionInfoVisible() override { return false; }
    void SetOTEDisplayMode(int) override {}
    int GetOTEDisplayMode() override { return 0; }
    void SetDisplayTradeVolumeMode(int) override {}
    void SetBestPriceBlinking(bool) override {}
    void SetVolumeForLastTradeDisplayMode(int) override {}
    void SetWatermarksMode(int) override {}
    void SetPanelRowVisible(int, bool) override {}
    void SetQuantityButtons(const std::vector<std::int32_t>&) override {}
    void SetGradient(bool) override {}
    void Reserved49(int) override {}
    void Reserved50(int) override {}
    void Reserved51(int) override {}
    void Reserved52(int) override {}
    void Reserved53(int) override {}
    void SetKeyboardTradingEnabled(bool) override {}
    void SetTotalVolumeEnabled(bool) override {}
    bool IsManualFillMode() override { return false; }
    void SetQtyEntryDisplayMode(int) override {}
    void SelectPriceRow(double) override {}
    void SetInsideMarketButtonsVisible(bool) override {}
    void SetBuySellButtonsVisible(bool) override {}
    void Reserved61(int) override {}
    void Reserved62(int) override {}
    void SetOptionModelButtonVisible(bool) override {}
    void SetGreeksVisible(bool) override {}
    void SetUnderlyingPriceVisible(bool) override {}
    void SetMarketMovementIndicationVisible(bool) override {}
    // The answer depends on the option alone: (2, 5) gives 0, (3, 5) gives 1, and the value is
    // ignored.
    int SetTradingOption(int option, int) override { return option == 2 ? 0 : 1; }
    void SetCancelButtonsVisible(bool, bool, bool, bool, bool) override {}
    void GetOrderDurationFillPolicy(ZOrderDurationFillPolicy& out) override { out = durationFillPolicy_; }
    void SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy) override { durationFillPolicy_ = policy; }
    void EnableIcebergs(bool) override {}

private:
    // Null until Create. IsWindow answers false for null, so a view that was never created
    // destroys nothing.
    HWND window_ = nullptr;
    ZTabsSettings tabs_;
    LOGFONTW font_{};
    // Zero until a count above zero is set; after that it cannot return to zero.
    unsigned int marketWindowRows_ = 0;
    // One, not zero, is what GetQuantity answers before the first SetQuantity.
    int quantity_ = 1;
    CDomCompressionMode domCompression_;
    ZOrderDurationFillPolicy durationFillPolicy_;
};

// The class of the session's windows and of views like it: a plain class of DefWindowProcW.
const wchar_t* SessionWindowClass();

// A hidden top-level window to be a view's parent, as the host's window is; destroyed with the object.
class ParentWindow {
public:
    // Creates the window at once, without WS_VISIBLE. If Windows refuses, Get answers null.
    ParentWindow();
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;
    // Destroying this window also destroys a view's child window under it. The view's own
    // destructor then finds no window and leaves it at that.
    ~ParentWindow();
    HWND Get() const { return window_; }

private:
    HWND window_;
};

}  // namespace vexa::host
