// The tab strip's tests: a recording strip (captions and fallback captions per index, tooltip texts,
// every reaction and every caption request in order) as a child of the framed popups' owner window,
// pixel pictures of small canvases, and the nine tab colours as distinct values.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "popups/ZTabCtrl.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/popups/FramedPopupFixture.h"

namespace vexa::test {

// A caption of two lines; on one line the strip gets line1 followed by line2.
struct TabCaption {
    std::wstring line1;
    std::wstring line2;
};

class RecordingTabStrip : public ZTabCtrl {
public:
    ~RecordingTabStrip() override { Destroy(); }

    void OnActiveTabChanged(int index) override { Record("active", index); }
    void OnKeyDown(int key) override { Record("keydown", key); }
    void OnKeyUp(int key) override { Record("keyup", key); }
    void OnTabClicked(int index) override { Record("click", index); }
    void CloseTab(int index) override { Record("close", index); }
    void OnWindowDestroyed() override { Record("destroyed", 0); }
    void GetTabCaption(int index, std::wstring& line1, std::wstring* line2) override
    {
        Answer(captions, "caption", index, line1, line2);
    }
    void GetTabFallbackCaption(int index, std::wstring& line1, std::wstring* line2) override
    {
        Answer(fallbacks, "fallback", index, line1, line2);
    }
    bool HasToolTip(int index) override { return !ToolTipOf(index).empty(); }
    std::wstring GetToolTipText(int index) override { return ToolTipOf(index); }

    // The reactions in order ("click 1"), and separately the caption requests ("caption2 0": the
    // two-line caption of item 0).
    std::vector<std::string> calls;
    std::vector<std::string> requests;
    std::vector<TabCaption> captions;
    std::vector<TabCaption> fallbacks;
    std::vector<std::wstring> toolTips;

private:
    void Record(const char* what, int value) { calls.push_back(std::string(what) + " " + std::to_string(value)); }
    void Answer(const std::vector<TabCaption>& from, const char* what, int index, std::wstring& line1,
                std::wstring* line2)
    {
        requests.push_back(std::string(what) + (line2 ? "2 " : "1 ") + std::to_string(index));
        const TabCaption c = index < static_cast<int>(from.size()) ? from[static_cast<std::size_t>(index)]
                                                                   : TabCaption{};
        if (line2) {
            line1 = c.line1;
            *line2 = c.line2;
        } else {
            line1 = c.line1 + c.line2;
        }
    }
    std::wstring ToolTipOf(int index) const
    {
        return index >= 0 && index < static_cast<int>(toolTips.size()) ? toolTips[static_cast<std::size_t>(index)]
                                                                       : std::wstring();
    }
};

// The base font of the strips under test: 8 points of face text 256.
inline LOGFONTW TabBaseFont(LONG height = -11)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    SetLogFontFaceName(font, GetTabButtonFontFace());
    return font;
}

// Nine distinct tab colours, and a panel table that carries them in entries 14 to 22.
inline ZTabButton::Colours DistinctTabColours()
{
    return {0x101010, 0x202020, 0x303030, 0x404040, 0x505050, 0x606060, 0x707070, 0x808080, 0x909090};
}
inline ZPanelColors PanelWithTabColours(COLORREF background = 0xA0A0A0)
{
    ZPanelColors colors;
    colors[ZPanelColors::kBackground] = background;
    const ZTabButton::Colours tab = DistinctTabColours();
    for (int i = 0; i < ZTabButton::kColourCount; ++i)
        colors[ZPanelColors::kTabStripFirst + i] = tab[static_cast<std::size_t>(i)];
    return colors;
}

// A canvas as rows of characters, one per pixel, after a legend of colours; '?' for any other colour.
inline std::vector<std::string> Picture(const Canvas& canvas, const std::map<COLORREF, char>& legend)
{
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.Height(); ++y) {
        std::string row;
        for (int x = 0; x < canvas.Width(); ++x) {
            const auto found = legend.find(canvas.At(x, y));
            row += found == legend.end() ? '?' : found->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// The legend of the nine tab colours: '0' to '8', and '.' for the canvas's white.
inline std::map<COLORREF, char> TabColourLegend()
{
    std::map<COLORREF, char> legend{{RGB(255, 255, 255), '.'}};
    const ZTabButton::Colours colours = DistinctTabColours();
    for (int i = 0; i < ZTabButton::kColourCount; ++i)
        legend[colours[static_cast<std::size_t>(i)]] = static_cast<char>('0' + i);
    return legend;
}

// A strip in the owner window, made with its captions, in the flat or the gradient style.
class TabStripTest : public MenuPopupTest {
protected:
    static constexpr RECT kStripRect{0, 0, 300, 40};

    void Make(const std::vector<TabCaption>& captions, bool gradient = true, RECT rect = kStripRect)
    {
        platform::PumpMessages();  // the owner's first paint, which would cover the strip
        strip.captions = captions;
        strip.SetStyle(ZTabCtrl::MakeStyle(gradient));
        strip.SetFont(TabBaseFont());
        strip.Create(0, owner, rect);
        for (std::size_t i = 0; i < captions.size(); ++i)
            strip.AddTab();
        platform::PumpMessages();
    }
    RECT TabRect(int index) const { return strip.GetItem(index).rect; }
    // The screen point of a client point of the strip.
    POINT OnScreen(POINT client) const
    {
        ClientToScreen(strip, &client);
        return client;
    }
    POINT TabCentre(int index) const
    {
        const RECT r = TabRect(index);
        return OnScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    RecordingTabStrip strip;
};

}  // namespace vexa::test
