// COptionModelButton: the push button of the special-properties row whose caption is the abbreviation of
// the option model the host uses ("Dummy" while there is none). A click asks the owner to let the trader
// choose another model, with the button's window as the parent of what the host shows. It starts hidden.
#pragma once

#include <functional>
#include <string>

#include "controls/FontScale.h"
#include "controls/ZButton.h"

class COptionModelButton : public ZButton {
public:
    using ClickCallback = std::function<void(HWND)>;
    using AbbreviationGetter = std::function<std::wstring()>;

    COptionModelButton(ClickCallback click, AbbreviationGetter abbreviation);

    void SetFontScale(const FontScale& scale);
    const FontScale& GetFontScale() const { return fontScale; }
    // The caption from the abbreviation the getter answers now.
    void UpdateCaption();

    // The text in a one-cell caption in the font scale; the text stays as it is, whatever characters
    // it holds.
    void SetText(const std::wstring& text) override;

    BEGIN_MSG_MAP(COptionModelButton)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        CHAIN_MSG_MAP(ZButton)
    END_MSG_MAP()

private:
    // Calls back only for a release that completes a press on the button; the button's own release
    // handling follows.
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled);

    FontScale fontScale;
    ClickCallback click;
    AbbreviationGetter abbreviation;
};
