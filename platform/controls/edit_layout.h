// The line layout of an edit control's text: hard line breaks at "\r\n" (or a lone "\n"), and, when the
// text wraps, soft breaks where a line reaches the width. A soft break asks the word-break procedure
// (the application's or the default one, which breaks after blanks): when the first character that no
// longer fits is a delimiter the line ends there (blanks after it hang at the end of the line); otherwise
// the line ends at WB_LEFT's answer for that character when it lies inside the line, else at the
// character itself (a word longer than the line is cut).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/controls.h"

namespace platform::controls::edit {

struct Line {
    int start = 0;   // the first character
    int length = 0;  // the characters shown (without the line break)
    int next = 0;    // where the next line starts (after "\r\n" or the hanging blanks)
};

// The width of count characters from text in pixels.
using Measure = std::function<int(const wchar_t* text, int count)>;

// The default word-break procedure: blanks (space and tab) are the delimiters.
int CALLBACK DefaultWordBreak(LPWSTR text, int current, int length, int code);

// Lines of text; a width of 0 or less, or wrap false, keeps each paragraph on one line. There is always at
// least one line (an empty text has one empty line).
std::vector<Line> BreakLines(const std::wstring& text, int width, bool wrap, const Measure& measure,
                             EDITWORDBREAKPROCW wordBreak);

// The line that holds a character position (a position at a soft break belongs to the next line).
int LineOf(const std::vector<Line>& lines, int position);

}  // namespace platform::controls::edit
