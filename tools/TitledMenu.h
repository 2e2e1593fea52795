// TitledMenu: turns the first item of a popup menu into a title bar: a raised, button-coloured strip
// with the item's text centred in the menu font and a cross at its right end. The wrapper attaches the
// menu as its permanent class-library object (so the owner window's measure and draw messages reach it)
// without owning it: the caller destroys the menu. It can put the cursor back at a point when it goes.
#pragma once

#include "platform/mfc/afx.h"

class TitledMenu : public CMenu {
public:
    static constexpr int kTextBufferSize = 240;

    explicit TitledMenu(HMENU menu);
    // Detaches the menu; moves the cursor back when asked to.
    ~TitledMenu() override;
    TitledMenu(const TitledMenu&) = delete;
    TitledMenu& operator=(const TitledMenu&) = delete;

    // Once, after the menu is built and before it is tracked: item 0 becomes the disabled owner-drawn
    // title (id 0), the separators after it go, a column break moves to an owner-drawn blank item that
    // keeps the title's room, and the items' height is measured. FALSE without a menu or a screen DC.
    BOOL PrepareItems(const POINT& cursor, BOOL restoreCursor);

    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

private:
    wchar_t text_[kTextBufferSize] = {};  // the title after preparation
    SIZE itemSize_{};                     // the title item: width from measuring, height from preparation
    POINT cursor_{};
    BOOL restoreCursor_ = FALSE;
    int titleWidth_ = 0;
    int titleHeight_ = 0;  // the title text's height from measuring
};
