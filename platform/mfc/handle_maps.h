// The class library's handle maps: the permanent object of a handle (the one attached to it), and
// temporary wrappers for handles without one (FromHandle). A temporary wrapper lives while its handle
// does: each new one first lets go of those whose handles are gone, detached so that the handle is not
// touched, and so does the map when it goes.
#pragma once

#include <map>
#include <memory>

namespace platform::mfc {

// Traits: static bool Alive(H) (the handle still names something), static std::unique_ptr<T> Make(H)
// (a wrapper of it), static void Release(T&) (detaches the wrapper).
template <class H, class T, class Traits>
class HandleMap {
public:
    HandleMap() = default;
    ~HandleMap()
    {
        for (auto& [handle, wrapper] : temporary_)
            Traits::Release(*wrapper);
    }
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    T* Permanent(H handle) const
    {
        const auto it = permanent_.find(handle);
        return it == permanent_.end() ? nullptr : it->second;
    }
    bool Add(H handle, T* object) { return permanent_.emplace(handle, object).second; }
    void Remove(H handle, T* object)
    {
        const auto it = permanent_.find(handle);
        if (it != permanent_.end() && it->second == object)
            permanent_.erase(it);
    }
    template <class F>
    void ForEachPermanent(F f) const
    {
        for (const auto& [handle, object] : permanent_)
            f(handle, object);
    }

    T* Temporary(H handle)
    {
        if (!handle)
            return nullptr;
        if (T* p = Permanent(handle))
            return p;
        const auto it = temporary_.find(handle);
        if (it != temporary_.end())
            return it->second.get();
        for (auto t = temporary_.begin(); t != temporary_.end();) {
            if (Traits::Alive(t->first)) {
                ++t;
                continue;
            }
            Traits::Release(*t->second);
            t = temporary_.erase(t);
        }
        return temporary_.emplace(handle, Traits::Make(handle)).first->second.get();
    }

private:
    std::map<H, T*> permanent_;
    std::map<H, std::unique_ptr<T>> temporary_;
};

}  // namespace platform::mfc
