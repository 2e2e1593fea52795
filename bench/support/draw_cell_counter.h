// A second sink of a flex grid's events that counts the cells the grid raises DrawCell for, so that a
// benchmark can say how many cells a step drew besides how long it took.
#pragma once

#include <utility>
#include <vector>

#include "platform/atl/atl.h"
#include "platform/com/connection_point.h"
#include "platform/flexgrid/flexgrid.h"

namespace vexa::bench {

class DrawCellCounter final : public IDispatch {
public:
    // Advised to the grid's events for the counter's life; Attached() says whether the grid took it.
    explicit DrawCellCounter(IUnknown* grid)
    {
        CComQIPtr<IConnectionPointContainer> container(grid);
        if (container && SUCCEEDED(container->FindConnectionPoint(DIID__IVSFlexGridEvents, &point_)) &&
            FAILED(point_->Advise(this, &cookie_)))
            point_.Release();
    }
    ~DrawCellCounter()
    {
        if (point_)
            point_->Unadvise(cookie_);
    }
    DrawCellCounter(const DrawCellCounter&) = delete;
    DrawCellCounter& operator=(const DrawCellCounter&) = delete;

    bool Attached() const { return point_ != nullptr; }
    // The cells drawn since the last call.
    long long Take() { return std::exchange(cells_, 0); }
    // Keeps the (row, column) of every cell drawn from now on in cells, until null.
    void Record(std::vector<std::pair<int, int>>* cells) { recorded_ = cells; }

    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__IVSFlexGridEvents) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override { return --references_; }
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (id != DISPID_FLEXGRID_DRAWCELL)
            return S_OK;
        ++cells_;
        // The arguments come last first: (hDC, row, col, ...).
        if (recorded_ && parameters && parameters->cArgs >= 3)
            recorded_->emplace_back(parameters->rgvarg[parameters->cArgs - 2].lVal,
                                    parameters->rgvarg[parameters->cArgs - 3].lVal);
        return S_OK;
    }

private:
    CComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
    long long cells_ = 0;
    std::vector<std::pair<int, int>>* recorded_ = nullptr;
    ULONG references_ = 1;
};

}  // namespace vexa::bench
