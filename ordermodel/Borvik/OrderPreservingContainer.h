// Containers that keep an order: the order of insertion, or the order of a comparison.
#pragma once

#include "ordermodel/Borvik/Container.h"

namespace Borvik {

// Keeps the elements where they were inserted; removal moves the later elements down.
class OrderPreservingContainer : public Container {
public:
    explicit OrderPreservingContainer(Index initialCapacity = 4) : Container(initialCapacity) {}

    Object* Clone() const override;
    // Inserts before position 0..count (kEnd: at the end).
    int InsertAt(Object* element, Index position = kEnd, int copy = 0) override;
    // Inserts after position -1..count-1 (kEnd: after the last element, -1: at the front).
    int Add(Object* element, Index position = kEnd, int copy = 0) override;
    Object* RemoveAt(Index index) override;
};

// An OrderPreservingContainer that owns its elements.
class O_OrderPreservingContainer : public OrderPreservingContainer {
public:
    explicit O_OrderPreservingContainer(Index initialCapacity = 4) : OrderPreservingContainer(initialCapacity)
    {
        SetOwning();
    }

    Object* Clone() const override;
};

// Keeps the elements sorted by Compare; the position of an insertion is ignored. InsertAt places an
// element before the elements that compare equal to it, Add after them. SetAt does not re-sort.
class KeyedContainer : public Container {
public:
    explicit KeyedContainer(Index initialCapacity = 4) : Container(initialCapacity) {}

    int InsertAt(Object* element, Index position = kEnd, int copy = 0) override;
    int Add(Object* element, Index position = kEnd, int copy = 0) override;
    Object* RemoveAt(Index index) override;
    // -1, 0 or 1 as a orders before, with or after b; here by the pointer values as unsigned numbers.
    virtual int Compare(const Object* a, const Object* b) const;

private:
    // The index at which the element goes, before (InsertAt) or after (Add) the equal elements.
    int FindPlace(const Object* element, bool afterEqual) const;
};

// A KeyedContainer that owns its elements.
class O_KeyedContainer : public KeyedContainer {
public:
    explicit O_KeyedContainer(Index initialCapacity = 4) : KeyedContainer(initialCapacity) { SetOwning(); }
};

}  // namespace Borvik
