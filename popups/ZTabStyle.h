// ZTabStyle: the numbers behind the look of a tab strip: font factors and point bounds, paddings,
// margins, thermometer placement, the active tab's overlap and rounding, and how the strip scrolls. The
// defaults are the flat preset; ZTabCtrl::MakeStyle also makes the gradient one, where the active tab is
// taller, larger, bold and rounded and stands over its neighbours.
#pragma once

struct ZTabStyle {
    float activeExtraFactor = 0;   // extra height of the active tab, a fraction of the base tab height
    int activeExtraMin = 0;        // at least this extra height
    float bottomPadFactor = 0;     // space below the text, a fraction of the text height
    int bottomPadMin = 2;          // at least this
    float topPadFactor = 0;        // space above the text, a fraction of the text height
    int topPadMin = 2;             // at least this
    float inactiveFontFactor = 1;  // font height of inactive tabs relative to the base font
    float activeFontFactor = 1;    // font height of the active tab relative to the base font
    int twoLineInset = 2;          // vertical inset of a two-line caption
    int twoLineGap = 1;            // gap between the two caption lines
    int inactiveMarginLeft = 1;    // outer margins of an inactive tab
    int inactiveMarginTop = 2;
    int inactiveMarginRight = 1;
    int activeMarginLeft = 1;  // outer margins of the active tab
    int activeMarginTop = 2;
    int activeMarginRight = 1;
    int thermometerInsetY = 3;  // thermometer distance from the top and bottom of the tab
    int thermometerInsetX = 3;  // thermometer distance from the left of the tab
    int thermometerGap = 4;     // between thermometer and text; also the text inset of a clipped tab
    int rightPadMin = 6;        // at least this space right of the text
    int stripExtraHeight = 0;   // added to the preferred strip height
    int stripLeftOffset = 0;    // where the first tab starts
    // Scrolling keeps this many average character widths of the neighbour tab visible; 0 also lets a
    // layout anchor the last scrolled tab again.
    int scrollStepChars = 0;
    int minCaptionChars = 7;  // minimum caption width in average character widths; the sample's length
    int activeOverlap = 0;    // pixels by which the active tab overlaps each neighbour
    bool activeBold = false;  // bold active caption
    bool rounded = false;     // rounded top and double right edge of the active tab
    int activeMinPoints = 7;  // point bounds of the active and the inactive fonts
    int inactiveMinPoints = 7;
    int activeMaxPoints = 24;
    int inactiveMaxPoints = 24;
};
