// zdocviewmodel: a small document/view framework. A document knows its attached views and notifies
// each after every change; a view reads what it needs from its document. Composite views form a tree
// of views, so that attaching the root attaches the whole tree to the same document.
#pragma once

#include <set>
#include <vector>

namespace zdocviewmodel {

class ZViewBase {
public:
    ZViewBase() = default;
    virtual ~ZViewBase() = default;
    ZViewBase(const ZViewBase&) = delete;
    ZViewBase& operator=(const ZViewBase&) = delete;

    // Leaves the document (and, for a composite, detaches the children).
    virtual void Detach() = 0;
    // Called by the document after every change, and once when the view is attached.
    virtual void OnUpdate() = 0;
};

class ZDocument {
public:
    ZDocument() = default;
    // Detaches every view that is still attached, without notifying it.
    virtual ~ZDocument();
    ZDocument(const ZDocument&) = delete;
    ZDocument& operator=(const ZDocument&) = delete;

    // The views' own bookkeeping; a view enters and leaves the set through Attach and Detach.
    void AddView(ZViewBase* view) { views_.insert(view); }
    void RemoveView(ZViewBase* view) { views_.erase(view); }
    bool HasView(const ZViewBase* view) const { return views_.count(const_cast<ZViewBase*>(view)) != 0; }
    std::size_t GetViewCount() const { return views_.size(); }

protected:
    // OnUpdate once on every view, in the order of the set (by address). A view that leaves the set
    // during the round is not called afterwards.
    void UpdateAllViews();
    // Detaches every view, over a copy of the set. A derived document calls it in its own destructor,
    // while it is still whole.
    void DetachAllViews();

private:
    std::set<ZViewBase*> views_;  // not owned
};

template <class Document>
class ZView : public ZViewBase {
public:
    // Leaves the document.
    ~ZView() override { ZView::Detach(); }

    // When attached: leaves the document's set and forgets the document.
    void Detach() override
    {
        if (!document_)
            return;
        document_->RemoveView(this);
        document_ = nullptr;
    }
    // Detaches first, then joins the document and updates once, so a newly attached view shows the
    // current state at once. A null document only detaches.
    virtual void Attach(Document* document)
    {
        Detach();
        if (!document)
            return;
        document_ = document;
        document_->AddView(this);
        OnUpdate();
    }

    Document* GetDocument() const { return document_; }

private:
    Document* document_ = nullptr;  // not owned
};

template <class Document>
class ZCompositeView : public ZView<Document> {
public:
    ZCompositeView() = default;
    // Leaves the parent's child set, clears the children's parent link (they stay attached and are not
    // notified), and leaves the document.
    ~ZCompositeView() override
    {
        if (parentView_)
            parentView_->childViews_.erase(this);
        for (ZCompositeView* child : childViews_)
            child->parentView_ = nullptr;
        childViews_.clear();
    }

    // Leaves the document itself, then detaches every child. Parent links stay.
    void Detach() override
    {
        ZView<Document>::Detach();
        for (ZCompositeView* child : Snapshot())
            if (childViews_.count(child))
                child->Detach();
    }
    // Detaches the subtree, joins the document and updates itself, then attaches every child in the
    // order of the child set: the composite is updated before any child, each view once.
    void Attach(Document* document) override
    {
        ZView<Document>::Attach(document);
        if (!document)
            return;
        for (ZCompositeView* child : Snapshot())
            if (childViews_.count(child))
                child->Attach(document);
    }
    // Called on the child with its parent: joins the parent's child set, attaches to the parent's
    // document when the parent has one, and remembers the parent. A view with another parent leaves
    // that one first, so no parent keeps a view it no longer knows.
    virtual void SetParentView(ZCompositeView* parent)
    {
        if (!parent || parent == this)
            return;
        if (parentView_ && parentView_ != parent)
            RemoveFromParent();
        parent->childViews_.insert(this);
        if (Document* document = parent->GetDocument())
            Attach(document);
        parentView_ = parent;
    }
    // Leaves the parent's child set and forgets the parent; the document link stays.
    virtual void RemoveFromParent()
    {
        if (!parentView_)
            return;
        parentView_->childViews_.erase(this);
        parentView_ = nullptr;
    }

    ZCompositeView* GetParentView() const { return parentView_; }
    const std::set<ZCompositeView*>& GetChildViews() const { return childViews_; }

private:
    std::vector<ZCompositeView*> Snapshot() const { return {childViews_.begin(), childViews_.end()}; }

    ZCompositeView* parentView_ = nullptr;  // not owned
    std::set<ZCompositeView*> childViews_;  // not owned, by address
};

}  // namespace zdocviewmodel
