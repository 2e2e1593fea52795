/*
 * Builds a row from two children and works out their rectangles. Layout finds the children by
 * position, so the order in which the constructor adds them must stay arrow first, bar second. It
 * writes only the entries' rectangles; ApplyLayout is a separate step.
 */
#include "controls/ZSplitterRow.h"

#include <utility>

ZSplitterRow::ZSplitterRow(ZArrowButton::ToggleHandler toggleHandler) : arrowButton(std::make_shared<ZArrowButton>())
{
    arrowButton->SetToggleHandler(std::move(toggleHandler));
    auto bar = std::make_shared<ZSplitter>(ZSplitter::kHorizontal, ZSplitter::kTrackerAlongBar);
    bar->SetActive(false);
    children.emplace_back(arrowButton, kChildId);
    children.emplace_back(std::move(bar), kChildId);
}

void ZSplitterRow::Layout()
{
    UpdateChildSizes(&font);
    const RECT content = GetContentRect();
    const LONG width = content.right - content.left;
    const LONG height = content.bottom - content.top;
    ChildEntry& arrow = children[0];
    ChildEntry& bar = children[1];
    // A content top of 10, a height of 20 and a bar 4 high give 18 to 22.
    const LONG barTop = content.top + (height - bar.preferred.cy) / 2;
    bar.rect = {content.left, barTop, content.right, barTop + bar.preferred.cy};
    const LONG arrowLeft = content.left + (width - arrow.preferred.cx) / 2;
    const LONG arrowTop = content.top + (height - arrow.preferred.cy) / 2;
    arrow.rect = {arrowLeft, arrowTop, arrowLeft + arrow.preferred.cx, arrowTop + arrow.preferred.cy};
}
