// An order-entry panel as the shell sees it: a column of rows (0 buy/sell, 1 cancel, 2 quantity entry,
// 3 special properties; the type is also the row's child id) that the shell adds, removes and tells.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/IZControl.h"
#include "module/hub/CDomCompressionMode.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "platform/core/handles.h"
#include "shell/faces/ZChainCommand.h"

class IZCommandExecutioner;
class IZShellMgr;
class ZDatamodule;

// The fourteen callbacks a panel is built with, in order; its special-properties row reports through them.
struct ZTrelvoCtrlPanelCallbacks {
    std::function<void(const ZDurationFillPolicyType&)> changeDurationFillPolicy;  // 1
    std::function<void(eZStopAction)> changeDefaultStopAction;                     // 2
    std::function<void(bool minimize)> changeOrderSpecPropPanelShowMode;           // 3
    std::function<void(bool on)> setManualFillMode;                                // 4
    std::function<bool(ZChainCommand)> executeChainCommand;                        // 5
    std::function<void(bool on)> setScaleCompression;                              // 6
    std::function<int()> getScaleCompressionRatio;                                 // 7
    std::function<bool()> getScaleCompressionModeState;                            // 8
    std::function<bool()> isChartWindowClosed;                                     // 9
    std::function<void(bool compress)> setDomCompression;                          // 10
    std::function<CDomCompressionMode()> getDomCompressionMode;                    // 11
    std::function<bool()> isSplitMarketEnabled;                                    // 12
    std::function<void(EGreekType)> changeGreekType;                               // 13
    std::function<void(HWND parent)> selectOptionModel;                            // 14
};

class IZTrelvoCtrlPanel : public virtual IZControl {
public:
    // The row of that type, null when the panel has none.
    virtual IZControl* GetRow(int rowType) = 0;
    // Adds the row before the row of beforeType (at the end when there is none); with create, its
    // windows are made at once.
    virtual void AddRow(int rowType, IZCommandExecutioner* executor, int beforeType, bool create) = 0;
    virtual void RemoveRow(int rowType) = 0;
    using IZControl::SetQuantity;
    // The quantity with its text, to the rows that show it.
    virtual void SetQuantity(int quantity, const std::wstring& text) = 0;
    virtual void SetShellMgr(IZShellMgr* hub) = 0;
    // The view's document, which the panel's rows observe.
    virtual void SetDatamodule(ZDatamodule* document) = 0;
    virtual void ShowInsideMarketButtons(bool show) = 0;
    virtual void ShowMarketButtons(bool show) = 0;
    virtual void ShowOptionModelButton(bool show) = 0;
    virtual void ShowGreekSelection(bool show) = 0;
    // To the quantity row, when the panel has one: its six button sizes, and its quantity edit.
    virtual void SetQuantities(const std::vector<std::int32_t>& quantities) = 0;
    // The panel's own window; null before it is made.
    virtual HWND GetWindow() const { return nullptr; }
    virtual void EnableQuantityEdit(bool enable) = 0;
    // To the cancel row, when the panel has one: liquidate, cancel buys, cancel sells, cancel all, cancel
    // global.
    virtual void SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                         bool cancelGlobal) = 0;
};
