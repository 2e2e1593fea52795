// HandleTable: maps handle values to the objects behind them. Values come from one counter shared by
// every table, so a value is never reused soon and a value of one kind never names an object of another.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/handles.h"

namespace platform {

// The next free handle value: a multiple of 4 above 0x10000, below 2^31, skipping values still in use
// once the counter wraps.
std::uint32_t AllocateHandleValue();
void ReleaseHandleValue(std::uint32_t value);

template <typename H, typename T>
class HandleTable {
public:
    HandleTable() = default;
    // A table of the process may still be asked by the destructors of other statics after its own ran:
    // it then answers from the emptied map, never from the kept object.
    ~HandleTable() { lastValue_ = 0; }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    H Add(std::shared_ptr<T> object)
    {
        const std::uint32_t v = AllocateHandleValue();
        objects_.emplace(v, std::move(object));
        return HandleFromValue<H>(v);
    }

    // The object behind h, or null when h is unknown or was removed. Drawing and messages look up the
    // same few handles again and again, so the last one found is kept beside the table (the layer runs
    // on one thread).
    T* Find(H h) const
    {
        const std::uint32_t v = HandleValue(h);
        if (v == lastValue_ && v != 0)
            return lastObject_;
        auto it = objects_.find(v);
        if (it == objects_.end())
            return nullptr;
        lastValue_ = v;
        lastObject_ = it->second.get();
        return lastObject_;
    }

    std::shared_ptr<T> FindShared(H h) const
    {
        auto it = objects_.find(HandleValue(h));
        return it == objects_.end() ? nullptr : it->second;
    }

    bool Contains(H h) const { return objects_.count(HandleValue(h)) != 0; }

    // Removes h and hands back its object (null when unknown).
    std::shared_ptr<T> Remove(H h)
    {
        auto it = objects_.find(HandleValue(h));
        if (it == objects_.end())
            return nullptr;
        std::shared_ptr<T> object = std::move(it->second);
        objects_.erase(it);
        if (lastValue_ == HandleValue(h))
            lastValue_ = 0;
        ReleaseHandleValue(HandleValue(h));
        return object;
    }

    std::size_t Size() const { return objects_.size(); }

    template <typename F>
    void ForEach(F&& f) const
    {
        for (const auto& [v, object] : objects_)
            f(HandleFromValue<H>(v), *object);
    }

private:
    std::unordered_map<std::uint32_t, std::shared_ptr<T>> objects_;
    mutable std::uint32_t lastValue_ = 0;  // 0 is never a handle value
    mutable T* lastObject_ = nullptr;
};

}  // namespace platform
