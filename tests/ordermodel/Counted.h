// A test element that counts its live instances and the copies containers make of it.
#pragma once

#include "ordermodel/Borvik/Object.h"

struct Counted : Borvik::Object {
    static inline int live = 0;
    static inline int copies = 0;

    explicit Counted(int v = 0) : value(v) { ++live; }
    Counted(const Counted& other) : Object(other), value(other.value)
    {
        ++live;
        ++copies;
    }
    ~Counted() override { --live; }

    Object* Copy() const override { return new Counted(*this); }

    int value;
};

inline int ValueOf(const Borvik::Object* object)
{
    const auto* counted = dynamic_cast<const Counted*>(object);
    return counted ? counted->value : -1;
}
