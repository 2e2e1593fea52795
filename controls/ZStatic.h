// ZStatic: a label window with its own painting: a text of one or more lines ("\n" separates them), a
// font scaled by a FontScale, the panel's text and background colours, and a preferred size measured
// on the text (or on a size text, so that a field keeps its size while its value changes).
#pragma once

#include <string>

#include "controls/ControlWindowHelpers.h"
#include "controls/FontScale.h"
#include "controls/IZControl.h"
#include "platform/mfc/afx.h"

class ZStatic : public CStatic, public virtual IZControl {
public:
    // format: the DrawTextW flags of the text.
    explicit ZStatic(UINT textFormat);
    // Destroys the window, then the label's font.
    ~ZStatic() override;

    // The text's size in that font (scaled): the widest line by the sum of the lines' heights, a
    // trailing "\n" adding an empty line; measured on the size text when there is one. No margins.
    // Without a font, in the label's own.
    SIZE GetPreferredSize(const LOGFONTW* measureFont) override;
    // Creates the scaled font and gives it to the window (without redrawing); the previous font goes.
    void SetFont(const LOGFONTW& newFont) override;
    // With a window: moves it with repainting.
    void Move(const RECT& rect) override;
    using IZControl::SetParent;

    SIZE GetFullSize(const LOGFONTW* measureFont) override { return GetPreferredSize(measureFont); }
    // Without a window: creates the static window (WS_CHILD | WS_VISIBLE) with the text, and gives it
    // the label's font when one was set before.
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    // Destroys the window when there is one; the handle is cleared in any case.
    void Destroy() override;
    // Stores the text, counts its lines and repaints; neither measures nor asks for a layout (the
    // owner does when the size matters).
    void SetText(const std::wstring& newText) override;
    // Entry 10 as the text colour, entry 0 as the background; repaints.
    void SetColors(const ZPanelColors& colors) override;
    void Show(bool show) override;
    // With a window: the whole client area, erasing.
    void Invalidate() override;
    // Locking stops redrawing (WM_SETREDRAW with the negated flag).
    void LockUpdate(bool lock) override;

    // Takes effect only while the label has no window.
    void SetFontScale(const FontScale& scale);
    const FontScale& GetFontScale() const { return fontScale; }
    void SetSizeText(const std::wstring& newSizeText) { sizeText = newSizeText; }
    const std::wstring& GetText() const { return text; }
    int GetLineCount() const { return lineCount; }
    UINT GetFormat() const { return format; }
    COLORREF GetTextColor() const { return textColor; }
    COLORREF GetBackgroundColor() const { return backgroundColor; }
    // format = (format without remove) | add.
    virtual void ModifyTextFormat(UINT remove, UINT add);

    void OnPaint();

protected:
    bool HasWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    // The window while there is one, else null.
    HWND LiveWindow() const { return HasWindow() ? m_hWnd : nullptr; }

    FontScale fontScale;
    std::wstring text;
    std::wstring sizeText;
    int lineCount = 0;
    ScaledWindowFont font;
    COLORREF backgroundColor;
    COLORREF textColor;
    UINT format;

    DECLARE_MESSAGE_MAP()
};
