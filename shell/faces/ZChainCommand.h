// The commands of the OCO chain button, as the order-entry panel reports them to the shell.
#pragma once

enum ZChainCommand : int {
    kChainStart = 0,   // start a chain with the selected working order
    kChainSubmit = 1,  // submit the chain
    kChainCancel = 2,  // leave the chain without submitting it
};
