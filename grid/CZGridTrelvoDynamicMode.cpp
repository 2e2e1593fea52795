/*
 * Keeps the ladder in step with a moving market. A data change computes the centre anew, compares
 * it with the remembered one and hands the difference, in whole scale steps, to the owner as a
 * scroll request. Entering the mode forgets the remembered centre, so the next one is only
 * recorded and causes no scroll.
 */
#include "grid/CZGridTrelvoDynamicMode.h"

#include <climits>
#include <cmath>

#include "grid/ZGrid.h"
#include "module/hub/ZDOMDataEx.h"

namespace {

// A step or a tick size the scale can move by: a price, and not 0.
bool IsUsableStep(double step) { return std::fabs(step) >= OM_PRICE_TOLERANCE && IsPrice(step); }

}  // namespace

void CZGridTrelvoDynamicMode::Enter()
{
    lastCentre_ = OM_NO_PRICE;
    EnterRestingMode();
}

IZGridMode* CZGridTrelvoDynamicMode::ChangeMode(int id) { return ChangeRestingMode(id, eTrelvoMode); }

IZGridMode* CZGridTrelvoDynamicMode::OnGridChanged()
{
    FollowMarket();
    return this;
}

void CZGridTrelvoDynamicMode::FollowMarket()
{
    const double step = Ladder().GetStep();
    if (!IsUsableStep(step))
        return;
    const double centre = CentrePrice();
    if (IsPrice(centre) && IsPrice(lastCentre_)) {
        // A jump beyond what an int counts scrolls as far as one can.
        const double steps = std::floor((centre - lastCentre_) / step + 0.5);
        // With a step of 0.25, a move from 100.25 to 101.00 gives 3 steps; the clamp is needed
        // because converting a double beyond int's range is undefined.
        const int n = steps >= INT_MAX ? INT_MAX : steps <= -INT_MAX ? -INT_MAX : static_cast<int>(steps);
        if (n != 0)
            Ladder().GetCallbacks().ui->ScrollLadder(n, false);
    }
    lastCentre_ = centre;
}

double CZGridTrelvoDynamicMode::CentrePrice() const
{
    const IZShellMgr* hub = Ladder().GetDataSource();
    const double tick = Ladder().GetTickSize();
    if (!hub || !IsUsableStep(tick))
        return OM_NO_PRICE;
    const std::unique_ptr<ZDOMDataEx> depth = hub->GetDomData();
    if (!depth)
        return OM_NO_PRICE;
    const double centre = depth->GetCenterPrice(tick);
    return IsPrice(centre) ? centre : hub->GetSymbolInfo().LastPrice;
}
