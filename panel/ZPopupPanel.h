// ZPopupPanel: the popup that the special-properties row's extension button opens. It borrows the row's
// controls that did not fit into the line: their windows move into the popup while it is open and go
// back to their former parent when it closes. It lays them out three to a row and tells its owner to
// close it when it loses activation or Escape is released in it.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "controls/ZComplexControl.h"
#include "panel/CPopupPanel.h"

class ZPopupPanel : public CPopupPanel, public ZComplexControl {
public:
    static constexpr COLORREF kBackgroundColor = 0x919191;
    static constexpr UINT kChildId = 65535;
    static constexpr int kGap = 5;     // between the controls of a row
    static constexpr int kRowGap = 3;  // between rows
    static constexpr int kHMargin = 5;
    static constexpr int kVMargin = 3;
    static constexpr int kPerRow = 3;

    explicit ZPopupPanel(std::function<void()> onClose);
    // Gives the borrowed controls back before the window goes, so that their windows survive it.
    ~ZPopupPanel() override;

    // Moves the control's window into the popup and appends a child entry for it. A control without a
    // window of its own, one borrowed already, or a call before the popup has a window borrows nothing
    // (false).
    bool AddControl(const std::shared_ptr<IZControl>& control);
    // Every borrowed window goes back to its former parent; the child list is emptied.
    void ReturnControls();
    // 0: the tallest child's preferred height.
    void SetRowHeight(int height) { rowHeight = height; }
    // A deactivation caused by a left press on this window does not close the popup: the window (the
    // button that opened it) closes it on release.
    void SetOpenerWindow(HWND opener) { openerWindow = opener; }

    int GetRowHeight(const LOGFONTW* measureFont);
    // The size of every row of three for that font.
    std::vector<SIZE> ComputeRows(const LOGFONTW* measureFont);

    SIZE GetPreferredSize(const LOGFONTW* measureFont) override;
    void SetFont(const LOGFONTW& newFont) override;
    // In screen coordinates.
    void Move(const RECT& rect) override;
    void RequestLayout() override;
    // The rectangle is in the parent's client coordinates; nothing when the window exists.
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    void Show(bool show) override;
    void Invalidate() override;
    void LockUpdate(bool lock) override;
    HWND GetWindowHandle() const override { return m_hWnd; }

    RECT GetContentRect() override;
    void Layout() override;
    void ApplyLayout() override;

    HWND GetParentWindow() const { return parentWindow; }
    bool IsBorrowed(const IZControl& control) const;

protected:
    void OnActivationChanged(WORD state) override;
    bool OnKeyReleased(WPARAM key) override;

private:
    bool HasWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    bool PressOnOpener() const;
    // Calls the close callback unless a close is running already (hiding the active popup deactivates
    // it inside the call).
    void Close();

    std::vector<std::pair<std::shared_ptr<IZControl>, HWND>> borrowed;  // with the former parent
    HWND parentWindow = nullptr;
    std::function<void()> onClose;
    int rowHeight = 0;
    HWND openerWindow = nullptr;
    bool closing = false;
};
