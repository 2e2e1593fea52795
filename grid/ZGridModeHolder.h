// The interaction mode a ladder owns, and the one way a mode that an operation returned becomes the
// current one. Every call into a mode goes through Call or Run. A mode that is replaced while calls into
// modes are running (a mode that switches the ladder's mode from inside its own operation) stays alive
// until the outermost of those calls has returned, so the operation that replaced it can still return;
// nothing calls it again. Once the outermost call that put another mode in place has returned, the
// holder tells its owner, whose state may hang on the kind of mode that is current.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "grid/IZGridMode.h"

class ZGridModeHolder {
public:
    ZGridModeHolder() = default;
    ZGridModeHolder(const ZGridModeHolder&) = delete;
    ZGridModeHolder& operator=(const ZGridModeHolder&) = delete;
    ~ZGridModeHolder();

    // The current mode; null before the first one.
    IZGridMode* Get() const { return current_.get(); }

    // Installs a mode that an operation returned: null (the mode was replaced meanwhile), the current
    // mode and a mode already replaced change nothing; any other mode becomes the current one, owned
    // from now on, and the previous one is deleted (once no call into a mode is running).
    void Install(IZGridMode* returned);

    // Calls an operation of the current mode and answers its result; without a mode nothing is called
    // and the answer is the result type's default (null, false).
    template <class Op>
    auto Call(Op&& op)
    {
        using Result = decltype(op(std::declval<IZGridMode&>()));
        if (!current_) {
            if constexpr (std::is_void_v<Result>)
                return;
            else
                return Result{};
        }
        if constexpr (std::is_void_v<Result>) {
            {
                Depth depth(*this);
                op(*current_);
            }
            NoteSwitch();
        } else {
            Result result = [&] {
                Depth depth(*this);
                return op(*current_);
            }();
            NoteSwitch();
            return result;
        }
    }

    // Calls an operation that answers a mode, and installs that mode.
    template <class Op>
    void Run(Op&& op)
    {
        if (!current_)
            return;
        {
            Depth depth(*this);
            Install(op(*current_));
        }
        NoteSwitch();
    }

    // Called once the outermost call into a mode (or an Install outside any) has returned after another
    // mode was put in place; not while an exception leaves the call (the next call that returns tells).
    void OnSwitched(std::function<void()> listener) { onSwitched_ = std::move(listener); }

    // Whether a call into a mode is running.
    bool IsCalling() const { return depth_ > 0; }

    // Deletes the current mode and the replaced ones; for the ladder's end, outside any call into a mode
    // (a mode's destructor may still read its ladder).
    void Clear();

private:
    void NoteSwitch();

    class Depth {
    public:
        explicit Depth(ZGridModeHolder& holder) : holder_(holder) { ++holder_.depth_; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        ~Depth()
        {
            if (--holder_.depth_ == 0)
                holder_.retired_.clear();
        }

    private:
        ZGridModeHolder& holder_;
    };

    std::unique_ptr<IZGridMode> current_;
    // Replaced modes waiting for the outermost call to return.
    std::vector<std::unique_ptr<IZGridMode>> retired_;
    int depth_ = 0;
    bool switched_ = false;
    std::function<void()> onSwitched_;
};
