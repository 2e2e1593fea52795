// Connection points: a source object (a hosted control) offers one connection point per outgoing
// interface through IConnectionPointContainer; a sink advises on it and gets a cookie back, and the
// source calls every advised sink's interface when it raises an event.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);
constexpr HRESULT CONNECT_E_ADVISELIMIT = static_cast<HRESULT>(0x80040201);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202);

struct IConnectionPointContainer;
// Enumerators of connections and connection points are not offered: both Enum calls answer E_NOTIMPL.
struct IEnumConnections;
struct IEnumConnectionPoints;

struct IConnectionPoint : IUnknown {
    STDMETHOD(GetConnectionInterface)(IID* iid) = 0;
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** container) = 0;
    // Keeps the sink's outgoing interface (CONNECT_E_CANNOTCONNECT when it has none) under a new cookie.
    STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) = 0;
    // CONNECT_E_NOCONNECTION for a cookie that names no connection.
    STDMETHOD(Unadvise)(DWORD cookie) = 0;
    STDMETHOD(EnumConnections)(IEnumConnections** connections) = 0;

protected:
    ~IConnectionPoint() = default;
};
DEFINE_INTERFACE_IID(IConnectionPoint, "B196B286-BAB4-101A-B69C-00AA00341D07");

struct IConnectionPointContainer : IUnknown {
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** points) = 0;
    // CONNECT_E_NOCONNECTION for an interface the source does not raise.
    STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};
DEFINE_INTERFACE_IID(IConnectionPointContainer, "B196B284-BAB4-101A-B69C-00AA00341D07");

namespace platform {

// One outgoing interface of a source object, kept inside the source: it shares the container's
// reference count and answers the container as its own.
class ConnectionPoint final : public IConnectionPoint {
public:
    // With repeatRefused, a sink that is already connected is refused (E_FAIL) instead of connected
    // again under a second cookie.
    ConnectionPoint(IConnectionPointContainer& container, const IID& iid, bool repeatRefused = false)
        : container_(container), iid_(iid), repeatRefused_(repeatRefused)
    {
    }
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;
    ~ConnectionPoint() { UnadviseAll(); }

    STDMETHOD(QueryInterface)(REFIID riid, void** object) override;
    STDMETHOD_(ULONG, AddRef)() override { return container_.AddRef(); }
    STDMETHOD_(ULONG, Release)() override { return container_.Release(); }
    STDMETHOD(GetConnectionInterface)(IID* iid) override;
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** container) override;
    STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) override;
    STDMETHOD(Unadvise)(DWORD cookie) override;
    STDMETHOD(EnumConnections)(IEnumConnections**) override { return E_NOTIMPL; }

    const IID& GetIid() const { return iid_; }
    // A check that runs before each advise and refuses it with its failure (the source's own rules).
    void SetAdviseCheck(std::function<HRESULT()> check) { adviseCheck_ = std::move(check); }
    // The advised sinks in advise order, each as the outgoing interface I (IDispatch for an event
    // interface) with a reference held: a copy, so that a sink may come or go while the source calls.
    template <class I>
    std::vector<CComPtr<I>> Sinks() const
    {
        std::vector<CComPtr<I>> sinks;
        sinks.reserve(sinks_.size());
        for (const auto& [cookie, sink] : sinks_)
            sinks.emplace_back(reinterpret_cast<I*>(sink.p));
        return sinks;
    }
    bool HasSinks() const { return !sinks_.empty(); }
    std::size_t SinkCount() const { return sinks_.size(); }
    // The cookies in advise order, and the sink of one as I without a reference (null once it is
    // unadvised): for a source whose sinks' lives are not their reference counts, which asks again
    // before each call.
    std::vector<DWORD> Cookies() const
    {
        std::vector<DWORD> cookies;
        for (const auto& entry : sinks_)
            cookies.push_back(entry.first);
        return cookies;
    }
    template <class I>
    I* SinkOf(DWORD cookie) const
    {
        const auto it = sinks_.find(cookie);
        return it == sinks_.end() ? nullptr : reinterpret_cast<I*>(it->second.p);
    }
    // Drops every connection.
    void UnadviseAll() { sinks_.clear(); }

private:
    IConnectionPointContainer& container_;
    IID iid_;
    bool repeatRefused_;
    std::function<HRESULT()> adviseCheck_;
    DWORD nextCookie_ = 1;
    std::map<DWORD, CComPtr<IUnknown>> sinks_;
};

}  // namespace platform
