/*
 * Keeps element pointers in one heap array that grows on insertion and can shrink on removal.
 * Insertion goes from Append through InsertShifting, which makes room by Grow and settles
 * ownership in Prepare before it moves anything; removal goes through RemoveAndShrink. An owning
 * container deletes what it removes, a non-owning one hands the pointer back. Failures come back
 * as 0 or null, since array allocations use nothrow new and CopyElement swallows exceptions.
 */
#include "ordermodel/Borvik/Container.h"

#include <algorithm>
#include <new>

namespace Borvik {

Container::Container(Index initialCapacity)
{
    if (initialCapacity > 0) {
        elements_ = new (std::nothrow) Object*[initialCapacity];
        if (elements_)
            capacity_ = std::min(initialCapacity, kMaxCapacity);
    }
}

Container::~Container()
{
    // A ring empties itself in its own destructor, before this one runs.
    if (IsOwning())
        for (int i = 0; i < count_; ++i)
            delete elements_[i];
    delete[] elements_;
}

void Container::SetFixedStepGrowth(Index step)
{
    flags_ &= ~kGrowByPercent;
    growth_ = step;
}

bool Container::Reallocate(int newCapacity)
{
    // A capacity below the count would lose elements. The old array is freed only once the new one
    // exists, so a failure changes nothing.
    if (newCapacity < count_ || newCapacity > maxCapacity_)
        return false;
    Object** fresh = newCapacity > 0 ? new (std::nothrow) Object*[newCapacity] : nullptr;
    if (newCapacity > 0 && !fresh)
        return false;
    // Read through At, so the fresh array holds element i in slot i.
    for (int i = 0; i < count_; ++i)
        fresh[i] = At(i);
    delete[] elements_;
    elements_ = fresh;
    capacity_ = static_cast<Index>(newCapacity);
    return true;
}

int Container::Grow()
{
    if (IsFixedSize())
        return 0;
    // Capacity 20 growing by 50 percent gives 30; capacity 4 would gain only 2, but the minimum
    // step of 4 makes it 8.
    int step;
    if (flags_ & kGrowByPercent)
        step = std::max(capacity_ * growth_ / 100, 4);
    else
        step = growth_ > 0 ? growth_ : 0;
    const int newCapacity = std::min(capacity_ + step, static_cast<int>(maxCapacity_));
    if (newCapacity <= capacity_)
        return 0;
    return Reallocate(newCapacity) ? 1 : 0;
}

Object* Container::CopyElement(const Object* element) noexcept
{
    if (!element)
        return nullptr;
    try {
        return element->Copy();
    } catch (...) {
        return nullptr;
    }
}

bool Container::Prepare(Object* element, int copy, Object*& stored) const
{
    stored = element;
    if (IsOwning() && copy) {
        stored = CopyElement(element);
        return stored != nullptr;
    }
    return true;
}

int Container::Append(Object* element, int copy) { return InsertShifting(element, count_, copy); }

int Container::InsertShifting(Object* element, int index, int copy)
{
    if (index < 0 || index > count_)
        return 0;
    // Growth comes before copying, so that a failed growth leaves no copy behind to free.
    if (count_ >= capacity_ && !Grow())
        return 0;
    Object* stored;
    if (!Prepare(element, copy, stored))
        return 0;
    // The ranges overlap and move right, hence the copy from the back: with 3 elements and index
    // 1, slots 2 and 1 move to 3 and 2.
    std::copy_backward(elements_ + index, elements_ + count_, elements_ + count_ + 1);
    elements_[index] = stored;
    ++count_;
    return 1;
}

Object* Container::RemoveAndShrink(Index index, bool keepOrder)
{
    if (!InRange(index))
        return nullptr;
    Object* removed = elements_[index];
    if (keepOrder)
        std::copy(elements_ + index + 1, elements_ + count_, elements_ + index);
    else
        elements_[index] = elements_[count_ - 1];
    --count_;
    // Capacity 20 with 4 elements left shrinks to 5 slots; with 5 left it stays, as 5 is not below
    // 20 / 4.
    if (capacity_ >= 20 && count_ < capacity_ / 4 && !IsFixedSize())
        Reallocate(count_ + 1);
    if (IsOwning()) {
        delete removed;
        return nullptr;
    }
    return removed;
}

Object* Container::RemoveAt(Index index) { return RemoveAndShrink(index, false); }

int Container::SetAt(Index index, Object* element, int copy, int deleteOld)
{
    if (!InRange(index))
        return 0;
    Object*& slot = At(index);
    if (!IsOwning()) {
        slot = element;
        return 1;
    }
    Object* stored;
    // Done before the slot changes, so a failed copy keeps the old element.
    if (!Prepare(element, copy, stored))
        return 0;
    Object* old = slot;
    slot = stored;
    // Storing the element that is already there must not delete it.
    if (deleteOld && old != stored)
        delete old;
    return 1;
}

Object* Container::GetAt(Index index) const { return InRange(index) ? At(index) : nullptr; }

int Container::Swap(Index i, Index j)
{
    if (!InRange(i) || !InRange(j))
        return 0;
    std::swap(At(i), At(j));
    return 1;
}

Index Container::IndexOf(const Object* element) const
{
    for (int i = 0; i < count_; ++i)
        if (At(i) == element)
            return static_cast<Index>(i);
    return -1;
}

int Container::DeleteAll(int shrink)
{
    // Fixed size for the duration, so that the removals do not shrink the array one by one.
    const std::uint8_t saved = flags_;
    flags_ |= kFixedSize;
    // RemoveAt has already deleted an owned element and returns null; for a non-owning container
    // this delete frees the element itself.
    for (int i = count_ - 1; i >= 0; --i)
        delete RemoveAt(static_cast<Index>(i));
    // The flags must be back before the test, which would otherwise see a fixed size and never
    // shrink.
    flags_ = saved;
    if (!IsFixedSize() && shrink)
        Reallocate(count_ + 1);
    return 1;
}

void Container::RemoveAll(int shrink)
{
    if (IsOwning()) {
        DeleteAll(1);
        return;
    }
    // Zeroed first, because Reallocate refuses a capacity below the count.
    count_ = 0;
    if (shrink && !IsFixedSize())
        Reallocate(1);
}

int Container::Reserve(Index n)
{
    if (n <= 0)
        return 0;
    const int newCapacity = std::max(n, count_);
    if (newCapacity > maxCapacity_)
        return 0;
    if (newCapacity == capacity_)
        return 1;
    return Reallocate(newCapacity) ? 1 : 0;
}

Object* Container::CloneInto(Container* target, Index capacity) const
{
    if (!target)
        return nullptr;
    if ((capacity != target->capacity_ && !target->Reserve(capacity)) || target->capacity_ < count_) {
        delete target;
        return nullptr;
    }
    for (int i = 0; i < count_; ++i) {
        Object* element = At(i);
        if (target->IsOwning() && !(element = CopyElement(element))) {
            delete target;
            return nullptr;
        }
        target->elements_[i] = element;
        // Counted one at a time, so that deleting a half-built owning clone frees just the copies
        // made so far.
        target->count_ = static_cast<Index>(i + 1);
    }
    return target;
}

}  // namespace Borvik
