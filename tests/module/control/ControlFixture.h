// The control as a host holds it: the test host with a tradeable account over the simulated market,
// a parent window of the host, the English texts and the ladder's resources, and one control object.
#pragma once

#include <gtest/gtest.h>

#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "module/control/VexaControl.h"
#include "tests/platform/window/window_fixture.h"

#pragma GCC visibility push(hidden)

namespace controltest {

class ControlTest : public vexa::test::WindowTest {
protected:
    ControlTest();
    ~ControlTest() override;

    // Initialize with the host's site in the parent window.
    HRESULT Initialize();
    void Pump();
    UINT Parent() const { return HandleValue(parent_); }

    vexa::host::TestHost host;
    vexa::host::SimulatedMarket market;
    CComObject<VexaControl>* control = nullptr;

private:
    HWND parent_ = nullptr;
    HMODULE resources_ = nullptr;
    HINSTANCE previous_ = nullptr;
};

}  // namespace controltest

#pragma GCC visibility pop
