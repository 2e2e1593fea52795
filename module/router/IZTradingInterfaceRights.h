// The trading-interface rights of the accounts, as the router answers them to the view
// (IZManager::GetTradingInterfaceRights): whether the host enables a trading interface for an account.
#pragma once

#include "module/typelib/VexaAxEnums.h"

class IZTradingInterfaceRights {
public:
    virtual ~IZTradingInterfaceRights() = default;
    // The host's answer; false when the host cannot be asked. The view also asks codes the type
    // library does not name (10 and 11).
    virtual bool IsTIEnabled(eOEMTradingInterface tradingInterface, int accountId) = 0;
};
