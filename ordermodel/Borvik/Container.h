// The base of the Borvik containers: a heap array of Object pointers addressed by 16-bit indexes.
#pragma once

#include <cstdint>

#include "ordermodel/Borvik/Object.h"

namespace Borvik {

using Index = std::int16_t;

// Every operation answers 1 (done), 0 (refused) or NULL and never throws. Refused insertions leave the
// container and the element untouched: the caller keeps ownership of an element that was not stored.
//
// A container that is not owning never deletes its elements, except in DeleteAll, which deletes every
// element it holds. A Clone of a container that is not owning shares the pointers of its source, so at
// most one of the two may be emptied with DeleteAll.
class Container : public Object {
public:
    // The position that means "at the end" in InsertAt and Add.
    static constexpr Index kEnd = 32767;
    // No operation takes the capacity above this.
    static constexpr Index kMaxCapacity = 16350;
    // The growth parameter after construction: 50 percent.
    static constexpr Index kDefaultGrowth = 50;
    // The initial capacity of every container made by Clone.
    static constexpr Index kCloneCapacity = 4;

    // Allocates initialCapacity slots; when that fails (or the capacity is not positive) the container
    // starts with capacity 0 and grows on its first insertion.
    explicit Container(Index initialCapacity);
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Inserts before position (kEnd: at the end). With copy non-zero an owning container stores the
    // element's Copy instead of the element; a container that is not owning ignores copy.
    virtual int InsertAt(Object* element, Index position = kEnd, int copy = 0) = 0;
    // Inserts after position (kEnd: after the last element, -1: at the front).
    virtual int Add(Object* element, Index position = kEnd, int copy = 0) = 0;
    // Removes the element at index and answers it; NULL when index is out of range or when the
    // container is owning (it deletes the element).
    virtual Object* RemoveAt(Index index);
    // Replaces the element at index. An owning container deletes the old element when deleteOld is
    // non-zero and stores the element's Copy when copy is non-zero; others store the pointer.
    virtual int SetAt(Index index, Object* element, int copy = 0, int deleteOld = 0);
    // The element at index, NULL outside 0..count-1.
    virtual Object* GetAt(Index index) const;
    virtual int Swap(Index i, Index j);
    // The lowest index holding that very pointer, -1 when none does.
    virtual Index IndexOf(const Object* element) const;
    // Removes and deletes every element, owning or not; with shrink the array shrinks to one slot.
    virtual int DeleteAll(int shrink = 1);
    // An owning container deletes its elements (and always shrinks); any other container forgets them.
    virtual void RemoveAll(int shrink = 1);
    // Sets the capacity to max(n, count); 0 for n <= 0 or above the maximum capacity.
    virtual int Reserve(Index n);

    Index GetCount() const { return count_; }
    Index GetCapacity() const { return capacity_; }
    bool IsEmpty() const { return count_ == 0; }
    bool IsOwning() const { return (flags_ & kOwning) != 0; }

protected:
    enum Flags : std::uint8_t { kGrowByPercent = 1, kFixedSize = 2, kOwning = 4 };

    // The slot that holds logical index i (0 <= i < count).
    virtual Object*& At(int i) const { return elements_[i]; }
    // Moves the elements into a new array of the given capacity; false (unchanged) when that fails.
    virtual bool Reallocate(int newCapacity);

    bool IsFixedSize() const { return (flags_ & kFixedSize) != 0; }
    bool InRange(int index) const { return index >= 0 && index < count_; }
    void SetOwning() { flags_ |= kOwning; }
    void SetFixedStepGrowth(Index step);

    // Enlarges a full array by one growth step; 0 when the container may not or cannot grow.
    int Grow();
    // The pointer to store for an insertion: the element, or its copy where the container owns its
    // elements and copy is asked for. False when that copy cannot be made.
    bool Prepare(Object* element, int copy, Object*& stored) const;
    // Appends at index count, growing when full.
    int Append(Object* element, int copy);
    // Inserts at index, moving the later elements up; grows when full.
    int InsertShifting(Object* element, int index, int copy);
    // Removes the element at index by moving the last element into the hole, or, with keepOrder, by
    // moving the later elements down; then shrinks a sparse array.
    Object* RemoveAndShrink(Index index, bool keepOrder);
    // The capacity of a clone of a container that is not a ring: the fresh container's 4 slots, or the
    // source's count when that is larger.
    Index CloneCapacity() const { return count_ > kCloneCapacity ? count_ : kCloneCapacity; }
    // Fills a new, empty container with this one's elements in order (copies where the target owns its
    // elements) after reserving capacity slots when that differs from the target's. Answers the target,
    // or NULL (the target deleted) when it is NULL or cannot be filled.
    Object* CloneInto(Container* target, Index capacity) const;
    // A heap copy of the element that never throws: NULL for NULL or when the copy fails.
    static Object* CopyElement(const Object* element) noexcept;

    Object** elements_ = nullptr;
    Index count_ = 0;
    Index capacity_ = 0;
    Index growth_ = kDefaultGrowth;
    Index maxCapacity_ = kMaxCapacity;
    std::uint8_t flags_ = kGrowByPercent;
};

}  // namespace Borvik
