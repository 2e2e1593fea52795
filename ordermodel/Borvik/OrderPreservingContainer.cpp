/*
 * Implements two ways of choosing an insertion index, by the caller's position or by binary search
 * with Compare, and hands the index to InsertShifting, which moves the later elements up. Removal
 * closes the hole by moving elements down, so both kinds stay in order. The keyed containers
 * inherit Object's Clone, which answers NULL.
 */
#include "ordermodel/Borvik/OrderPreservingContainer.h"

#include <cstdint>
#include <new>

namespace Borvik {

Object* OrderPreservingContainer::Clone() const
{
    return CloneInto(new (std::nothrow) OrderPreservingContainer(kCloneCapacity), CloneCapacity());
}

int OrderPreservingContainer::InsertAt(Object* element, Index position, int copy)
{
    const int index = position == kEnd ? count_ : position;
    return InsertShifting(element, index, copy);
}

int OrderPreservingContainer::Add(Object* element, Index position, int copy)
{
    // In an empty container kEnd becomes -1 and so index 0. With three elements the accepted
    // positions -1 to 2 become indexes 0 to 3.
    const int after = position == kEnd ? count_ - 1 : position;
    if (after < -1 || after > count_ - 1)
        return 0;
    return InsertShifting(element, after + 1, copy);
}

Object* OrderPreservingContainer::RemoveAt(Index index) { return RemoveAndShrink(index, true); }

Object* O_OrderPreservingContainer::Clone() const
{
    return CloneInto(new (std::nothrow) O_OrderPreservingContainer(kCloneCapacity), CloneCapacity());
}

// Comparing the addresses as integers gives a consistent order even for unrelated objects; two
// elements are equal here only when they are the same pointer. An override must order consistently
// too, as FindPlace relies on it.
int KeyedContainer::Compare(const Object* a, const Object* b) const
{
    const auto x = reinterpret_cast<std::uintptr_t>(a);
    const auto y = reinterpret_cast<std::uintptr_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Requires an array already sorted by Compare. Both ends are tested first, so an element beyond
// either end needs no bisection.
int KeyedContainer::FindPlace(const Object* element, bool afterEqual) const
{
    // Binary search; every comparison is Compare(stored, element). It yields an index and whether the
    // element there compares equal; when none does, the element belongs after that index.
    int index = -1;
    bool found = false;
    if (count_ > 0) {
        int c = Compare(elements_[0], element);
        if (c == 0) {
            index = 0;
            found = true;
        } else if (c < 0) {
            index = count_ - 1;
            c = Compare(elements_[index], element);
            if (c == 0) {
                found = true;
            } else if (c > 0) {
                // Here the element at low orders before the new one and the element at high after
                // it, and each step keeps that true until they are neighbours or an equal element
                // is hit.
                int low = 0, high = count_ - 1;
                while (high - low > 1 && !found) {
                    const int mid = (low + high) / 2;
                    c = Compare(elements_[mid], element);
                    if (c == 0) {
                        index = mid;
                        found = true;
                    } else if (c < 0) {
                        low = mid;
                    } else {
                        high = mid;
                    }
                }
                if (!found)
                    index = low;
            }
        }
    }
    if (!found)
        return index + 1;
    // The search may hit anywhere in a run of equals, so the run is walked to its edge. For keys
    // 10, 20, 20, 30 and a new 20 it hits index 1; Add then answers 3 and InsertAt 1.
    if (afterEqual) {
        while (index < count_ && Compare(elements_[index], element) == 0)
            ++index;
        return index;
    }
    while (index >= 0 && Compare(elements_[index], element) == 0)
        --index;
    return index + 1;
}

int KeyedContainer::InsertAt(Object* element, Index, int copy)
{
    return InsertShifting(element, FindPlace(element, false), copy);
}

int KeyedContainer::Add(Object* element, Index, int copy)
{
    return InsertShifting(element, FindPlace(element, true), copy);
}

Object* KeyedContainer::RemoveAt(Index index) { return RemoveAndShrink(index, true); }

}  // namespace Borvik
