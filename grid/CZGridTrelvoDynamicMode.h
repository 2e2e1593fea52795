// The dynamic mode of the second family (id 10): like the base mode it rests on the depth column, but
// it follows the market without centring the ladder itself: on every change of the ladder's data it asks
// the owner to scroll by the number of scale steps the market's centre moved since the last change.
#pragma once

#include "grid/CZGridTrelvoFamilyMode.h"
#include "ordermodel/OrderPricing.h"

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridTrelvoDynamicMode : public CZGridTrelvoFamilyMode {
public:
    using CZGridTrelvoFamilyMode::CZGridTrelvoFamilyMode;

    // The depth column becomes current; the family announces itself.
    void Enter() override;
    // 9 makes the base mode, 11 and 12 browse a side that holds orders in the current row; every other
    // id announces the family and stays.
    IZGridMode* ChangeMode(int id) override;
    // FollowMarket.
    IZGridMode* OnGridChanged() override;
    int GetModeId() override { return eTrelvoDynamicMode; }
    void Highlight(bool) override {}

    // With a step that is a price: the owner is asked to scroll by the whole steps (rounded half up)
    // between the last centre and the centre now, when both are prices and they differ by one step or
    // more; the centre now is remembered, also when it is no price.
    void FollowMarket();
    // The depth snapshot's centre at the tick size, else the instrument's last price; no price without
    // a hub, a usable tick size or a snapshot.
    double CentrePrice() const;

    double GetLastCentre() const { return lastCentre_; }

private:
    double lastCentre_ = OM_NO_PRICE;
};

#pragma GCC visibility pop
