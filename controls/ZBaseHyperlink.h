// ZBaseHyperlink: a label that reacts to the mouse like a link: the hover colour and an underline
// while the mouse is over it, the pressed colour while a button is down on it, and a click operation
// when a button is released over it.
#pragma once

#include "controls/ZStatic.h"

class ZBaseHyperlink : public ZStatic {
public:
    // The format always gets DT_SINGLELINE and DT_VCENTER added.
    ZBaseHyperlink(COLORREF normal, COLORREF hover, COLORREF pressed, UINT textFormat);

    // The label's size with 5 pixels more width.
    SIZE GetPreferredSize(const LOGFONTW* measureFont) override;
    // The panel's background (entry 0); the text keeps the link's normal colour.
    void SetColors(const ZPanelColors& colors) override;
    void SetNormalColor(COLORREF color);

    // After a button is released over the label (left: the left button), also when the press began
    // elsewhere. Does nothing here.
    virtual void OnClick(bool left) {}

    bool IsHovering() const { return hovering; }
    bool IsPressed() const { return pressed; }

    int OnCreate(LPCREATESTRUCT cs);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeaveMessage(WPARAM, LPARAM);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);

protected:
    // The underline follows hovering (a new font from the current one); the text colour is the
    // pressed, the hover or the normal colour; the label repaints.
    void UpdateAppearance();
    void Release(bool left);

    bool hovering = false;
    bool pressed = false;
    COLORREF normalColor;
    COLORREF hoverColor;
    COLORREF pressedColor;

    DECLARE_MESSAGE_MAP()
};
