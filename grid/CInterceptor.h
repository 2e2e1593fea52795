// Window-message interceptors: a foreign window (one whose procedure belongs to someone else, such as a
// hosted control's) is subclassed once, and any number of interceptors look at its messages, some
// before the window's own procedure and some after it. A before-interceptor that marks a message
// handled keeps it from the window and from every later interceptor.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "platform/window/messages.h"

class CInterceptor {
public:
    CInterceptor() = default;
    CInterceptor(const CInterceptor&) = delete;
    CInterceptor& operator=(const CInterceptor&) = delete;
    // Unregisters.
    virtual ~CInterceptor();

    // Called for each wanted message; a before-interceptor sets handled to keep the message, and its
    // result is the message's. The result and flag of an after-interceptor are ignored.
    virtual LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool before, bool& handled) = 0;

    // Adds the interceptor to its window's lists (subclassing the window on the first registration on
    // it); one registration at a time: registering again moves it to the end of its list.
    void Register();
    // Takes it off its list. When the window's lists are then empty, the previous procedure goes back,
    // unless another procedure was put over the interceptors' meanwhile: then the empty entry keeps
    // passing every message on until the window goes.
    void Unregister();

    // The procedure of every subclassed window.
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND GetWindow() const { return window_; }
    bool IsRegistered() const { return registration_ != 0; }

protected:
    std::set<UINT> messages_;
    HWND window_ = nullptr;
    bool before_ = false;

private:
    // The window and the number of the current registration (0 for none).
    HWND registeredWindow_ = nullptr;
    std::uint64_t registration_ = 0;
};

// An interceptor that hands each message to the function registered for it.
class CInterceptorEx : public CInterceptor {
public:
    using Handler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)>;

    // Replaces the function of the message; the message is wanted from the next Attach on.
    void SetHandler(UINT message, Handler handler) { handlers_[message] = std::move(handler); }
    // Wants the messages that have functions and registers on the window, before or after its procedure.
    void Attach(HWND hwnd, bool before);

    LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool before, bool& handled) override;

private:
    std::map<UINT, Handler> handlers_;
};
