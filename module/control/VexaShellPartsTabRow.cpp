// The instrument tab row above the ladders: the tab strip with the day's change and the total volume
// or the underlying price.
#include "module/control/VexaShellParts.h"
#include "popups/ZTabControlRow.h"

std::unique_ptr<IZTabControlRow> VexaShellParts::CreateTabRow() { return std::make_unique<ZTabControlRow>(); }
