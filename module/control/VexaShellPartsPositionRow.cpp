// The position row under the ladders.
#include "module/control/VexaShellParts.h"

#include "panel/ZPositionInformationRow.h"

// Makes the position row by passing the mode, operations pointer and centring flag straight to its
// constructor.
std::unique_ptr<IZPositionInformationRow> VexaShellParts::CreatePositionRow(
    int oteMode, IZPositionInformationControlOperations* operations, bool centre)
{
    return std::make_unique<ZPositionInformationRow>(oteMode, operations, centre);
}
