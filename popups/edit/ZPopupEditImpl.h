// The window object behind a ZPopupEdit: the popup of one editing run with its edit field, both
// subclassed; the caption, the policy and the signals outlive the runs.
#pragma once

#include <memory>
#include <string>

#include "platform/window/window.h"
#include "popups/edit/ZPopupEdit.h"

class ZPopupEdit::CImpl {
public:
    // The policy is never null.
    CImpl(HWND parent, const std::wstring& caption, std::unique_ptr<IAppearancePolicy> policy);
    // Destroys an open popup without firing anything.
    ~CImpl();
    CImpl(const CImpl&) = delete;
    CImpl& operator=(const CImpl&) = delete;

    void Show(const std::wstring& text);
    void Cancel();
    bool IsOpen() const;

    ResizeSignalType resizeSignal;
    CloseSignalType closeSignal;

private:
    // What a run leaves once the object has let go of it: the popup (its edit goes with it) and the font.
    struct Detached {
        HWND popup = nullptr;
        HFONT font = nullptr;
    };

    bool Create(const std::wstring& text);
    RECT ComputeCaptionRect(HDC dc) const;
    SIZE MeasureText() const;
    SIZE ComputeSize() const;
    void ApplySize(SIZE size);
    std::wstring GetText() const;
    // Ends the run: the close signal once, then the popup goes.
    void Close(const std::wstring& text, bool ctrl);
    // Takes the run's windows out of the object: their own procedures and no properties again, no font,
    // no caption rectangle, so that nothing of the run reaches the object any more.
    Detached Detach();
    static void Destroy(const Detached& run);

    static CImpl* FromWindow(HWND hwnd);
    static LRESULT CALLBACK FrameWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnFrameMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnEditMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The popup's messages.
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(HWND hwnd, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy();
    // The edit's messages.
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam);
    void PaintFrame() const;

    HWND parent_;
    std::wstring caption_;
    std::unique_ptr<IAppearancePolicy> policy_;
    HFONT font_ = nullptr;
    RECT captionRect_{};
    HWND popup_ = nullptr;
    // The size of the rounded window region the popup has; none while it has no region.
    SIZE regionSize_{};
    HWND edit_ = nullptr;
    WNDPROC popupPrevious_ = nullptr;
    WNDPROC editPrevious_ = nullptr;
    int closing_ = 0;  // Close is under way (nested when a slot opens and ends another run)
};
