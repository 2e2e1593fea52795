// ZIconButton: a ZButton whose face shows a 16 x 16 icon of the module in place of a caption; 32 x 20
// pixels whatever the font. Everything else (face, states, commands, tooltip) is the button's.
#pragma once

#include <memory>

#include "controls/ZButton.h"

// An icon of a resource module shared by every button that shows it: loaded once per module and id,
// destroyed when the last holder lets go of it.
using SharedIcon = std::shared_ptr<std::remove_pointer_t<HICON>>;
SharedIcon LoadSharedIcon(HINSTANCE module, UINT resourceId);

class ZIconButton : public ZButton {
public:
    static constexpr SIZE kIconSize{16, 16};
    static constexpr SIZE kIconMargins{8, 2};

    explicit ZIconButton(bool checkable = false, bool rightClickEnabled = false);

    // The icon of that id in the module's resources (its own size); repaints without erasing.
    void SetIcon(UINT resourceId);
    HICON GetIcon() const { return icon.get(); }

    SIZE GetPreferredSize(const LOGFONTW* font) override { return GetIconButtonSize(); }
    SIZE GetFullSize(const LOGFONTW* font) override { return GetIconButtonSize(); }
    // An empty caption, then the button's window.
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    // The icon centred in the rectangle; no text.
    void DrawCaption(HDC dc, RECT& rect, bool ignoreCellColors) override;
    virtual SIZE GetIconButtonSize();

protected:
    SharedIcon icon;
};
