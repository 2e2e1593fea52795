// Cell layout settings: how much room a grid leaves around the text of a cell and whether its font
// counts as small. The grid obtains a settings object from its owner, passing a source of its font's
// current height, owns it and deletes it through the interface.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/types.h"

class IZCellLayoutSettingsItf {
public:
    virtual ~IZCellLayoutSettingsItf() = default;
    // Margins in pixels; which side of a cell each pads is the grid's decision.
    virtual int GetMargin1() const = 0;
    virtual int GetMargin2() const = 0;
    virtual int GetMargin3() const = 0;
    virtual int GetMargin4() const = 0;
    virtual bool IsSmallFont() const = 0;
};

// The holder in which the settings are handed over.
using ZCellLayoutSettingsPtr = std::unique_ptr<IZCellLayoutSettingsItf>;

// The height of the font in which the grid draws its cells, in the LOGFONTW convention (negative: a
// character height in pixels, positive: a cell height). Called anew on every query that needs the
// height, so a later change of the grid's font is seen; the height must outlive the settings.
using FontHeightSource = std::function<const LONG*()>;

// Fixed values for grids whose owner installs no settings of its own: margins 2, never a small font.
class ZCellLayoutDefSettings : public IZCellLayoutSettingsItf {
public:
    int GetMargin1() const override { return 2; }
    int GetMargin2() const override { return 2; }
    int GetMargin3() const override { return 2; }
    int GetMargin4() const override { return 2; }
    bool IsSmallFont() const override { return false; }
};

// The trading view's settings: margins 1, and a small font below a character height of 16 pixels (a
// positive cell height always counts as small).
class ZCellLayoutSettings : public IZCellLayoutSettingsItf {
public:
    explicit ZCellLayoutSettings(FontHeightSource source) : fontHeight(std::move(source)) {}

    int GetMargin1() const override { return 1; }
    int GetMargin2() const override { return 1; }
    int GetMargin3() const override { return 1; }
    int GetMargin4() const override { return 1; }
    bool IsSmallFont() const override;

protected:
    FontHeightSource fontHeight;
};

// A variant whose third and fourth margins follow the sign of the font height: 2 and 1 for a height of
// zero or below, 1 and 0 above. Margins 1 and 2 are 2.
class ZCTCellLayoutSettings : public IZCellLayoutSettingsItf {
public:
    explicit ZCTCellLayoutSettings(FontHeightSource source) : fontHeight(std::move(source)) {}

    int GetMargin1() const override;
    int GetMargin2() const override;
    int GetMargin3() const override;
    int GetMargin4() const override;
    bool IsSmallFont() const override;

protected:
    bool IsCharacterHeight() const;

    FontHeightSource fontHeight;
};
