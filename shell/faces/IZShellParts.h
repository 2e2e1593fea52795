// Where the shell gets the parts of the view it does not build itself: the order-entry panels, the
// position row, the tab row, the radial menu and the stacked-orders popup. The control hands the shell
// the real factory; without one (or for a part the factory cannot make) the shell goes without the part
// and every use skips it.
#pragma once

#include <functional>
#include <memory>

#include "shell/faces/IZPositionInformationControlOperations.h"
#include "shell/faces/IZPositionInformationRow.h"
#include "shell/faces/IZStackedOrderWnd.h"
#include "shell/faces/IZTabControlRow.h"
#include "shell/faces/IZTrelvoCtrlPanel.h"
#include "shell/faces/IZgMenu.h"
#include "shell/faces/PlaceOrderInfo.h"

class IZActionController;
class IZShellMgr;
class IZShellObject;
class IZStackedPopupController;
class IZGrid;

class IZShellParts {
public:
    virtual ~IZShellParts() = default;
    virtual std::unique_ptr<IZTrelvoCtrlPanel> CreateCtrlPanel(const ZTrelvoCtrlPanelCallbacks& callbacks) = 0;
    virtual std::unique_ptr<IZPositionInformationRow> CreatePositionRow(
        int oteMode, IZPositionInformationControlOperations* operations, bool centre) = 0;
    virtual std::unique_ptr<IZTabControlRow> CreateTabRow() = 0;
    // The menu hands every chosen entry to placeOrder.
    virtual std::unique_ptr<IZgMenu> CreateRadialMenu(std::function<void(const PlaceOrderInfo&)> placeOrder) = 0;
    // The popup lists the working orders of one cell of the ladder; it reports to the controller and
    // runs the trader's actions through the action face.
    virtual std::unique_ptr<IZStackedOrderWnd> CreateStackedOrderWnd(IZStackedPopupController& controller,
                                                                     IZActionController& actions, IZShellMgr* hub,
                                                                     IZShellObject* shell, IZGrid& ladder) = 0;
};
