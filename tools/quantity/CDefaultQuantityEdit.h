// chart::CDefaultQuantityEdit: the small self-drawn entry field in which the trader types the order
// quantity or turns the mouse wheel over it. Keys and wheel steps go through a quantity parser (four
// keys a number, K, M and B as magnitudes); every accepted key and every wheel step changes the value
// at once and calls OnCommit, which a derived class turns into a command. Keys the parser refuses go
// on to the parent and the parent's parent (keyboard trading from the field). Escape puts the field
// back to the stored quantity, the one the owner last pushed through SetQuantity; a focus loss commits
// nothing (the value was committed key by key).
#pragma once

#include <cstdint>
#include <string>

#include "tools/CEditCtrl.h"
#include "tools/quantity/CQuantityParser.h"

namespace chart {

class CDefaultQuantityEdit : public CEditCtrl {
public:
    CDefaultQuantityEdit();

    // Nothing when both equal the stored quantity and the parser's text. Otherwise the quantity is
    // stored, a different text is read by the parser, and a window is redrawn at once.
    void SetQuantity(int quantity, const std::wstring& text);
    int GetQuantity() const { return storedQuantity_; }
    // The value being typed (the parser's), 0..2147483647.
    int GetTypedQuantity() const { return static_cast<int>(parser_.GetQuantity()); }

    // "9999" when measuring, so that the field fits four digits; else the parser's text, or nothing while
    // the field was emptied by Backspace.
    CString GetDisplayText(bool measuring) override;
    // The parser back to the stored quantity, then the editing flag cleared.
    void EndEdit() override;
    virtual bool CommitsOnFocusLoss() const { return false; }
    // Called after each change of the value by a key or the wheel.
    virtual void OnCommit() {}

protected:
    // Only the stored quantity changes (the owner's answer to the field's own commit).
    void StoreQuantity(int quantity) { storedQuantity_ = quantity; }

    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Hides the caret, redraws at once and commits.
    void Changed();
    // The key to the parent and its parent, as it came.
    void PassKeyOn(UINT key, UINT repeat, UINT flags);

    int storedQuantity_ = 1;
    // Wheel delta not yet turned into steps (always less than one notch).
    std::int16_t wheelDelta_ = 0;
    tools::CQuantityParser parser_;
};

}  // namespace chart
