// Drawing helpers the ladder's cells share: colours of the ladder's table, fonts by slot of its font set,
// text measures, and a guard that puts back the device context attributes a cell paint changes (the
// ladder's memory device context is shared by every cell).
#pragma once

#include <string>

#include "module/typelib/VexaAxEnums.h"
#include "platform/gdi/gdi_types.h"

class IZCellGrid;

namespace CellPaint {

// The colour of an index of the ladder's table; black for an index outside it.
COLORREF Color(const IZCellGrid& grid, EColorIndexes index);

// Selects the font of a slot of the ladder's font set (nothing for a slot that has none).
void SelectSlot(HDC dc, const IZCellGrid& grid, int slot);

// The text at (x, y) by dc's alignment.
void TextAt(HDC dc, int x, int y, const std::wstring& text);
// The text on one line, centred both ways in the area.
void DrawCentredLine(HDC dc, const std::wstring& text, RECT area);

// The extent of the text in dc's font.
SIZE TextExtent(HDC dc, const std::wstring& text);
// The ascent of dc's font (from its outline metrics).
int Ascent(HDC dc);

// Fills the rectangle with a solid brush of the colour, made and deleted for this call.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A line from (x0, y0) to (x1, y1), end excluded, in a pen made and deleted for this call.
void SolidLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour);

// A new font like dc's current one, underlined; the caller deletes it.
HFONT CreateUnderlinedFont(HDC dc);

// Saves dc's font, text colour, text alignment and background mode, and puts them back when it goes.
class SavedAttributes {
public:
    explicit SavedAttributes(HDC dc);
    ~SavedAttributes();
    SavedAttributes(const SavedAttributes&) = delete;
    SavedAttributes& operator=(const SavedAttributes&) = delete;

private:
    HDC dc_;
    HGDIOBJ font_;
    COLORREF textColor_;
    UINT align_;
    int bkMode_;
};

}  // namespace CellPaint
