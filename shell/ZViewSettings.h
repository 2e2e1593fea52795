// The settings of one trading view as its shell keeps them: every value the shell's settings face
// stores, with the defaults the view starts with, and the one way a setter takes a value: compared
// with the stored one, stored, and only when it changed pushed to the children that show it (the
// router's preferences take the same step, field by field).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OMTypes.h"
#include "ordermodel/ZDurationFillPolicyType.h"

struct ZViewSettings {
    unsigned int marketWindowRows = 5;
    std::vector<std::int32_t> quantityButtons{1, 5, 10, 20, 50, 100};
    ZOrderDurationFillPolicy durationFillPolicy;
    eZStopAction defaultStopAction = Z_STOP_ACTION;
    bool manualFill = false;
    bool domVisible = true;
    bool marketFlowVisible = true;
    // eZDisplayTradeVolumeMode: the volume column shows exactly when it is not 0.
    int displayTradeVolume = 0;
    int volumeForLastTrade = 0;
    int watermarks = 0;
    // The fast-click mode as set, and as in effect for the current account.
    int fastClickPreference = Z_FASTCLICK_ON_BUYSELL;
    int fastClickMode = Z_FASTCLICK_ON_BUYSELL;
    // The dynamic mode as set, and as in effect.
    bool dynamicPreference = false;
    bool dynamicMode = false;
    bool headsUpMenu = false;
    bool keyboardTrading = true;
    bool sweep = false;
    // 0 without a chart window.
    int chartMode = 0;
    std::wstring fontFace;
    bool greeksVisible = false;
    bool splitMarket = false;
    bool positionVisible = true;
};

class ZViewSettingsStore {
public:
    explicit ZViewSettingsStore(std::wstring fontFace) { value_.fontFace = std::move(fontFace); }

    const ZViewSettings& Get() const { return value_; }

    // Stores a value that differs from the field's and then pushes it to what shows it; false (nothing
    // pushed) for the stored value.
    template <class T, class V, class Push>
    bool Apply(T ZViewSettings::*field, V&& value, Push&& push)
    {
        if (value_.*field == value)
            return false;
        value_.*field = std::forward<V>(value);
        push();
        return true;
    }
    // Stores the value whether it changed or not; the caller pushes what it shows.
    template <class T, class V>
    void Set(T ZViewSettings::*field, V&& value)
    {
        value_.*field = std::forward<V>(value);
    }

private:
    ZViewSettings value_;
};
