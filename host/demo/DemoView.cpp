/*
 * Loads the control's module, makes the control through COM inside the host's frame, and then
 * reads what the control shows straight from its shell. Open has to succeed before Control is
 * used, because the other methods all go through the graph it fills. The readers reach the shell
 * by way of Graph and answer with an empty or default result while there is none. Cell geometry
 * takes one shared path for whole cells and icon boxes, and Paint brings the shell and both
 * ladders up to date on the screen.
 */
#include "host/demo/DemoView.h"

#include <filesystem>

#include "grid/CPriceCell.h"
#include "module/control/VexaControl.h"
#include "platform/com/bstr.h"
#include "platform/com/co_create.h"
#include "platform/core/text.h"
#include "platform/modules/proc_address.h"
#include "platform/window/window.h"
#include "shell/ZShell.h"

namespace vexa::demo {
namespace {

using SetResourcesLocaleFunction = BOOL(BSTR, BSTR, BSTR, BSTR);

// Looks the function up by name at run time, so a module without that export gives FALSE here,
// which Open reports like a refusal. The three strings stay owned by this function and are freed
// once the call returns.
BOOL SetResourcesLocale(HMODULE module, const std::wstring& folder, const std::wstring& locale)
{
    auto* set = reinterpret_cast<SetResourcesLocaleFunction*>(GetProcAddress(module, "SetResourcesLocale"));
    if (!set)
        return FALSE;
    BSTR language = SysAllocString(L"en");
    BSTR resources = SysAllocString(folder.c_str());
    BSTR name = SysAllocString(locale.c_str());
    const BOOL answer = set(language, language, resources, name);
    SysFreeString(language);
    SysFreeString(resources);
    SysFreeString(name);
    return answer;
}

}  // namespace

// Defined here rather than in the header, which keeps the shell's and the control's classes out of
// DemoView.h.
struct DemoView::Graph {
    ~Graph()
    {
        // The control's code lives in the module, so its reference must go before the library
        // does. Left to the member's own destructor, the release would run after this body, with
        // the module possibly unloaded.
        control.Release();
        FreeLibrary(module);
    }

    HMODULE module = nullptr;  // held while the control lives
    CComPtr<IVexaControl> control;
    // The control the module made is of the classes this host is built with (the same build), which
    // lets the demo read its main ladder's geometry.
    ZShell* Shell() const { return control ? static_cast<VexaControl*>(control.p)->GetShell() : nullptr; }
};

DemoView::DemoView() = default;

// The destructor sits in this file because deleting a Graph needs its full definition.
DemoView::~DemoView() { graph_.reset(); }

// Each stage needs the one before it: module, resources and locale, control, then Initialize with
// the frame and the host. The first failure returns its text and leaves in graph_ whatever was
// made so far, to be released with the view.
std::string DemoView::Open(HWND frame, host::TestHost& host)
{
    const std::wstring module = platform::WideFromUtf8(VEXA_CONTROL_MODULE);
    graph_ = std::make_unique<Graph>();
    graph_->module = LoadLibraryW(module.c_str());
    if (!graph_->module)
        return "the control's module " + std::string(VEXA_CONTROL_MODULE) + " did not load";
    if (!SetResourcesLocale(graph_->module, std::filesystem::path(module).parent_path().wstring(), L"en_US.UTF-8"))
        return "SetResourcesLocale refused the module's folder or the locale en_US.UTF-8";
    if (FAILED(CoCreateInstance(CLSID_VexaControl, nullptr, CLSCTX_INPROC_SERVER, IID_IVexaControl,
                                reinterpret_cast<void**>(&graph_->control.p))))
        return "the control's class is not registered";
    CComPtr<IZWindow> window;
    if (FAILED(graph_->control->QueryInterface(IID_IZWindow, reinterpret_cast<void**>(&window.p))) ||
        FAILED(window->Initialize(HandleValue(frame), &host)))
        return "the control's Initialize failed";
    // Set last, so the host gets the control only after Initialize has succeeded.
    host.control = graph_->control;
    return {};
}

IVexaControl& DemoView::Control() { return *graph_->control; }

HWND DemoView::Window() const
{
    ZShell* shell = graph_ ? graph_->Shell() : nullptr;
    return shell ? shell->m_hWnd : nullptr;
}

std::optional<RECT> DemoView::MainCellRect(double price, EColumnType column)
{
    return CellRect(price, column, &ZGrid::GetCellScreenRect);
}

std::optional<RECT> DemoView::MainCellIconRect(double price, EColumnType column)
{
    return CellRect(price, column, &ZGrid::GetCellIconScreenRect);
}

// Turns price and column into a row and an index, then lets the member pointer choose between the
// whole cell and its icon box. The grid's rectangle methods take the column index before the row.
std::optional<RECT> DemoView::CellRect(double price, EColumnType column, void (ZGrid::*rect)(RECT&, int, int) const)
{
    ZShell* shell = graph_ ? graph_->Shell() : nullptr;
    if (!shell)
        return std::nullopt;
    ZGrid& ladder = shell->GetMainGrid();
    const int row = ladder.GetRows().FindRowByPrice(price);
    const int index = ladder.GetColumnIndex(column);
    if (row < 0 || index < 0 || ladder.IsColumnHidden(column))
        return std::nullopt;
    RECT r{};
    (ladder.*rect)(r, index, row);
    // An empty rectangle counts as no cell, so callers never get a point to press from one without
    // area.
    if (r.right <= r.left || r.bottom <= r.top)
        return std::nullopt;
    return r;
}

namespace {

StripState StateOf(CScrollToOrderButton& strip)
{
    StripState state;
    state.shown = strip.IsWindow() && IsWindowVisible(strip.m_hWnd);
    state.buyMark = strip.HasBuyMark();
    state.sellMark = strip.HasSellMark();
    // A hidden strip that has a window still reports its place; without a window the rectangle
    // stays all zero.
    if (strip.IsWindow())
        GetWindowRect(strip.m_hWnd, &state.screen);
    return state;
}

}  // namespace

ViewState DemoView::State()
{
    ViewState state;
    ZShell* shell = graph_ ? graph_->Shell() : nullptr;
    if (!shell)
        return state;
    ZGrid& main = shell->GetMainGrid();
    state.mainMode = main.GetModeId();
    state.marketWindowShown = shell->GetMarketGrid().IsShown();
    state.orderTipShown = main.IsOrderTipShown();
    state.mainTopPrice = main.GetTopPrice();
    state.mainBottomPrice = main.GetBottomPrice();
    // Measuring needs the ladder's window for its device context; without one the widths stay 0
    // and the smallest-font flag false.
    if (main.IsWindow()) {
        state.mainPriceColumnWidth = main.GetColumnWidth(main.GetColumnIndex(ePrice));
        const HDC dc = GetDC(main.m_hWnd);
        state.mainPriceCellWidth =
            CPriceCell(&main.GetCellLayoutSettings(), true).GetPreferredSize(dc, main.GetFontSet()).cx;
        ReleaseDC(main.m_hWnd, dc);
        // A negative lfHeight is a character height in pixels, converted here to points: -11 at 96
        // dpi gives MulDiv(-11, 72, 96) = -8, so 8 points is compared with the minimum size.
        state.mainSmallestFont = -MulDiv(main.GetFont().lfHeight, 72, main.GetFontSet().GetDpi()) ==
                                 main.GetMinFontSize();
    }
    auto& strips = shell->GetScrollButtons();
    state.upStrip = StateOf(strips.GetUpButton());
    state.downStrip = StateOf(strips.GetDownButton());
    state.gapStrip = StateOf(strips.GetGapButton());
    return state;
}

void DemoView::Paint()
{
    ZShell* shell = graph_ ? graph_->Shell() : nullptr;
    if (!shell || !shell->IsWindow())
        return;
    UpdateWindow(shell->m_hWnd);
    for (ZGrid* ladder : {&shell->GetMainGrid(), &shell->GetMarketGrid()})
        if (ladder->IsWindow()) {
            UpdateWindow(ladder->GetGridHostWindow());
            UpdateWindow(ladder->GetFlexWindow());
        }
}

}  // namespace vexa::demo
