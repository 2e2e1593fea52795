/*
 * Implements the string operations on a single std::wstring, with lengths and positions as int.
 * Searches answer -1 when nothing is found, and most positions and counts out of range are
 * clamped. The trimming and case methods change the string in place and return it, so calls can be
 * chained, while Mid, Left, Right, the Span methods and Tokenize build new strings. Formatting and
 * UTF-8 conversion are left to the platform's text functions.
 */
#include "platform/core/cstring.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <ostream>

#include "platform/core/text.h"

namespace {

bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

// wcschr also finds the terminating null of chars, so a null character is ruled out separately. A
// null chars matches nothing, and trimming with it removes nothing.
bool InSet(wchar_t c, const wchar_t* chars) { return chars && std::wcschr(chars, c) != nullptr && c != L'\0'; }

// The standard compare promises only the sign of its result; this narrows it to -1, 0 or 1.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

CString::CString(const char* text) : s_(text ? platform::WideFromUtf8(text) : L"") {}

wchar_t CString::GetAt(int index) const
{
    // The position just past the end reads as a null character, like the terminator of a C string.
    if (index < 0 || index >= GetLength())
        return L'\0';
    return s_[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index >= 0 && index < GetLength())
        s_[static_cast<std::size_t>(index)] = ch;
}

int CString::Compare(const wchar_t* text) const { return Sign(s_.compare(text ? text : L"")); }

int CString::CompareNoCase(const wchar_t* text) const
{
    const wchar_t* a = s_.c_str();
    const wchar_t* b = text ? text : L"";
    for (;; ++a, ++b) {
        // The terminating null takes part in the comparison, so a prefix sorts first: "ab" against
        // "ABC" compares 0 with 'c' and gives -1.
        const wint_t ca = std::towlower(static_cast<wint_t>(*a));
        const wint_t cb = std::towlower(static_cast<wint_t>(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    const auto pos = s_.find(ch, static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const wchar_t* text, int start) const
{
    if (!text)
        return -1;
    if (start < 0)
        start = 0;
    // Unlike the search for a character, a start equal to the length is let through, because an
    // empty text is found there: searching "abc" for "" from 3 gives 3.
    if (start > GetLength())
        return -1;
    const auto pos = s_.find(text, static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const
{
    const auto pos = s_.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const wchar_t* chars) const
{
    if (!chars || !*chars)
        return -1;
    const auto pos = s_.find_first_of(chars);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first >= GetLength())
        return CString();
    // Comparing with what is left, rather than adding first and count, cannot overflow. For
    // "abcdef", Mid(4, 10) is cut to 2 characters, "ef".
    count = std::min(count, GetLength() - first);
    return CString(s_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    if (count < 0)
        count = 0;
    count = std::min(count, GetLength());
    return CString(s_.substr(s_.size() - static_cast<std::size_t>(count)));
}

CString CString::SpanIncluding(const wchar_t* chars) const
{
    // With no characters to include, nothing can match and the result is empty; SpanExcluding,
    // with nothing to exclude, returns the whole string.
    if (!chars || !*chars)
        return CString();
    const auto pos = s_.find_first_not_of(chars);
    return pos == std::wstring::npos ? *this : Left(static_cast<int>(pos));
}

CString CString::SpanExcluding(const wchar_t* chars) const
{
    if (!chars || !*chars)
        return *this;
    const auto pos = s_.find_first_of(chars);
    return pos == std::wstring::npos ? *this : Left(static_cast<int>(pos));
}

// Returns the next token and moves pos past the delimiter after it. Runs of delimiters are
// skipped, so a token that is found is never empty; pos becomes -1 when there are none left, and
// further calls with it keep answering an empty string.
CString CString::Tokenize(const wchar_t* delimiters, int& pos) const
{
    if (pos < 0 || pos > GetLength()) {
        pos = -1;
        return CString();
    }
    const std::wstring delims = delimiters ? delimiters : L"";
    std::size_t start = s_.find_first_not_of(delims, static_cast<std::size_t>(pos));
    if (start == std::wstring::npos) {
        pos = -1;
        return CString();
    }
    std::size_t end = s_.find_first_of(delims, start);
    if (end == std::wstring::npos)
        end = s_.size();
    pos = static_cast<int>(std::min(end + 1, s_.size() + 1));
    // A token that reaches the end leaves pos at the length, still valid for one more call. For
    // "a,b" and ",", pos goes from 0 to 2 with "a", then to 3 with "b", then to -1.
    if (pos > GetLength())
        pos = GetLength();
    return CString(s_.substr(start, end - start));
}

CString& CString::MakeUpper()
{
    for (auto& c : s_)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (auto& c : s_)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(s_.begin(), s_.end());
    return *this;
}

// Trimming the right end first leaves TrimLeft fewer characters to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* chars) { return TrimRight(chars).TrimLeft(chars); }

CString& CString::TrimLeft()
{
    // The characters to drop are counted first and erased together, so the rest is moved only
    // once.
    std::size_t i = 0;
    while (i < s_.size() && IsSpace(s_[i]))
        ++i;
    s_.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(wchar_t ch)
{
    std::size_t i = 0;
    while (i < s_.size() && s_[i] == ch)
        ++i;
    s_.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const wchar_t* chars)
{
    std::size_t i = 0;
    while (i < s_.size() && InSet(s_[i], chars))
        ++i;
    s_.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    while (!s_.empty() && IsSpace(s_.back()))
        s_.pop_back();
    return *this;
}

CString& CString::TrimRight(wchar_t ch)
{
    while (!s_.empty() && s_.back() == ch)
        s_.pop_back();
    return *this;
}

CString& CString::TrimRight(const wchar_t* chars)
{
    while (!s_.empty() && InSet(s_.back(), chars))
        s_.pop_back();
    return *this;
}

int CString::Replace(wchar_t from, wchar_t to)
{
    int n = 0;
    for (auto& c : s_) {
        if (c == from) {
            c = to;
            ++n;
        }
    }
    return n;
}

int CString::Replace(const wchar_t* from, const wchar_t* to)
{
    // An empty search text would match at every position and the loop below would not end.
    if (!from || !*from)
        return 0;
    const std::wstring f = from;
    const std::wstring t = to ? to : L"";
    int n = 0;
    std::size_t pos = 0;
    while ((pos = s_.find(f, pos)) != std::wstring::npos) {
        s_.replace(pos, f.size(), t);
        // Continues after the inserted text, so a replacement that contains the search text is not
        // replaced again: "a" to "aa" turns "aba" into "aabaa" and counts 2.
        pos += t.size();
        ++n;
    }
    return n;
}

int CString::Remove(wchar_t ch)
{
    const auto before = s_.size();
    // std::remove moves the kept characters to the front, and erase cuts off the leftover tail;
    // the loss in length is the number removed.
    s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
    return static_cast<int>(before - s_.size());
}

int CString::Insert(int index, wchar_t ch)
{
    // An index below zero inserts at the front and one past the end appends. The result is the new
    // length, also when a null text inserts nothing.
    index = std::clamp(index, 0, GetLength());
    s_.insert(s_.begin() + index, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text)
{
    index = std::clamp(index, 0, GetLength());
    if (text)
        s_.insert(static_cast<std::size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // The count is cut to what is left after index: Delete(1, 10) on "abc" leaves "a" and returns
    // 1.
    if (count > 0 && index < GetLength())
        s_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(std::min(count, GetLength() - index)));
    return GetLength();
}

// The text is fully formatted before it is assigned, so the arguments may point into this string's
// own characters.
void CString::FormatV(const wchar_t* format, va_list args) { s_ = platform::FormatWideV(format, args); }

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    s_ += platform::FormatWideV(format, args);
    va_end(args);
}

// Gives direct access to at least minLength characters. Growing fills with null characters and
// changes the length at once, so ReleaseBuffer has to follow to set the real length. The pointer
// is good only until the string next changes its size.
wchar_t* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        s_.resize(static_cast<std::size_t>(minLength));
    return s_.data();
}

wchar_t* CString::GetBufferSetLength(int length)
{
    s_.resize(static_cast<std::size_t>(std::max(length, 0)));
    return s_.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means the caller wrote a null-terminated text: after GetBuffer(10) on an
    // empty string and writing "abc", the string is cut to 3.
    if (newLength < 0) {
        const auto nul = s_.find(L'\0');
        if (nul != std::wstring::npos)
            s_.resize(nul);
    } else {
        // A given length can only shorten the string; one beyond the buffer is cut to its size.
        s_.resize(std::min(static_cast<std::size_t>(newLength), s_.size()));
    }
}

std::ostream& operator<<(std::ostream& os, const CString& s) { return os << platform::Utf8FromWide(s.str()); }
std::wostream& operator<<(std::wostream& os, const CString& s) { return os << s.str(); }
