#include "host/demo/DemoView.h"

#include "module/control/VexaControl.h"
#include "platform/window/window.h"
#include "shell/ZShell.h"

namespace vexa::demo {

struct DemoView::Graph {
    CComPtr<CComObject<VexaControl>> control;
    ZShell* Shell() const { return control ? control->GetShell() : nullptr; }
};

DemoView::DemoView() = default;

DemoView::~DemoView() { graph_.reset(); }

std::string DemoView::Open(HWND frame, host::TestHost& host)
{
    graph_ = std::make_unique<Graph>();
    CComObject<VexaControl>* made = nullptr;
    if (FAILED(CComObject<VexaControl>::CreateInstance(&made)))
        return "the control was not created";
    graph_->control = made;
    if (FAILED(graph_->control->Initialize(HandleValue(frame), &host)))
        return "the control's Initialize failed";
    host.control = graph_->control;
    return {};
}

IVexaControl& DemoView::Control() { return *graph_->control; }

HWND DemoView::Window() const
{
    ZShell* shell = graph_ ? graph_->Shell() : nullptr;
    return shell ? shell->m_hWnd : nullptr;
}

std::optional<POINT> DemoView::MainCell(double price, EColumnType column)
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
    ladder.GetCellScreenRect(r, index, row);
    if (r.right <= r.left || r.bottom <= r.top)
        return std::nullopt;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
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
