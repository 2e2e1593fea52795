// The highlight filter of a ladder's order columns: it marks, cell by cell, the orders that belong
// together with the highlight icon (secondary icon 30) instead of the working-order icon (29), and
// tints the order-type icons of the chain while the hub collects a local OCO chain. The group is the
// OCO group the trader points at (its group GUID, compared exactly); while a modify drag runs the filter
// is frozen: the group cannot change and every order cell written while a group is set is marked.
#pragma once

#include <string>

class COrderCell;
struct ZOrderStatus;

// Module-local, as the ladder it holds.
#pragma GCC visibility push(hidden)

class ZGrid;

class ZGridOrderFilter {
public:
    explicit ZGridOrderFilter(ZGrid& ladder) : ladder_(ladder) {}
    ZGridOrderFilter(const ZGridOrderFilter&) = delete;
    ZGridOrderFilter& operator=(const ZGridOrderFilter&) = delete;

    // Nothing while frozen or in OCO mode; otherwise the group is stored and every order cell marked.
    void SetGroup(const std::wstring& group);
    // Nothing while frozen or in OCO mode; otherwise the group is emptied and every cell unmarked.
    void ClearGroup();
    // Every order-type icon tinted in OCO mode and untinted outside it; leaving OCO mode also empties
    // the group, unmarks every cell and lets the mode highlight again. The watermarks follow.
    void OnOcoModeChanged();
    // The filter's icons for one order the cell shows (a cell in state 5 keeps its icons).
    void ApplyToCell(COrderCell& cell, const ZOrderStatus& order) const;
    // The OCO caption in OCO mode, else empty.
    std::wstring GetCaption() const;
    // Secondary icon 30 on every order cell that matches the group or holds the chain's anchor when
    // on, else 29 everywhere (cells in state 5 excepted).
    void RefreshAll(bool on);

    void SetFrozen(bool frozen) { frozen_ = frozen; }
    bool IsFrozen() const { return frozen_; }
    const std::wstring& GetGroup() const { return group_; }

private:
    bool IsOcoMode() const;
    // The hub's order under the key is in the group, or is the chain's anchor; false for an unknown key.
    bool IsInGroup(const std::wstring& key) const;
    bool IsAnchor(const std::wstring& key) const;
    bool MatchesGroup(const COrderCell& cell) const;
    bool HoldsAnchor(const COrderCell& cell) const;
    // Runs on the eBuy and then the eSell cell of every row (except cells in state 5) and marks each
    // for repaint.
    template <class Work>
    void ForEachOrderCell(Work&& work);

    ZGrid& ladder_;
    std::wstring group_;
    bool frozen_ = false;
};

#pragma GCC visibility pop
