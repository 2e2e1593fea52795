// ZGrid, the price ladder: a dialog over the flex grid that fills it, one grid row per price level and
// one grid column per logical column. The grid supplies rows, columns and the owner-draw event; the
// ladder keeps every cell's content in its row store and paints each cell itself into a memory DC,
// which it copies onto the grid's DC.
//
// Creation sequence: construction, the columns (AddColumn), the dialog window (Create, which runs
// OnInitDialog), InstallFlexInterceptors, SetCallbacks, SetMessageSender, SetStudyValueBoxProcessor.
// OnInitDialog refuses a grid that cannot be queried, whose events cannot be advised or whose column
// count differs from the ladder's columns: it traces why, destroys the dialog and no window exists.
//
// Errors: a failed call into the grid raises _com_error; each window-message handler and event of the
// ladder catches it and ends there, so none crosses a window procedure or reaches the host.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "controls/IZWnd.h"
#include "controls/ZCellLayoutSettings.h"
#include "controls/ZDatamoduleUser.h"
#include "grid/CCellRow.h"
#include "grid/CCellRowStore.h"
#include "grid/CGreeksConsumerImpl.h"
#include "grid/CInterceptor.h"
#include "grid/CellKindTable.h"
#include "grid/FlexRefreshBatcher.h"
#include "grid/GDIObjects.h"
#include "grid/GDITable.h"
#include "grid/GridFontSet.h"
#include "grid/IZCellGrid.h"
#include "grid/IZGrid.h"
#include "grid/IZGridDragController.h"
#include "grid/WorkUpTimer.h"
#include "grid/ZGridBarScale.h"
#include "grid/ZGridCallbacks.h"
#include "grid/ZGridColumn.h"
#include "grid/ZGridHoverTracker.h"
#include "grid/ZGridMarketPrices.h"
#include "grid/ZGridModeHolder.h"
#include "grid/ZGridOrderFilter.h"
#include "grid/ZGridRowMapping.h"
#include "grid/ZGridRowSettings.h"
#include "grid/ZGridStudiesMenu.h"
#include "module/hub/IFontSizeMatcher.h"
#include "module/hub/IZMessenger.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/IZShellObject.h"
#include "module/site/IZTransactionBalloon.h"
#include "module/site/ZColorScheme.h"
#include "module/typelib/VexaAxRecords.h"
#include "ordermodel/OrderIcon.h"
#include "platform/atl/atl.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/flexgrid/flexgrid_ptr.h"
#include "popups/edit/ZPopupEdit.h"
#include "tools/CGradientControl.h"

// Module-local: the ladder holds the study processor, which holds the module's own COM objects.
#pragma GCC visibility push(hidden)

class CMenuCmdReceiver;
class COrderCell;
class CStudyValueBoxBalloon;
class CStudyValueBoxProcessor;
class IStudyValueBoxBalloon;
class TextBalloonW;
class ZGridCellLooks;

class ZGrid : public CAxDialogImpl<ZGrid, CWindow>,
              public IDispEventImpl<26021, ZGrid, &DIID__IVSFlexGridEvents, &LIBID_VSFlex7L, 1, 0, CComTypeInfoHolder>,
              public IZMessenger,
              public WorkUpTimer,
              public CGradientControl,
              public ZDatamoduleUser<ZDatamodule>,
              public IZCellGrid,
              public IZGrid,
              public IZGridDragController,
              public IZWnd {
public:
    enum { IDD = 26007 };
    static constexpr int kGridItem = 26021;
    // The window text other parts of the control find a ladder window by (with the dialog class).
    static constexpr const wchar_t* kWindowText = L"Trelvo::ZGrid";
    // The height every row starts with, in pixels.
    static constexpr double kInitialRowHeight = 16.0;

    // Where the ladder's traces go (level, text); the default hook writes nothing.
    using TraceHook = std::function<void(int level, const char* text)>;
    static TraceHook& Trace();

    // The colours become both the default and the current table; the mode id is the one the ladder's
    // first mode is asked for.
    ZGrid(const ZColorScheme& colours, int initialModeId);
    ~ZGrid() override;
    ZGrid(const ZGrid&) = delete;
    ZGrid& operator=(const ZGrid&) = delete;

    // Connection, in the order of the creation sequence.
    void AddColumn(const ZGridColumn& column) override { columns_.Add(column); }
    // Registers the window interceptors: before the bordered grid host (non-client input and the frame)
    // and after the grid's own window; a repeated call keeps one registration on each.
    void InstallFlexInterceptors();
    // The font-size matcher and the shell object are stored; null callbacks become stubs; a new price
    // scale over the compression replaces the old one and reads the hub the ladder already has.
    void SetCallbacks(IFontSizeMatcher<unsigned int>* matcher, IZShellObject* shell, ZGridCallbacks callbacks,
                      ScaleCompression* compression);
    // Subscribes to the hub and replays its symbol and rows; null unsubscribes from the hub the ladder had.
    void SetMessageSender(IZShellMgr* hub);

    // Column layout.
    int ColumnCount() const { return columns_.Count(); }
    EColumnType GetColumnType(int column) const { return columns_.GetColumnType(column); }
    int GetColumnIndex(EColumnType type) const { return columns_.GetColumnIndex(type); }
    ZGridColumn& GetColumn(int column) { return columns_.GetColumn(column); }
    bool IsColumnEnabled(int column) const { return columns_.IsColumnEnabled(column); }
    // Whether the grid hides the column of that type; false before the grid exists or for a type the
    // ladder does not show.
    bool IsColumnHidden(EColumnType type) const;

    // Refresh requests: the cells are painted again, at once or when the outermost batch ends. While a
    // depth or volume update runs, requests are held back and the cells whose look it changed are
    // painted instead: a repaint for a reason outside the cells belongs after that update.
    void Invalidate(int row, int column, int rowCount, int columnCount);
    // Every cell of every row.
    void InvalidateAll();
    void BeginBatch();
    void EndBatch();
    // A refresh batch for the scope; its end runs on every way out (a failed refresh ends there).
    class RefreshBatch {
    public:
        explicit RefreshBatch(ZGrid& grid) : grid_(grid) { grid_.BeginBatch(); }
        RefreshBatch(const RefreshBatch&) = delete;
        RefreshBatch& operator=(const RefreshBatch&) = delete;
        ~RefreshBatch();

    private:
        ZGrid& grid_;
    };

    // Opens the symbol editor with an empty text unless it is open.
    void OpenSymbolEditor();
    bool IsSymbolEditorOpen() const { return editor_ && editor_->IsOpen(); }
    // Null when the window does not exist or the editor could not be made.
    ZPopupEdit* GetSymbolEditor() const { return editor_.get(); }

    // The price cell's hover frame: the flat button look while set, else the gradient look.
    void SetFlatButtons(bool flat);
    // The cells are drawn without gradients.
    bool IsFlat() const { return flat_; }
    HWND OnGradientModeChanged(bool gradient) override;

    // The frame's top and bottom lines; CLR_INVALID draws them in the grid-line colour.
    void SetFrameTopColor(COLORREF colour) { frameTop_ = colour; }
    void SetFrameBottomColor(COLORREF colour) { frameBottom_ = colour; }
    void ResetFrameColors() { frameTop_ = frameBottom_ = CLR_INVALID; }
    // Shows or hides the dialog with its grid host and the grid's window.
    void Show(bool show);
    bool IsShown() const { return shown_; }

    // The interaction mode; tests and the mode switches install modes through it.
    ZGridModeHolder& Modes() { return modes_; }
    IZGridMode* GetMode() const { return modes_.Get(); }
    int GetInitialModeId() const { return initialModeId_; }
    // A ladder without a mode makes the base mode for its initial mode id and asks it for that id.
    void InitialiseMode();

    // The hub's orders: whether one with a price lies on the side (0: any side).
    bool HasOrdersOnSide(int side) const;
    static bool IsOrderOnSide(int side, const ZOrderStatus& order);
    // The hub's volumes, aggregated while the scale compression is active.
    const ZVolumeMap& GetVolumeMap() const;
    // Whether the price's scale position lies on the watermark step.
    bool IsPriceOnStep(double price) const;
    // The price column's text of a price: the hub's formatter with the symbol's scale, empty without one.
    std::wstring FormatPrice(double price) const;
    double GetTickSize() const;
    double GetStep() const;

    // Accessors of the other parts of the ladder.
    int GetRowCount() const override { return rowCount_; }
    CCellRowStore& GetRows() { return rows_; }
    const IVSFlexGridPtr& GetFlexGrid() const { return grid_; }
    HWND GetGridHostWindow() const { return hostWindow_; }
    // The grid's own window, the first child of the host.
    HWND GetFlexWindow() const override;
    HDC GetMemoryDC() const { return memoryDC_; }
    IZShellMgr* GetDataSource() const { return source_; }
    const ZGridCallbacks& GetCallbacks() const { return callbacks_; }
    IFontSizeMatcher<unsigned int>* GetFontSizeMatcher() const { return matcher_; }
    IZShellObject* GetShellObject() const { return shell_; }
    PriceScale* GetPriceScale() const { return mapping_.GetPriceScale(); }
    ScaleCompression* GetScaleCompression() const { return compression_; }
    ZGridRowMapping& GetRowMapping() { return mapping_; }
    ZGridMarketPrices& GetMarketPrices() { return market_; }
    double GetTwipsPerPixel() const { return twipsPerPixel_; }
    bool IsKeyPending() const { return keyPending_; }
    void SetTypingEnabled(bool enabled) override { typingEnabled_ = enabled; }
    bool IsTypingEnabled() const override { return typingEnabled_; }
    const ZColorScheme& GetDefaultColorTable() const override { return defaultColors_; }
    GridFontSet& GetFontSet() { return fonts_; }
    // The symbol's two scale parts, which the price texts are formatted with.
    void SetPriceScaleParts(std::uint16_t low, std::uint16_t high);

    // Refreshes every row from the hub.
    void RefreshFromHub();
    // Takes the study value-box processor's values from now on (null: none); the processor outlives
    // its connection.
    void SetStudyValueBoxProcessor(CStudyValueBoxProcessor* processor);
    CStudyValueBoxProcessor* GetStudyValueBoxProcessor() const { return studyProcessor_; }
    // With the snapshot's last trade marked (a settlement price), its row's price cell shows the symbol
    // mark.
    void MarkTradePriceCell(const ZDOMDataEx& snapshot);

    // Market data. The hub's broadcasts; each handler that changes cells runs in one refresh batch, and
    // a failed grid call ends it there. A handler repaints only the cells whose look it changed.
    void OnOrders(const std::list<ZOrderStatus>& orders) override;
    void OnDomData(const ZDOMDataEx& depth) override;
    // Nothing unless apply is set.
    void OnVolumeData(const ZVolumeMap& volumes, bool apply, bool updateTotal) override;
    void OnSymbolInfo(const ZSymbolInfo& symbol) override;
    void OnAccountChanged(int accountId) override;
    void OnPositionDetails(const AccountPositionDetails& details, const std::vector<double>& values) override;
    void OnOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    // A lost connection re-centres the ladder.
    void OnConnectionState(const COrderRoutingConnectionState& state) override;
    // (low, high).
    void OnPriceRange(const std::pair<double, double>& range) override;
    void OnWorkUp(const ZWorkUp& workUp) override;
    void OnOptionProvidersChanged(int flags) override;
    void OnOptionValuesChanged() override;
    // The greeks consumer's values: each record's greek, formatted by the hub, in the greeks cell of the
    // row of its price; nothing while the greeks column is hidden, for no records or without an array.
    void OnGreeks(int count, const SGreeksData* records);
    double GetBestBid() const { return market_.bestBid; }
    double GetBestAsk() const { return market_.bestAsk; }
    double GetLastTradePrice() const { return market_.lastTradePrice; }
    // The keys of the local chain's orders that were reported or requested cancelled; a batch that
    // reports one cancelled removes it once the mode has seen the batch.
    std::set<std::wstring>& GetCancelledChainOrders() { return cancelledChainOrders_; }
    const ZWorkUp& GetWorkUp() const { return workUp_; }
    // The study processor's values as the price cells' study marks, cycled every second where a price
    // has several.
    void RefreshStudyMarks();
    // The three prices the option providers' theoretical values mark in the price column.
    void UpdateMarketMovementPrices();
    const std::array<double, 3>& GetMarketMovementPrices() const { return movementPrices_; }
    void SetMarketMovementIndicationVisible(bool visible);
    bool IsMarketMovementIndicationVisible() const { return movementMarksVisible_; }
    // Made on first use: the transaction balloon over the grid host window (null without a hub and a
    // shell that has a site), the study value box.
    IZTransactionBalloon* GetTransactionBalloon();
    IStudyValueBoxBalloon* GetStudyValueBoxBalloon();
    // Sets or clears the indicator flags of every cell of the row; repaints nothing.
    void SetRowCellFlags(int row, std::uint32_t mask, bool on);

    // Row filling. The rows first..last (inside the ladder) are emptied and take the prices of the
    // scale downward from the top price; without a top price only the market positions follow. With
    // keepTexts a price cell that shows its price already keeps the text: the texts change only with
    // the symbol, whose change rebuilds the rows.
    void FillRowsFromPrice(int first, int last, double topPrice, bool keepTexts = false);
    // Every row filled again where it stands (from the price the top row shows) and its content
    // refreshed from the hub; only the cells whose look changed are repainted.
    void FillRows();
    void UpdateMarketPositions();
    // The depth columns, the best rows, the flow and trade marks and the best-price frame from a
    // snapshot; the flow values are read from the snapshot before compression.
    void ApplyDom(const ZDOMDataEx& snapshot, const ZDOMDataEx& uncompressed);
    // Nothing while the volume column is hidden.
    void ApplyVolumes(const ZVolumeMap& volumes);
    // Moves the order's display out of the cell of its previous price into the cell of its price.
    void UpdateOrder(const ZOrderStatus& order);
    // The state, icons and texts of a cell for one order: with aggregate the quantities of every order
    // the cell lists, else the order's own; a text that is not empty replaces the working quantity.
    void UpdateOrderCell(COrderCell& cell, const ZOrderStatus& order, bool aggregate, bool highlight,
                         const std::wstring& text);
    // UpdateOrderCell's flags, named at the calls.
    static constexpr bool kAggregate = true, kOwnQuantities = false;
    static constexpr bool kHighlight = true, kNoHighlight = false;
    // The cell again from the orders it still lists (keys the hub no longer knows drop out); reset,
    // keeping its market position, when none is left.
    void RefreshOrderCell(COrderCell& cell);
    void UpdateWatermarks();
    // The names of the order types the stop and limit watermarks show.
    void UpdateOrderTypeTexts();
    void RedrawBestPriceFrame();
    ZGridRowSettings& GetRowSettings() { return rowSettings_; }
    struct OrderTypeTexts {
        std::wstring stop;
        std::wstring limit;
        std::wstring aggressive;
        std::wstring passive;
    };
    const OrderTypeTexts& GetOrderTypeTexts() const { return orderTypeTexts_; }
    // The key of the order a modify drag moves; its tip hides when the order ends.
    void SetDraggedOrderKey(const std::wstring& key) { draggedOrderKey_ = key; }
    // The prices whose order cells fade out, and the (price, column) pairs whose transient icon returns.
    const std::set<double>& GetOrderCellBlinks() const { return orderBlinks_; }
    const std::map<std::pair<double, int>, DWORD>& GetOrderIconExpiries() const { return iconExpiries_; }

    // Timers of the dialog window.
    static constexpr UINT_PTR kDragScrollTimer = 1;
    static constexpr UINT_PTR kBestPriceBlinkTimer = 2;
    static constexpr UINT_PTR kIconExpiryTimer = 3;
    static constexpr UINT_PTR kOrderBlinkTimer = 4;
    static constexpr UINT_PTR kStudyMarkTimer = 5;
    bool IsTimerRunning(UINT_PTR id) const;
    // Arms the drag auto-scroll unless it runs.
    void SetTimerDragScroll();
    // Blinks the best-price cells from the first of 9 ticks, at once.
    void StartBestPriceBlink();
    // The work-up flashing: the marks of the work-up row in the phase of the shared timer.
    void Tick() override;

    // Re-centring and row marks. Every row rebuilt and filled again: with centre around the market's
    // centre, else from the price the top row shows.
    void RecenterOnMarket(bool centre);
    // The rows from that row to the bottom made again empty; nothing outside the rows.
    void RebuildRowsFrom(int row);
    // The day's range as marks: a down mark on the high's row, an up mark on the row above the low's;
    // (low, high).
    void MarkPriceRange(const std::pair<double, double>& range);
    void ClearPriceRangeMarks();
    // The line between the best-ask row and the best-bid row when they are neighbours.
    void UpdateMarketLine();
    // Both bar scales from the visible rows; true when neither changed.
    bool UpdateBarScales();
    static std::int32_t RoundBarScale(std::int32_t n) { return ZGridBarScale::Round(n); }
    // False when the scale changed (its column is repainted).
    bool SetDomBarScale(std::int32_t scale);
    bool SetCumDomBarScale(std::int32_t scale);
    std::int32_t GetDomBarScale() const { return domBarScale_.Get(); }
    std::int32_t GetCumDomBarScale() const { return cumDomBarScale_.Get(); }
    // No bar scales, held from now.
    void ResetBarScales();
    // The row price a marker of that kind (1 at or above, 2 at or below) stands on; no price otherwise.
    double DisplayPriceForMarker(double price, int kind) const;
    void UpdateAveragePriceMark(const AccountPositionDetails& position, bool redraw);
    void MarkAveragePriceRow(double price, int kind);
    // The row of the average-price marker; kNoRow when none.
    static constexpr int kNoRow = -2147483647 - 1;
    int GetMarkedAveragePriceRow() const { return averagePriceRow_; }
    double GetLowerMarketBound() const { return lowerMarketBound_; }
    double GetUpperMarketBound() const { return upperMarketBound_; }

    // The order columns' highlight filter, and the shell's calls of it.
    ZGridOrderFilter& GetOrderFilter() { return filter_; }
    void RefreshOrderFilter();
    void SetOrderFilter(const std::wstring& group);
    void ClearOrderFilter();

    // The greeks column (ZGridGreeks.cpp). The consumer that a producer of greeks feeds lives as long as
    // the ladder and hands each delivery to OnGreeks. The shell's switch marks the ladder subscribed
    // (requesting nothing) or drops the subscription.
    IGreeksConsumer* GetGreeksConsumer() const;
    void SetGreeksSubscribed(bool subscribed);
    bool IsGreeksSubscribed() const { return greeksSubscribed_; }
    // When subscribed and with a hub, the hub stops feeding the consumer; the ladder is unsubscribed.
    void UnsubscribeGreeks();
    // While the greeks column is shown and the rows show prices of a symbol, asks the hub for the greeks
    // of the visible range (top price, bottom price, the scale's step, the consumer, 0) and marks the
    // ladder subscribed; a range already asked for is asked for again only when again is set. Runs
    // after every refill of the rows (scroll, row count, re-centre), when the column shows and when
    // the hub's greeks provider changes.
    void RequestGreeks(bool again);

    // The studies menu (ZGridStudiesMenu.cpp). Shows the menu of the cell's studies at the cursor and
    // returns when it closes; nothing for a cell without study marks, without a study processor or
    // when the ladder has no window. The chosen command arrives afterwards as OnStudyMenuCommand.
    void ShowContextMenu(int column, int row);
    // The cell's studies; empty without study marks or a study processor.
    std::shared_ptr<const StudyMenuList> BuildStudyMenuItems(int column, int row);
    // Runs the command of the id on the list of the last menu built.
    void OnStudyMenuCommand(unsigned id);

    // The ladder as its cells see it.
    const ZColorScheme& GetColorTable() const override { return colors_; }
    ZGridPenCache& GetPenCache() override { return pens_; }
    ZGridBrushCache& GetBrushCache() override { return brushes_; }
    const GridFontSet& GetFontSet() const override { return fonts_; }
    const IZCellLayoutSettingsItf& GetCellLayoutSettings() const override { return *cellLayout_; }
    bool IsFlatButtons() const override { return flatButtons_; }
    const std::wstring& GetPriceTipText() const override { return hotSpotText_; }
    const ZGridColumnLayout& GetColumnLayout() const override { return columns_; }
    IZShellMgr* GetHub() const override { return source_; }

    // Fonts and fitting. The base font with the width's font size (from the font-size matcher; nothing
    // without one) becomes the ladder's fonts, and with a width every row gets the measured height and
    // every visible column its measured width (on a change of the fonts or with force), the price column
    // what is left of the width.
    void ApplyFontAndFit(const LOGFONTW& font, int width, bool force);
    // The height of a row in the fonts: the sample text with the margins, or a visible cell's preferred
    // height when that is larger.
    int MeasureRowHeight(HDC dc, const GridFontSet& fonts, const IZCellLayoutSettingsItf& layout) const;
    // 0 for a hidden column or a type outside 0..9.
    int MeasureColumnWidth(EColumnType type, HDC dc, const GridFontSet& fonts,
                           const IZCellLayoutSettingsItf& layout) const;
    // The visible columns' widths and the closing grid line.
    int GetPreferredWidth(HDC dc, const GridFontSet& fonts, const IZCellLayoutSettingsItf& layout) const;
    static SIZE MeasureOrderCell(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts);
    // MeasureOrderCell, measured again only when what it depends on changed since the last measure (the
    // order columns' row of the cell kinds measures with it).
    SIZE OrderCellSize(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts) const;
    static SIZE MeasureBarCell(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts);
    static SIZE MeasureAvgPriceCell(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts);
    // The row height of every whole point size from the smallest to the largest of the base font's
    // slot, with the base font at that size.
    void BuildRowHeightTable(const LOGFONTW& base);
    const std::vector<int>& GetRowHeightTable() const { return rowHeights_; }
    // Measured afresh, or the table's height for the font's point size (0 outside the table).
    int GetRowHeightForFont(const LOGFONTW& font, bool measure) const;
    int GetMinFontSize() const;
    int GetMaxFontSize() const;
    // How many digits of the volume sample fit the volume column at each size of the volume font;
    // nothing while the volume column is hidden.
    void BuildVolumeFitTable(const LOGFONTW& base);
    const std::vector<int>& GetVolumeFitTable() const { return volumeFits_; }
    // Makes the volume font as large as still fits a volume of as many digits; nothing when the digit
    // count is the one fitted last or there is no table.
    void FitVolumeFont(int largestVolume);

    // Gives the grid that many rows, each as high as row 0, and the row store as many rows (new and
    // surplus rows at the bottom); nothing for a negative count.
    void ResizeRows(int rows);
    // Grid sizes: twips to pixels (truncated) and pixels to twips.
    int Pixels(LONG twips) const { return static_cast<int>(twips / twipsPerPixel_); }
    LONG Twips(int pixels) const { return static_cast<LONG>(pixels * twipsPerPixel_); }
    // A new bitmap for the memory DC, large enough for the largest cell (with 5 pixels to spare); run
    // after every change of the row heights or column widths.
    void ResizeDrawingBitmap();

    // The trading view's interface. The operations that move or refill rows switch the mode's highlight
    // off first and on again at their end while no highlight batch is open.
    void BeginUpdate() override;
    void EndUpdate() override;
    void GetMinMaxSize(SIZE& min, SIZE& max, bool tenRows) override;
    int GetModeId() override;
    bool SetMode(int id) override;
    double GetCurrentRowPrice() const override;
    double GetRowPrice(int row) const override;
    void GetMouseCell(int& column, int& row) const override;
    void GetCurrentCell(int& column, int& row) const override;
    void GetCellScreenRect(RECT& rect, int column, int row) const override;
    void GetCellIconScreenRect(RECT& rect, int column, int row) const override;
    bool GetCellKindFlag(int column, int row) const override;
    void GetCurrentCellOrders(std::list<std::wstring>& orders) const override;
    bool MoveCurrentRow(int n) override;
    bool StepCurrentOrder(int direction, bool wrap) override;
    int FindRowOfOrder(const std::wstring& orderId, const EColumnType& column) const override;
    void SetQuantity(int quantity, const std::wstring& text) override;
    void SetFontRatios(const std::vector<GridFontSet::Entry>& ratios) override;
    const std::vector<GridFontSet::Entry>& GetFontRatios() const override { return fonts_.GetRatios(); }
    bool ApplyFont(const LOGFONTW& font) override;
    const LOGFONTW& GetFont() const override { return fonts_.GetBaseFont(); }
    bool UpdateOrderColumnsOrder() override;
    bool IsBuyColumnFirst() const override { return buyColumnFirst_; }
    void GetColumnTypes(std::vector<int>& types) const override;
    void SetColumnTypes(const std::vector<int>& types) override;
    void SetRowCount(int rows) override;
    void SelectRowByPrice(double price) override;
    void SelectCell(int row, int column) override;
    void ScrollToPrice(double price) override;
    void ScrollToPriceAtBottom(double price) override;
    double GetTopPrice() const override;
    double GetBottomPrice() const override;
    void Redraw() override;
    int GetCurrentColumn() const override { return currentColumn_; }
    void ShowColumn(EColumnType type, bool show) override;
    bool IsDomTipShown() const override;
    void HideHover() override;
    void HideDomTip() override;
    void ShowOrderTip(int column, int row, bool hideInstead) override;
    void HideOrderTip() override;
    bool IsOrderTipShown() const override;
    void ShowStudyBox(int column, int row, bool hideInstead) override;
    void HideStudyBox() override;
    bool IsStudyBoxShown() const override;
    void RefreshStudyBox() override;
    void CenterRow(int row) override;
    void SetFixedRowOffset(int offset) override;
    int GetFixedRowOffset() const override { return fixedRowOffset_; }
    void GetRowsAroundOffset(int& above, int& below) const override;
    bool IsDragging() const override { return dragging_; }
    void SetBatchRefresh(bool on) override;
    void SetRowHeight(int row, int pixels) override;
    int GetRowHeight(int row) const override;
    int GetColumnWidth(int column) const override;
    int GetWidthForRowHeight(int pixels) override;
    void MoveColumn(int from, int to) override;
    void SetWatermarksMode(eZGridWatermarksMode mode) override;
    void SetShowVolumeFlag(bool show) override { showVolume_ = show; }
    bool GetShowVolumeFlag() const override { return showVolume_; }
    void SetDefaultStopAction(eZStopAction action) override;
    void SetColorTable(const ZColorScheme& colours) override;
    void MoveTo(RECT rect, bool forceFit) override;
    void SetDisplayTradeVolumeMode(eZDisplayTradeVolumeMode mode) override;
    void SetVolumeForLastTradeDisplayMode(eZVolumeForLastTradeDisplayMode mode) override;
    void SetMarketFlowVisible(bool visible) override;
    int GetModeIdAtMouseDown() const override { return modeAtMouseDown_; }
    // The current mode's id; 0 without a mode.
    int CurrentModeId() const;
    int GetScaleDistance(int row, double price) const override;
    void SetHighlightLastTrade(bool on) override { rowSettings_.highlightLastTrade = on; }
    bool GetCellEnabledAt(int row, int column) const override;
    int GetRowMarketPosition(int row) const override;
    void SetShowLastTradeVolume(bool show) override;
    bool IsCellFreeForDrop(int row, int column, int flags) const override;

    // The order keys of the order cell at (column, row) of eBuy or eSell; empty for any other cell.
    void GetCellOrders(std::list<std::wstring>& orders, int column, int row) const;
    // The current cell, which the modes keep: grid column index and row, -1 for none.
    int CurrentColumn() const { return currentColumn_; }
    int CurrentRow() const { return currentRow_; }
    void SetCurrentColumn(int column) { currentColumn_ = column; }
    void SetCurrentRow(int row) { currentRow_ = row; }
    // The column a press stores before it asks for the drag-new-order mode; -1 when none.
    int GetPendingColumn() const { return pendingColumn_; }
    void SetPendingColumn(int column) { pendingColumn_ = column; }
    // Whether the cell lies in 0..row count - 1 and 0..column count - 1.
    bool IsInside(int column, int row) const;
    int GetQuantity() const { return quantity_; }
    const std::wstring& GetQuantityText() const { return quantityText_; }
    int GetHighlightDepth() const { return highlightDepth_; }
    // The mode's highlight off, and on again while no highlight batch is open.
    void HighlightOff();
    void HighlightOn();

    // The ladder's face as an element of the view's control tree.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    void SetFont(const LOGFONTW& font) override { ApplyFont(font); }
    // The view moves the ladder through MoveTo.
    void Move(const RECT&) override {}
    using IZWnd::SetParent;

    // The drag controller.
    void StartDrag(int column, int row) override;
    void DragOver(int column, int row) override;
    void Drop(int column, int row) override;
    void CancelDrag() override;
    // The dragged order types or quantity of a running drag changed.
    void SetDragOrderTypes(const ZOrderType& first, const ZOrderType& second, int quantity);

    // Hover, for the modes and the view: the tracker's updates frozen while suspended; the hovered row
    // moved by n rows after a scroll; the hover put on the order cell of a price; the tracked cell and
    // its orders.
    void ResetHover();
    void SuspendHover(bool suspend);
    void ShiftHoverRow(int n);
    void SetHoveredOrderPrice(double price, bool buyColumn, bool flag);
    bool IsCellHovered(int row, int column) const;
    void GetHoveredCellOrders(std::list<std::wstring>& orders, int row, int column) const;
    ZGridHoverTracker& GetHoverTracker() { return hover_; }
    // Whether the cursor lies in the cell, or on a price cell's study mark.
    bool IsCursorInCell(int column, int row) const;
    bool IsCursorOnCellMarker(int column, int row) const;
    bool HasStudyValues(int row) const;
    bool GetStudyMarkScreenRect(RECT& rect, int row) const;
    double GetHotSpotPrice() const { return hotSpotPrice_; }
    int GetHotSpotSide() const { return hotSpotSide_; }
    // 2 when the cell shows hot under the mouse, 1 when another cell of its row does, else 0.
    int IsActionCellUnderMouse(int column, int row) const;
    // The cell of the grid under a point in twips of the grid's client area: the first visible column
    // (row) whose span holds the point, both ends counted; -1 beyond the last.
    int ColumnOfX(double x) const;
    int RowOfY(double y) const;
    // Hover tracking on the grid's window without a position: armed for hover and leave, or the hover
    // cancelled.
    void TrackHover(bool arm);
    bool IsLeaveTrackingArmed() const { return leaveArmed_; }
    // The order cell at the grid column and row; null for any other cell.
    COrderCell* OrderCellAt(int row, int column);
    // Whether the mouse is on the order cell's hot spot: the owner's hot-spot answer, else the cell's
    // hot area on the screen (one pixel wider and higher); never for an empty cell.
    bool IsOrderCellHot(int row, int column, const COrderCell& cell) const;
    // The owner's hot spot under the mouse, marked on the price and greeks cells of its row.
    void UpdateHotSpotPrice();
    // Made by SetCallbacks; null before.
    TextBalloonW* GetTooltipBalloon() const { return tooltip_.get(); }
    const std::wstring& GetOrderTipId() const { return orderTipId_; }
    bool IsDisabledClickPending() const { return disabledClickPending_; }
    const RECT& GetDragStartRect() const { return dragStart_; }
    void SetDragging(bool dragging) { dragging_ = dragging; }
    // The pointer of the grid's mouse message the ladder is handling, for the owner's faces.
    const ZGridPointerRecord& GetPointerRecord() const { return pointer_; }

    BEGIN_MSG_MAP(ZGrid)
        COMMAND_ID_HANDLER(IDOK, OnCloseCommand)
        COMMAND_ID_HANDLER(IDCANCEL, OnCloseCommand)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
        MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    END_MSG_MAP()

    BEGIN_SINK_MAP(ZGrid)
    SINK_ENTRY_EX(kGridItem, DIID__IVSFlexGridEvents, DISPID_KEYDOWN, OnKeyDownText)
    SINK_ENTRY_EX(kGridItem, DIID__IVSFlexGridEvents, DISPID_KEYUP, OnFlexKeyUp)
    SINK_ENTRY_EX(kGridItem, DIID__IVSFlexGridEvents, DISPID_FLEXGRID_DRAWCELL, OnDrawCell)
    SINK_ENTRY_EX(kGridItem, DIID__IVSFlexGridEvents, DISPID_MOUSEDOWN, OnFlexMouseDown)
    SINK_ENTRY_EX(kGridItem, DIID__IVSFlexGridEvents, DISPID_MOUSEMOVE, OnFlexMouseMove)
    SINK_ENTRY_EX(kGridItem, DIID__IVSFlexGridEvents, DISPID_MOUSEUP, OnFlexMouseUp)
    END_SINK_MAP()

    // The grid's events.
    void OnKeyDownText(short* keyCode, short shift);
    void OnFlexKeyUp(short* keyCode, short shift);
    void OnDrawCell(LONG hDC, LONG row, LONG col, LONG left, LONG top, LONG right, LONG bottom, VARIANT_BOOL* done);
    // The mouse over the grid, the point in twips of its client area.
    void OnFlexMouseDown(short button, short shift, float x, float y);
    void OnFlexMouseMove(short button, short shift, float x, float y);
    void OnFlexMouseUp(short button, short shift, float x, float y);

private:
    LRESULT OnCloseCommand(WORD, WORD, HWND, BOOL&) { return 0; }
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSize(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnPrintClient(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnMouseWheel(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&);
    // The grid window's messages after its own procedure, and the host's non-client mouse before it.
    LRESULT OnFlexDblClick(LPARAM lParam, BOOL& handled);
    LRESULT OnFlexMouseHover(BOOL& handled);
    LRESULT OnFlexNcMouseMove(LPARAM lParam, BOOL& handled);
    LRESULT OnFlexNcLButtonDown(LPARAM lParam, BOOL& handled);
    // The mouse road's steps.
    void MouseDown(int button, double x, double y);
    void MouseMove(int button, double x, double y);
    void MouseUp(int button);
    // A mouse event's pointer: its point from twips of the grid's client area to the screen.
    ZGridPointer PointerOf(short button, short shift, float x, float y) const;
    // Moves a press on the hot hovered order to the order's row, scrolling once when it is off the
    // ladder; the pressed row when it stays off.
    int KeepPriceUnderCursor(int column, int row);
    void ArmDragStart();
    // The grid window's mouse tracking as it is, with those flags added (or cancelled) and the hover
    // time; true when the platform took it.
    bool RetrackFlex(DWORD add, DWORD hoverTime, bool cancel);
    void UpdateHover();
    void ClearHoverRow(int row);
    // Asks a paint of the cells of the row whose hover flag differs from the hot state they should show.
    void InvalidateHoverChanges(int row, int mouseColumn);
    void HoverReset();
    // The tips of the cell under the mouse when the cursor rests.
    void ShowDomTip(int column, int row);
    void ShowOrderTipAt(int column, int row, bool underCursor);
    void ShowStudyBoxAt(int column, int row, bool onMark);
    // Twips of the grid to its cell; false outside the cells.
    void CellOfPoint(double x, double y, int& column, int& row) const;
    // The mode's answer to a press or a selection, installed; true when another mode became current.
    bool ClickMode(EColumnType type, int row);
    // The frame around the grid, on the host's WM_NCPAINT.
    LRESULT OnHostNcPaint(BOOL& handled);

    // OnInitDialog's work; false after a refusal (the dialog is then destroyed).
    bool InitDialog();
    bool Refuse(const char* text);
    void ReplayHub();
    // A key event's work with the key code passed on by value, under the control module's state.
    void OnKeyEvent(const short* keyCode, short shift, void (ZGrid::*work)(int key, int shift));
    void KeyDown(int key, int shift);
    void KeyUp(int key, int shift);
    // The symbol editor's signals.
    void OnEditorResized(const RECT& oldRect, const RECT& newRect);
    void OnEditorClosed(const RECT& rect, const std::wstring& text, bool ctrl);
    // The cell under a point of the grid's client area in pixels; false when it lies on none.
    bool CellAt(POINT point, int& column, int& row) const;
    // The cell's rectangle in the grid's client pixels.
    RECT CellRect(int column, int row) const;
    // Paints one cell into the DC at the rectangle through the memory DC; false when the cell is not
    // the ladder's or the memory DC cannot draw yet.
    bool PaintCell(HDC dc, int row, int column, const RECT& rect);
    void ReleaseDrawingBitmap();
    void ReleaseDrawingSurface();
    std::unique_ptr<ICellRow> MakeRow();
    // The preferred size of a column type's cell: for the row height or for the column width.
    SIZE CellSize(EColumnType type, HDC dc, const GridFontSet& fonts, const IZCellLayoutSettingsItf& layout,
                  bool forRowHeight) const;
    // LOGPIXELSY of the grid's window.
    int FlexDpi() const;
    // Whether the cell shows hot: only while the mouse's leaving is tracked.
    bool IsHotCell(int row, int column) const { return leaveArmed_ && IsActionCellUnderMouse(column, row) == 2; }
    void OnStudyValuesChanged();
    // The depth tip's balloon, once the grid control's window exists.
    void MakeTooltip();
    void CreateGreeksConsumer();
    // Empties the consumer's callback, drops the subscription and lets the consumer go.
    void ReleaseGreeksConsumer();
    // A DC of the ladder's window, or of the screen before the window exists.
    class WindowDC {
    public:
        explicit WindowDC(HWND window) : window_(::IsWindow(window) ? window : nullptr), dc_(::GetDC(window_)) {}
        WindowDC(const WindowDC&) = delete;
        WindowDC& operator=(const WindowDC&) = delete;
        ~WindowDC() { ::ReleaseDC(window_, dc_); }
        operator HDC() const { return dc_; }

    private:
        HWND window_;
        HDC dc_;
    };
    class LookComparison;

    IVSFlexGridPtr grid_;
    HWND hostWindow_ = nullptr;
    std::unique_ptr<FlexRefreshBatcher> batcher_;
    int rowCount_ = 0;
    ZGridMarketPrices market_;
    // Every cell is made with these settings and keeps a pointer to them: they outlive the rows.
    std::unique_ptr<IZCellLayoutSettingsItf> cellLayout_ = std::make_unique<ZCellLayoutDefSettings>();
    CCellRowStore rows_;
    ZGridRowMapping mapping_{market_, rows_};
    ZColorScheme defaultColors_;
    ZColorScheme colors_;
    ZGridPenCache pens_;
    ZGridBrushCache brushes_;
    GridFontSet fonts_;
    COLORREF frameTop_ = CLR_INVALID;
    COLORREF frameBottom_ = CLR_INVALID;
    ZGridColumnLayout columns_;
    ZGridModeHolder modes_;
    IZShellMgr* source_ = nullptr;
    IFontSizeMatcher<unsigned int>* matcher_ = nullptr;
    IZShellObject* shell_ = nullptr;
    ZGridCallbacks callbacks_ = ZGridCallbacks{}.WithStubs();
    ScaleCompression* compression_ = nullptr;
    std::uint16_t priceScaleLow_ = 0;
    std::uint16_t priceScaleHigh_ = 0;
    bool keyPending_ = false;
    bool typingEnabled_ = true;
    bool flatButtons_ = false;
    bool flat_;
    bool shown_ = false;
    double twipsPerPixel_ = 1.0;
    std::unique_ptr<ZPopupEdit> editor_;
    boost::signals2::scoped_connection editorResized_;
    boost::signals2::scoped_connection editorClosed_;
    HDC memoryDC_ = nullptr;
    HBITMAP memoryBitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    SIZE bitmapSize_{};
    // Before the grid host's procedure, and after the grid window's.
    CInterceptorEx hostInterceptor_;
    CInterceptorEx flexInterceptor_;
    int initialModeId_;
    // Every how many scale positions a watermark row comes.
    int watermarkStep_ = 3;
    // The hot spot's price as the price column shows it.
    std::wstring hotSpotText_;
    CStudyValueBoxProcessor* studyProcessor_ = nullptr;
    boost::signals2::scoped_connection studyConnection_;
    std::vector<int> rowHeights_;
    std::vector<int> volumeFits_;
    // The digit count the volume font was last fitted for; 0 for none.
    int volumeFitDigits_ = 0;
    // The last order-cell measure and what it depended on: the four fonts it measures with, the
    // margins, the icon size and the resolution. A row height and both order columns measure it
    // with the same fonts on every fit.
    struct OrderCellMeasure {
        LOGFONTW fonts[4]{};
        int margins[4]{};
        bool smallFont = false;
        int dpi = 0;
        SIZE size{};
        bool valid = false;
    };
    mutable OrderCellMeasure orderCellMeasure_;

    // Market data, rows and timers.
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& handled);
    // Row 0 shows the point's price from now on; nothing when it does already.
    void ScrollTo(const ScalePoint& top);
    // The height rows get: row 0's while it exists, else the measured one; at least 1.
    int FitRowHeight() const;
    // The visible columns fitted again to the window's width.
    void RefitColumns();
    // The depth and volume columns again from the hub; the volumes cleared without one.
    void RefillDepthAndVolumes();
    // Runs the work in one refresh batch; a failed grid call ends it there.
    template <class Work>
    void InBatch(Work&& work)
    {
        try {
            RefreshBatch batch(*this);
            work();
        } catch (const _com_error&) {
        }
    }
    // The current mode's answer to a change of the ladder's data, installed.
    void ReevaluateMode();
    CCellRow& RowAt(int row) { return rows_.As<CCellRow>(row); }
    bool IsRow(int row) const { return row >= 0 && row < rows_.Count(); }
    // The cell of the type in the row as its class; null outside the rows or for a type not shown.
    template <class Cell>
    Cell* CellOf(int row, EColumnType type)
    {
        return IsRow(row) ? RowAt(row).GetCellAs<Cell>(type) : nullptr;
    }
    // The same for a type known here, as its row of the cell kinds' class.
    template <EColumnType Type>
    typename CellKindOf<Type>::Cell* CellOf(int row)
    {
        return CellOf<typename CellKindOf<Type>::Cell>(row, Type);
    }
    void Invalidate(int row, EColumnType type);
    void InvalidateRow(int row) { Invalidate(row, 0, 1, ColumnCount()); }
    void InvalidateColumn(EColumnType type);
    // Stores a best price of one side; true when it moved (the old one becomes the previous price, or
    // no price when the new one is none).
    static bool MoveBestPrice(double price, double& best, double& previous);
    void SetBestAsk(double price);
    void SetBestBid(double price);
    void TakeBestPrices(const ZDOMDataEx& snapshot);
    void UpdateBestPriceBlink(bool askChanged, bool bidChanged);
    void ApplyWorkUpMarks(bool invalidate);
    void ClearWorkUpMarks(double price);
    void ApplyMarketMovementMarks();
    void WriteSizes(const ZDOMDataEx& snapshot, const ZDOMDataEx& uncompressed);
    void WriteFlowMarks(const ZDOMDataEx& uncompressed);
    void UpdateBestPriceFrame();
    void ClearBestPriceFrame();
    void PutOrder(COrderCell& cell, const ZOrderStatus& order);
    // A cell reset that keeps the cell's market position.
    static void ResetKeepingPosition(CCell& cell);
    // The key's row and column of an order's cell: its display price and its side's column.
    double DisplayPriceOf(const ZOrderStatus& order) const;
    static EColumnType OrderColumnOf(const ZOrderStatus& order);
    // The order-type icon of an active order: greyed in transit for a chain member or a cancel, tinted
    // with highlight when working.
    static OrderIcon ActiveOrderIcon(const ZOrderStatus& order, bool highlight);
    void AddOrderCellBlink(double price);
    void ArmTimer(UINT_PTR id, UINT period);
    void StopTimer(UINT_PTR id);
    void OnBestPriceBlinkTimer();
    void OnIconExpiryTimer();
    void OnOrderBlinkTimer();
    void OnStudyMarkTimer();
    void OnDragScrollTimer();
    // The visible rows as the grid reports them, cut to the rows; false when none is.
    bool VisibleRows(int& first, int& last) const;

    // Steps of the mouse road and the tips that the market data runs: the hover tracker follows an
    // order or the moved rows, the depth tip follows its cell, the hot-spot marks sit on the row of a
    // price (side 0 clears them), and the drag auto-scroll repeats a drag move.
    void FollowHover(const ZOrderStatus& order);
    void ReevaluateHover();
    void UpdateDomTip();
    void MarkHotSpotRow(double price, int side);
    void RepeatDragOver();

    ZGridRowSettings rowSettings_;
    std::set<std::wstring> cancelledChainOrders_;
    ZWorkUp workUp_;
    bool movementMarksVisible_ = false;
    std::array<double, 3> movementPrices_{OM_NO_PRICE, OM_NO_PRICE, OM_NO_PRICE};
    // Where the mouse points at an order cell's hot spot: the price as the price column shows it and
    // the side.
    double hotSpotPrice_ = OM_NO_PRICE;
    int hotSpotSide_ = 0;
    std::unique_ptr<IZTransactionBalloon> transactionBalloon_;
    std::unique_ptr<CStudyValueBoxBalloon> studyBalloon_;
    OrderTypeTexts orderTypeTexts_;
    std::wstring draggedOrderKey_;
    ZGridBarScale domBarScale_;
    ZGridBarScale cumDomBarScale_;
    // The largest sizes of the snapshot being written.
    std::int32_t largestDomSize_ = 0;
    std::int32_t largestCumDomSize_ = 0;
    // The cells (row, grid column) whose frame flags the last best-price frame set.
    std::vector<std::pair<int, int>> frameCells_;
    std::set<double> orderBlinks_;
    std::map<std::pair<double, int>, DWORD> iconExpiries_;
    std::array<bool, 6> timers_{};
    // The best-price blink: its tick, whether each side blinks and whether its row carries the mark.
    int blinkTick_ = 0;
    bool askBlink_ = false;
    bool bidBlink_ = false;
    bool askMark_ = false;
    bool bidMark_ = false;
    // Whether the last snapshot taken moved each best price, until the depth is applied.
    bool askChanged_ = false;
    bool bidChanged_ = false;
    double lowerMarketBound_ = OM_NO_PRICE;
    double upperMarketBound_ = OM_NO_PRICE;
    int averagePriceRow_ = kNoRow;
    ZGridOrderFilter filter_{*this};
    // While set, handlers note no repaints: the cells whose look changed are repainted at the end.
    bool comparingLooks_ = false;
    // The looks the outermost comparison noted, kept for the next one.
    std::unique_ptr<ZGridCellLooks> cellLooks_;
    CComPtr<CGreeksConsumerImpl> greeksConsumer_;
    bool greeksSubscribed_ = false;
    // The range the last request asked for: top, bottom, step.
    std::array<double, 3> greeksRange_{};
    // The studies menu's command receiver, made on first use, and the list of the last menu.
    std::unique_ptr<CMenuCmdReceiver> menuReceiver_;
    std::shared_ptr<const StudyMenuList> studyMenu_;

    // The trading view's settings and the mouse road.
    int highlightDepth_ = 0;
    int quantity_ = 0;
    std::wstring quantityText_;
    int fixedRowOffset_ = 2;
    bool buyColumnFirst_ = false;
    bool showVolume_ = true;
    int modeAtMouseDown_ = 0;
    ZGridPointerRecord pointer_;
    int currentColumn_ = -1;
    int currentRow_ = -1;
    int pendingColumn_ = -1;
    bool disabledClickPending_ = false;
    bool dragging_ = false;
    // Twips of the grid's client area; empty while no drag is armed.
    RECT dragStart_{};
    int lastHoverRow_ = -1;
    int lastHoverColumn_ = -1;
    bool leaveArmed_ = false;
    ZGridHoverTracker hover_{*this};
    std::unique_ptr<TextBalloonW> tooltip_;
    int domTipRow_ = -1;
    int domTipColumn_ = -1;
    std::wstring orderTipId_;
    friend class ZGridHoverTracker;
};

#pragma GCC visibility pop
