// The position row as the shell sees it: the position display with its font limits, its document, its
// hub and the position it shows. IZControl is a virtual base, so a row that is also a composite holds one.
#pragma once

#include "controls/IZControl.h"
#include "module/hub/AccountPositionDetails.h"

class IZMessenger;
class IZShellMgr;
class ZDatamodule;

struct ZPositionFontParams {
    int ratio = 65;
    int minimum = 7;
    int maximum = 23;
};

class IZPositionInformationRow : public virtual IZControl {
public:
    virtual void SetFontSizeLimits(unsigned int minimum, unsigned int maximum) = 0;
    virtual void SetFontParams(const ZPositionFontParams& params) = 0;
    virtual void SetDatamodule(ZDatamodule* document) = 0;
    // eOTEModeFlags.
    virtual void SetOTEDisplayMode(int mode) = 0;
    virtual int GetOTEDisplayMode() = 0;
    // The display's listener of the hub.
    virtual IZMessenger* GetMessenger() = 0;
    virtual void SetShellMgr(IZShellMgr* hub) = 0;
    // A copy of the position the display shows.
    virtual AccountPositionDetails GetAccountPositionDetails() = 0;
};
