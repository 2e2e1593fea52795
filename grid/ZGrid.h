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

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "controls/ZCellLayoutSettings.h"
#include "controls/ZDatamoduleUser.h"
#include "grid/CCellRowStore.h"
#include "grid/CInterceptor.h"
#include "grid/FlexRefreshBatcher.h"
#include "grid/GDIObjects.h"
#include "grid/GDITable.h"
#include "grid/GridFontSet.h"
#include "grid/IZCellGrid.h"
#include "grid/ZGridCallbacks.h"
#include "grid/ZGridColumn.h"
#include "grid/ZGridMarketPrices.h"
#include "grid/ZGridModeHolder.h"
#include "grid/ZGridRowMapping.h"
#include "module/hub/IFontSizeMatcher.h"
#include "module/hub/IZMessenger.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/IZShellObject.h"
#include "module/site/ZColorScheme.h"
#include "platform/atl/atl.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/flexgrid/flexgrid_ptr.h"
#include "popups/edit/ZPopupEdit.h"
#include "tools/CGradientControl.h"

// Module-local: the ladder holds the study processor, which holds the module's own COM objects.
#pragma GCC visibility push(hidden)

class CStudyValueBoxProcessor;

class ZGrid : public CAxDialogImpl<ZGrid, CWindow>,
              public IDispEventImpl<26021, ZGrid, &DIID__IVSFlexGridEvents, &LIBID_VSFlex7L, 1, 0, CComTypeInfoHolder>,
              public IZMessenger,
              public CGradientControl,
              public ZDatamoduleUser<ZDatamodule>,
              public IZCellGrid {
public:
    enum { IDD = 26007 };
    static constexpr int kGridItem = 26021;
    // The window text other parts of the control find a ladder window by (with the dialog class).
    static constexpr const wchar_t* kWindowText = L"Trelvo::ZGrid";
    // The height every row starts with, in pixels.
    static constexpr double kInitialRowHeight = 16.0;
    // The logical column types, 0 to 9.
    static constexpr int kColumnTypes = 10;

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
    void AddColumn(const ZGridColumn& column) { columns_.Add(column); }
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
    bool MoveColumn(int from, int to) { return columns_.MoveColumn(from, to); }
    // Whether the grid hides the column of that type; false before the grid exists or for a type the
    // ladder does not show.
    bool IsColumnHidden(EColumnType type) const;

    // Refresh requests: the cells are painted again, at once or when the outermost batch ends.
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
    int GetRowCount() const { return rowCount_; }
    CCellRowStore& GetRows() { return rows_; }
    const IVSFlexGridPtr& GetFlexGrid() const { return grid_; }
    HWND GetGridHostWindow() const { return hostWindow_; }
    // The grid's own window, the first child of the host.
    HWND GetFlexWindow() const;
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
    void SetTypingEnabled(bool enabled) { typingEnabled_ = enabled; }
    bool IsTypingEnabled() const { return typingEnabled_; }
    const ZColorScheme& GetDefaultColorTable() const { return defaultColors_; }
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

    // The cell's rectangle in screen pixels.
    void GetCellScreenRect(RECT& rect, int column, int row) const;
    // Gives the grid that many rows, each as high as row 0, and the row store as many rows (new and
    // surplus rows at the bottom); nothing for a negative count.
    void ResizeRows(int rows);
    // Grid sizes: twips to pixels (truncated) and pixels to twips.
    int Pixels(LONG twips) const { return static_cast<int>(twips / twipsPerPixel_); }
    LONG Twips(int pixels) const { return static_cast<LONG>(pixels * twipsPerPixel_); }
    // A new bitmap for the memory DC, large enough for the largest cell (with 5 pixels to spare); run
    // after every change of the row heights or column widths.
    void ResizeDrawingBitmap();

    BEGIN_MSG_MAP(ZGrid)
        COMMAND_ID_HANDLER(IDOK, OnCloseCommand)
        COMMAND_ID_HANDLER(IDCANCEL, OnCloseCommand)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    END_MSG_MAP()

    BEGIN_SINK_MAP(ZGrid)
    SINK_ENTRY_EX(kGridItem, DIID__IVSFlexGridEvents, DISPID_KEYDOWN, OnKeyDownText)
    SINK_ENTRY_EX(kGridItem, DIID__IVSFlexGridEvents, DISPID_KEYUP, OnFlexKeyUp)
    SINK_ENTRY_EX(kGridItem, DIID__IVSFlexGridEvents, DISPID_FLEXGRID_DRAWCELL, OnDrawCell)
    END_SINK_MAP()

    // The grid's events.
    void OnKeyDownText(short* keyCode, short shift);
    void OnFlexKeyUp(short* keyCode, short shift);
    void OnDrawCell(LONG hDC, LONG row, LONG col, LONG left, LONG top, LONG right, LONG bottom, VARIANT_BOOL* done);

private:
    LRESULT OnCloseCommand(WORD, WORD, HWND, BOOL&) { return 0; }
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnSize(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnPrintClient(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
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
    // Whether hot tracking shows the cell hot; nothing tracks the mouse over the cells yet.
    bool IsHotCell(int row, int column) const { return false; }
    void OnStudyValuesChanged();
    class WindowDC;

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
};

#pragma GCC visibility pop
