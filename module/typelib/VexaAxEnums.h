// The enumerations of the control's type library that are not the order model's (those are in
// ordermodel/OMTypes.h and ordermodel/ESmartOrderEnablements.h), with the library's names and numbers,
// and its two aliases. Every enumeration is a 32-bit signed integer.
#pragma once

#include <cstdint>

#include "ordermodel/ESmartOrderEnablements.h"
#include "ordermodel/OMTypes.h"

// The execution-instruction bit set of an order: bit n of OMExecuteInstructions has the value 2^n.
using eOMExecInstructionsBitSet = std::int32_t;
using ComValue = double;

// The priority of a log line, from emergency to debug.
enum LogEntryPriority : int {
    // A smaller number is more urgent, so a threshold test keeps the lines whose priority is at
    // most the limit: a limit of 2 lets 0, 1 and 2 through.
    enLogPriorityEmerg = 0,
    enLogPriorityError = 1,
    enLogPriorityWarning = 2,
    enLogPriorityNotice = 3,
    enLogPriorityInfo = 4,
    enLogPriorityDebug = 5,
};

enum eOMOrderCancelMode : int {
    OM_ORDER_CANCEL_CURRENT = 0,
    OM_ORDER_CANCEL_GLOBAL = 1,
};

// Bits of the open-trade-equity display.
enum eOTEModeFlags : int {
    // Independent bits, combined with OR and tested with AND: display on with the OTEPL mode is 1
    // + 4 = 5, a value that has no enumerator. TrelvoPrefStruct::OTEDisplayMode holds the sum as a
    // plain integer.
    OTE_DISPLAY_ON = 1,
    OTE_DISPLAYMODE_OTE = 2,
    OTE_DISPLAYMODE_OTEPL = 4,
};

// An index into a colour scheme; eLastColor names no colour, it is the number of colours in a scheme.
enum EColorIndexes : int {
    // Valid indices run from 0 to 127. The order of the market positions differs between families,
    // so a fixed offset does not lead from one family to another: prices run above, below, in (0
    // to 2), but limit prices run in, above, below (31 to 33).
    eBkgPriceAboveMkt = 0,
    eBkgPriceBelowMkt = 1,
    eBkgPriceInMkt = 2,
    eBkgBestAskPrice = 3,
    eBkgBestBidPrice = 4,
    eBkgBestAskDom = 5,
    eBkgBestBidDom = 6,
    eBkgSnakeAboveMkt = 7,
    eBkgSnakeBelowMkt = 8,
    eBkgSnakeInMkt = 9,
    // First and Last form a pair for each market position: 10 and 11 above, 12 and 13 below, 14
    // and 15 in the market.
    eBkgActiveDomAboveMktFirst = 10,
    eBkgActiveDomAboveMktLast = 11,
    eBkgActiveDomBelowMktFirst = 12,
    eBkgActiveDomBelowMktLast = 13,
    eBkgActiveDomInMktFirst = 14,
    eBkgActiveDomInMktLast = 15,
    eBkgDomAboveMkt = 16,
    eBkgDomBelowMkt = 17,
    eBkgDomInMkt = 18,
    eBkgSellAboveMkt = 19,
    eBkgSellBelowMkt = 20,
    eBkgSellInMkt = 21,
    eBkgBuyAboveMkt = 22,
    eBkgBuyBelowMkt = 23,
    eBkgBuyInMkt = 24,
    eBkgEditInMkt = 25,
    eBkgEditAboveMkt = 26,
    eBkgEditBelowMkt = 27,
    eBkgActiveAboveMkt = 28,
    eBkgActiveBelowMkt = 29,
    eBkgActiveInMkt = 30,
    eBkgLmtPriceInMkt = 31,
    eBkgLmtPriceAboveMkt = 32,
    eBkgLmtPriceBelowMkt = 33,
    eSnakeInMkt = 34,
    eSnakeOutMkt = 35,
    eSnakeInMktOutline = 36,
    eSnakeOutMktOutline = 37,
    eTxtSnakeInMkt = 38,
    eTxtSnakeAboveMkt = 39,
    eTxtSnakeBelowMkt = 40,
    eTxtPriceInMkt = 41,
    eTxtPriceAboveMkt = 42,
    eTxtPriceBelowMkt = 43,
    eTxtBestAskPrice = 44,
    eTxtBestBidPrice = 45,
    eTxtOrderInMkt = 46,
    eTxtOrderAboveMkt = 47,
    eTxtOrderBelowMkt = 48,
    eTxtActiveAboveMkt = 49,
    eTxtActiveBelowMkt = 50,
    eTxtActiveInMkt = 51,
    eTxtLastVolumeInMkt = 52,
    eTxtLastVolumeAboveMkt = 53,
    eTxtLastVolumeBelowMkt = 54,
    eTxtDisabledInMkt = 55,
    eTxtDisabledAboveMkt = 56,
    eTxtDisabledBelowMkt = 57,
    eTxtEditAboveMkt = 58,
    eTxtEditBelowMkt = 59,
    eTxtEditInMkt = 60,
    eTxtLmtPriceAboveMkt = 61,
    eTxtLmtPriceBelowMkt = 62,
    eTxtLmtPriceInMkt = 63,
    eTxtInTransitOrderInMkt = 64,
    eTxtInTransitOrderAboveMkt = 65,
    eTxtInTransitOrderBelowMkt = 66,
    eTxtWorkingOrderInMkt = 67,
    eTxtWorkingOrderAboveMkt = 68,
    eTxtWorkingOrderBelowMkt = 69,
    // Three numbered variants for each position, so variant n of a position is its 0 entry plus n:
    // above the market, variant 2 is 73 + 2 = 75.
    eTxtFilledOrderInMkt0 = 70,
    eTxtFilledOrderInMkt1 = 71,
    eTxtFilledOrderInMkt2 = 72,
    eTxtFilledOrderAboveMkt0 = 73,
    eTxtFilledOrderAboveMkt1 = 74,
    eTxtFilledOrderAboveMkt2 = 75,
    eTxtFilledOrderBelowMkt0 = 76,
    eTxtFilledOrderBelowMkt1 = 77,
    eTxtFilledOrderBelowMkt2 = 78,
    // Five variants here instead of three, so the positions start 5 apart, at 79, 84 and 89.
    eTxtRejectedOrderInMkt0 = 79,
    eTxtRejectedOrderInMkt1 = 80,
    eTxtRejectedOrderInMkt2 = 81,
    eTxtRejectedOrderInMkt3 = 82,
    eTxtRejectedOrderInMkt4 = 83,
    eTxtRejectedOrderAboveMkt0 = 84,
    eTxtRejectedOrderAboveMkt1 = 85,
    eTxtRejectedOrderAboveMkt2 = 86,
    eTxtRejectedOrderAboveMkt3 = 87,
    eTxtRejectedOrderAboveMkt4 = 88,
    eTxtRejectedOrderBelowMkt0 = 89,
    eTxtRejectedOrderBelowMkt1 = 90,
    eTxtRejectedOrderBelowMkt2 = 91,
    eTxtRejectedOrderBelowMkt3 = 92,
    eTxtRejectedOrderBelowMkt4 = 93,
    eTxtCancelledOrderInMkt0 = 94,
    eTxtCancelledOrderInMkt1 = 95,
    eTxtCancelledOrderInMkt2 = 96,
    eTxtCancelledOrderAboveMkt0 = 97,
    eTxtCancelledOrderAboveMkt1 = 98,
    eTxtCancelledOrderAboveMkt2 = 99,
    eTxtCancelledOrderBelowMkt0 = 100,
    eTxtCancelledOrderBelowMkt1 = 101,
    eTxtCancelledOrderBelowMkt2 = 102,
    eWatermarkAboveMkt = 103,
    eWatermarkBelowMkt = 104,
    eWatermarkInMkt = 105,
    eMktDirectionUp = 106,
    eMktDirectionDown = 107,
    eGridLine = 108,
    eMarketLine = 109,
    eSelBound = 110,
    eHoverBound = 111,
    eMaskColor = 112,
    eBkgOrderHover = 113,
    eTxtHighlightFastClickBuy = 114,
    eTxtHighlightFastClickSell = 115,
    eTxtBestAskDom = 116,
    eTxtBestBidDom = 117,
    eTxtNormalBestAskIndicator = 118,
    eTxtNormalBestBidIndicator = 119,
    eBkgPriceCellInPrvWorkUp = 120,
    eBkgPriceCellInPblWorkUp = 121,
    eTxtPriceInWorkUp = 122,
    eBestBidAskGridLine = 123,
    eGridAvgPriceLong = 124,
    eGridAvgPriceShort = 125,
    eTxtAskDom = 126,
    eTxtBidDom = 127,
    eLastColor = 128,
};

enum eZGridWatermarksMode : int {
    Z_WM_DISABLED = 0,
    Z_WM_BUYSELL = 1,
    Z_WM_STOPLIMIT = 2,
    Z_WM_QUANTITY = 3,
    Z_WM_LAST = 4,
};

// NUMERIC and GRAPHIC are separate bits and ALL is their sum, 1 + 2 = 3.
enum eZDisplayTradeVolumeMode : int {
    Z_TV_NONE = 0,
    Z_TV_NUMERIC = 1,
    Z_TV_GRAPHIC = 2,
    Z_TV_ALL = 3,
};

enum eZVolumeForLastTradeDisplayMode : int {
    Z_LTV_NONE = 0,
    Z_LTV_BID_ASK_TRADE_VOLUMES = 1,
    Z_LTV_LAST_TRADE_VOLUME = 2,
};

enum eZQuantityEntryDisplayMode : int {
    Z_QE_ENTRY_FIELD_ONLY = 0,
    Z_QE_BUTTONS = 1,
};

// Both kinds of fast click together are 1 + 2 = 3, which has no enumerator;
// TrelvoPrefStruct::FastClickMode is a plain integer and can hold it.
enum eZFastClickModeFlags : int {
    Z_FASTCLICK_NONE = 0,
    Z_FASTCLICK_ON_PRICE = 1,
    Z_FASTCLICK_ON_BUYSELL = 2,
};

// The logical columns of the ladder.
enum EColumnType : int {
    eSell = 0,
    eVolume = 1,
    ePrice = 2,
    eDOM = 3,
    eBuy = 4,
    eDOMBar = 5,
    eCumDOM = 6,
    eCumDOMBar = 7,
    eAvgPrice = 8,
    // One past the last column: its value 9 is the number of columns and also the length of
    // TrelvoPrefStruct::ColumnsOrder.
    eLastType = 9,
};

// The type of SymbolInfoStruct::SymbolType. Invalid is 5, not 0, so a zeroed record reads as a
// future and has to be marked invalid explicitly.
enum eZContractType : int {
    eCTFuture = 0,
    eCTOption = 1,
    eCTStock = 2,
    eCTCurrency = 3,
    eCTBond = 4,
    eCTINVALID = 5,
};

// Which part of the user interface an order came from (in the library's declared order).
enum OrderInterfaceType : int {
    // The numbers have gaps and do not follow the declared order, so they cannot serve as
    // positions in a table. The DynamicLumo values are the Trelvo ones plus 30 (21 and 51); the
    // dynamic chart and Halvine values are the plain ones plus 40 (33 and 73).
    enOITUnknown = 0,
    enOITOrderView = 1,
    enOITTrelvoKeyboard = 21,
    enOITTrelvoHeadsUp = 23,
    enOITTrelvoMouseDragDrop = 25,
    enOITTrelvoMouseButtonHit = 26,
    enOITTrelvoFastClickBuySellColumns = 27,
    enOITTrelvoFastClickPriceScale = 28,
    enOITChartHeadsUp = 31,
    enOITHalvineFastClick = 33,
    enOITHalvineMouseButtonHit = 34,
    enOITHalvineMouseDragDrop = 35,
    enOITOrderTicketHeadsUp = 41,
    enOITOrderTicket = 42,
    enOITOrderTicketKeyboardEntry = 43,
    enOITDynamicLumoKeyboard = 51,
    enOITDynamicLumoHeadsUp = 53,
    enOITDynamicLumoMouseDragDrop = 55,
    enOITDynamicLumoMouseButtonHit = 56,
    enOITDynamicLumoFastClickBuySellColumns = 57,
    enOITDynamicLumoFastClickPriceScale = 58,
    enOITSimpleOrder = 6,
    enOITDynamicChartHeadsUp = 71,
    enOITDynamicHalvineFastClick = 73,
    enOITDynamicHalvineMouseButtonHit = 74,
    enOITDynamicHalvineMouseDragDrop = 75,
};

// Each answer but dlgNone is a bit of its own, so a set of buttons can be written as a sum and an
// answer tested against it with AND.
enum EDialogResult : int {
    dlgNone = 0,
    dlgOK = 1,
    dlgCancel = 2,
    dlgYes = 4,
    dlgNo = 8,
    dlgAbort = 16,
    dlgRetry = 32,
    dlgIgnore = 64,
};

// Each value is the sum of the EDialogResult values of its buttons.
enum EMessageBoxButtons : int {
    // These are not the numbers of the Win32 MB_ constants, so they need translating before a call
    // to MessageBox. Abort, Retry and Ignore give 16 + 32 + 64 = 112.
    btnOK = 1,
    btnOKCancel = 3,
    btnRetryCancel = 34,
    btnYesNo = 12,
    btnYesNoCancel = 14,
    btnAbortRetryIgnore = 112,
};

// icnNone is 5, so a zeroed value means the asterisk. Hand and Error, like Exclamation and
// Warning, have separate numbers here, although Win32 gives each pair one icon.
enum EMessageBoxIcon : int {
    icnAsterisk = 0,
    icnError = 1,
    icnExclamation = 2,
    icnHand = 3,
    icnInformation = 4,
    icnNone = 5,
    icnQuestion = 6,
    icnWarning = 7,
    icnUndefined = 8,
};

// -1 marks an undefined type, so a range check needs both ends: from 0 up to but not including
// ePriceTypeMax.
enum EPriceType : int {
    ePriceTypeUndefined = -1,
    ePriceTypeAsk = 0,
    ePriceTypeBid = 1,
    ePriceTypeTrade = 2,
    ePriceTypeSettlement = 3,
    ePriceTypeMax = 4,
};

enum EGreekType : int {
    eGreekTypeUndefined = -1,
    eGreekTypeDelta = 0,
    eGreekTypeGamma = 1,
    eGreekTypeTheta = 2,
    eGreekTypeVega = 3,
    eGreekTypeRho = 4,
    eGreekTypeIV = 5,
    eGreekTypeMax = 6,
};

// The values have gaps, so a loop from 0 to 13 would meet numbers that name no interface, such as
// 1 or 3.
enum eOEMTradingInterface : int {
    OEM_TI_ANY = 0,
    OEM_TI_RESPONSIVE_HALVINE = 2,
    OEM_TI_HUD = 5,
    OEM_TI_ORDER_VIEW = 6,
    OEM_TI_RESPONSIVE_TRELVO = 8,
    OEM_TI_DYNAMIC_TRELVO = 9,
    OEM_TI_DYNAMIC_HALVINE = 13,
};
