// The factory of the view's parts that the control hands the shell: the order-entry panels, the
// position row, the tab row, the radial menu and the stacked-orders popup. Each part is made by its
// own maker in its own file (VexaShellParts<Part>.cpp); a part whose library is not part of the
// control yet is not made (null), and the shell goes without it.
#pragma once

#include "module/control/VexaPartsContext.h"
#include "shell/faces/IZShellParts.h"

class VexaShellParts final : public IZShellParts {
public:
    // The context is the control's; it outlives the factory and is filled before the first part is made.
    explicit VexaShellParts(const VexaPartsContext& context) : context_(context) {}

    std::unique_ptr<IZTrelvoCtrlPanel> CreateCtrlPanel(const ZTrelvoCtrlPanelCallbacks& callbacks) override;
    std::unique_ptr<IZPositionInformationRow> CreatePositionRow(int oteMode,
                                                                IZPositionInformationControlOperations* operations,
                                                                bool centre) override;
    std::unique_ptr<IZTabControlRow> CreateTabRow() override;
    std::unique_ptr<IZgMenu> CreateRadialMenu(std::function<void(const PlaceOrderInfo&)> placeOrder) override;
    std::unique_ptr<IZStackedOrderWnd> CreateStackedOrderWnd(IZStackedPopupController& controller,
                                                             IZActionController& actions, IZShellMgr* hub,
                                                             IZShellObject* shell, IZGrid& ladder) override;

    const VexaPartsContext& Context() const { return context_; }

private:
    const VexaPartsContext& context_;
};
