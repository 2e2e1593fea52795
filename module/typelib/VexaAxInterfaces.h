// The interfaces of the control's type library, in its declared order, with the library's and the
// coclass's ids. Every interface is custom (no IDispatch) and derives from IUnknown, except
// IDornSiteService, which derives from IZFormatting; its methods take the vtable slots in declaration
// order from slot 3 (IDornSiteService's own from slot 8).
//
// The host implements IZLogging, IZFormatting with IDornSiteService, IZColorProvider and
// IDornTransactionBalloon; the control implements IVexaControl, IZWindow, IZInternalOrders and
// IGreeksConsumer. Typelib BOOL arguments are VARIANT_BOOL, I4 are LONG, INT are INT, UINT window
// handles are UINT (32 bits).
#pragma once

#include "module/typelib/VexaAxRecords.h"
#include "platform/com/safearray.h"
#include "platform/com/unknown.h"

// These ids are the contract with the host: a client looks for the library and the class by them,
// so they have to stay equal to the ones in the type library.
DEFINE_GUID_CONSTANT(LIBID_VEXAAXLib, "4F81141F-17DB-4F8F-8CCD-3360F28DC55C");
DEFINE_GUID_CONSTANT(CLSID_VexaControl, "3A8906B9-F5B2-4635-9486-96FCD3727310");

// Logging into the host's log ("provides logging to VexaAx component"; OLE automation).
struct IZLogging : IUnknown {
    STDMETHOD(WriteLog)(LogEntryPriority priority, BSTR component, BSTR namespaceName, BSTR className, BSTR methodName,
                        BSTR message) = 0;

protected:
    // Protected and not virtual: a virtual destructor would add vtable entries that the binary
    // interface does not have, and deleting through the interface is ruled out because Release
    // ends an object's life.
    ~IZLogging() = default;
};
DEFINE_INTERFACE_IID(IZLogging, "B8E5C778-28B6-46F2-9A9C-6BEBED0ED8FB");

// Receives i_nNumber consecutive greek values.
struct IGreeksConsumer : IUnknown {
    // i_pGreeks points to i_nNumber records in a row, one price and its greek in each. The array
    // is the caller's, so values needed after the call have to be copied.
    STDMETHOD(UpdateGreeks)(INT i_nNumber, SGreeksData* i_pGreeks) = 0;

protected:
    ~IGreeksConsumer() = default;
};
DEFINE_INTERFACE_IID(IGreeksConsumer, "5C554A5E-A875-4743-8B6F-7E79B2FD1A94");

// The host's order-transaction balloon.
struct IDornTransactionBalloon : IUnknown {
    // The HRESULT tells whether the call worked and pRetVal carries the answer. VARIANT_TRUE is
    // -1, so test against VARIANT_FALSE, not for 1.
    STDMETHOD(get_Visible)(VARIANT_BOOL* pRetVal) = 0;
    STDMETHOD(Popup)(LONG x, LONG y, BSTR orderGuid) = 0;
    STDMETHOD(Hide)() = 0;

protected:
    ~IDornTransactionBalloon() = default;
};
DEFINE_INTERFACE_IID(IDornTransactionBalloon, "78E4DF46-7574-46BD-B845-2ED0B8E00B40");

// The host's number formatting ("provides formatting services").
struct IZFormatting : IUnknown {
    STDMETHOD(InitDornConvertUtility)(double invalidZPrice) = 0;
    STDMETHOD(FormatPrice)(double zPrice, LONG priceScale, BSTR* formattedPrice) = 0;
    // The scale is a BYTE here but a LONG in FormatPrice: a scale of 300 would arrive as 300 - 256
    // = 44.
    STDMETHOD(FormatFloatingValueToString)(double i_dValue, BYTE i_nScale, LONG i_nDisplayWidth,
                                           LONG i_nDisplayPrecision, BSTR* o_sFormattedPrice) = 0;
    STDMETHOD(FormatOTE)(double zValue, BSTR* formattedNumber) = 0;
    STDMETHOD(UnformatPrice)(BSTR i_strFormattedPrice, LONG i_nPriceScale, double* o_zPrice) = 0;

protected:
    ~IZFormatting() = default;
};
DEFINE_INTERFACE_IID(IZFormatting, "34572CCD-5728-4101-85A3-01B1D2AE35FF");

// The host's site: orders, OCO chains, symbols, accounts, defaults, dialogs, focus and options.
struct IDornSiteService : IZFormatting {
    // Slot 8 follows from the 3 methods of IUnknown and the 5 of IZFormatting; one more method
    // there would shift every slot below.
    STDMETHOD(ShowPreferencesDialog)() = 0;                                                       // 8
    // The balloon comes back as a counted interface pointer, which the caller releases when done.
    STDMETHOD(CreateTransactionBalloon)(UINT parentHwnd, IDornTransactionBalloon** balloon) = 0;  // 9
    // Results come three ways: the HRESULT for the call, pRetVal for the host's answer and
    // zOrderGUID for the order's GUID text, a BSTR that the caller frees. Execution instructions
    // are summed bits, so bits 0 and 3 give 1 + 8 = 9. The duration and its date travel as two
    // arguments, and a price of -2147483648.0 means no price.
    STDMETHOD(PlaceOrder)(eOMOrderType zOrderType, eOMOrderSide zOrderSide, eOMDuration zOrderDuration,
                          DATE zOrderDurationTD, eOMExecInstructionsBitSet zOrderExecInstructions, LONG zOrderParked,
                          LONG zManualFill, double zOrderPrimaryPrice, double zOrderSecondaryPrice, LONG orderQuantity,
                          BSTR zPlaceOrderMetrics, eOMAggressiveFlag aggressiveFlag, LONG TriggerQty, LONG VisibleSize,
                          BSTR* zOrderGUID,
                          VARIANT_BOOL* pRetVal) = 0;  // 10
    STDMETHOD(ModifyOrder)(BSTR zOrderGUID, double zOrderPrice, LONG nQuantity, eOMAggressiveFlag Aggressive,
                           VARIANT_BOOL* pRetVal) = 0;                   // 11
    STDMETHOD(CancelOrder)(BSTR zOrderGUID, VARIANT_BOOL* pRetVal) = 0;  // 12
    // The two LONG flags are independent, with 0 meaning false, so a cancel can span accounts,
    // contracts, both or neither.
    STDMETHOD(CancelOrders)(eOMOrderSide zOrderSide, LONG zForAllAccounts, LONG zForAllContracts, eOMParkedFlag zParked,
                            VARIANT_BOOL* pRetVal) = 0;                                                   // 13
    STDMETHOD(ActivateOrders)(eOMOrderSide zOrderSide, LONG zForAllAccounts, LONG zForAllContracts) = 0;  // 14
    STDMETHOD(CancelAllLiquidateAll)(VARIANT_BOOL* o_pRetVal) = 0;                                        // 15
    STDMETHOD(ChangeSymbol)(BSTR zSymbol) = 0;                                                            // 16
    STDMETHOD(ChangeActiveTab)(LONG nActiveTabIndex) = 0;                                                 // 17
    STDMETHOD(LiquidateMenuPopup)() = 0;                                                                  // 18
    STDMETHOD(GetConnectionString)(BSTR* wsConnection) = 0;                                               // 19
    STDMETHOD(ChangeDefaultQuantity)(LONG nQuantity) = 0;                                                 // 20
    STDMETHOD(ChangeDefaultStopAction)(eZStopAction zStopAction) = 0;                                     // 21
    STDMETHOD(ChangeStopLimitOffset)(LONG nOffset) = 0;                                                   // 22
    STDMETHOD(IsSetFocusAllowed)(VARIANT_BOOL* o_isAllowed) = 0;                                          // 23
    STDMETHOD(ChangeOrderSpecPropPanelShowMode)(VARIANT_BOOL bMinimize) = 0;                              // 24
    STDMETHOD(StartOCOMode)() = 0;                                                                        // 25
    // Thirteen parallel arrays: element k of each describes order k, so all must hold
    // i_nOrdersCount entries in the same order. For two orders that is 26 values. An array filled
    // in another order would give an order the side or price of its neighbour.
    STDMETHOD(PlaceOCOOrderChain)(SAFEARRAY** i_psaOrderTypes, SAFEARRAY** i_psaSides, SAFEARRAY** i_psaPrimaryPrices,
                                  SAFEARRAY** i_psaSecondaryPrices, SAFEARRAY** i_psaDurations,
                                  SAFEARRAY** i_psaDurationDates, SAFEARRAY** i_psaExecInstructions,
                                  SAFEARRAY** i_psaQuantities, SAFEARRAY** i_psaParked, SAFEARRAY** i_psaMetrics,
                                  SAFEARRAY** i_psaSymbols, SAFEARRAY** i_psaTriggerQtys, SAFEARRAY** i_psaVisibleSizes,
                                  LONG i_nOrdersCount, BSTR i_bstrInitialOrderGUID,
                                  VARIANT_BOOL* o_pRetVal) = 0;  // 26
    STDMETHOD(ShowMessageBox)(BSTR i_strTitle, BSTR i_strMessage, EMessageBoxButtons i_eButtons,
                              EMessageBoxIcon i_eIcon, EDialogResult* o_eResult) = 0;  // 27
    STDMETHOD(SetDocModified)(LONG i_bModified) = 0;                                   // 28
    STDMETHOD(ResetQuantityToDefault)() = 0;                                           // 29
    STDMETHOD(GetDefaultQty)(LONG* o_nDefaultQty) = 0;                                 // 30
    STDMETHOD(get_GreekType)(EGreekType* pRetVal) = 0;                                 // 31
    STDMETHOD(FormatGreek)(double i_nGreek, BSTR* o_sDisplayGreek) = 0;                // 32
    // Slot 33. The values come not through this call's arguments but through UpdateGreeks of
    // i_pConsumer, so the consumer has to live until Unsubscribe has been called with the same
    // pointer.
    STDMETHOD(RequestGreeks)(double StartRange, double FinishRange, double Step, IGreeksConsumer* i_pConsumer) = 0;
    STDMETHOD(Unsubscribe)(IGreeksConsumer* i_pConsumer) = 0;                                               // 34
    STDMETHOD(GetUnderlyingPriceAsString)(INT* o_nStatus, BSTR* o_bstrUnderlyingPrice) = 0;                 // 35
    STDMETHOD(get_CurrentOptionModelAbbr)(BSTR* o_bstrOptionModelAbbr) = 0;                                 // 36
    STDMETHOD(GetTheoV)(INT i_nUndPriceFilter, EPriceType* o_eUnderlyingPriceType, ComValue* o_TheoV) = 0;  // 37
    STDMETHOD(OnSelectOptionModel)(UINT i_hParent) = 0;                                                     // 38
    STDMETHOD(OnChangeGreekType)(EGreekType i_eGreekType) = 0;                                              // 39
    // Slot 40. The caller provides the record and checks o_pRetVal as well as the HRESULT before
    // reading it.
    STDMETHOD(GetAccountByFCMAcctID)(BSTR i_pFCMAccountID, AccountStruct* o_pAccount, VARIANT_BOOL* o_pRetVal) = 0;
    STDMETHOD(GetCurrentAccount)(AccountStruct* o_pAccount, VARIANT_BOOL* o_pRetVal) = 0;  // 41
    STDMETHOD(GetCurrentAccountMode)(BSTR* o_pAccountMode) = 0;                            // 42
    STDMETHOD(SetCurrentAccount)(INT i_nAccountID) = 0;                                    // 43
    STDMETHOD(IsTIEnabledForAccount)(eOEMTradingInterface i_eTI, INT i_nAccountID, VARIANT_BOOL* o_pRetVal) = 0;
    STDMETHOD(ConvertKetraSymbolToGWSymbol)(BSTR i_bstrKetraSymbol, BSTR* o_bstrGWSymbol) = 0;  // 45
    // IVexaControl has a method of the same name for the opposite direction. Implementations that
    // each called the other without checking for a change would recurse.
    STDMETHOD(EnableIcebergs)(LONG i_bEnable) = 0;                                              // 46
    STDMETHOD(OnMinMaxSizeChange)() = 0;                                                        // 47

protected:
    ~IDornSiteService() = default;
};
DEFINE_INTERFACE_IID(IDornSiteService, "74BDA7BD-C42C-479A-BB99-C58B671D4DA8");

// Orders of the control's own, also those not yet submitted to the host.
struct IZInternalOrders : IUnknown {
    // The control fills the record, so the receiver frees its BSTRs, 14 with the nested records: 9
    // in PlaceOrder, 2 in PlaceCompoundOrder and 3 in OrderStatusStruct itself.
    STDMETHOD(GetOrder)(BSTR i_bstrOrderGuid, InternalOrderStatusStruct* o_pOrderStatus) = 0;

protected:
    ~IZInternalOrders() = default;
};
DEFINE_INTERFACE_IID(IZInternalOrders, "E37D3EF7-6CAC-4846-B09A-C4C530B2B2CA");

// One colour of one of the host's colour schemes.
struct IZColorProvider : IUnknown {
    // A colorIndex taken from EColorIndexes has to stay below eLastColor, 128. The scheme index is
    // a separate choice, which TabSettingsStruct holds for each tab.
    STDMETHOD(GetColor)(INT ColorSchemeIndex, INT colorIndex, ULONG* color) = 0;

protected:
    ~IZColorProvider() = default;
};
DEFINE_INTERFACE_IID(IZColorProvider, "AC34C10E-A059-4C12-A290-44F5FFF3E250");

// The window side of the control. Initialize gives it its parent window and the site through which
// it reaches the host; a site pointer kept after the call needs an AddRef of its own.
struct IZWindow : IUnknown {
    // OnMinMaxSizeChange on the site carries no sizes, so the host has to read the limits here.
    STDMETHOD(get_MinMaxInfo)(MinMaxInfo* pMinMaxInfo) = 0;
    STDMETHOD(Initialize)(UINT hParent, IDornSiteService* pIDORNSiteService) = 0;
    STDMETHOD(Move)(tagRECT* pClientrect) = 0;
    // Hides the Win32 function of that name inside an implementing class, which has to write
    // ::SetFocus to reach it.
    STDMETHOD(SetFocus)() = 0;

protected:
    ~IZWindow() = default;
};
DEFINE_INTERFACE_IID(IZWindow, "5A243C81-5064-44B4-8F5D-15E0BB2079AF");

// What the host calls to drive the control: settings go in and out by slots 3 to 10, the On...
// methods push orders, quotes, positions and accounts in, and the last slots deal with icebergs
// and the order duration with its fill policy.
struct IVexaControl : IUnknown {
    STDMETHOD(SetTabsSettings)(TabSettingsStruct* tabSettings, INT tabsCount, LONG nActiveTabIndex) = 0;   // 3
    // The caller provides an array of tabsCount records, four of them, and frees the
    // ProposedSymbol that the control writes into each.
    STDMETHOD(GetTabsSettings)(TabSettingsStruct* tabSettings, INT tabsCount, LONG* nActiveTabIndex) = 0;  // 4
    STDMETHOD(SetPreferences)(TrelvoPrefStruct* pPreferences) = 0;                                         // 5
    STDMETHOD(SetQuantity)(LONG nQuantity) = 0;                                                            // 6
    STDMETHOD(IsQuantityModified)(LONG* bIsModified) = 0;                                                  // 7
    STDMETHOD(SetScaleCompressionRatio)(BSTR bstrSymbol, INT nScaleCompressionRatio) = 0;                  // 8
    STDMETHOD(SetScaleCompressionModeState)(BSTR bstrSymbol, LONG bState) = 0;                             // 9
    STDMETHOD(GetScaleCompressionModeState)(BSTR bstrSymbol, LONG* bState) = 0;                            // 10
    // One order's state with transactionsCount transactions in a row; with a count of 0 the array
    // must not be read.
    STDMETHOD(OnOrderEvent)(OrderStatusStruct* pZOrderStatus, OrderTransactionStruct* transactions,
                            INT transactionsCount) = 0;  // 11
    STDMETHOD(OnQuoteDOMEvent)(DOMDataStruct* domData, INT domDataCount, LastTradeInfoStruct* pLastTradeInfo) = 0;
    STDMETHOD(OnQuoteExEvent)(BSTR FullSymbol, ThermometerDataStruct* pThemometerData) = 0;  // 13
    STDMETHOD(OnVolumeUpdateEvent)(VolumeDataStruct* volumeData, INT volumeDataCount,
                                   VolumeStatisticsStruct* pVolumeStatistics) = 0;  // 14
    STDMETHOD(OnSymbolEvent)(SymbolInfoStruct* pZSymbolInfo) = 0;                   // 15
    STDMETHOD(OnReferenceSymbolEvent)(SymbolInfoStruct* pZSymbolInfo) = 0;          // 16
    STDMETHOD(OnPositionEvent)(LONG nQuantity, double dPrice, double dOTE, double dProfitLoss, LONG bIsOption,
                               LONG bIsOTEAsRequested, LONG bIsInvalidPosition) = 0;  // 17
    // The count stands before the array, as in UpdateGreeks and unlike OnOrderEvent.
    STDMETHOD(OnNetPositionEvent)(sNetOpenPosition* i_pNetOpenPosition, INT i_nNumberPositionDetails,
                                  sNetOpenPositionDetail* i_pNetOpenPositionDetails) = 0;  // 18
    STDMETHOD(OnOrderEnablementEvent)(BSTR i_bstrFCMID, BSTR i_bstrInstrument, BSTR i_bstrOrderOptionsEnablements,
                                      ESmartOrderEnablements i_eSmartOrderEnablements) = 0;  // 19
    // Failure brings back only the proposed text. SymbolInfoStruct and TabSettingsStruct have a
    // ProposedSymbol field too, by which an answer can be matched to its tab.
    STDMETHOD(OnResolutionFailedEvent)(BSTR bstrProposedSymbol) = 0;                         // 20
    STDMETHOD(OnAccountEvent)(AccountStruct* pZAccount) = 0;                                 // 21
    STDMETHOD(OnCancelReportEvent)(CancelReportStruct* i_cancelReport) = 0;                  // 22
    STDMETHOD(OnWorkUpEvent)(WorkUpMessage* pWorkUp) = 0;                                    // 23
    STDMETHOD(EnableIcebergs)(LONG i_bEnable) = 0;                                           // 24
    STDMETHOD(GetOrderDurationFillPolicy)(ZDuration* o_peDurationType, DATE* o_pfDurationDate,
                                          ZFillPolicy* o_peFillPolicy) = 0;  // 25
    // Takes all three values together, so a caller that wants to change one reads the others with
    // GetOrderDurationFillPolicy first.
    STDMETHOD(SetOrderDurationFillPolicy)(ZDuration i_eDurationType, DATE i_fDurationDate,
                                          ZFillPolicy i_eFillPolicy) = 0;  // 26

protected:
    ~IVexaControl() = default;
};
DEFINE_INTERFACE_IID(IVexaControl, "95E7DFD9-628B-475A-8587-C274CD0224DA");
