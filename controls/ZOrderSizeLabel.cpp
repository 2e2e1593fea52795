/*
 * Hands its base one command at construction and runs it, without an argument, on a left click
 * only.
 */
#include "controls/ZOrderSizeLabel.h"

#include <memory>

ZOrderSizeLabel::ZOrderSizeLabel(IZCommandExecutioner* executor)
    : ZBaseHyperlink(0x393939, 0x9F3800, 0x682100, DT_SINGLELINE | DT_VCENTER)
{
    SetCommand(std::make_unique<ZCommand>(executor, kCommandId, kNoCommandArgument));
}

void ZOrderSizeLabel::OnClick(bool left)
{
    if (left)
        ExecuteCommand(kNoCommandArgument);
}
