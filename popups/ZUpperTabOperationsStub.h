// The shell's side of the instrument tabs when no shell is there: every operation does nothing. One
// instance stands in for the life of the module.
#pragma once

#include "shell/faces/IZUpperTabOperations.h"

class ZUpperTabOperationsStub final : public IZUpperTabOperations {
public:
    void OnKeyDown(int, bool) override {}
    void OnKeyUp(int, bool) override {}
    void ReturnFocus(bool) override {}
    void ChangeSymbol(const std::wstring&) override {}
    void OnTabSwitching() override {}

    static ZUpperTabOperationsStub& Instance()
    {
        static ZUpperTabOperationsStub stub;
        return stub;
    }
};
