// The hub's face for the view's settings. The hub keeps a few values itself (recent trades, default stop
// action, display trade volume mode, stop-limit offset, quantity increment mode) and forwards the rest
// to the view; while it has no view a forwarding operation does nothing and a query answers its
// neutral value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "module/hub/CDomCompressionMode.h"
#include "module/hub/ZTabsSettings.h"
#include "ordermodel/OMTypes.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/gdi/gdi_types.h"

struct ZColorScheme;
class GridFontSet;
class IZManager;
class IZShellWindow;

class IZVisualSettings {
public:
    virtual void SetColorScheme(const ZColorScheme& scheme) = 0;
    // The main ladder's font; null without a view.
    virtual const LOGFONTW* GetFontSet() = 0;
    virtual void GetTabsSettings(ZTabsSettings& out) = 0;
    virtual int GetMarketWindowRows() = 0;
    // True places the market window again, false hides it.
    virtual void SetAutoCenter(bool enabled) = 0;
    // 0 switches the recent trades off (count 1); any other count switches them on.
    virtual void SetRecentTradesCount(unsigned int count) = 0;
    virtual void SetMarketFlowVisible(bool visible) = 0;
    virtual void SetDOMVisible(bool visible) = 0;
    virtual eZStopAction GetDefaultStopAction() = 0;
    // Broadcast to the listeners, also when unchanged.
    virtual void SetDefaultStopAction(eZStopAction action) = 0;
    virtual void SetSellColumnFirst(bool sellFirst) = 0;
    virtual void SetFontRatios(const GridFontSet& fontSet) = 0;
    virtual void SetFont(const LOGFONTW& font) = 0;
    virtual void SetTabsSettings(const ZTabsSettings& tabs) = 0;
    virtual void SetMarketWindowRows(int rows) = 0;
    virtual void SetWindowRect(const RECT& rect) = 0;
    // Keeps router and view (not owned), attaches the view and creates its window as a child of parent,
    // then moves it to rect unless that is empty. False for a missing argument or a window not created.
    virtual bool Init(IZManager* router, IZShellWindow* view, HWND parent, const RECT* rect) = 0;
    virtual void SetViewMode(int mode) = 0;
    // Broadcasts the quantity when the view takes it.
    virtual void SetQuantity(unsigned long quantity) = 0;
    virtual int GetQuantity() = 0;
    virtual void SetScaleCompressionRatio(const std::wstring& symbol, int ratio) = 0;
    virtual int GetScaleCompressionRatio(const std::wstring& symbol) = 0;
    virtual void SetScaleCompressionModeState(const std::wstring& symbol, bool enabled) = 0;
    virtual bool GetScaleCompressionModeState(const std::wstring& symbol) = 0;
    virtual void SetDomCompressionMode(const std::wstring& symbol, const CDomCompressionMode& mode) = 0;
    virtual CDomCompressionMode GetDomCompressionMode(const std::wstring& symbol) = 0;
    virtual void ApplyMarketWindowOffset(int unused) = 0;
    virtual void SetPanelRowVisible(int row, bool visible) = 0;
    virtual void SetGradient(bool gradient) = 0;
    virtual unsigned int GetRecentTradesCount() = 0;
    // The view's limits with room for the window edges.
    virtual void GetMinMaxInfo(SIZE* minSize, SIZE* maxSize) = 0;
    virtual void SetManualFillsEnabled(bool enabled) = 0;
    virtual void SetFastClickMode(int mode) = 0;
    virtual void SetHeadsUpMenuEnabled(bool enabled) = 0;
    virtual void SetKeyboardTradingEnabled(bool enabled) = 0;
    virtual void SetOTEDisplayMode(int mode) = 0;
    // Kept by the hub (volumes are broadcast only while it is not 0), then forwarded.
    virtual void SetDisplayTradeVolumeMode(int mode) = 0;
    virtual void SetHighlightLastTrade(bool highlight) = 0;
    virtual void SetVolumeForLastTradeDisplayMode(int mode) = 0;
    virtual void SetColumnsOrder(const std::vector<int>& columns) = 0;
    virtual void SetWatermarksMode(int mode) = 0;
    virtual void SetQuantityButtons(const std::vector<std::int32_t>& quantities) = 0;
    virtual void Reserved42(int value) = 0;
    virtual void Reserved43(int value) = 0;
    virtual void Reserved44(int value) = 0;
    virtual void Reserved45(int value) = 0;
    virtual void Reserved46(int value) = 0;
    // Kept by the hub for its local stop-limit orders and broadcast.
    virtual void SetStopLimitOffset(int ticks) = 0;
    virtual bool Reserved48(int value) = 0;
    virtual bool IsDynamicMode() = 0;
    virtual void SetQtyEntryDisplayMode(int mode) = 0;
    virtual void SetDynamicMode(bool dynamic) = 0;
    virtual void SetInsideMarketButtonsVisible(bool visible) = 0;
    virtual void SetBuySellButtonsVisible(bool visible) = 0;
    virtual void SetQtyIncDecMode(bool enabled) = 0;
    virtual bool IsQtyIncDecMode() = 0;
    virtual void Reserved56(int value) = 0;
    virtual void Reserved57(int value) = 0;
    virtual void SetOptionModelButtonVisible(bool visible) = 0;
    virtual void SetGreeksVisible(bool visible) = 0;
    virtual void SetUnderlyingPriceVisible(bool visible) = 0;
    virtual void SetMarketMovementIndicationVisible(bool visible) = 0;

protected:
    ~IZVisualSettings() = default;
};
