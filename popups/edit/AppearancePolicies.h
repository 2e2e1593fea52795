// The two appearance policies of the popup editor: the default one keeps the width of the initial text
// and scrolls, the symbol one grows with its text and wraps at the separators of combined symbols.
#pragma once

#include "popups/edit/ZPopupEdit.h"

// Five spare cells, no growth, the edit control's own word breaks.
class CDefaultAppearancePolicyImpl : public ZPopupEdit::IAppearancePolicy {
public:
    int GetSpareCellCount() const override { return 5; }
    bool IsAutoGrow() const override { return false; }
    EDITWORDBREAKPROCW GetWordBreakProc() const override { return nullptr; }
};

// Three spare cells; grows by whole lines and wraps at '+', '-' and ','.
class CSymbolAppearancePolicyImpl : public ZPopupEdit::IAppearancePolicy {
public:
    int GetSpareCellCount() const override { return 3; }
    bool IsAutoGrow() const override { return true; }
    EDITWORDBREAKPROCW GetWordBreakProc() const override { return &WordBreakProc; }

    // WB_ISDELIMITER: whether the character at current is '+', '-' or ','. WB_LEFT: the nearest
    // delimiter at or left of current, 0 when there is none after position 0. Any other code (WB_RIGHT)
    // answers current, so that moving by words leaves the caret where it is. Positions outside the text
    // are no delimiters.
    static int CALLBACK WordBreakProc(LPWSTR text, int current, int length, int code);
};
