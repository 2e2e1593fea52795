#include "tests/module/control/ControlFixture.h"

#include "platform/atl/atl_base.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/resources/library.h"
#include "platform/window/message_queue.h"
#include "shell/ZShell.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/temp_dir.h"

namespace controltest {

ControlTest::ControlTest()
{
    vexa::test::RegisterEnglishResources();
    const std::wstring path = platform::WideFromUtf8((vexa::test::BuildDir() / "resources" / "VexaRes.dll").string());
    resources_ = LoadLibraryW(path.c_str());
    EXPECT_TRUE(resources_);
    previous_ = ATL::_AtlBaseModule.SetResourceInstance(resources_);
    platform::RegisterFlexGrid();
    parent_ = Make(WS_POPUP | WS_VISIBLE, RECT{20, 20, 420, 720});
    host.currentAccount = vexa::host::HostAccount{};
    host.market = &market;
    host.confirmInsideOrderCalls = true;
    EXPECT_EQ(CComObject<VexaControl>::CreateInstance(&control), S_OK);
    control->AddRef();
    host.control = control;
}

ControlTest::~ControlTest()
{
    host.control = nullptr;
    control->Release();
    platform::UnregisterFlexGrid();
    platform::FlexGridSwitches() = {};
    ATL::_AtlBaseModule.SetResourceInstance(previous_);
    FreeLibrary(resources_);
}

HRESULT ControlTest::Initialize()
{
    const HRESULT hr = control->Initialize(Parent(), &host);
    Pump();
    return hr;
}

void ControlTest::Pump() { platform::PumpMessages(); }

}  // namespace controltest
