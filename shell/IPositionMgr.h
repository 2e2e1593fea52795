// The font fitter's interface: it measures the parts of a view at every font size of a range and then
// answers, by table lookup, which size fits a width or a height and how large each part is at a size.
#pragma once

#include "module/hub/IFontSizeMatcher.h"
#include "platform/core/handles.h"
#include "platform/gdi/gdi_types.h"

#include <map>
#include <vector>

class IZShellWindow;
class IZWnd;

template <class Kind, class Size>
class IPositionMgr : public IFontSizeMatcher<Size> {
public:
    using WidthTable = std::vector<unsigned int>;
    using HeightTables = std::map<Kind, std::vector<unsigned int>>;

    virtual ~IPositionMgr() = default;
    // Keeps the window (whose DC gives the resolution), the range and the font source, and measures.
    virtual bool Init(const LOGFONTW& font, HWND window, unsigned int minSize, unsigned int maxSize,
                      IZShellWindow* fontSource) = 0;
    virtual void RegisterControl(Kind kind, IZWnd* part) = 0;
    virtual void ClearControls() = 0;
    // Measures every registered part at every size of the range into the given tables.
    virtual void Measure(const LOGFONTW& font, WidthTable& widths, HeightTables& heights) = 0;
    // Measures into the fitter's own tables.
    virtual void Refit(const LOGFONTW& font) = 0;
    virtual unsigned int GetControlHeight(const LOGFONTW& font, Kind kind, bool remeasure) = 0;
    virtual unsigned int GetControlHeightForWidth(unsigned int width, Kind kind) = 0;
    virtual void SetFont(const LOGFONTW& font) = 0;
    // Holds its place in the table; no implementation acts on it.
    virtual void Reserved(int value) = 0;
    // The new range is used by the next measurement.
    virtual void SetSizeRange(unsigned int minSize, unsigned int maxSize) = 0;
    virtual void GetMinMaxSizeForFont(SIZE& minSize, SIZE& maxSize, const LOGFONTW& font) = 0;
    virtual void GetMinMaxSize(SIZE& minSize, SIZE& maxSize) = 0;
    virtual unsigned int GetMinFontSize() = 0;
    virtual unsigned int GetMaxFontSize() = 0;
};
