// Switching the ladder's interaction mode, and the base mode a ladder without one makes.
#include <memory>
#include <new>

#include "grid/CZGridMktModes.h"
#include "grid/ZGrid.h"
#include "grid/ZGridModeTables.h"

namespace {

// The base mode of a family (the market mode for the normal ids, the second family's base mode for
// its ids), entered and installed as the ladder's first mode; false for an id of no family or when it
// cannot be allocated.
bool InstallBaseMode(ZGrid& ladder, int id)
{
    std::unique_ptr<CZGridMode> base;
    try {
        if (id >= eMarketMode && id < kNormalModeIds)
            base = std::make_unique<CZGridMktMode>(ladder);
        else if (IsTrelvoModeId(id))
            base = MakeTrelvoMode(kTrelvoModeFirst, ladder);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!base)
        return false;
    CZGridMode* mode = base.get();
    ladder.Modes().Install(base.release());
    ladder.Modes().Call([mode](IZGridMode&) { mode->Enter(); });
    return true;
}

}  // namespace

bool ZGrid::SetMode(int id)
{
    bool success = false;
    InBatch([&] {
        // Without a mode, the id's family makes its base mode first; an id of no family is refused.
        if (!modes_.Get() && !InstallBaseMode(*this, id))
            return;
        modes_.Run([id](IZGridMode& mode) { return mode.ChangeMode(id); });
        ResetHover();
        success = modes_.Get() && modes_.Get()->GetModeId() == id;
    });
    if (success) {
        callbacks_.ui->OnGridStateChanged(id != eMarketWindowMode);
        callbacks_.trading->OnModifyModeChanged(IsModifyModeId(id));
    }
    return success;
}

void ZGrid::InitialiseMode()
{
    if (modes_.Get())
        return;
    // The second family's base mode for its ids but its dynamic mode, the market mode for every other
    // id: an initial eTrelvoDynamicMode stays in the market mode, the second family's dynamic mode being
    // reached from that family's other modes or by SetMode on a ladder without a mode.
    const bool secondFamily = IsTrelvoModeId(initialModeId_) && initialModeId_ != eTrelvoDynamicMode;
    if (!InstallBaseMode(*this, secondFamily ? kTrelvoModeFirst : eMarketMode))
        return;
    const int id = initialModeId_;
    modes_.Run([id](IZGridMode& mode) { return mode.ChangeMode(id); });
}
