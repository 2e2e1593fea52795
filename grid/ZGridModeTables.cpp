#include "grid/ZGridModeTables.h"

#include <array>

#include "grid/CZGridBrowseModes.h"
#include "grid/CZGridBrowseOrdersMode.h"
#include "grid/CZGridDragNewOrderMode.h"
#include "grid/CZGridMktModes.h"
#include "grid/CZGridModifyMode.h"
#include "grid/CZGridTrelvoBrowseOrderMode.h"
#include "grid/CZGridTrelvoDynamicMode.h"
#include "grid/CZGridTrelvoMode.h"
#include "grid/CZGridTrelvoModifyOrderMode.h"

namespace {

using T = ModeTransition;

constexpr T kItself{T::Itself};
constexpr T kStay{T::Stay};
constexpr T New(int id) { return {T::New, id, T::KeepColumn}; }
// The price column first.
constexpr T PriceNew(int id) { return {T::New, id, T::PriceColumn}; }
constexpr T kBuyOrders{T::NewIfOrders, 2, T::BuyColumn};
constexpr T kSellOrders{T::NewIfOrders, 3, T::SellColumn};
constexpr T kDragNew{T::New, 4, T::PendingColumn};

// Rows: the current id; columns: the requested id.
constexpr std::array<std::array<T, kNormalModeIds>, kNormalModeIds> kChangeMode{{
    // 0 market
    {kStay, New(1), kBuyOrders, kSellOrders, kDragNew, kStay, New(6), New(7), New(8)},
    // 1 browse prices
    {New(0), kStay, kBuyOrders, kSellOrders, kDragNew, kStay, New(6), New(7), New(8)},
    // 2 browse buy orders
    {PriceNew(0), PriceNew(1), kStay, kSellOrders, kDragNew, New(5), PriceNew(6), PriceNew(7), PriceNew(8)},
    // 3 browse sell orders
    {PriceNew(0), PriceNew(1), kBuyOrders, kStay, kDragNew, New(5), PriceNew(6), PriceNew(7), PriceNew(8)},
    // 4 drag new order
    {PriceNew(0), PriceNew(1), kBuyOrders, kSellOrders, kStay, kStay, PriceNew(6), PriceNew(7), PriceNew(8)},
    // 5 modify
    {PriceNew(0), PriceNew(1), kBuyOrders, kSellOrders, kDragNew, kStay, PriceNew(6), PriceNew(7), PriceNew(8)},
    // 6 market window
    {kItself, kItself, kItself, kItself, kItself, kItself, kItself, kItself, kItself},
    // 7 dynamic market
    {New(0), New(1), kBuyOrders, kSellOrders, kDragNew, kStay, New(6), kStay, New(8)},
    // 8 dynamic browse prices
    {New(0), New(1), kBuyOrders, kSellOrders, kDragNew, kStay, New(6), New(7), kStay},
}};

using C = ClickTransition;

constexpr C kClickStay{C::Stay};
constexpr C To(int id) { return {C::To, id}; }
constexpr C kDrag{C::Drag};
constexpr C kDragFree{C::DragWithoutAsking};

// The column groups of a press: eSell, eBuy, ePrice, eVolume and eDOM, eDOMBar, any other type.
enum ClickColumn { kSellClick, kBuyClick, kPriceClick, kDepthClick, kBarClick, kOtherClick, kClickColumns };

ClickColumn ClickColumnOf(EColumnType type)
{
    switch (type) {
    case eSell:
        return kSellClick;
    case eBuy:
        return kBuyClick;
    case ePrice:
        return kPriceClick;
    case eVolume:
    case eDOM:
        return kDepthClick;
    case eDOMBar:
        return kBarClick;
    default:
        return kOtherClick;
    }
}

constexpr std::array<std::array<C, kClickColumns>, kNormalModeIds> kCellClick{{
    {To(3), To(2), To(1), kDrag, kDrag, kClickStay},                 // 0 market
    {To(3), To(2), kClickStay, kDrag, kDrag, kClickStay},            // 1 browse prices
    {To(3), To(2), To(1), kDrag, kDrag, kClickStay},                 // 2 browse buy orders
    {To(3), To(2), To(1), kDrag, kDrag, kClickStay},                 // 3 browse sell orders
    {To(3), To(2), kClickStay, kClickStay, kClickStay, kClickStay},  // 4 drag new order
    {To(3), To(2), To(1), kDrag, kDrag, kClickStay},                 // 5 modify
    // 6 market window: its press changes nothing and reads no row of this table.
    {kClickStay, kClickStay, kClickStay, kClickStay, kClickStay, kClickStay},
    {To(3), To(2), To(8), kDragFree, kClickStay, kClickStay},       // 7 dynamic market
    {To(3), To(2), kClickStay, kDragFree, kClickStay, kClickStay},  // 8 dynamic browse prices
}};

bool IsNormalId(int id) { return id >= 0 && id < kNormalModeIds; }

template <class Mode>
std::unique_ptr<CZGridMode> Make(ZGrid& ladder, int)
{
    return std::make_unique<Mode>(ladder);
}

std::unique_ptr<CZGridMode> MakeBrowseOrders(ZGrid& ladder, int id)
{
    return std::make_unique<CZGridBrowseOrdersMode>(ladder, id);
}

using Maker = std::unique_ptr<CZGridMode> (*)(ZGrid&, int);

// The class of each id.
constexpr std::array<Maker, kNormalModeIds> kMakers{
    Make<CZGridMktMode>,              // 0
    Make<CZGridBrowsePricesMode>,     // 1
    MakeBrowseOrders,                 // 2
    MakeBrowseOrders,                 // 3
    Make<CZGridDragNewOrderMode>,     // 4
    Make<CZGridModifyMode>,           // 5
    Make<CZGridMktWindowMode>,        // 6
    Make<CZGridDynMktMode>,           // 7
    Make<CZGridDynBrowsePricesMode>,  // 8
};

template <class Mode>
std::unique_ptr<CZGridMode> MakeWithId(ZGrid& ladder, int id)
{
    return std::make_unique<Mode>(ladder, id);
}

// The class of each id of the second family, from 9.
constexpr std::array<Maker, kTrelvoModeLast - kTrelvoModeFirst + 1> kTrelvoMakers{
    Make<CZGridTrelvoMode>,                   // 9
    Make<CZGridTrelvoDynamicMode>,            // 10
    MakeWithId<CZGridTrelvoBrowseOrderMode>,  // 11
    MakeWithId<CZGridTrelvoBrowseOrderMode>,  // 12
    Make<CZGridTrelvoModifyOrderMode>,        // 13
};

}  // namespace

ModeTransition ChangeModeTransition(int current, int requested)
{
    if (!IsNormalId(current) || !IsNormalId(requested))
        return kStay;
    return kChangeMode[current][requested];
}

ClickTransition CellClickTransition(int current, EColumnType type)
{
    if (!IsNormalId(current))
        return kClickStay;
    return kCellClick[current][ClickColumnOf(type)];
}

int SideOfModeId(int id) { return id == 2 ? 1 : id == 3 ? 2 : 0; }

std::unique_ptr<CZGridMode> MakeNormalMode(int id, ZGrid& ladder)
{
    if (!IsNormalId(id) || !kMakers[id])
        return nullptr;
    return kMakers[id](ladder, id);
}

bool IsTrelvoModeId(int id) { return id >= kTrelvoModeFirst && id <= kTrelvoModeLast; }

std::unique_ptr<CZGridMode> MakeTrelvoMode(int id, ZGrid& ladder)
{
    const Maker maker = IsTrelvoModeId(id) ? kTrelvoMakers[static_cast<std::size_t>(id - kTrelvoModeFirst)] : nullptr;
    return maker ? maker(ladder, id) : nullptr;
}
