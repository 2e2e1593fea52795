// What a ladder cell draws, captured as a value: the state every cell shares and the look value of its
// kind (each cell class declares its own Look and writes it in CCell::TakeLook). Two captures of one
// cell compare equal when the cell paints the same pixels, so work that resets cells and writes them
// again repaints only the cells it really changed.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "grid/CCell.h"

class CCellRowStore;

class ZGridCellLook {
public:
    ZGridCellLook() = default;
    ZGridCellLook(ZGridCellLook&&) noexcept = default;
    ZGridCellLook& operator=(ZGridCellLook&&) noexcept = default;

    CCell::CommonLook common;

    // The look of a cell.
    static ZGridCellLook Of(const CCell& cell);
    // The same, written over this value: a kind's look keeps its texts' buffers while the kind stays.
    void Take(const CCell& cell)
    {
        common = cell.GetCommonLook();
        cell.TakeLook(*this);
    }

    // The kind's look, made anew when the value holds none or another kind's.
    template <class Look>
    Look& Content()
    {
        if (!content_ || content_->tag != &Holder<Look>::kTag)
            content_ = std::make_unique<Holder<Look>>();
        return static_cast<Holder<Look>&>(*content_).look;
    }
    // The kind's look; null when the value holds none or another kind's.
    template <class Look>
    const Look* Find() const
    {
        return content_ && content_->tag == &Holder<Look>::kTag ? &static_cast<const Holder<Look>&>(*content_).look
                                                                : nullptr;
    }
    void ClearContent() { content_.reset(); }

    // Equal common looks and kinds' looks of one kind that compare equal (or neither has one).
    bool operator==(const ZGridCellLook& other) const
    {
        return common == other.common &&
               (content_ ? other.content_ && content_->Equals(*other.content_) : !other.content_);
    }

private:
    struct HolderBase {
        explicit HolderBase(const char* kindTag) : tag(kindTag) {}
        virtual ~HolderBase() = default;
        virtual bool Equals(const HolderBase& other) const = 0;
        // One address per kind of look.
        const char* tag;
    };
    template <class Look>
    struct Holder final : HolderBase {
        static constexpr char kTag = 0;
        Holder() : HolderBase(&kTag) {}
        bool Equals(const HolderBase& other) const override
        {
            return other.tag == tag && static_cast<const Holder&>(other).look == look;
        }
        Look look;
    };

    std::unique_ptr<HolderBase> content_;
};

// The looks of every cell of a row store, taken at construction and again by Capture; Changed lists
// the cells (row, grid column) whose look differs now. Rows added or removed since count as changed.
// The store keeps its buffers between captures, so a ladder that compares on every update does not
// allocate for it.
class ZGridCellLooks {
public:
    // The rows are the ladder's cell rows.
    explicit ZGridCellLooks(const CCellRowStore& rows);

    void Capture();
    std::vector<std::pair<int, int>> Changed() const;

private:
    const CCellRowStore& rows_;
    std::vector<std::vector<ZGridCellLook>> looks_;
    // One look per grid column that Changed writes the present looks into.
    mutable std::vector<ZGridCellLook> present_;
};
