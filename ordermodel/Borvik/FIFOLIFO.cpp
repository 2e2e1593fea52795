/*
 * Runs a queue and a stack over one circular pointer array: both take elements out at the head,
 * and they differ only in the end where Store puts them. InsertAt and Add reach Store through the
 * virtual Put. Between calls the tail equals (head + count) mod capacity, which each change of
 * head, count or capacity must restore.
 */
#include "ordermodel/Borvik/FIFOLIFO.h"

#include <new>

namespace Borvik {

FIFOLIFO::~FIFOLIFO()
{
    // The base destructor addresses slots directly; empty the ring here, where the slot mapping holds.
    if (IsOwning())
        for (int i = 0; i < count_; ++i)
            delete At(i);
    count_ = 0;
}

void FIFOLIFO::SetLimited()
{
    SetFixedStepGrowth(0);
    SetOwning();
    ringFlags_ |= kLimited;
}

bool FIFOLIFO::Reallocate(int newCapacity)
{
    // One slot always stays free.
    if (newCapacity < count_ + 1)
        return false;
    if (!Container::Reallocate(newCapacity))
        return false;
    // The base has laid the elements out from slot 0 in logical order, so the first free slot is
    // number count.
    head_ = 0;
    tail_ = capacity_ > 0 ? static_cast<Index>(count_ % capacity_) : 0;
    return true;
}

int FIFOLIFO::InsertAt(Object* element, Index, int copy) { return Put(element, copy); }

int FIFOLIFO::Add(Object* element, Index, int copy) { return Put(element, copy); }

int FIFOLIFO::Put(Object*, int) { return 0; }

Object* FIFOLIFO::Get()
{
    if (count_ == 0)
        return nullptr;
    Object* element = elements_[head_];
    head_ = static_cast<Index>((head_ + 1) % capacity_);
    --count_;
    return element;
}

int FIFOLIFO::Store(Object* element, int copy, bool atTail)
{
    // Full when no slot would stay free after the insertion; this also covers a ring of capacity 0,
    // whose array has no slot to write.
    const bool full = count_ + 1 >= capacity_;
    const bool overwrite = full && IsLimited();
    if (overwrite && count_ == 0)
        return 0;
    if (full && !overwrite && !Grow())
        return 0;
    // The pointer is prepared before anything is deleted, so a copy that fails costs a full
    // limited ring none of its elements.
    Object* stored;
    if (!Prepare(element, copy, stored))
        return 0;
    // Stepping the tail back drops the last logical element, the newest in a FIFO and the oldest
    // in a LIFO. With capacity 4, head 0 and tail 3, slot 2 is emptied; a FIFO refills it and its
    // tail returns to 3, while a LIFO stores in slot 3, its new head, and keeps tail 2.
    if (overwrite) {
        tail_ = static_cast<Index>((tail_ + capacity_ - 1) % capacity_);
        delete elements_[tail_];
        --count_;
    }
    if (atTail) {
        elements_[tail_] = stored;
        tail_ = static_cast<Index>((tail_ + 1) % capacity_);
    } else {
        head_ = static_cast<Index>((head_ + capacity_ - 1) % capacity_);
        elements_[head_] = stored;
    }
    ++count_;
    return 1;
}

Object* FIFOLIFO::RemoveAt(Index index)
{
    if (!InRange(index))
        return nullptr;
    Object* removed = At(index);
    for (int i = index; i < count_ - 1; ++i)
        At(i) = At(i + 1);
    --count_;
    // With capacity 4, head 3 and three elements in slots 3, 0 and 1, removing index 1 moves slot
    // 1 into slot 0 and leaves the tail at (3 + 2) mod 4 = 1.
    tail_ = static_cast<Index>((head_ + count_) % capacity_);
    if (IsOwning()) {
        delete removed;
        return nullptr;
    }
    return removed;
}

int FIFOLIFO::DeleteAll(int shrink)
{
    while (count_ > 0)
        delete Get();
    if (!IsLimited() && !IsFixedSize() && shrink) {
        head_ = tail_ = 0;
        Reallocate(1);
    }
    return 1;
}

void FIFOLIFO::RemoveAll(int shrink)
{
    if (IsOwning()) {
        DeleteAll(1);
        return;
    }
    count_ = head_ = tail_ = 0;
    if (!IsLimited() && !IsFixedSize() && shrink)
        Reallocate(1);
}

int FIFOLIFO::Reserve(Index n)
{
    if (n <= 0)
        return 0;
    if (IsLimited())
        return n == capacity_ ? 1 : 0;
    // Small requests are raised to count + 1 because Reallocate refuses a capacity that leaves no
    // free slot.
    return Container::Reserve(n > count_ ? n : static_cast<Index>(count_ + 1));
}

Object* FIFOLIFO::CloneRing(FIFOLIFO* target) const
{
    if (!target)
        return nullptr;
    // For a target of 4 slots, 3 elements fit beside the free slot; a fourth makes the clone take
    // the source's capacity.
    const Index capacity = count_ + 1 > target->capacity_ ? capacity_ : target->capacity_;
    auto* clone = static_cast<FIFOLIFO*>(CloneInto(target, capacity));
    if (clone)
        clone->tail_ = clone->count_;
    return clone;
}

int FIFO::Put(Object* element, int copy) { return Store(element, copy, true); }

Object* FIFO::Clone() const { return CloneRing(new (std::nothrow) FIFO(kCloneCapacity)); }

Object* O_FIFO::Clone() const { return CloneRing(new (std::nothrow) O_FIFO(kCloneCapacity)); }

// A limited ring refuses a later change of capacity, so the clone gets the source's at
// construction.
Object* O_LimitedFIFO::Clone() const { return CloneRing(new (std::nothrow) O_LimitedFIFO(capacity_)); }

int LIFO::Put(Object* element, int copy) { return Store(element, copy, false); }

Object* LIFO::Clone() const { return CloneRing(new (std::nothrow) LIFO(kCloneCapacity)); }

Object* O_LIFO::Clone() const { return CloneRing(new (std::nothrow) O_LIFO(kCloneCapacity)); }

Object* O_LimitedLIFO::Clone() const { return CloneRing(new (std::nothrow) O_LimitedLIFO(capacity_)); }

}  // namespace Borvik
