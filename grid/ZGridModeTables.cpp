/*
 * Looks up what a mode request or a cell press does in each normal mode in constant tables, and
 * makes the mode objects through arrays of factory functions. Position is the key: rows, columns
 * and makers follow the enumerator values, so a renumbered id has to move in each of them alike.
 * The lookups test their ids before indexing and answer a stay or null outside the range. No state
 * is kept between calls, and the ladder is only handed on to the new mode's constructor.
 */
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

// Fills the whole eMarketWindowMode row, so a request made in that mode does not even run the stay
// step.
constexpr T kItself{T::Itself};
// Target stays 0 here, which is also the id of eMarketMode, so a reader must test the kind before
// using the target.
constexpr T kStay{T::Stay};
constexpr T New(int id) { return {T::New, id, T::KeepColumn}; }
// The price column first.
constexpr T PriceNew(int id) { return {T::New, id, T::PriceColumn}; }
constexpr T kMarket = New(eMarketMode);
constexpr T kBrowse = New(eBrowsePricesMode);
constexpr T kBuyOrders{T::NewIfOrders, eBrowseBuyOrdersMode, T::BuyColumn};
constexpr T kSellOrders{T::NewIfOrders, eBrowseSellOrdersMode, T::SellColumn};
constexpr T kDragNew{T::New, eDragNewOrderMode, T::PendingColumn};
// Appears only in the two browse-orders rows. A request for eModifyMode from the other rows stays,
// or answers Itself in eMarketWindowMode.
constexpr T kModify = New(eModifyMode);
constexpr T kWindow = New(eMarketWindowMode);
constexpr T kDynMarket = New(eDynamicMarketMode);
constexpr T kDynBrowse = New(eDynamicBrowsePricesMode);
// kP...: the price column becomes current first.
constexpr T kPMarket = PriceNew(eMarketMode);
// The price-first entries serve the rows of the browse-orders, drag and modify modes. The market
// and browse-prices rows, dynamic ones included, keep the current column.
constexpr T kPBrowse = PriceNew(eBrowsePricesMode);
constexpr T kPWindow = PriceNew(eMarketWindowMode);
constexpr T kPDynMarket = PriceNew(eDynamicMarketMode);
constexpr T kPDynBrowse = PriceNew(eDynamicBrowsePricesMode);

// Rows: the current id; columns: the requested id, both from eMarketMode to eDynamicBrowsePricesMode.
constexpr std::array<std::array<T, kNormalModeIds>, kNormalModeIds> kChangeMode{{
    // eMarketMode
    {kStay, kBrowse, kBuyOrders, kSellOrders, kDragNew, kStay, kWindow, kDynMarket, kDynBrowse},
    // eBrowsePricesMode
    {kMarket, kStay, kBuyOrders, kSellOrders, kDragNew, kStay, kWindow, kDynMarket, kDynBrowse},
    // eBrowseBuyOrdersMode
    {kPMarket, kPBrowse, kStay, kSellOrders, kDragNew, kModify, kPWindow, kPDynMarket, kPDynBrowse},
    // eBrowseSellOrdersMode
    {kPMarket, kPBrowse, kBuyOrders, kStay, kDragNew, kModify, kPWindow, kPDynMarket, kPDynBrowse},
    // eDragNewOrderMode
    {kPMarket, kPBrowse, kBuyOrders, kSellOrders, kStay, kStay, kPWindow, kPDynMarket, kPDynBrowse},
    // eModifyMode
    {kPMarket, kPBrowse, kBuyOrders, kSellOrders, kDragNew, kStay, kPWindow, kPDynMarket, kPDynBrowse},
    // eMarketWindowMode
    {kItself, kItself, kItself, kItself, kItself, kItself, kItself, kItself, kItself},
    // eDynamicMarketMode
    {kMarket, kBrowse, kBuyOrders, kSellOrders, kDragNew, kStay, kWindow, kStay, kDynBrowse},
    // eDynamicBrowsePricesMode
    {kMarket, kBrowse, kBuyOrders, kSellOrders, kDragNew, kStay, kWindow, kDynMarket, kStay},
}};

using C = ClickTransition;

constexpr C kClickStay{C::Stay};
constexpr C To(int id) { return {C::To, id}; }
constexpr C kToBrowse = To(eBrowsePricesMode);
constexpr C kToBuyOrders = To(eBrowseBuyOrdersMode);
constexpr C kToSellOrders = To(eBrowseSellOrdersMode);
constexpr C kToDynBrowse = To(eDynamicBrowsePricesMode);
constexpr C kDrag{C::Drag};
// Used for depth presses in the two dynamic modes, where a press on a bar cell stays instead of
// dragging.
constexpr C kDragFree{C::DragWithoutAsking};

// The column groups of a press: eSell, eBuy, ePrice, eVolume and eDOM, eDOMBar, any other type.
enum ClickColumn { kSellClick, kBuyClick, kPriceClick, kDepthClick, kBarClick, kOtherClick, kClickColumns };

// Folds the column types into the column index of kCellClick. For example, eDOM gives kDepthClick
// (3), so a press in eMarketMode reads kCellClick[0][3], which is kDrag, while eDynamicMarketMode
// reads kCellClick[7][3], which is kDragFree.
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

// Rows: the current id, from eMarketMode to eDynamicBrowsePricesMode; columns: the column groups.
constexpr std::array<std::array<C, kClickColumns>, kNormalModeIds> kCellClick{{
    {kToSellOrders, kToBuyOrders, kToBrowse, kDrag, kDrag, kClickStay},             // eMarketMode
    {kToSellOrders, kToBuyOrders, kClickStay, kDrag, kDrag, kClickStay},            // eBrowsePricesMode
    {kToSellOrders, kToBuyOrders, kToBrowse, kDrag, kDrag, kClickStay},             // eBrowseBuyOrdersMode
    {kToSellOrders, kToBuyOrders, kToBrowse, kDrag, kDrag, kClickStay},             // eBrowseSellOrdersMode
    {kToSellOrders, kToBuyOrders, kClickStay, kClickStay, kClickStay, kClickStay},  // eDragNewOrderMode
    {kToSellOrders, kToBuyOrders, kToBrowse, kDrag, kDrag, kClickStay},             // eModifyMode
    // eMarketWindowMode: its press changes nothing and reads no row of this table.
    {kClickStay, kClickStay, kClickStay, kClickStay, kClickStay, kClickStay},
    {kToSellOrders, kToBuyOrders, kToDynBrowse, kDragFree, kClickStay, kClickStay},  // eDynamicMarketMode
    {kToSellOrders, kToBuyOrders, kClickStay, kDragFree, kClickStay, kClickStay},    // eDynamicBrowsePricesMode
}};

// Guards the table reads below: operator[] of std::array does not check its index.
bool IsNormalId(int id) { return id >= 0 && id < kNormalModeIds; }

// The unnamed id is there only so that the function fits the Maker signature; these classes serve
// a single id each.
template <class Mode>
std::unique_ptr<CZGridMode> Make(ZGrid& ladder, int)
{
    return std::make_unique<Mode>(ladder);
}

// One class serves both browse-orders ids, so the id goes on to the constructor to tell them
// apart.
std::unique_ptr<CZGridMode> MakeBrowseOrders(ZGrid& ladder, int id)
{
    return std::make_unique<CZGridBrowseOrdersMode>(ladder, id);
}

using Maker = std::unique_ptr<CZGridMode> (*)(ZGrid&, int);

// The class of each id.
constexpr std::array<Maker, kNormalModeIds> kMakers{
    Make<CZGridMktMode>,              // eMarketMode
    Make<CZGridBrowsePricesMode>,     // eBrowsePricesMode
    MakeBrowseOrders,                 // eBrowseBuyOrdersMode
    MakeBrowseOrders,                 // eBrowseSellOrdersMode
    Make<CZGridDragNewOrderMode>,     // eDragNewOrderMode
    Make<CZGridModifyMode>,           // eModifyMode
    Make<CZGridMktWindowMode>,        // eMarketWindowMode
    Make<CZGridDynMktMode>,           // eDynamicMarketMode
    Make<CZGridDynBrowsePricesMode>,  // eDynamicBrowsePricesMode
};

// The counterpart of Make for a class that serves more than one id and takes the id in its
// constructor.
template <class Mode>
std::unique_ptr<CZGridMode> MakeWithId(ZGrid& ladder, int id)
{
    return std::make_unique<Mode>(ladder, id);
}

// The class of each id of the second family, from kTrelvoModeFirst.
constexpr std::array<Maker, kTrelvoModeLast - kTrelvoModeFirst + 1> kTrelvoMakers{
    Make<CZGridTrelvoMode>,                   // eTrelvoMode
    Make<CZGridTrelvoDynamicMode>,            // eTrelvoDynamicMode
    MakeWithId<CZGridTrelvoBrowseOrderMode>,  // eTrelvoBrowseBuyOrdersMode
    MakeWithId<CZGridTrelvoBrowseOrderMode>,  // eTrelvoBrowseSellOrdersMode
    Make<CZGridTrelvoModifyOrderMode>,        // eTrelvoModifyOrderMode
};

}  // namespace

// For example, current 2 and requested 0 give kPMarket: a new mode of id 0 after the price column
// became current. Current 9 with any request gives kStay, as the second family has no row here.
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
    // The id picks the row and the column group the column; both enums convert to indexes from 0.
    return kCellClick[current][ClickColumnOf(type)];
}

int SideOfModeId(int id) { return id == eBrowseBuyOrdersMode ? 1 : id == eBrowseSellOrdersMode ? 2 : 0; }

std::unique_ptr<CZGridMode> MakeNormalMode(int id, ZGrid& ladder)
{
    // The null test covers an id without a class: an initialiser list shorter than the array
    // leaves the remaining pointers null.
    if (!IsNormalId(id) || !kMakers[id])
        return nullptr;
    return kMakers[id](ladder, id);
}

bool IsTrelvoModeId(int id) { return id >= kTrelvoModeFirst && id <= kTrelvoModeLast; }

std::unique_ptr<CZGridMode> MakeTrelvoMode(int id, ZGrid& ladder)
{
    // The ids of this family start at 9, so the first id is subtracted: id 11 reads entry 2, the
    // maker of the browse-order mode. The range test comes first, so a smaller id never turns into
    // a huge unsigned index.
    const Maker maker = IsTrelvoModeId(id) ? kTrelvoMakers[static_cast<std::size_t>(id - kTrelvoModeFirst)] : nullptr;
    return maker ? maker(ladder, id) : nullptr;
}
