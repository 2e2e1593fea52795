// ZSpecialPropertiesDisplayOrder: which properties of the special-properties row stand in its line and
// where, and which go to the popup list. It owns no window: the row feeds it the sizes and flags of its
// children and applies the entries it computes.
//
// Properties 0 to 7 are placed in display order from the left, 5 pixels apart. Once one does not fit
// before the extension button's slot, it and every later property go to the popup list. The active
// group stands at the front of the display order; a property changed while it is in the popup list
// (TouchProperty) moves forward past the properties before it, but never past the front entry or a
// member of the active group.
#pragma once

#include <array>
#include <vector>

#include "platform/core/geometry.h"

class ZSpecialPropertiesDisplayOrder {
public:
    static constexpr int kPropertyCount = 8;  // ids 0..7 take part in the display order
    static constexpr int kExtensionId = 8;
    static constexpr int kSplitterId = 9;
    static constexpr int kEntryCount = 10;
    static constexpr int kGap = 5;

    // What the row knows of its children for one layout.
    struct Input {
        RECT rowRect{};
        bool collapsed = false;
        int lineHeight = 0;      // h
        int extensionWidth = 0;  // e
        // A property takes room only when its child is shown and its own condition holds (manual
        // fills for the hand, a ratio above 1 for scale compression, split market for the DOM button).
        std::array<bool, kPropertyCount> takesRoom{};
        // The size each property takes in the line (preferred size, or scaled to the line height).
        std::array<SIZE, kPropertyCount> sizes{};
    };

    struct Entry {
        RECT rect{};
        bool visible = false;
    };

    ZSpecialPropertiesDisplayOrder();

    void SetInput(const Input& input) { input_ = input; }
    const Input& GetInput() const { return input_; }

    // The row's rectangle, 1 pixel lower at the top while expanded.
    RECT GetContentRect() const;

    // Places every entry from the stored input and refills the popup list.
    void Layout();

    // Promotes a property changed through its child. Answers whether the row must apply the entries
    // (false when the property was not in the popup list, is in the active group or cannot move).
    bool TouchProperty(int id);

    // Moves the group's members, in the group's order, to the front and lays out. Other indexes are
    // ignored.
    void SetActiveGroup(int group);

    // Records option model (0) or greeks (1) as shown or hidden, selects group 1 while either is shown
    // (else group 0) and lays out. Answers false and changes nothing for any other id.
    bool SetPropertyVisible(int id, bool visible);

    int GetActiveGroup() const { return activeGroup_; }
    const std::vector<int>& GetDisplayOrder() const { return displayOrder_; }
    const std::vector<int>& GetPopupList() const { return popupList_; }
    bool IsInPopupList(int id) const;
    const Entry& GetEntry(int id) const { return entries_.at(static_cast<size_t>(id)); }

private:
    bool IsInActiveGroup(int id) const;

    Input input_;
    std::array<Entry, kEntryCount> entries_{};
    std::array<std::vector<int>, 2> groups_;
    std::array<bool, 2> optionHidden_{true, true};
    int activeGroup_ = 0;
    std::vector<int> displayOrder_;
    std::vector<int> popupList_;
};
