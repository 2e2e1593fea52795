// The special-properties row inside the real order-entry panel, in a reflecting top-level host: the
// panel's fourteen callbacks recorded with settable answers, the real hub (whose host-event face the
// tests drive) answering a settable option-model abbreviation, and a layout root above the panel that
// lays it out again when the row asks for a layout. Header-only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/IZWnd.h"
#include "module/hub/ZShellMgr.h"
#include "panel/ZOrderSpecialPropertiesControlRow.h"
#include "panel/ZTrelvoCtrlPanel.h"
#include "tests/panel/PanelFixtures.h"
#include "tests/panel/SpecialPropertiesFixture.h"

namespace panel_test {

// The fourteen callbacks, each writing one line into the log; the getters answer the fields.
struct RecordingRowCallbacks {
    std::vector<std::string> log;
    bool chainAnswer = true;
    int ratio = 1;
    bool modeState = false;
    bool chartClosed = true;
    CDomCompressionMode domMode{};
    bool splitMarket = false;
    // Runs inside SetManualFillMode, as the shell's re-broadcast of the enablements does.
    std::function<void(bool)> onManualFillMode;

    ZTrelvoCtrlPanelCallbacks Make()
    {
        ZTrelvoCtrlPanelCallbacks c;
        c.changeDurationFillPolicy = [this](const ZDurationFillPolicyType& v) {
            Note("duration " + std::to_string(v.duration) + "/" + std::to_string(v.fillPolicy));
        };
        c.changeDefaultStopAction = [this](eZStopAction a) { Note("stop " + std::to_string(a)); };
        c.changeOrderSpecPropPanelShowMode = [this](bool minimize) { Note("minimize " + std::to_string(minimize)); };
        c.setManualFillMode = [this](bool on) {
            Note("manual " + std::to_string(on));
            if (onManualFillMode)
                onManualFillMode(on);
        };
        c.executeChainCommand = [this](ZChainCommand command) {
            Note("chain " + std::to_string(command));
            return chainAnswer;
        };
        c.setScaleCompression = [this](bool on) { Note("scale " + std::to_string(on)); };
        c.getScaleCompressionRatio = [this] { return ratio; };
        c.getScaleCompressionModeState = [this] { return modeState; };
        c.isChartWindowClosed = [this] { return chartClosed; };
        c.setDomCompression = [this](bool more) { Note("dom " + std::to_string(more)); };
        c.getDomCompressionMode = [this] { return domMode; };
        c.isSplitMarketEnabled = [this] { return splitMarket; };
        c.changeGreekType = [this](EGreekType type) { Note("greek " + std::to_string(type)); };
        c.selectOptionModel = [this](HWND parent) { Note(parent ? "option model" : "option model without parent"); };
        return c;
    }
    void Note(std::string line) { log.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

class RecordingHub : public ZShellMgr {
public:
    std::wstring GetOptionModelAbbr() override { return abbreviation; }
    std::wstring abbreviation = L"B&S";
};

// The panel's layout parent: counts the requests and lays the panel out again at its rectangle.
class LayoutRoot : public IZWnd {
public:
    SIZE GetPreferredSize(const LOGFONTW*) override { return SIZE{}; }
    void SetFont(const LOGFONTW&) override {}
    void Move(const RECT&) override {}
    void RequestLayout() override
    {
        ++requests;
        if (panel)
            panel->Move(panelRect);
    }
    ZTrelvoCtrlPanel* panel = nullptr;
    RECT panelRect{};
    int requests = 0;
};

class SpecialRowTest : public vexa::test::SpecialPropertiesTest {
protected:
    // Wide enough for every property of the line.
    static constexpr RECT kWidePanel{0, 0, 390, 60};

    explicit SpecialRowTest(RECT panelRect = kWidePanel) : panel(callbacks.Make())
    {
        root.panel = &panel;
        root.panelRect = panelRect;
        panel.SetParent(&root);
        panel.Create(1, host, panelRect);
        panel.SetFont(PanelFont());
        panel.SetShellMgr(&hub);
        panel.AddRow(3, nullptr, -1, true);
        row = dynamic_cast<ZOrderSpecialPropertiesControlRow*>(panel.GetRow(3));
        EXPECT_TRUE(row);
        panel.Move(panelRect);
        Pump();
    }

    // The panel at a new width, laid out.
    void Resize(int width)
    {
        root.panelRect.right = root.panelRect.left + width;
        panel.Move(root.panelRect);
        Pump();
    }
    HWND Window(int property) const
    {
        return row->GetChildren()[static_cast<std::size_t>(property)].control->GetWindowHandle();
    }
    bool Enabled(int property) const { return IsWindowEnabled(Window(property)) != FALSE; }
    bool Shown(int property) const { return IsWindowVisible(Window(property)) != FALSE; }
    // Shown with room in the line (a property without room keeps an empty rectangle).
    bool TakesRoom(int property) const
    {
        const RECT r = Placed(property);
        return Shown(property) && r.right > r.left;
    }
    // The child's rectangle in the panel's client coordinates.
    RECT Placed(int property) const
    {
        RECT r{};
        GetWindowRect(Window(property), &r);
        MapWindowPoints(nullptr, panel.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    RecordingRowCallbacks callbacks;
    RecordingHub hub;
    LayoutRoot root;
    ZTrelvoCtrlPanel panel;
    ZOrderSpecialPropertiesControlRow* row = nullptr;
};

}  // namespace panel_test
