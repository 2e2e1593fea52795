// The position display's operations when nobody is given: a click does nothing beyond the display's
// own messages to the view.
#pragma once

#include "shell/faces/IZPositionInformationControlOperations.h"

class ZControlOperationsStub final : public IZPositionInformationControlOperations {
public:
    void OnPositionClicked(bool) override {}
};
