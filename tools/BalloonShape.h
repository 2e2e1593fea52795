// Where a text balloon goes and what shape it has: a rounded body with a 30-pixel pointer band whose
// triangular tip touches a corner of the anchor rectangle.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"

struct BalloonPlacement {
    RECT textRect{};     // where the text is measured to, in the balloon's client coordinates
    RECT windowRect{};   // the balloon on the screen
    bool left = false;   // the balloon lies left of the anchor (its tip at its right)
    bool above = false;  // the balloon lies above the anchor (its tip at its bottom)
};

// The placement of a text of that size at the anchor (screen coordinates) on the screen rectangle: the
// text rectangle (0, 0, w, h) grown to (-5, 18, w + 5, h + 28); the balloon at least 60 pixels wide and
// h + 40 high; left of the anchor when preferred and there is room left of 0, or when the right edge of
// the screen forces it, and above it likewise; the text rectangle 30 pixels higher above the anchor.
BalloonPlacement PlaceBalloon(SIZE text, const RECT& anchor, const RECT& screen, bool preferLeft, bool preferAbove);

// The window region of a balloon of that size: the body, a rounded rectangle (corner ellipse 20 x 20)
// beside the pointer band, and the pointer, a triangle with its tip 5 pixels in from the corner on the
// anchor's side and its base on the body's edge 20 and 40 pixels in; the pixels at the tip itself are
// left out, so that the anchor's corner stays uncovered. The caller owns the region.
HRGN CreateBalloonRegion(int width, int height, bool left, bool above);
