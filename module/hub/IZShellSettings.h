// The settings face of the trading view: every setting that the preferences, the hub's settings faces
// and the control push into the view, and the few values read back. The hub forwards to it slot by slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "module/hub/CDomCompressionMode.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "platform/core/geometry.h"
#include "platform/gdi/gdi_types.h"

struct ZColorScheme;
// The ladders' font set: the font ratio table and the font face.
class GridFontSet;

class IZShellSettings {
public:
    // Answers false and does nothing.
    virtual bool Reserved0(int value) = 0;
    virtual void SetColorScheme(const ZColorScheme& scheme) = 0;
    // The main ladder's font.
    virtual const LOGFONTW* GetGridFont() = 0;
    virtual unsigned int GetMarketWindowRowCount() = 0;
    // False hides the market window, true places it again.
    virtual void SetMarketWindowEnabled(bool enabled) = 0;
    virtual void SetMarketFlowVisible(bool visible) = 0;
    virtual void SetDOMVisible(bool visible) = 0;
    virtual void SetSellColumnFirst(bool sellFirst) = 0;
    // The main ladder's columns as EColumnType values, in order.
    virtual void GetColumnsOrder(std::vector<int>& columns) = 0;
    virtual void SetColumnsOrder(const std::vector<int>& columns) = 0;
    virtual void SetFontSet(const GridFontSet& fontSet) = 0;
    virtual void SetFont(const LOGFONTW& font) = 0;
    // A count above 0 that differs from the stored one is taken; anything else changes nothing.
    virtual void SetMarketWindowRowCount(unsigned int rows) = 0;
    virtual void SetWindowRect(const RECT* rect, bool force) = 0;
    virtual void SetRadialMenuMode(int mode) = 0;
    // Whether the view took the quantity.
    virtual bool SetQuantity(int quantity) = 0;
    virtual int GetQuantity() = 0;
    virtual bool IsQuantityModified() = 0;
    virtual void SetScaleCompressionRatio(const std::wstring& symbol, int ratio) = 0;
    virtual int GetScaleCompressionRatio(const std::wstring& symbol) = 0;
    virtual void SetScaleCompressionModeState(const std::wstring& symbol, bool enabled) = 0;
    virtual bool GetScaleCompressionModeState(const std::wstring& symbol) = 0;
    virtual void SetDomCompressionMode(const std::wstring& symbol, const CDomCompressionMode& mode) = 0;
    virtual const CDomCompressionMode& GetDomCompressionMode(const std::wstring& symbol) = 0;
    // The argument is not used: the ladders' fixed row offset follows the market-window row count.
    virtual void UpdateFixedRowOffset(int unused) = 0;
    virtual void SetManualFillsEnabled(bool enabled) = 0;
    virtual void SetSplitMarketEnabled(bool enabled) = 0;
    // eZFastClickModeFlags.
    virtual void SetFastClickMode(int mode) = 0;
    virtual int GetFastClickMode() = 0;
    virtual void SetDynamicMode(bool dynamic) = 0;
    virtual bool IsDynamicMode() = 0;
    virtual void ShowChartWindow(int mode, int argument) = 0;
    virtual bool IsChartWindowShown() = 0;
    virtual void SetHeadsUpMenuEnabled(bool enabled) = 0;
    virtual bool IsHeadsUpMenuEnabled() = 0;
    virtual void OpenSymbolEditor() = 0;
    virtual bool ProcessKeyDown(int key) = 0;
    virtual void ProcessKeyUp(int key) = 0;
    // Non-zero shows the position row.
    virtual void SetPositionInfoVisible(int visible) = 0;
    virtual bool IsPositionInfoVisible() = 0;
    // eOTEModeFlags.
    virtual void SetOTEDisplayMode(int mode) = 0;
    virtual int GetOTEDisplayMode() = 0;
    // eZDisplayTradeVolumeMode.
    virtual void SetDisplayTradeVolumeMode(int mode) = 0;
    virtual void SetBestPriceBlinking(bool blinking) = 0;
    // eZVolumeForLastTradeDisplayMode.
    virtual void SetVolumeForLastTradeDisplayMode(int mode) = 0;
    // eZGridWatermarksMode.
    virtual void SetWatermarksMode(int mode) = 0;
    // Row 0 the buy and sell buttons, 1 the cancel buttons, 2 the quantity entry, 3 the special properties.
    virtual void SetPanelRowVisible(int row, bool visible) = 0;
    // The six quick quantities.
    virtual void SetQuantityButtons(const std::vector<std::int32_t>& quantities) = 0;
    virtual void SetGradient(bool gradient) = 0;
    virtual void Reserved49(int value) = 0;
    virtual void Reserved50(int value) = 0;
    virtual void Reserved51(int value) = 0;
    virtual void Reserved52(int value) = 0;
    virtual void Reserved53(int value) = 0;
    virtual void SetKeyboardTradingEnabled(bool enabled) = 0;
    virtual void SetTotalVolumeEnabled(bool enabled) = 0;
    virtual bool IsManualFillMode() = 0;
    // eZQuantityEntryDisplayMode.
    virtual void SetQtyEntryDisplayMode(int mode) = 0;
    // Moves the main ladder's current row onto the price.
    virtual void SelectPriceRow(double price) = 0;
    virtual void SetInsideMarketButtonsVisible(bool visible) = 0;
    virtual void SetBuySellButtonsVisible(bool visible) = 0;
    virtual void Reserved61(int value) = 0;
    virtual void Reserved62(int value) = 0;
    virtual void SetOptionModelButtonVisible(bool visible) = 0;
    virtual void SetGreeksVisible(bool visible) = 0;
    virtual void SetUnderlyingPriceVisible(bool visible) = 0;
    virtual void SetMarketMovementIndicationVisible(bool visible) = 0;
    // Option 2 is the sweep mode (value non-zero turns it on) and answers 0; other options answer 1.
    virtual int SetTradingOption(int option, int value) = 0;
    virtual void SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                         bool cancelGlobal) = 0;
    virtual void GetOrderDurationFillPolicy(ZOrderDurationFillPolicy& out) = 0;
    virtual void SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy) = 0;
    virtual void EnableIcebergs(bool enable) = 0;

protected:
    ~IZShellSettings() = default;
};
