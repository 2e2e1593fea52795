// The duration, fill policy and icebergs of the view, reached through the hub.
#pragma once

#include "ordermodel/ZDurationFillPolicyType.h"

class IZOrderSettings {
public:
    // False (out untouched) while the hub has no view.
    virtual bool GetOrderDurationFillPolicy(ZOrderDurationFillPolicy& out) = 0;
    // False while the hub has no view.
    virtual bool SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy) = 0;
    virtual void EnableIcebergs(bool enable) = 0;

protected:
    ~IZOrderSettings() = default;
};
