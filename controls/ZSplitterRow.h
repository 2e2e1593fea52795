// ZSplitterRow: a windowless row that shows a thin horizontal bar with a small arrow button centred on
// it, used to fold and unfold part of a panel. The bar is inactive: drawn as a single line, never
// dragged. The arrow button points the other way while the row's state is non-zero.
#pragma once

#include <memory>

#include "controls/ZArrowButton.h"
#include "controls/ZSplitter.h"
#include "controls/ZWindowlessComplexControl.h"

class ZSplitterRow : public ZWindowlessComplexControl {
public:
    static constexpr UINT kChildId = 0xFFFF;

    // The arrow button, with the handler, comes first (its window is created before the bar's), then
    // the inactive horizontal bar.
    explicit ZSplitterRow(ZArrowButton::ToggleHandler toggleHandler);

    // The arrow button's preferred size; the bar's does not count.
    SIZE GetPreferredSize(const LOGFONTW* measureFont) override { return arrowButton->GetPreferredSize(measureFont); }
    // Checks the arrow button with the negated state; the state itself is not stored.
    void SetState(int value) override { arrowButton->SetChecked(!value); }

    RECT GetContentRect() override { return rect; }
    // Measures the children, then: the bar at the full content width and its preferred height, centred
    // vertically; the arrow button at its preferred size, centred both ways.
    void Layout() override;

    ZArrowButton& GetArrowButton() { return *arrowButton; }

protected:
    std::shared_ptr<ZArrowButton> arrowButton;  // also held by the first child entry
};
