// ZDatamoduleUser: the composite document view that controls inherit to observe their view's data
// module. Every change of the document (and the attachment itself) reaches OnDatamoduleChanged.
#pragma once

#include "controls/ZDatamodule.h"
#include "controls/zdocviewmodel.h"

template <class Datamodule>
class ZDatamoduleUser : public zdocviewmodel::ZCompositeView<Datamodule> {
public:
    void OnUpdate() final { OnDatamoduleChanged(); }
    // Does nothing by default; the controls override it.
    virtual void OnDatamoduleChanged() {}

    // The attached document or, while the view is not attached, a shared default in its initial state
    // (no instrument, the undefined order type, quantity 0). Controls read the document only here.
    const Datamodule& GetDatamodule() const
    {
        if (const Datamodule* document = this->GetDocument())
            return *document;
        return DefaultDatamodule();
    }

private:
    // Built on first use, destroyed when the module unloads; never attached to.
    static const Datamodule& DefaultDatamodule()
    {
        static const Datamodule instance;
        return instance;
    }
};
