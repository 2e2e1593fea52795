// The instrument tab row above the ladders.
#include "module/control/VexaShellParts.h"

std::unique_ptr<IZTabControlRow> VexaShellParts::CreateTabRow() { return nullptr; }
