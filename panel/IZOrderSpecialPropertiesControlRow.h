// The special-properties row (row type 3) as the order-entry panel sees it: a row that shows or hides
// single properties, listens to the hub and observes the view's document.
#pragma once

#include "controls/IZControl.h"
#include "controls/ZDatamodule.h"
#include "controls/zdocviewmodel.h"

class IZMessenger;

class IZOrderSpecialPropertiesControlRow : public virtual IZControl {
public:
    // Property 0 the option-model button, 1 the greek selection.
    virtual void SetPropertyVisible(int property, bool visible) = 0;
    // The face the panel subscribes to the hub.
    virtual IZMessenger& GetMessenger() = 0;
    // The document view that joins the panel's.
    virtual zdocviewmodel::ZCompositeView<ZDatamodule>& GetDocumentView() = 0;
};
