// DrawTextW / DrawTextExW: line breaking, prefixes, tabs, ellipses, alignment and measuring.
#include <algorithm>
#include <cwchar>
#include <numeric>
#include <string>
#include <vector>

#include "platform/text/fonts.h"
#include "platform/text/text_run.h"

using namespace platform;
using namespace platform::gdi;
using namespace platform::text;

namespace {

struct Line {
    std::wstring text;
    int mnemonic = -1;  // index of the character a prefix underlines
};

// Removes the prefix marks: "&x" underlines x, "&&" is one '&', a last lone '&' disappears.
Line StripPrefixes(const std::wstring& text, bool keepMnemonic)
{
    Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            line.text += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        if (text[i + 1] != L'&' && keepMnemonic && line.mnemonic < 0)
            line.mnemonic = static_cast<int>(line.text.size());
        line.text += text[++i];
    }
    return line;
}

class Layout {
public:
    Layout(DeviceContext& dc, RealizedFont& font, UINT format, int tabLength) : dc_(dc), font_(font), format_(format)
    {
        const int chars = tabLength > 0           ? tabLength
                          : (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF)
                                                  : 8;
        tabWidth_ = std::max(1, chars) * std::max(1, static_cast<int>(font.Metrics().text.tmAveCharWidth));
    }

    // The advance of each character; with DT_EXPANDTABS a tab reaches the next tab stop.
    std::vector<int> Advances(const std::wstring& text) const
    {
        std::vector<int> adv = platform::text::Advances(dc_, font_, text.c_str(), static_cast<int>(text.size()));
        if (format_ & DT_EXPANDTABS) {
            int x = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == L'\t')
                    adv[i] = tabWidth_ - x % tabWidth_;
                x += adv[i];
            }
        }
        return adv;
    }
    long long Width(const std::wstring& text) const
    {
        const std::vector<int> adv = Advances(text);
        return std::accumulate(adv.begin(), adv.end(), 0LL);
    }

    // Breaks a line between words so that each piece fits width; a word wider than width stays whole.
    std::vector<Line> Wrap(const Line& line, long long width) const
    {
        std::vector<Line> out;
        const std::wstring& t = line.text;
        const std::vector<int> adv = Advances(t);
        std::size_t start = 0;
        while (start < t.size()) {
            long long x = 0;
            std::size_t i = start, breakAt = std::wstring::npos;
            for (; i < t.size(); ++i) {
                if (t[i] == L' ')
                    breakAt = i;
                else if (x + adv[i] > width)
                    break;
                x += adv[i];
            }
            if (i == t.size()) {
                out.push_back(Piece(line, start, t.size()));
                break;
            }
            std::size_t end = breakAt;
            if (breakAt == std::wstring::npos || breakAt <= start) {
                end = t.find(L' ', i);
                if (end == std::wstring::npos)
                    end = t.size();
            }
            out.push_back(Piece(line, start, end));
            start = end;
            while (start < t.size() && t[start] == L' ')
                ++start;
        }
        if (out.empty())
            out.push_back(line);
        return out;
    }

    // Ends a line that is wider than width with "...".
    void Ellipsize(Line& line, long long width) const
    {
        // The line is measured once: a character's advance depends only on what comes before it (a tab
        // reaches the next stop from where it starts), so the longest start that fits with the dots is
        // found from the running widths. Long host texts would otherwise be measured once per character.
        const std::vector<int> adv = Advances(line.text);
        std::vector<long long> upTo(adv.size() + 1, 0);
        for (std::size_t i = 0; i < adv.size(); ++i)
            upTo[i + 1] = upTo[i] + adv[i];
        if (upTo.back() <= width)
            return;
        const std::wstring dots = L"...";
        const long long room = width - Width(dots);
        // Widths can fall where advances are negative (a negative character extra): search from the end,
        // as cutting one character at a time would.
        std::size_t keep = adv.size();
        while (keep > 0 && upTo[keep] > room)
            --keep;
        const std::wstring t = line.text.substr(0, keep);
        if (line.mnemonic >= static_cast<int>(t.size()))
            line.mnemonic = -1;
        line.text = t + dots;
    }

private:
    static Line Piece(const Line& line, std::size_t from, std::size_t to)
    {
        Line piece;
        piece.text = line.text.substr(from, to - from);
        while (!piece.text.empty() && piece.text.back() == L' ')
            piece.text.pop_back();
        const int m = line.mnemonic - static_cast<int>(from);
        piece.mnemonic = m >= 0 && m < static_cast<int>(piece.text.size()) ? m : -1;
        return piece;
    }

    DeviceContext& dc_;
    RealizedFont& font_;
    UINT format_;
    int tabWidth_ = 64;
};

}  // namespace

int DrawTextExW(HDC hdc, LPWSTR text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* params)
{
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !rect || (!text && length != 0))
        return 0;
    if (length < 0)
        length = text ? static_cast<int>(std::wcslen(text)) : 0;
    if (params)
        params->uiLengthDrawn = static_cast<UINT>(length);
    auto font = FontOf(*dc);
    const TEXTMETRICW& tm = font->Metrics().text;
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int leftMargin = params ? params->iLeftMargin : 0, rightMargin = params ? params->iRightMargin : 0;
    const Layout layout(*dc, *font, format, params ? params->iTabLength : 0);
    // Positions in 64 bits: a rectangle at the ends of the int range draws what falls inside the surface.
    const WideRect area{static_cast<long long>(rect->left) + leftMargin, rect->top,
                        static_cast<long long>(rect->right) - rightMargin, rect->bottom};
    const long long width = area.right - area.left;

    // Lines: the text cut at line breaks (none with DT_SINGLELINE, where breaks are dropped).
    const std::wstring source(text ? text : L"", static_cast<std::size_t>(length));
    std::vector<std::wstring> raw;
    if (format & DT_SINGLELINE) {
        std::wstring one;
        for (wchar_t c : source)
            if (c != L'\r' && c != L'\n')
                one += c;
        raw.push_back(one);
    } else {
        std::wstring current;
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (source[i] == L'\r' || source[i] == L'\n') {
                raw.push_back(current);
                current.clear();
                if (source[i] == L'\r' && i + 1 < source.size() && source[i + 1] == L'\n')
                    ++i;
            } else {
                current += source[i];
            }
        }
        raw.push_back(current);
    }
    std::vector<Line> lines;
    for (const std::wstring& r : raw) {
        Line line = (format & DT_NOPREFIX) ? Line{r, -1} : StripPrefixes(r, !(format & DT_HIDEPREFIX));
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            for (Line& piece : layout.Wrap(line, width))
                lines.push_back(std::move(piece));
        } else {
            lines.push_back(std::move(line));
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
        for (Line& line : lines)
            layout.Ellipsize(line, width);
    if (length == 0)
        lines.clear();

    const long long textHeight = static_cast<long long>(lines.size()) * lineHeight;
    long long top = area.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = area.top + (area.bottom - area.top - textHeight) / 2;
        else if (format & DT_BOTTOM)
            top = area.bottom - textHeight;
    }
    long long widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, layout.Width(line.text));

    if (format & DT_CALCRECT) {
        rect->right = SaturatedInt(static_cast<long long>(rect->left) + leftMargin + widest + rightMargin);
        rect->bottom = SaturatedInt(rect->top + textHeight);
        return SaturatedInt(textHeight);
    }

    long long y = top;
    for (const Line& line : lines) {
        std::vector<int> adv = layout.Advances(line.text);
        const long long w = std::accumulate(adv.begin(), adv.end(), 0LL);
        long long x = area.left;
        if (format & DT_CENTER)
            x = area.left + (width - w) / 2;
        else if (format & DT_RIGHT)
            x = area.right - w;
        std::wstring shown = line.text;
        std::replace(shown.begin(), shown.end(), L'\t', L' ');
        RunOptions run;
        run.dx = adv.data();
        if (!(format & DT_NOCLIP))
            run.clip = *rect;
        run.cellBackground = dc->Attributes().bkMode == OPAQUE;
        run.underlineFrom = line.mnemonic;
        DrawRun(*dc, *font, x, y + tm.tmAscent, shown.c_str(), static_cast<int>(shown.size()), run);
        y += lineHeight;
    }
    return SaturatedInt((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + textHeight
                                                                                        : textHeight);
}

int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format)
{
    // Without DT_MODIFYSTRING nothing writes to the text.
    return DrawTextExW(dc, const_cast<LPWSTR>(text), length, rect, format & ~DT_MODIFYSTRING, nullptr);
}
