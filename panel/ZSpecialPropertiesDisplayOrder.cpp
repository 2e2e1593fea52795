/*
 * Splits eight properties between a single line and a popup list, and reorders them when one is
 * touched or another group becomes active. Layout walks displayOrder_ with the stored input and
 * rewrites the entries and popupList_. The reordering methods change displayOrder_ and call Layout
 * again, so the popup list they test is that of the last layout. Storing new input does not lay
 * out by itself.
 */
#include "panel/ZSpecialPropertiesDisplayOrder.h"

#include <algorithm>

ZSpecialPropertiesDisplayOrder::ZSpecialPropertiesDisplayOrder()
    : groups_{std::vector<int>{2, 3}, std::vector<int>{0, 1}}, displayOrder_{0, 1, 2, 3, 4, 5, 6, 7}
{
}

RECT ZSpecialPropertiesDisplayOrder::GetContentRect() const
{
    RECT content = input_.rowRect;
    if (!input_.collapsed)
        content.top += 1;
    return content;
}

void ZSpecialPropertiesDisplayOrder::Layout()
{
    const RECT content = GetContentRect();
    const int h = input_.lineHeight;
    const int e = input_.extensionWidth;
    // The extension button's slot stays reserved even when nothing overflows. With content from 0
    // to 200, e = 20 and three properties 60 wide, limit is 175: they would end at 60, 125 and
    // 190, so the third goes to the popup list. Ending exactly at limit still fits.
    const int limit = content.right - e - kGap;

    popupList_.clear();
    int x = content.left;
    bool overflowed = false;
    for (const int id : displayOrder_) {
        Entry& entry = entries_[static_cast<size_t>(id)];
        if (input_.collapsed) {
            entry.visible = false;
            continue;
        }
        if (!input_.takesRoom[static_cast<size_t>(id)]) {
            // Takes no room; its visible mark stays as the last layout left it.
            entry.rect = RECT{};
            continue;
        }
        if (overflowed) {
            popupList_.push_back(id);
            entry.visible = false;
            entry.rect = RECT{};
            continue;
        }
        const SIZE size = input_.sizes[static_cast<size_t>(id)];
        entry.visible = true;
        entry.rect = RECT{x, content.top, x + size.cx, content.top + size.cy};
        if (entry.rect.right > limit) {
            overflowed = true;
            entry.visible = false;
            popupList_.push_back(id);
        } else {
            x = entry.rect.right + kGap;
        }
    }

    Entry& extension = entries_[kExtensionId];
    extension.visible = !input_.collapsed && !popupList_.empty();
    if (extension.visible)
        extension.rect = RECT{content.right - e, content.top, content.right, content.top + h};

    Entry& splitter = entries_[kSplitterId];
    splitter.visible = true;
    splitter.rect = content;
    // Leaves one free pixel under the line: with rowRect.top 0 and h = 20 the content starts at 1,
    // the line ends at 21 and the splitter starts at 22.
    if (!input_.collapsed)
        splitter.rect.top = content.top + h + 1;
}

bool ZSpecialPropertiesDisplayOrder::IsInPopupList(int id) const
{
    return std::find(popupList_.begin(), popupList_.end(), id) != popupList_.end();
}

bool ZSpecialPropertiesDisplayOrder::IsInActiveGroup(int id) const
{
    const auto& group = groups_[static_cast<size_t>(activeGroup_)];
    return std::find(group.begin(), group.end(), id) != group.end();
}

bool ZSpecialPropertiesDisplayOrder::TouchProperty(int id)
{
    if (!IsInPopupList(id) || IsInActiveGroup(id))
        return false;
    auto first = std::find_if(displayOrder_.begin(), displayOrder_.end(),
                              [this](int entry) { return IsInPopupList(entry); });
    if (first == displayOrder_.end() || first == displayOrder_.begin())
        return false;
    // The front entry was ruled out above, so target is at least 1 and stepping back by one stays
    // in range.
    size_t target = static_cast<size_t>(first - displayOrder_.begin());
    if (displayOrder_[target] == id)
        --target;
    // X is followed by its id: the touched id always sits after it, so erasing the touched id leaves X
    // where it is and the reinserted id always has an entry before it.
    int x = displayOrder_[target];
    // Moves id one place forward per pass and lays out each time, until it leaves the popup list
    // or meets a barrier. With order 0 to 7, group 1 ({0, 1}) active, 4 to 7 in the popup list and
    // 6 touched, the first pass gives 0, 1, 2, 3, 6, 4, 5, 7. If 6 still does not fit, it next
    // passes 3, then 2, and stops behind 1.
    while (x != displayOrder_.front()) {
        if (IsInActiveGroup(x))
            break;
        displayOrder_.erase(std::find(displayOrder_.begin(), displayOrder_.end(), id));
        displayOrder_.insert(std::find(displayOrder_.begin(), displayOrder_.end(), x), id);
        Layout();
        if (!IsInPopupList(id))
            break;
        x = *(std::find(displayOrder_.begin(), displayOrder_.end(), id) - 1);
    }
    return true;
}

void ZSpecialPropertiesDisplayOrder::SetActiveGroup(int group)
{
    if (group != 0 && group != 1)
        return;
    activeGroup_ = group;
    const auto& members = groups_[static_cast<size_t>(group)];
    // Erasing before inserting keeps each id in the order exactly once. From 0 to 7, group 0 gives
    // 2, 3, 0, 1, 4, 5, 6, 7.
    std::erase_if(displayOrder_,
                  [&members](int id) { return std::find(members.begin(), members.end(), id) != members.end(); });
    displayOrder_.insert(displayOrder_.begin(), members.begin(), members.end());
    Layout();
}

bool ZSpecialPropertiesDisplayOrder::SetPropertyVisible(int id, bool visible)
{
    if (id != 0 && id != 1)
        return false;
    optionHidden_[static_cast<size_t>(id)] = !visible;
    SetActiveGroup(optionHidden_[0] && optionHidden_[1] ? 0 : 1);
    return true;
}
