// The tab row's calls into the shell that holds it.
#pragma once

#include <string>

class IZUpperTabOperations {
public:
    // A navigation or digit key pressed or released in the tab strip.
    virtual void OnKeyDown(int key, bool flag) = 0;
    virtual void OnKeyUp(int key, bool flag) = 0;
    // The keyboard focus goes back to the shell's ladder.
    virtual void ReturnFocus(bool flag) = 0;
    // The active tab's instrument.
    virtual void ChangeSymbol(const std::wstring& symbol) = 0;
    // A tab is being activated; the active index is already the new one.
    virtual void OnTabSwitching() = 0;
    virtual ~IZUpperTabOperations() = default;
};
