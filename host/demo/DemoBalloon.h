// The demo host's order balloon: the host's tip for one of the trader's orders (side, quantity, type and
// price, as the market holds it), shown where the control asks for it.
#pragma once

#include <string>

#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "tools/TextBalloon.h"

namespace vexa::demo {

class DemoBalloon final : public host::BalloonWindow {
public:
    // A popup over the parent's window; the market outlives the balloon.
    DemoBalloon(HWND parent, const host::SimulatedMarket& market);
    ~DemoBalloon() override;

    void Popup(long x, long y, const std::wstring& orderGuid) override;
    void Hide() override;
    bool IsVisible() const override;

    // The balloon's text for the order: "Buy 12 Limit 4324.25"; the order's GUID for an order the market
    // does not hold.
    static std::wstring Describe(const host::SimulatedMarket& market, const std::wstring& orderGuid);

private:
    HWND parent_;
    const host::SimulatedMarket& market_;
    TextBalloonW window_;
};

}  // namespace vexa::demo
