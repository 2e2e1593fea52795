/*
 * Updates or detaches a document's views over a copy of the set, since a callback may change it;
 * the lookup skips views that have already left.
 */
#include "controls/zdocviewmodel.h"

namespace zdocviewmodel {

ZDocument::~ZDocument() { DetachAllViews(); }

void ZDocument::UpdateAllViews()
{
    const std::vector<ZViewBase*> round(views_.begin(), views_.end());
    for (ZViewBase* view : round)
        if (views_.count(view))
            view->OnUpdate();
}

void ZDocument::DetachAllViews()
{
    const std::vector<ZViewBase*> attached(views_.begin(), views_.end());
    for (ZViewBase* view : attached)
        if (views_.count(view))
            view->Detach();
    views_.clear();
}

}  // namespace zdocviewmodel
