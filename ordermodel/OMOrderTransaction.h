// One event in the life of an order: placing, acknowledgement, fill, modification, cancel.
#pragma once

#include <cstdint>

#include "ordermodel/Borvik/Object.h"
#include "ordermodel/OMTypes.h"
#include "platform/core/cstring.h"

class OMOrderTransaction : public Borvik::Object {
public:
    Object* Clone() const override { return Copy(); }
    Object* Copy() const override { return new OMOrderTransaction(*this); }
    // A transaction is always valid; message is left alone.
    virtual bool Validate(CString& message) const { return true; }

    COleDateTime When = MakeOMDate(COleDateTime::invalid);
    // A decimal number as text.
    CString TransID;
    eOMTransactionStat TStat = OM_T_STAT_UNDEFINED;
    // The id of the transaction this one refers to.
    CString RefTransID;
    std::int32_t FillSize = 0;
    double FillPrice = OM_NO_PRICE;
    std::int32_t PrevFillSize = 0;
    double PrevFillPrice = OM_NO_PRICE;
    std::int32_t PrevOrderSize = 0;
    std::int32_t NewOrderSize = 0;
    double PrevLimitPrice = OM_NO_PRICE;
    double NewLimitPrice = OM_NO_PRICE;
    double PrevStopPrice = OM_NO_PRICE;
    double NewStopPrice = OM_NO_PRICE;
    eOMOrderType PrevOrderType = OM_ORDER_TYPE_UNDEFINED;
    eOMOrderType NewOrderType = OM_ORDER_TYPE_UNDEFINED;
};
