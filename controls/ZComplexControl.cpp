/*
 * Forwards settings and notifications to an ordered list of children, and measures, creates and
 * positions them from the rectangles stored in their entries. The loops go by index and hold their
 * own reference to the child, because a call into a child may change the list. Derived classes
 * supply the rectangles through Layout, so that has to run before ApplyLayout for new sizes to
 * reach the windows.
 */
#include "controls/ZComplexControl.h"

#include <stdexcept>
#include <utility>

ZComplexControl::ChildEntry::ChildEntry(std::shared_ptr<IZControl> child, UINT childId)
    : control(std::move(child)), id(childId)
{
    // Tests the member, since the parameter has been moved from and is null by now.
    if (!control)
        throw std::invalid_argument("ZComplexControl::ChildEntry: no control");
}

void ZComplexControl::SetColors(const ZPanelColors& colors)
{
    ForEachChild([&](IZControl& c) { c.SetColors(colors); });
}

void ZComplexControl::Enable(bool enable)
{
    ForEachChild([&](IZControl& c) { c.Enable(enable); });
}

void ZComplexControl::SetBuySideFirst(bool buySideFirst)
{
    ForEachChild([&](IZControl& c) { c.SetBuySideFirst(buySideFirst); });
}

void ZComplexControl::Reserved19(int value)
{
    ForEachChild([&](IZControl& c) { c.Reserved19(value); });
}

void ZComplexControl::SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy)
{
    ForEachChild([&](IZControl& c) { c.SetOrderDurationFillPolicy(policy); });
}

void ZComplexControl::SetStopAction(eZStopAction action)
{
    ForEachChild([&](IZControl& c) { c.SetStopAction(action); });
}

void ZComplexControl::Reserved22(int value)
{
    ForEachChild([&](IZControl& c) { c.Reserved22(value); });
}

void ZComplexControl::SetQuantity(int quantity)
{
    ForEachChild([&](IZControl& c) { c.SetQuantity(quantity); });
}

void ZComplexControl::OnCancelReport(const CancelOrdersReport& report)
{
    ForEachChild([&](IZControl& c) { c.OnCancelReport(report); });
}

void ZComplexControl::SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    ForEachChild([&](IZControl& c) { c.SetOrderOptionsEnablements(enablements); });
}

void ZComplexControl::SetManualFillsEnabled(bool enabled)
{
    ForEachChild([&](IZControl& c) { c.SetManualFillsEnabled(enabled); });
}

void ZComplexControl::RefreshScaleCompressionButton()
{
    ForEachChild([](IZControl& c) { c.RefreshScaleCompressionButton(); });
}

void ZComplexControl::RefreshDomCompressionButton()
{
    ForEachChild([](IZControl& c) { c.RefreshDomCompressionButton(); });
}

void ZComplexControl::EnableIcebergs(bool enabled)
{
    ForEachChild([&](IZControl& c) { c.EnableIcebergs(enabled); });
}

void ZComplexControl::UpdateChildSizes(const LOGFONTW* childFont)
{
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::shared_ptr<IZControl> child = children[i].control;
        const SIZE size = child->GetPreferredSize(childFont);
        // The list may have shrunk during the measuring. If the third child's call removed an
        // entry, index 2 is no longer below the size 2 and the result is dropped instead of being
        // written past the end.
        if (i < children.size())
            children[i].preferred = size;
    }
}

RECT ZComplexControl::ChildWindowRect(const ChildEntry& entry)
{
    RECT rect = entry.rect;
    // Only the window rectangle grows; the entry keeps the closed height, so the rows below are
    // not pushed down. A row from 0 to 24 with a 128 pixel drop-down gives a window down to 152.
    rect.bottom += entry.control->GetDropDownHeight();
    return rect;
}

void ZComplexControl::CreateChildren(HWND parentWindow, bool shown)
{
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A copy of the entry keeps the child alive and its id, rectangle and visibility valid
        // even if Create changes the list.
        const ChildEntry entry = children[i];
        entry.control->Create(entry.id, parentWindow, ChildWindowRect(entry));
        entry.control->Show(shown && entry.visible && !entry.control->IsHidden());
    }
}

void ZComplexControl::ApplyChildLayout(bool shown)
{
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Copied for the same reason as in CreateChildren: Move, Show and SetCompact all work from
        // one consistent entry.
        const ChildEntry entry = children[i];
        entry.control->Move(ChildWindowRect(entry));
        entry.control->Show(shown && entry.visible && !entry.control->IsHidden());
        entry.control->SetCompact(entry.compact);
    }
}

void ZComplexControl::ApplyLayout() { ApplyChildLayout(true); }

void ZComplexControl::CenterChildrenHorizontally()
{
    const RECT content = GetContentRect();
    // The bounds start swapped so that visible entries inside the content narrow them to their own
    // extent. With no visible entry they stay swapped, both midpoints are equal and the offset is
    // 0.
    LONG left = content.right;
    LONG right = content.left;
    for (const ChildEntry& entry : children) {
        if (!entry.visible)
            continue;
        if (entry.rect.left < left)
            left = entry.rect.left;
        if (entry.rect.right > right)
            right = entry.rect.right;
    }
    // For example, content from 0 to 200 and visible entries spanning 10 to 90 give 100 - 50 = 50,
    // which moves the row to 60 to 140.
    const LONG offset = (content.left + content.right) / 2 - (left + right) / 2;
    for (ChildEntry& entry : children) {
        entry.rect.left += offset;
        entry.rect.right += offset;
    }
}
