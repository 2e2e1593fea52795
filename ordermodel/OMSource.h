// Where an order comes from, and its instrument.
#pragma once

#include "ordermodel/Borvik/Object.h"
#include "platform/core/cstring.h"

class OMSource : public Borvik::Object {
public:
    Object* Clone() const override { return new OMSource(*this); }

    CString SystemID;
    CString UserID;
};

// The instrument of an order; its text travels as the host's client-info symbol.
class OMSymbol : public Borvik::Object {
public:
    OMSymbol() = default;
    explicit OMSymbol(const CString& symbol) : Symbol(symbol) {}

    Object* Clone() const override { return new OMSymbol(*this); }

    CString Symbol;
};
