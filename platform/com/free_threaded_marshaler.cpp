/*
 * Builds an aggregatable object with two identities in one allocation: an inner object that keeps
 * its own count, and an embedded IMarshal face that forwards everything to the controlling object.
 * An outer object holds the inner pointer and passes IMarshal queries to it.
 */
#include "platform/com/free_threaded_marshaler.h"

#include <new>

namespace {

// The aggregated face: every IUnknown call goes to the controlling object.
class MarshalFace final : public IMarshal {
public:
    explicit MarshalFace(IUnknown* controlling) : controlling_(controlling) {}
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        return controlling_->QueryInterface(riid, object);
    }
    STDMETHOD_(ULONG, AddRef)() override { return controlling_->AddRef(); }
    STDMETHOD_(ULONG, Release)() override { return controlling_->Release(); }

private:
    // No reference is held: the outer object owns the inner one, so counting here would make a
    // cycle that neither could leave.
    IUnknown* controlling_;
};

// The inner object: it counts its own references and answers IUnknown (itself) and IMarshal.
class FreeThreadedMarshaler final : public IUnknown {
public:
    explicit FreeThreadedMarshaler(IUnknown* outer) : face_(outer ? outer : this) {}

    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (riid == IID_IUnknown)
            *object = static_cast<IUnknown*>(this);
        else if (riid == IID_IMarshal)
            *object = static_cast<IMarshal*>(&face_);
        else
            return E_NOINTERFACE;
        // For IMarshal this call lands in the face, so the reference is counted on the controlling
        // object and references_ changes only when there is no outer object.
        static_cast<IUnknown*>(*object)->AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override
    {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ~FreeThreadedMarshaler() = default;

    MarshalFace face_;
    ULONG references_ = 1;
};

}  // namespace

HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler)
{
    if (!marshaler)
        return E_POINTER;
    *marshaler = new (std::nothrow) FreeThreadedMarshaler(outer);
    return *marshaler ? S_OK : E_OUTOFMEMORY;
}
