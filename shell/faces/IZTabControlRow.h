// The tab row as the shell sees it: the strip of instrument tabs with its fields (total volume,
// underlying price, change for the day).
#pragma once

#include <memory>
#include <string>

#include "controls/IZControl.h"
#include "module/hub/ZTabsSettings.h"

class IZDataProvider;
class IZMessageSender;
class IZMessenger;
class IZShellSettings;
class IZUpperTabOperations;
class ZCommand;
class ZFormatter;

class IZTabControlRow : public IZControl {
public:
    // The longest caption line a tab shows, the longest symbol the ladder's symbol editor takes: a host
    // text longer than that is cut to it on the tab, which ends in "...", and the shell logs the cut.
    static constexpr std::size_t kLongestCaption = 255;
    // The strip's listener of the hub.
    virtual IZMessenger* GetMessenger() = 0;
    // The strip: its hub, data, the shell's operations and settings; subscribe false leaves the
    // subscription to the shell.
    virtual void Init(IZMessageSender* sender, IZDataProvider* data, IZUpperTabOperations* operations,
                      IZShellSettings* settings, bool subscribe) = 0;
    // The total-volume and underlying-price fields' data.
    virtual void SetDataProvider(IZDataProvider* data) = 0;
    virtual void SetChangeForDayFormatter(ZFormatter* formatter) = 0;
    virtual void SetActiveSymbol(const std::wstring& symbol) = 0;
    virtual void ShowUnderlyingPrice(bool show) = 0;
    virtual void EnableTotalVolumeField(bool enable) = 0;
    // The strip's tab style, made for the gradient or the flat look.
    virtual void SetTabStyle(bool gradient) = 0;
    // The command of the tab menu (owned by the strip).
    virtual void SetMenuCommand(std::unique_ptr<ZCommand> command) = 0;
    virtual void SetTabsSettings(const ZTabsSettings& tabs) = 0;
    virtual void GetTabsSettings(ZTabsSettings& tabs) = 0;
    // The active tab's quantity-modified mark.
    virtual void SetQuantityModified(bool modified) = 0;
    virtual bool IsQuantityModified() = 0;
};
