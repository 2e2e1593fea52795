#include "host/demo/DemoView.h"

#include "host/session/VexaControlForwarder.h"
#include "module/control/VexaShellParts.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/site/DornSiteService.h"
#include "module/site/ZColorScheme.h"
#include "platform/window/window.h"
#include "shell/ZShell.h"

namespace vexa::demo {

struct DemoView::Graph {
    VexaPartsContext context;
    VexaShellParts parts{context};
    DornSiteService site;
    DornManager router{0};
    ZShellMgr hub;
    host::VexaControlForwarder control{router};
    std::unique_ptr<ZShell> shell;
};

DemoView::DemoView() = default;

DemoView::~DemoView()
{
    if (graph_ && graph_->shell && graph_->shell->IsWindow())
        graph_->shell->DestroyWindow();
}

std::string DemoView::Open(HWND frame, host::TestHost& host)
{
    graph_ = std::make_unique<Graph>();
    Graph& g = *graph_;
    g.context = VexaPartsContext{&g.site, &g.router, &g.hub};
    g.shell = std::make_unique<ZShell>(nullptr, GetDefaultColorScheme(), &g.router, &g.parts);
    if (!g.site.Init(host.Unknown()))
        return "the host offers no site service";
    g.shell->SetSiteService(&g.site);
    g.router.SetSite(&g.site);
    RECT client{};
    GetClientRect(frame, &client);
    if (!g.hub.Init(&g.router, g.shell.get(), frame, &client))
        return "the view's window was not made";
    if (!g.router.Attach(&g.hub, g.shell.get()))
        return "the router did not attach";
    g.shell->GetModifierButton().Show(false);
    host.control = &g.control;
    return {};
}

IVexaControl& DemoView::Control() { return graph_->control; }

HWND DemoView::Window() const { return graph_ && graph_->shell ? graph_->shell->m_hWnd : nullptr; }

std::optional<POINT> DemoView::MainCell(double price, EColumnType column)
{
    ZGrid& ladder = graph_->shell->GetMainGrid();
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
    if (!graph_ || !graph_->shell || !graph_->shell->IsWindow())
        return;
    UpdateWindow(graph_->shell->m_hWnd);
    for (ZGrid* ladder : {&graph_->shell->GetMainGrid(), &graph_->shell->GetMarketGrid()})
        if (ladder->IsWindow()) {
            UpdateWindow(ladder->GetGridHostWindow());
            UpdateWindow(ladder->GetFlexWindow());
        }
}

}  // namespace vexa::demo
