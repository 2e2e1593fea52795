// ZComplexControl: the base of every composite (rows, panels, popup panels). It keeps an ordered list
// of child entries, measures the children, places them from rectangles that a derived class computes,
// and passes every notification to every child in list order. IZControl is a virtual base, so a class
// that reaches it through more than one base holds a single one.
#pragma once

#include <memory>
#include <vector>

#include "controls/IZControl.h"

class ZComplexControl : public virtual IZControl {
public:
    // One child; copies share the child.
    struct ChildEntry {
        // Throws std::invalid_argument for a null control.
        ChildEntry(std::shared_ptr<IZControl> child, UINT childId);

        std::shared_ptr<IZControl> control;
        UINT id;               // passed to the child's Create
        RECT rect{};           // where the derived layout wants the child
        bool visible = true;   // false keeps the child hidden through ApplyLayout
        bool compact = false;  // passed to the child's SetCompact by ApplyLayout
        SIZE preferred{};      // from the last UpdateChildSizes
    };

    ZComplexControl() = default;

    // The composite's own preferred size: optional caption cells of the children are not counted.
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }

    // Passed to every child in list order; nothing else happens (no repaint, no layout).
    void SetColors(const ZPanelColors& colors) override;
    void Enable(bool enable) override;
    void SetBuySideFirst(bool buySideFirst) override;
    void Reserved19(int value) override;
    void SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy) override;
    void SetStopAction(eZStopAction action) override;
    void Reserved22(int value) override;
    void SetQuantity(int quantity) override;
    void OnCancelReport(const CancelOrdersReport& report) override;
    void SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    void SetManualFillsEnabled(bool enabled) override;
    void RefreshScaleCompressionButton() override;
    void RefreshDomCompressionButton() override;
    void EnableIcebergs(bool enabled) override;

    // The three steps of a layout. First every entry's preferred size with that font (derived classes
    // call it with their font whenever the font or a child changed) ...
    virtual void UpdateChildSizes(const LOGFONTW* childFont);
    // ... then the rectangle of every entry ...
    virtual void Layout() = 0;
    // (the area available to the children) ...
    virtual RECT GetContentRect() = 0;
    // ... then, for every entry in order: Move to the rectangle with the child's drop-down height added
    // at the bottom, Show(visible and not hidden), SetCompact(compact).
    virtual void ApplyLayout();

    // Centres the row of visible children horizontally inside the content rectangle, moving every
    // entry (visible or not) by the same offset.
    void CenterChildrenHorizontally();

    const std::vector<ChildEntry>& GetChildren() const { return children; }

protected:
    // The rectangle a child is created and moved to: its entry's, the drop-down height added below.
    static RECT ChildWindowRect(const ChildEntry& entry);
    // Creates every child in list order under parentWindow at its window rectangle, each shown right
    // after its creation exactly when shown is true, its entry is visible and it is not hidden.
    void CreateChildren(HWND parentWindow, bool shown);
    // ApplyLayout's loop, a child shown exactly when shown is true, its entry is visible and it is not
    // hidden.
    void ApplyChildLayout(bool shown);
    // Calls f(control) for every child in list order. A child stays alive for its call, and children
    // added or removed meanwhile are seen at their new places.
    template <class F>
    void ForEachChild(F&& f)
    {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const std::shared_ptr<IZControl> child = children[i].control;
            f(*child);
        }
    }

    std::vector<ChildEntry> children;  // display order: first = top or left
    LOGFONTW font{};                   // the font the children are measured with
};
