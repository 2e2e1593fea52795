// Ring buffers: FIFO hands its elements out in the order they were put, LIFO in the reverse order.
#pragma once

#include "ordermodel/Borvik/Container.h"

namespace Borvik {

// A ring over the element array. Logical index i (0 = the element at head, the next one Get answers)
// lies in slot (head + i) mod capacity. One slot always stays free, so a ring of capacity c holds at
// most c - 1 elements. A full ring grows, re-laying its elements from slot 0; a limited ring never
// grows: it overwrites the element nearest its tail, and refuses when it cannot hold even one element.
class FIFOLIFO : public Container {
public:
    explicit FIFOLIFO(Index initialCapacity) : Container(initialCapacity) {}
    ~FIFOLIFO() override;

    // Both call Put; the position is ignored.
    int InsertAt(Object* element, Index position = kEnd, int copy = 0) override;
    int Add(Object* element, Index position = kEnd, int copy = 0) override;
    // The elements after index move down one logical position.
    Object* RemoveAt(Index index) override;
    int DeleteAll(int shrink = 1) override;
    void RemoveAll(int shrink = 1) override;
    // The capacity becomes at least count + 1; a limited ring keeps its capacity.
    int Reserve(Index n) override;

    // Stores an element (1) or refuses (0); the ring itself refuses, FIFO and LIFO store.
    virtual int Put(Object* element, int copy = 0);
    // Takes the element at head out of the ring and hands it to the caller, also from an owning ring;
    // NULL when the ring is empty.
    virtual Object* Get();

    bool IsLimited() const { return (ringFlags_ & kLimited) != 0; }

protected:
    enum RingFlags : std::uint8_t { kLimited = 1 };

    Object*& At(int i) const override { return elements_[(head_ + i) % capacity_]; }
    bool Reallocate(int newCapacity) override;

    // A limited ring that owns its elements and never grows.
    void SetLimited();
    // Stores at the tail (FIFO) or before the head (LIFO), making room first.
    int Store(Object* element, int copy, bool atTail);
    // A clone of the ring in ring order from slot 0, with the source's capacity when the fresh
    // target's cannot hold every element.
    Object* CloneRing(FIFOLIFO* target) const;

    Index head_ = 0;
    Index tail_ = 0;
    std::uint8_t ringFlags_ = 0;
};

class FIFO : public FIFOLIFO {
public:
    explicit FIFO(Index initialCapacity = 4) : FIFOLIFO(initialCapacity) {}

    Object* Clone() const override;
    // Stores at the tail slot; the tail advances.
    int Put(Object* element, int copy = 0) override;
};

class O_FIFO : public FIFO {
public:
    explicit O_FIFO(Index initialCapacity = 4) : FIFO(initialCapacity) { SetOwning(); }

    Object* Clone() const override;
};

// An owning FIFO of fixed capacity: when full, the element put last is replaced.
class O_LimitedFIFO : public FIFO {
public:
    explicit O_LimitedFIFO(Index capacity) : FIFO(capacity) { SetLimited(); }

    Object* Clone() const override;
};

class LIFO : public FIFOLIFO {
public:
    explicit LIFO(Index initialCapacity = 4) : FIFOLIFO(initialCapacity) {}

    Object* Clone() const override;
    // The head steps back one slot and the element is stored there.
    int Put(Object* element, int copy = 0) override;
};

class O_LIFO : public LIFO {
public:
    explicit O_LIFO(Index initialCapacity = 4) : LIFO(initialCapacity) { SetOwning(); }

    Object* Clone() const override;
};

// An owning LIFO of fixed capacity: when full, the oldest element is replaced.
class O_LimitedLIFO : public LIFO {
public:
    explicit O_LimitedLIFO(Index capacity) : LIFO(capacity) { SetLimited(); }

    Object* Clone() const override;
};

}  // namespace Borvik
