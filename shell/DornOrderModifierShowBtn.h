// DornOrderModifierShowBtn: the small push button at the right end of the view's tab row that shows or
// hides an order modifier. It reads "<<" while the modifier is shown and ">>" while it is hidden; a click
// toggles the state, tells the listener and gives the focus back to the view. Whether the button itself
// is visible is a flag of its own, which the view's layout reads. It takes over an existing dialog
// control by subclassing it; the view's dialog reflects the button's notifications back to it.
#pragma once

#include <string>

#include "platform/atl/atl.h"

class DornOrderModifierShowBtn
    : public ATL::CWindowImpl<DornOrderModifierShowBtn, ATLControls::CButtonT<ATL::CWindow>> {
public:
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;  // 0x56000000

    // Told of every toggle with the new shown state.
    class IListener {
    public:
        virtual void OnOrderModifierShown(bool shown) = 0;

    protected:
        ~IListener() = default;
    };

    // The view's window, which takes the focus after a click.
    explicit DornOrderModifierShowBtn(HWND shell = nullptr) : shell(shell) {}
    ~DornOrderModifierShowBtn();
    DornOrderModifierShowBtn(const DornOrderModifierShowBtn&) = delete;
    DornOrderModifierShowBtn& operator=(const DornOrderModifierShowBtn&) = delete;

    void SetShell(HWND window) { shell = window; }
    // Not owned; null for none.
    void SetListener(IListener* value) { listener = value; }
    // The caption of the shown state, then the window shown or hidden by the visible flag.
    void Refresh();
    void SetShown(bool value);
    void Show(bool visible);
    bool IsShown() const { return shown; }
    bool IsVisible() const { return visible; }

    BEGIN_MSG_MAP(DornOrderModifierShowBtn)
        REFLECTED_COMMAND_CODE_HANDLER(BN_CLICKED, OnClicked)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

private:
    LRESULT OnClicked(WORD, WORD, HWND, BOOL&);

    std::wstring hiddenCaption = L">>";
    std::wstring shownCaption = L"<<";
    bool shown = true;
    bool visible = false;
    HWND shell;
    IListener* listener = nullptr;
};
