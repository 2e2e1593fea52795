// The painters of the closed drop-down lists: the skin of a control is a bitmap of four rows (normal,
// hot, pressed, disabled) whose left cap, middle and right cap (with the arrow) are stretched over the
// control; the caption and the focus frame go on top, all composed off screen and copied at once.
// ITPControlVisual is the painter's face, TPControlVisual the drawing, TPComboVisual the combo box's
// skin. Skin bitmaps are loaded from the resources once per process (LoadCachedBitmap).
#pragma once

#include "platform/core/cstring.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/gdi_objects.h"

class CWnd;

// What a control hands to its visual.
struct TPControlFlags {
    bool hot = false;       // the mouse is over the control (the control's draw state says so)
    bool gradient = false;  // the gradient look: chooses the skin bitmap
    bool centred = false;   // the caption centred; else 5 pixels in from the left
    bool reserved = false;
};

// The draw state a control computes for its visual (not the buttons' ButtonDrawState).
namespace TPDrawState {
constexpr UINT kNormal = 0;
constexpr UINT kPressed = 1;  // the list is dropped
constexpr UINT kHot = 2;
constexpr UINT kFocused = 8;
constexpr UINT kDisabled = 32;
}  // namespace TPDrawState

// A skin's resource ids and its layout.
constexpr UINT kComboSkinGradient = 4042;
constexpr UINT kComboSkinFlat = 4043;
constexpr int kSkinRowHeight = 23;

// No virtual destructor: visuals are deleted through their own type.
class ITPControlVisual {
public:
    // The window's chamfered outline as its region; adds WS_CLIPSIBLINGS.
    virtual void SetWindowShape(CWnd* wnd) = 0;
    // Paints the control into target's area: nothing without a DC or with an area less than 5 pixels
    // wide or high. background 0xFFFFFFFF fills nothing; a null font takes GetFont's.
    virtual void Draw(const CString* caption, const TPControlFlags* flags, CDC* target, const RECT* area,
                      UINT drawState, COLORREF background, const LOGFONTW* font) = 0;
    // The part's rectangle (0 left cap, 1 middle, 2 right cap) in the skin's row of the draw state;
    // answers the row's bottom.
    virtual int GetPartRect(UINT drawState, int part, const SIZE* bitmapSize, RECT* out) = 0;
    virtual UINT GetBitmapId(const TPControlFlags* flags) = 0;
    // The default caption font: "Tahoma", weight 400, 8 points on the DC's resolution. False without a
    // DC, with an empty area or without out.
    virtual bool GetFont(CDC* dc, const RECT* area, LOGFONTW* out) = 0;
    // Draw's work, into the off-screen DC at the area.
    virtual void DrawContent(const CString* caption, const TPControlFlags* flags, CDC* dc, const RECT* area,
                             UINT drawState, COLORREF background, const LOGFONTW* font) = 0;

protected:
    ~ITPControlVisual() = default;
};

class TPControlVisual : public ITPControlVisual {
public:
    void SetWindowShape(CWnd* wnd) override;
    void Draw(const CString* caption, const TPControlFlags* flags, CDC* target, const RECT* area, UINT drawState,
              COLORREF background, const LOGFONTW* font) override;
    bool GetFont(CDC* dc, const RECT* area, LOGFONTW* out) override;
    void DrawContent(const CString* caption, const TPControlFlags* flags, CDC* dc, const RECT* area, UINT drawState,
                     COLORREF background, const LOGFONTW* font) override;

protected:
    ~TPControlVisual() = default;
    // The skin's three parts stretched over the area; answers the caption's rectangle (empty when no
    // skin could be drawn).
    RECT DrawBackground(const TPControlFlags* flags, CDC* dc, const RECT* area, UINT drawState);
    // The caption in the rectangle; answers the text's box.
    RECT DrawCaption(const CString& caption, const TPControlFlags* flags, CDC* dc, RECT rect, UINT drawState,
                     const LOGFONTW* font);
    static void DrawFocusFrame(CDC* dc, const RECT& box);

    bool noPrefix_ = false;  // the caption drawn without "&" processing
};

class TPComboVisual final : public TPControlVisual {
public:
    TPComboVisual() { noPrefix_ = true; }
    // Rows: states 0, 4 and 8 at y 0; 2 and 10 at 30; 1 at 60; 32 at 90; others at 0. Parts: the left
    // cap x 0 to 4, the middle x 6 to 7, the right cap the last 22 columns.
    int GetPartRect(UINT drawState, int part, const SIZE* bitmapSize, RECT* out) override;
    // 4042 in the gradient look, else 4043.
    UINT GetBitmapId(const TPControlFlags* flags) override;
};

// The bitmap resource of that id, loaded through the class library's resource search on first use and
// kept under (id, second) for the process; null when it cannot be loaded (not kept, so a later call
// tries again).
CBitmap* LoadCachedBitmap(UINT id, UINT second);
// Releases the cached bitmaps (when the module that owns the resources goes).
void ReleaseCachedBitmaps();

// What the combo boxes with visuals share.
// Their draw state: disabled; else pressed while the list is open; else focused and hot.
UINT GetComboDrawState(HWND combo, bool hot);
// Hover tracking of a closed combo box (the mouse is captured while over it, to see it leave): answers
// true when the message is taken (the list is open: hot is only cleared).
bool TrackComboHover(HWND combo, bool& hot, POINT client);
// A text colour that reads on the background (black or white).
COLORREF ContrastingTextColor(COLORREF background);
