// Unordered containers: Bag appends at the end, SetContainer also refuses a pointer it already holds.
#pragma once

#include "ordermodel/Borvik/Container.h"

namespace Borvik {

// Appends every element at the end, whatever the position; removal moves the last element into the hole.
class Bag : public Container {
public:
    explicit Bag(Index initialCapacity = 4) : Container(initialCapacity) {}

    Object* Clone() const override;
    int InsertAt(Object* element, Index position = kEnd, int copy = 0) override;
    int Add(Object* element, Index position = kEnd, int copy = 0) override;
};

// A Bag that owns its elements.
class O_Bag : public Bag {
public:
    explicit O_Bag(Index initialCapacity = 4) : Bag(initialCapacity) { SetOwning(); }

    Object* Clone() const override;
};

// A Bag of distinct pointers: an element already held is refused.
class SetContainer : public Container {
public:
    explicit SetContainer(Index initialCapacity = 4) : Container(initialCapacity) {}

    Object* Clone() const override;
    int InsertAt(Object* element, Index position = kEnd, int copy = 0) override;
    int Add(Object* element, Index position = kEnd, int copy = 0) override;
};

}  // namespace Borvik
