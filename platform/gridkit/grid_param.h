// The grid parameters: the settings of one grid that are not cells (the update lock, the mouse
// selection switch) and its properties (the colours of the areas that no cell covers).
#pragma once

#include <map>
#include <memory>

#include "platform/core/colorref.h"
#include "platform/gridkit/grid_style.h"

class CGXProperties {
public:
    // Colour numbers (GX_COLOR_BACKGROUND, ...); colours may name system colours (GXSysColor).
    void SetColor(int index, COLORREF color) { m_colors[index] = color; }
    // The colour set for the number; unset numbers answer the window colour.
    COLORREF GetColor(int index) const;

private:
    std::map<int, COLORREF> m_colors;
};

class CGXGridParam {
public:
    CGXGridParam() : m_properties(std::make_unique<CGXProperties>()) {}

    CGXProperties* GetProperties() { return m_properties.get(); }
    const CGXProperties* GetProperties() const { return m_properties.get(); }

    // While the update lock is set the grid invalidates nothing; the code that set it restores the
    // previous value and redraws when the lock was off before. Answers the previous value.
    BOOL SetLockUpdate(BOOL lock)
    {
        const BOOL previous = m_lockUpdate;
        m_lockUpdate = lock ? TRUE : FALSE;
        return previous;
    }
    BOOL IsLockUpdate() const { return m_lockUpdate; }

    // Whether a press on a cell selects its row (on by default).
    void EnableSelection(BOOL enable) { m_selectionEnabled = enable ? TRUE : FALSE; }
    BOOL IsSelectionEnabled() const { return m_selectionEnabled; }

private:
    std::unique_ptr<CGXProperties> m_properties;
    BOOL m_lockUpdate = FALSE;
    BOOL m_selectionEnabled = TRUE;
};
