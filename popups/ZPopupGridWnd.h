// ZPopupGridWnd: an overlay box whose body holds one grid, a ZColoredGrid or a subclass that a derived
// window creates. It opens at a screen point, sizes itself to the grid's content, keeps inside the work
// area of the monitor nearest to that point, gives the keyboard focus to its grid, and goes away when the
// grid loses the focus, when the grid asks for it, when the grid runs empty, or by its close button.
// With destroy on close (the default) every close destroys the window and the grid's window with it;
// without it a close only hides the window.
//
// The grid talks to this window with two messages: WM_CONTENT_SIZE_CHANGED (sent while the grid lays
// itself out; an empty grid closes the window, else the window fits the grid) and WM_CLOSE_REQUEST
// (the grid is done: posted on its focus loss, sent after a menu grid ran an item).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "controls/ZColoredGrid.h"
#include "popups/ZOverlayBox.h"

class ZPopupGridWnd : public ZOverlayBox {
public:
    static constexpr UINT WM_CONTENT_SIZE_CHANGED = ZColoredGrid::WM_CONTENT_SIZE_CHANGED;
    static constexpr UINT WM_CLOSE_REQUEST = WM_USER + 2;
    static constexpr const wchar_t* kClassName = L"MenuPopupWnd";

    explicit ZPopupGridWnd(int gridColumnCount);
    // The window goes first, so that the grid's window is destroyed while the whole grid object still
    // answers its WM_DESTROY; then the grid is released.
    ~ZPopupGridWnd() override;

    // A coordinate that stands for the cursor's.
    static constexpr int kAtCursor = -1;
    // Makes the hidden window and its grid at a screen point (x or y kAtCursor: the cursor), owned by the
    // owner window when one is given (a topmost tool window), else a topmost layered tool window. Nothing
    // when the window exists.
    virtual void Show(int x, int y, HWND ownerWindow);
    // Sets a non-empty title, puts the window's bottom-right corner at the point (x or y kAtCursor: the
    // cursor), fits it to the grid keeping its right and top edges, shows it with the focus in the grid
    // and keeps it in the work area. Nothing without a grid window.
    virtual void Reposition(const std::wstring& title, int x, int y);
    virtual void SetTitle(const std::wstring& title);
    // Visible: hides it, or destroys it with destroy. A hidden window that is not destroyed on close is
    // destroyed by Hide (true). Otherwise nothing.
    virtual void Hide(bool destroy);
    // With destroy on close whether the window exists, else whether it is visible.
    virtual bool IsVisible();
    // The box takes the scheme and the grid's colour sets 0 to 3 come from it (set 4 is given); the grid
    // repaints. Nothing without a grid.
    virtual void SetGridColours(const ColourScheme& scheme, const ZGridColorSet& set4);
    // The grid is done: closes unless the focus is on the close button, whose click follows.
    virtual void OnCloseRequest();
    // Closes when the focus went to a known window other than the grid's.
    virtual void OnKillFocus();
    // Makes the grid once (a plain ZColoredGrid) and gives it the default colour sets.
    virtual void CreateGrid(int columnCount);
    // Moves the window into the work area of the monitor nearest to the point: left, top, right, bottom
    // in that order, so that a window larger than the area ends on its right and bottom edges.
    virtual void ClampToWorkArea(POINT point);
    // Sizes the grid and the window to the grid's content (at least GetMinWidth wide), keeping the
    // window's right and top edges.
    virtual void FitToGrid();
    // The grid's default colour sets.
    virtual void ApplyGridStyle();
    // The stored title's width in the caption font + the close button's width + 4.
    int GetMinWidth();

    // The caption font, the grid's font, and a fit.
    void SetFont(const LOGFONTW& font) override;
    // The close button: Hide (destroy on close).
    void Close() override;

    const std::shared_ptr<ZColoredGrid>& GetGrid() const { return grid_; }
    bool IsDestroyedOnClose() const { return destroyOnClose_; }
    int GetMargin() const { return margin_; }
    const std::wstring& GetTitle() const { return title_; }

protected:
    using GridColorSets = std::array<ZGridColorSet, ZColoredGrid::kColorSetCount>;

    // Whether the grid's window exists.
    bool HasGridWindow() const;
    // The grid of a derived window's CreateGrid: made once with the column count (and further arguments
    // of its constructor), then ApplyGridStyle.
    template <typename Grid, typename... Args>
    void MakeGrid(int columnCount, Args&&... args)
    {
        if (grid_)
            return;
        grid_ = std::make_shared<Grid>(columnCount, std::forward<Args>(args)...);
        ApplyGridStyle();
    }
    // Gives the grid the five colour sets in order.
    void SetGridColorSets(const GridColorSets& sets);

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* oldFocus);
    afx_msg void OnKillFocus(CWnd*) { OnKillFocus(); }
    afx_msg void OnClose() { Hide(destroyOnClose_); }
    afx_msg LRESULT OnCloseRequestMessage(WPARAM, LPARAM);
    afx_msg LRESULT OnContentSizeChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // Derived windows reach their own grid class through it.
    std::shared_ptr<ZColoredGrid> grid_;
    int margin_ = 1;
    std::wstring title_;
    bool destroyOnClose_ = true;
    int gridColumnCount_;
};
