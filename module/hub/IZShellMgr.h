// The hub's interface: its faces for listeners, queries, host events, orders and settings, and its own
// operations (logger and formatter for the views, OCO mode, a few settings).
#pragma once

#include <memory>
#include <string>

#include "module/hub/IZDataProvider.h"
#include "module/hub/IZMessageSender.h"
#include "module/hub/IZOrderManager.h"
#include "module/hub/IZOrderSettings.h"
#include "module/hub/IZShellEventHandler.h"
#include "module/hub/IZVisualSettings.h"

class ZLogger;
class ZFormatter;
class IZGreeksProvider;
class IZOptionValuesProvider;

// The object IZShellMgr::CreateSymbolContext answers; it holds nothing.
class ZSymbolContext {};

class IZShellMgr : public IZMessageSender,
                   public IZDataProvider,
                   public IZShellEventHandler,
                   public IZOrderManager,
                   public IZVisualSettings,
                   public IZOrderSettings {
public:
    virtual ~IZShellMgr() = default;

    virtual std::unique_ptr<ZSymbolContext> CreateSymbolContext() = 0;
    // Takes ownership of a logger; null is ignored.
    virtual void SetLogger(ZLogger* logger) = 0;
    // Never null: a logger that writes nothing until the host's is installed.
    virtual ZLogger* GetLogger() = 0;
    // Takes ownership of a formatter; null removes the current one.
    virtual void SetFormatter(ZFormatter* formatter) = 0;
    // Null until the control installs the host's formatter.
    virtual ZFormatter* GetFormatter() = 0;
    // Moves the main ladder's current row onto the price.
    virtual void GoToPrice(double price) {}
    // Starts a local OCO chain, tied to the order under anchorKey when it is not empty.
    virtual bool EnterOCOMode(const std::wstring& anchorKey) = 0;
    virtual void LeaveOCOMode() = 0;
    virtual bool IsOCOMode() = 0;
    virtual void SubmitOCOChain() = 0;
    virtual void SetOptionProviders(IZOptionValuesProvider* optionValues, IZGreeksProvider* greeks) {}
    virtual bool SetTradingOption(int option, bool value) { return false; }
    virtual void SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                         bool cancelGlobal)
    {
    }
};
