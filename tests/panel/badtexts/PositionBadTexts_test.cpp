#include <gtest/gtest.h>

#include <exception>

#include "panel/ZPositionInformationControl.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

TEST(PositionBadTextsTest, APositionFormatThatFailsGivesTheNoValueText)
{
    // Another test of the binary may have registered the module in this process already.
    try {
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"BadTexts.dll", L"", L"", L"" BAD_TEXTS_DIR,
                                                     false);
    } catch (const std::exception&) {
    }
    ZPositionInformationControl display(0, nullptr);
    COrderRoutingConnectionState connected;
    connected.connected = true;
    display.OnConnectionState(connected);
    AccountPositionDetails position;
    position.state = 2;
    position.quantity = 3;
    display.OnPositionDetails(position, {});
    EXPECT_EQ(display.GetText(), L"N/A");
    // The OTE part's format is missing: the caption is left empty.
    display.SetOTEDisplayMode(1 | 2);
    EXPECT_EQ(display.GetText(), L"");
    display.OnClick(true);  // no window, no operations: nothing happens
}

}  // namespace
