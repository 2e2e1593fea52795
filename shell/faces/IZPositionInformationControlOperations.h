// The position display's call into the shell: the trader clicked the position text.
#pragma once

class IZPositionInformationControlOperations {
public:
    virtual ~IZPositionInformationControlOperations() = default;
    virtual void OnPositionClicked(bool clicked) = 0;
};
