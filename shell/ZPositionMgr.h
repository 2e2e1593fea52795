// The shell's font fitter over its six kinds of part: the main ladder is measured with the base font,
// every other part with the shell's bold panel font; the tab row never limits the width. The shell sets
// its parts' fonts itself, so SetFont only leaves the tables as they are.
#pragma once

#include "shell/EZCtrlType.h"
#include "shell/ZPositionMgrT.h"

class ZPositionMgr : public ZPositionMgrT<EZCtrlType, unsigned int, 6> {
public:
    void SetFont(const LOGFONTW&) override {}

protected:
    bool UsesBaseFont(EZCtrlType kind) override { return kind == eLadderCtrl; }
    SIZE AdjustSize(EZCtrlType kind, SIZE size) override;
};

// The largest font size whose view fits the height: the six parts at the size plus, for each row of the
// shown market-window ladder, one more ladder height, plus the extra pixels. Sizes lo to hi are tried
// in turn; the first that does not fit answers one size less, so lo - 1 when lo does not fit and hi + 1
// when every size fits.
unsigned int FindViewFontSizeForHeight(IPositionMgr<EZCtrlType, unsigned int>& fitter, const LOGFONTW& font,
                                       unsigned int height, unsigned int lo, unsigned int hi, unsigned int rows,
                                       unsigned int extra, int dpi);
