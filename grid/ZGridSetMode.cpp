// Switching the ladder's interaction mode.
#include "grid/ZGrid.h"

bool ZGrid::SetMode(int id)
{
    if (!modes_.Get())
        return false;
    modes_.Run([id](IZGridMode& mode) { return mode.ChangeMode(id); });
    ResetHover();
    const bool success = modes_.Get() && CurrentModeId() == id;
    if (success) {
        callbacks_.ui->OnGridStateChanged(id != 6);
        callbacks_.trading->OnModifyModeChanged(id == 5 || id == 13);
    }
    return success;
}
