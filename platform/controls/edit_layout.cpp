/*
 * Cuts a text into lines in two steps: BreakLines finds the hard breaks and hands each paragraph
 * to BreakParagraph, which adds soft breaks until the rest fits the width. Lines hold offsets into
 * the source text, not characters, and each line's next is the start of the line after it, so the
 * lines follow one another without gaps. LineOf searches those starts and relies on their rising
 * order.
 */
#include "platform/controls/edit_layout.h"

#include <algorithm>

namespace platform::controls::edit {
namespace {

bool Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// How many characters from start fit in width (at least one, so that every line makes progress).
int Fitting(const std::wstring& text, int start, int end, int width, const Measure& measure)
{
    // Starting at 1 gives the answer for a first character that is wider than the line by itself.
    int low = 1;
    int high = end - start;
    while (low < high) {
        // Rounds up because low = mid must make progress: with low 3 and high 4, rounding down
        // would give 3 again and loop forever.
        const int mid = (low + high + 1) / 2;
        if (measure(text.data() + start, mid) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

int Ask(EDITWORDBREAKPROCW proc, std::wstring& text, int current, int code)
{
    return proc(text.data(), current, static_cast<int>(text.size()), code);
}

// Breaks one paragraph [start, end) into lines; next is where the following paragraph starts.
void BreakParagraph(std::wstring& text, int start, int end, int next, int width, bool wrap, const Measure& measure,
                    EDITWORDBREAKPROCW proc, std::vector<Line>& lines)
{
    int pos = start;
    while (wrap && width > 0 && pos < end && measure(text.data() + pos, end - pos) > width) {
        const int over = pos + Fitting(text, pos, end, width, measure);
        int lineEnd = over;
        int following = over;
        // With "ab cd" and room for two characters, over is 2 and a blank: the line is "ab" and
        // the next one starts at 3.
        if (Ask(proc, text, over, WB_ISDELIMITER)) {
            while (following < end && Blank(text[static_cast<std::size_t>(following)]))
                ++following;
        } else {
            const int left = Ask(proc, text, over, WB_LEFT);
            // With "ab cd" and room for four characters, over is 4 and WB_LEFT answers 3, so "cd"
            // moves down whole. An answer at or before pos would give an empty line and no
            // progress.
            if (left > pos && left <= over)
                lineEnd = following = left;
        }
        lines.push_back(Line{pos, lineEnd - pos, following});
        pos = following;
    }
    // An empty paragraph (pos still at start) gets its own empty line. Otherwise pos has moved, so
    // a line was already pushed and back() is valid.
    if (pos == end && pos != start)
        lines.back().next = next;  // blanks hung at the end of the last soft line
    else
        lines.push_back(Line{pos, end - pos, next});
}

}  // namespace

int CALLBACK DefaultWordBreak(LPWSTR text, int current, int length, int code)
{
    current = std::clamp(current, 0, length);
    switch (code) {
    case WB_ISDELIMITER:
        return current < length && Blank(text[current]);
    case WB_LEFT: {
        // A position right after a blank is its own answer, which BreakParagraph accepts as left
        // == over.
        int i = current;
        while (i > 0 && !Blank(text[i - 1]))
            --i;
        return i;
    }
    case WB_RIGHT: {
        int i = current;
        while (i < length && !Blank(text[i]))
            ++i;
        while (i < length && Blank(text[i]))
            ++i;
        return i;
    }
    default:
        return current;
    }
}

std::vector<Line> BreakLines(const std::wstring& source, int width, bool wrap, const Measure& measure,
                             EDITWORDBREAKPROCW wordBreak)
{
    std::wstring text = source;  // the procedure gets a writable copy
    const EDITWORDBREAKPROCW proc = wordBreak ? wordBreak : DefaultWordBreak;
    std::vector<Line> lines;
    const int length = static_cast<int>(text.size());
    int start = 0;
    for (;;) {
        int end = start;
        while (end < length && text[static_cast<std::size_t>(end)] != L'\n' &&
               !(text[static_cast<std::size_t>(end)] == L'\r' && end + 1 < length &&
                 text[static_cast<std::size_t>(end + 1)] == L'\n'))
            ++end;
        // A text that ends in a line break comes round once more with start == length and gets an
        // empty last line: "a\n" gives lines starting at 0 and 2.
        if (end >= length) {
            BreakParagraph(text, start, length, length, width, wrap, measure, proc, lines);
            break;
        }
        const int next = end + (text[static_cast<std::size_t>(end)] == L'\r' ? 2 : 1);
        BreakParagraph(text, start, end, next, width, wrap, measure, proc, lines);
        start = next;
    }
    return lines;
}

int LineOf(const std::vector<Line>& lines, int position)
{
    // A position past the end belongs to the last line; an empty vector gives -1.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (position < lines[i + 1].start)
            return static_cast<int>(i);
    return static_cast<int>(lines.size()) - 1;
}

}  // namespace platform::controls::edit
