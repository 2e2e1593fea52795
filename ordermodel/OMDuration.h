// How long an order works, with its date for good-till-date.
#pragma once

#include "ordermodel/Borvik/Object.h"
#include "ordermodel/OMTypes.h"

class OMDuration : public Borvik::Object {
public:
    OMDuration() = default;
    OMDuration(eOMDuration duration, const COleDateTime& gtd) : Duration(duration), GTD(gtd) {}
    OMDuration(const OMDuration&) = default;
    // Copies the type and the date (value and status).
    OMDuration& operator=(const OMDuration&) = default;

    Object* Clone() const override { return new OMDuration(*this); }

    eOMDuration Duration = OM_DURATION_DAY;
    // The good-till date, meaningful only for OM_DURATION_DATE.
    COleDateTime GTD = MakeOMDate(COleDateTime::invalid);
};
