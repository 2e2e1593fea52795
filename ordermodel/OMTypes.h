// The type-library enumerations of the order model (with the numbers the host uses), the no-price value
// and the dates the records start with.
#pragma once

#include <cstdint>

#include "platform/core/datetime.h"

// The value of every price field that holds no price.
constexpr double OM_NO_PRICE = -2147483648.0;

enum eOMOrderSide : int {
    OM_ORDER_SIDE_ALL = 0,  // undefined on an order
    OM_ORDER_SIDE_BUY = 1,
    OM_ORDER_SIDE_SELL = 2,
};

enum eOMOrderType : int {
    OM_ORDER_TYPE_UNDEFINED = 0,
    OM_ORDER_TYPE_MARKET = 1,
    OM_ORDER_TYPE_LIMIT = 2,
    OM_ORDER_TYPE_STOP = 3,
    OM_ORDER_TYPE_STOP_LIMIT = 4,
    OM_N_ORDER_TYPES = 5,
};

enum eOMDuration : int {
    OM_DURATION_NULL = 0,
    OM_DURATION_DAY = 1,
    OM_DURATION_GTC = 2,
    OM_DURATION_DATE = 3,
    OM_DURATION_FAK = 4,
    OM_DURATION_FOK = 5,
    NUM_OM_DURATIONS = 6,
};

enum eOMOrderStat : int {
    OM_O_STAT_UNDEFINED = 0,
    OM_O_STAT_IN_CLIENT = 1,
    OM_O_STAT_IN_TRANSIT = 2,
    OM_O_STAT_REJECT_GW = 3,
    OM_O_STAT_IN_ORDER_BOOK = 4,
    OM_O_STAT_IN_TRANSIT_TIMEOUT = 5,
    OM_O_STAT_REJECT_FCM = 6,
    OM_O_STAT_EXPIRED = 7,
    OM_O_STAT_IN_CANCEL = 8,
    OM_O_STAT_IN_MODIFY = 9,
    OM_O_STAT_IN_ACTIVATE = 10,
    OM_O_STAT_CANCELLED = 11,
    OM_O_STAT_FILLED = 12,
    OM_O_STAT_PARKED = 13,
    OM_O_STAT_DISCONNECTED = 14,
    OM_O_STAT_CONTINGENT = 15,
    OM_O_STAT_BUSTED = 16,
    OM_O_STAT_ACTIVEAT = 17,
    OM_N_O_STAT = 18,
};

enum eOMTransactionStat : int {
    OM_T_STAT_UNDEFINED = 0,
    OM_T_STAT_IN_TRANSIT = 1,
    OM_T_STAT_REJECT_GW = 2,
    OM_T_STAT_ACK_PLACE = 3,
    OM_T_STAT_IN_TRANSIT_TIMEOUT = 4,
    OM_T_STAT_REJECT_FCM = 5,
    OM_T_STAT_EXPIRED = 6,
    OM_T_STAT_IN_CANCEL = 7,
    OM_T_STAT_IN_MODIFY = 8,
    OM_T_STAT_IN_CANCEL_TIMEOUT = 9,
    OM_T_STAT_IN_MODIFY_TIMEOUT = 10,
    OM_T_STAT_ACK_MODIFY = 11,
    OM_T_STAT_ACK_CANCEL = 12,
    OM_T_STAT_FILL = 13,
    OM_T_STAT_MODIFY_WAS_REJECTED = 14,
    OM_T_STAT_CANCEL_WAS_REJECTED = 15,
    OM_T_STAT_PARK = 16,
    OM_T_STAT_LINKCHG = 17,
    OM_T_STAT_FILL_MOD = 18,
    OM_T_STAT_DISCONNECTED = 19,
    OM_T_STAT_FILL_CAN = 20,
    OM_T_STAT_FILL_BUST = 21,
    OM_T_STAT_ACTIVE_AT = 22,
    OM_T_STAT_SYNTHETIC_ACTIVATED = 23,
    OM_T_STAT_LINKCHGREJECTED = 24,
    OM_T_STAT_STATUSRESP = 25,
    OM_T_STAT_NOP = 26,
    OM_N_T_STAT = 27,
};

enum eOMPositionAction : int {
    OM_POS_ACT_UNDEFINED = 0,
    OM_POS_ACT_OPEN = 1,
    OM_POS_ACT_CLOSE = 2,
};

enum eOMFCMType : int {
    OM_FCM_UNDEFINED = 0,
    OM_FCM_REGULAR = 1,
    OM_FCM_SIM = 2,
    OM_FCM_DEMO = 3,
};

enum eOMParkedFlag : int {
    OM_PARKED_FLG_UNDEFINED = 0,
    OM_PARKED_FLG_Y = 1,
    OM_PARKED_FLG_N = 2,
    OM_PARKED_FLG_ALL = 3,
};

enum eOMAggressiveFlag : int {
    OM_AGG_FLG_UNDEFINED = 0,
    OM_AGG_FLG_AGGRESSIVE = 1,
    OM_AGG_FLG_PASSIVE = 2,
};

enum eOMCompoundOrderType : int {
    OM_CO_TYPE_UNDEFINED = 0,
    OM_CO_TYPE_OPO = 1,
    OM_CO_TYPE_OCO = 2,
    OM_CO_TYPE_SPREAD = 3,
    OM_CO_TYPE_BATCH = 4,
};

// What a stop order placed from the view becomes. Bit 0 selects stop-limit over stop, bit 1 trailing,
// bit 2 QTS; 8 means no stop action.
enum eZStopAction : int {
    Z_STOP_ACTION = 0,
    Z_STOP_LIMIT_ACTION = 1,
    Z_TRAIL_STOP_ACTION = 2,
    Z_TRAIL_STOP_LIMIT_ACTION = 3,
    Z_QTS_STOP_ACTION = 4,
    Z_QTS_STOP_LIMIT_ACTION = 5,
    Z_QTS_TRAIL_STOP_ACTION = 6,
    Z_QTS_TRAIL_STOP_LIMIT_ACTION = 7,
};
constexpr eZStopAction Z_NO_STOP_ACTION = static_cast<eZStopAction>(8);

enum ZFillPolicy : int {
    eFillPolicyNormal = 0,
    eFillPolicyAllOrNone = 1,
};

enum ZDuration : int {
    eDurationUndefined = 0,
    eDurationDay = 1,
    eDurationGTC = 2,
    eDurationDate = 3,
    eDurationFAK = 4,
    eDurationFOK = 5,
    eDurationIceberg = 6,
    eDurationLast = 7,
};

// A date of value 0.0 with the given status: the records start with invalid or null dates.
inline COleDateTime MakeOMDate(COleDateTime::DateTimeStatus status)
{
    COleDateTime date(0.0);
    date.SetStatus(status);
    return date;
}
