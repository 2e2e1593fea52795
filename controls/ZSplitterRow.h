// ZSplitterRow: a windowless row that shows a thin horizontal bar with a small arrow button centred on
// it, used to fold and unfold part of a panel. The bar is inactive: drawn as a single line, never
// dragged. The arrow button points the other way while the row's state is non-zero.
//
// The row is written over its two children's types. What it needs of them:
//   ArrowButton: an IZControl, default-constructible, with SetToggleHandler(ToggleHandler) and
//                SetChecked(bool);
//   SplitterBar: an IZControl, constructible from (orientation, trackerSpan), with SetActive(bool).
// ZSplitterRow is the row over ZArrowButton and ZSplitter; code that builds one includes the arrow
// button's header.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "controls/ZSplitter.h"
#include "controls/ZWindowlessComplexControl.h"

class ZArrowButton;

template <class ArrowButton = ZArrowButton, class SplitterBar = ZSplitter>
class ZSplitterRowOf : public ZWindowlessComplexControl {
public:
    // Called with the arrow button's new checked state after a click.
    using ToggleHandler = std::function<void(bool)>;

    static constexpr UINT kChildId = 0xFFFF;
    static constexpr int kHorizontalBar = ZSplitter::kHorizontal;
    static constexpr int kTrackerAlongBar = ZSplitter::kTrackerAlongBar;

    // The arrow button first (its window is created before the bar's), then the inactive bar.
    explicit ZSplitterRowOf(ToggleHandler toggleHandler)
        : arrowButton(std::make_shared<ArrowButton>())
    {
        arrowButton->SetToggleHandler(std::move(toggleHandler));
        auto bar = std::make_shared<SplitterBar>(kHorizontalBar, kTrackerAlongBar);
        bar->SetActive(false);
        children.emplace_back(arrowButton, kChildId);
        children.emplace_back(std::move(bar), kChildId);
    }

    // The arrow button's preferred size; the bar's does not count.
    SIZE GetPreferredSize(const LOGFONTW* measureFont) override { return arrowButton->GetPreferredSize(measureFont); }

    // Checks the arrow button with the negated state; the state itself is not stored.
    void SetState(int value) override { arrowButton->SetChecked(!value); }

    RECT GetContentRect() override { return rect; }

    // Measures the children, then: the bar at the full content width and its preferred height, centred
    // vertically; the arrow button at its preferred size, centred both ways.
    void Layout() override
    {
        UpdateChildSizes(&font);
        const RECT content = GetContentRect();
        const LONG width = content.right - content.left;
        const LONG height = content.bottom - content.top;
        ChildEntry& arrow = children[0];
        ChildEntry& bar = children[1];
        const LONG barTop = content.top + (height - bar.preferred.cy) / 2;
        bar.rect = {content.left, barTop, content.right, barTop + bar.preferred.cy};
        const LONG arrowLeft = content.left + (width - arrow.preferred.cx) / 2;
        const LONG arrowTop = content.top + (height - arrow.preferred.cy) / 2;
        arrow.rect = {arrowLeft, arrowTop, arrowLeft + arrow.preferred.cx, arrowTop + arrow.preferred.cy};
    }

    ArrowButton& GetArrowButton() { return *arrowButton; }

protected:
    std::shared_ptr<ArrowButton> arrowButton;  // also held by the first child entry
};

using ZSplitterRow = ZSplitterRowOf<>;
