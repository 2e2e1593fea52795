// The records without pointers have the library's sizes and offsets on every platform; the
// enumerations keep the library's numbers.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "module/typelib/VexaAx.h"

namespace {

// These checks run at compile time, so a layout that drifts stops the build before any test can
// run.
static_assert(sizeof(VARIANT_BOOL) == 2);
// An enumeration that names no underlying type gets the one the compiler picks, so the four-byte
// width is pinned here.
static_assert(sizeof(EColorIndexes) == 4 && sizeof(eOMOrderStat) == 4 && sizeof(OrderInterfaceType) == 4);

static_assert(sizeof(MinMaxInfo) == 16 && offsetof(MinMaxInfo, MaxSize) == 8);
static_assert(sizeof(tagRECT) == 16 && sizeof(tagSIZE) == 8);
static_assert(sizeof(OrderDurationStruct) == 16 && offsetof(OrderDurationStruct, Duration) == 8);
// The offset is pinned next to the size because two swapped members of equal width would leave the
// total of 16 unchanged.
static_assert(sizeof(DOMDataStruct) == 16 && offsetof(DOMDataStruct, BidQuantity) == 12);
static_assert(sizeof(LastTradeInfoStruct) == 16 && offsetof(LastTradeInfoStruct, LastTradeVolume) == 12);
static_assert(sizeof(ThermometerDataStruct) == 40 && offsetof(ThermometerDataStruct, bEnabled) == 32);
static_assert(sizeof(VolumeDataStruct) == 16 && offsetof(VolumeDataStruct, ExchangeVolume) == 12);
// TotalVolume at 48 leaves eight bytes up to the end at 56, and 40 bytes lie between the two
// offsets checked.
static_assert(sizeof(VolumeStatisticsStruct) == 56 && offsetof(VolumeStatisticsStruct, BidTradeVolume) == 8 &&
              offsetof(VolumeStatisticsStruct, TotalVolume) == 48);
static_assert(sizeof(WorkUpMessage) == 16 && offsetof(WorkUpMessage, State) == 8);
// The four flags start two bytes apart from 32 to 38. With the size at 40, two bytes remain for
// the last one, so widening a flag breaks an offset or the total.
static_assert(sizeof(sNetOpenPosition) == 40 && offsetof(sNetOpenPosition, IsOption) == 32 &&
              offsetof(sNetOpenPosition, IsOTECalculatedAsRequested) == 34 &&
              offsetof(sNetOpenPosition, IsCombinedPosition) == 36 &&
              offsetof(sNetOpenPosition, WereManualFillsInvolved) == 38);
// 28 is not a multiple of eight. A member with eight-byte alignment would round the size up to 32,
// so this also catches one slipping in.
static_assert(sizeof(CancelReportStruct) == 28 && offsetof(CancelReportStruct, OpenPositions) == 24);
static_assert(sizeof(SGreeksData) == 16);
static_assert(sizeof(TrelvoPrefStruct) == 176);
// The offsets are samples spread through the record. If 56 still holds and 80 does not, the change
// lies between FastClickMode and DefaultStopAction.
static_assert(offsetof(TrelvoPrefStruct, ColumnsOrder) == 20 && offsetof(TrelvoPrefStruct, FastClickMode) == 56 &&
              offsetof(TrelvoPrefStruct, DefaultStopAction) == 80 &&
              offsetof(TrelvoPrefStruct, QuantityButtons) == 132 &&
              offsetof(TrelvoPrefStruct, QtyEntryDisplayMode) == 156 &&
              offsetof(TrelvoPrefStruct, IcebergsEnabled) == 172);

// The telling rows of the enumerations, and the sparse ones.
static_assert(eSnakeInMkt == 34 && eTxtSnakeInMkt == 38 && eTxtFilledOrderInMkt0 == 70 &&
              eTxtRejectedOrderInMkt0 == 79 && eTxtRejectedOrderBelowMkt4 == 93 && eTxtCancelledOrderInMkt0 == 94 &&
              eWatermarkAboveMkt == 103 && eMaskColor == 112 && eTxtBidDom == 127 && eLastColor == 128);
static_assert(enOITSimpleOrder == 6 && enOITTrelvoKeyboard == 21 && enOITDynamicLumoMouseButtonHit == 56 &&
              enOITDynamicHalvineMouseDragDrop == 75);
// These checks are relative: they fix no single answer's number, only that each button set stays
// the sum of its answers.
static_assert(btnYesNoCancel == dlgYes + dlgNo + dlgCancel && btnAbortRetryIgnore == dlgAbort + dlgRetry + dlgIgnore &&
              btnRetryCancel == dlgRetry + dlgCancel);
static_assert(ePriceTypeUndefined == -1 && eGreekTypeUndefined == -1 && eGreekTypeMax == 6 &&
              OEM_TI_DYNAMIC_HALVINE == 13);
static_assert(eLastType == 9 && eCTINVALID == 5 && icnUndefined == 8 && OTE_DISPLAYMODE_OTEPL == 4);

// Records that hold texts keep the library's field order.
static_assert(offsetof(PlaceOrderStruct, Account) > offsetof(PlaceOrderStruct, Source) &&
              offsetof(PlaceOrderStruct, When) > offsetof(PlaceOrderStruct, ClientInfo) &&
              offsetof(PlaceOrderStruct, TriggerQty) > offsetof(PlaceOrderStruct, VisibleSize));
// IsNotYetSubmitted must start exactly where a whole OrderStatusStruct ends, so it may not slip
// into tail padding of the shorter record.
static_assert(offsetof(OrderStatusStruct, NewOrderID) > offsetof(OrderStatusStruct, TimeActiveAt) &&
              offsetof(InternalOrderStatusStruct, IsNotYetSubmitted) == sizeof(OrderStatusStruct));

// The vtable slot of a virtual method (Itanium C++ ABI: a pointer to a virtual member holds the slot's
// byte offset plus one).
template <typename M>
std::ptrdiff_t Slot(M method)
{
    // In this ABI a pointer to a member function is two words, the function part first and the
    // adjustment of this second. Only the first word is needed.
    std::ptrdiff_t raw;
    static_assert(sizeof(method) >= sizeof(raw));
    // The bytes are copied because the language has no cast from a member pointer to an integer.
    std::memcpy(&raw, &method, sizeof(raw));
    // With eight-byte pointers, slot 3 is stored as 3 * 8 + 1 = 25, and (25 - 1) / 8 gives 3
    // again. The method passed must be virtual: for another one the word holds an address and the
    // result means nothing.
    return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(TypeLibrary, MethodsTakeTheLibrarysSlots)
{
    // QueryInterface, AddRef and Release take slots 0 to 2 of a COM interface, so 3 is the first
    // slot an interface derived straight from IUnknown can fill itself.
    EXPECT_EQ(Slot(&IZFormatting::InitDornConvertUtility), 3);
    EXPECT_EQ(Slot(&IZFormatting::UnformatPrice), 7);
    // A long interface is sampled at several slots, since a method added or dropped shifts those
    // declared after it. Callers reach methods by slot number, so such a shift would make them
    // call the wrong one.
    EXPECT_EQ(Slot(&IDornSiteService::ShowPreferencesDialog), 8);
    EXPECT_EQ(Slot(&IDornSiteService::GetConnectionString), 19);
    EXPECT_EQ(Slot(&IDornSiteService::PlaceOCOOrderChain), 26);
    EXPECT_EQ(Slot(&IDornSiteService::GetDefaultQty), 30);
    EXPECT_EQ(Slot(&IDornSiteService::GetAccountByFCMAcctID), 40);
    EXPECT_EQ(Slot(&IDornSiteService::OnMinMaxSizeChange), 47);
    EXPECT_EQ(Slot(&IDornTransactionBalloon::Hide), 5);
    EXPECT_EQ(Slot(&IZColorProvider::GetColor), 3);
    EXPECT_EQ(Slot(&IZLogging::WriteLog), 3);
    EXPECT_EQ(Slot(&IZWindow::SetFocus), 6);
    EXPECT_EQ(Slot(&IVexaControl::OnOrderEvent), 11);
    EXPECT_EQ(Slot(&IVexaControl::OnCancelReportEvent), 22);
    EXPECT_EQ(Slot(&IVexaControl::SetOrderDurationFillPolicy), 26);
    EXPECT_EQ(Slot(&IZInternalOrders::GetOrder), 3);
    EXPECT_EQ(Slot(&ITRIProvidersConsumer::SetProvidersManager), 3);
}

TEST(TypeLibrary, InterfaceIdsAreTheLibrarys)
{
    // The ids are compared as text, so a failure prints both in readable form. FormatGuid writes
    // braces and upper-case digits.
    EXPECT_EQ(platform::FormatGuid(IID_IDornSiteService), L"{74BDA7BD-C42C-479A-BB99-C58B671D4DA8}");
    EXPECT_EQ(platform::FormatGuid(CLSID_VexaControl), L"{3A8906B9-F5B2-4635-9486-96FCD3727310}");
    EXPECT_EQ(platform::FormatGuid(LIBID_VEXAAXLib), L"{4F81141F-17DB-4F8F-8CCD-3360F28DC55C}");
}

}  // namespace
