// Switching the ladder's interaction mode, and the base mode a ladder without one makes.
#include <memory>
#include <new>

#include "grid/CZGridMktModes.h"
#include "grid/ZGrid.h"
#include "grid/ZGridModeTables.h"

namespace {

// The second family's ids, whose base mode is not built: a ladder without a mode refuses them.
bool IsSecondFamilyId(int id) { return id >= kNormalModeIds && id <= 13; }

// The base mode of the normal family, entered and installed as the ladder's first mode; false when it
// cannot be allocated.
bool InstallBaseMode(ZGrid& ladder)
{
    std::unique_ptr<CZGridMode> base;
    try {
        base = std::make_unique<CZGridMktMode>(ladder);
    } catch (const std::bad_alloc&) {
        return false;
    }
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
        // Without a mode, only the normal family's ids make a base mode (the second family's is not built).
        if (!modes_.Get() && (id < 0 || id >= kNormalModeIds || !InstallBaseMode(*this)))
            return;
        modes_.Run([id](IZGridMode& mode) { return mode.ChangeMode(id); });
        ResetHover();
        success = modes_.Get() && modes_.Get()->GetModeId() == id;
    });
    if (success) {
        callbacks_.ui->OnGridStateChanged(id != 6);
        callbacks_.trading->OnModifyModeChanged(id == 5 || id == 13);
    }
    return success;
}

void ZGrid::InitialiseMode()
{
    if (modes_.Get())
        return;
    // The second family's base mode is made for its ids but 10 (whose family is entered from the
    // normal base); it is not built, so those ladders stay without a mode.
    if (IsSecondFamilyId(initialModeId_) && initialModeId_ != 10)
        return;
    if (!InstallBaseMode(*this))
        return;
    const int id = initialModeId_;
    modes_.Run([id](IZGridMode& mode) { return mode.ChangeMode(id); });
}
