// The position row under the ladders.
#include "module/control/VexaShellParts.h"

std::unique_ptr<IZPositionInformationRow> VexaShellParts::CreatePositionRow(int,
                                                                            IZPositionInformationControlOperations*,
                                                                            bool)
{
    return nullptr;
}
