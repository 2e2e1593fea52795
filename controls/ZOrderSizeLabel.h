// ZOrderSizeLabel: the order-size label of the order-entry panel, a link whose left click executes its
// command (the view's executor sets the order quantity to the default quantity).
#pragma once

#include "controls/ZBaseHyperlink.h"
#include "controls/ZCommand.h"

class ZOrderSizeLabel : public ZBaseHyperlink, public ZCommandControl {
public:
    static constexpr int kCommandId = 20;

    // The command {executor, 20, no default argument}; single-line, vertically centred text.
    explicit ZOrderSizeLabel(IZCommandExecutioner* executor);

    // A left click executes the command without an argument; a right click does nothing.
    void OnClick(bool left) override;
};
