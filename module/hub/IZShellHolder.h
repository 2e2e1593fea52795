// The view's notifications to the object that holds it (the router). Every operation has a default.
#pragma once

#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OMTypes.h"
#include "platform/core/handles.h"

class IZShellHolder {
public:
    virtual ~IZShellHolder() = default;

    virtual void NotifyAccountChanged() {}
    virtual void NotifySymbolChanged() {}
    // The trader switched instrument tabs; the active index is already the new one.
    virtual void ChangeActiveTab() {}
    virtual void Reserved4() {}
    virtual void ChangeDefaultQuantity(int quantity) {}
    virtual void ChangeDefaultStopAction(eZStopAction action) {}
    virtual void Reserved7(int value) {}
    virtual void ChangeOrderSpecPropPanelShowMode(bool minimize) {}
    virtual void ChangeGreekType(EGreekType type) {}
    virtual void SelectOptionModel(HWND parent) {}
    // Whether the view may take the keyboard focus.
    virtual bool IsSetFocusAllowed() { return true; }
};
