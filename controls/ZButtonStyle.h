// Button styles: which colour each part of a button face has. A style either answers fixed colours or
// derives them all from one base colour by brightness factors, so a button of any colour keeps the
// same light and shade.
#pragma once

#include "platform/core/colorref.h"

// The colour roles the visuals read: 3 outer frame; 4, 5 raised bevel (upper left, lower right);
// 6 to 9 gradient halves; 10 to 13 the same when hot; 14, 15 sunken bevel; 17, 18 flat background
// (normal, hot). Roles 0, 1, 2, 16 and 19 are not read by the visuals.
class IZButtonStyle {
public:
    virtual COLORREF GetColor(int role) = 0;
    virtual void SetBaseColor(COLORREF color) = 0;
    // true: the face has the one-pixel outer frame and the larger corner cuts.
    virtual bool HasOuterFrame() = 0;

protected:
    ~IZButtonStyle() = default;
};

// The default colour of a role (0 to 19); 0 for any other role.
COLORREF DefaultButtonColor(int role);

// With a base colour other than 0 (black means no base) and a role from 3 to 19, the base scaled by
// the role's brightness factor; otherwise the role's default colour.
COLORREF GetStyleColor(int role, COLORREF baseColor);

class ZDefaultButtonStyle : public IZButtonStyle {
public:
    virtual ~ZDefaultButtonStyle() = default;

    COLORREF GetColor(int role) override;
    // Stores the colour with its brightness pulled toward the middle, so that very light or very dark
    // bases still give visible shades.
    void SetBaseColor(COLORREF color) override;
    bool HasOuterFrame() override;

    COLORREF baseColor = 0;
};

// All bevel lines (roles 4, 5, 14, 15) in one border colour; the other roles as the default style.
class ZButtonWithBorderStyle : public ZDefaultButtonStyle {
public:
    COLORREF GetColor(int role) override;

    COLORREF borderColor = 0;
};
