// A small floating editor over a window: a borderless topmost popup with rounded corners, an optional
// caption and one edit field. What is typed is upper-cased and limited to 255 characters; Enter commits
// (reporting whether Ctrl was held), Escape or the loss of the focus cancels. An appearance policy
// decides how many spare character cells the field keeps beyond its text, and whether the popup grows
// with the text, wrapping onto further lines up to the parent's height.
//
// Signals: the resize signal reports the popup's old and new screen rectangles after every placement
// (the first one and shrinks included); the close signal fires exactly once per editing run, with the
// popup's screen rectangle, the text (empty when cancelled) and the Ctrl state. Both fire when the
// editor holds no window of the run any more, so a slot may call Show, Cancel or IsOpen; a slot must not
// delete the editor. Destroying the editor fires nothing.
#pragma once

#include <memory>
#include <string>

#include <boost/signals2/signal.hpp>

#include "platform/controls/controls.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"

class ZPopupEdit {
public:
    class IAppearancePolicy {
    public:
        virtual ~IAppearancePolicy() = default;
        // Character cells measured beyond the text when the editor is sized, 1 to 255.
        virtual int GetSpareCellCount() const = 0;
        // Whether the editor is re-sized after every change and wraps at the parent's width.
        virtual bool IsAutoGrow() const = 0;
        // The edit control's word-break procedure, or null for the control's own.
        virtual EDITWORDBREAKPROCW GetWordBreakProc() const = 0;
    };

    using ResizeSignalType = boost::signals2::signal<void(const RECT& oldRect, const RECT& newRect)>;
    using CloseSignalType = boost::signals2::signal<void(const RECT& popupRect, const std::wstring& text, bool ctrl)>;

    // Null, deleting the policy, when the parent is not a window or the policy's spare-cell count lies
    // outside 1 to 255. Without a policy the default one is used.
    static std::unique_ptr<ZPopupEdit> CreateDefault(HWND parent, const std::wstring& caption,
                                                     std::unique_ptr<IAppearancePolicy> policy = nullptr);
    // CreateDefault with the symbol policy.
    static std::unique_ptr<ZPopupEdit> CreateForSymbol(HWND parent, const std::wstring& caption);

    // Without a policy the default one is used.
    ZPopupEdit(HWND parent, const std::wstring& caption, std::unique_ptr<IAppearancePolicy> policy);
    ~ZPopupEdit();
    ZPopupEdit(const ZPopupEdit&) = delete;
    ZPopupEdit& operator=(const ZPopupEdit&) = delete;

    // Opens the editor with that initial text (cut to 255 characters), centred over the parent's client
    // area, and gives it the focus. An open editor is first ended with a cancel. A parent too small for
    // any size opens nothing.
    void Show(const std::wstring& text);
    // Ends an open editor with an empty text and ctrl false; nothing when closed.
    void Cancel();
    bool IsOpen() const;

    ResizeSignalType& ResizeSignal();
    CloseSignalType& CloseSignal();

private:
    class CImpl;
    std::unique_ptr<CImpl> impl_;
};
