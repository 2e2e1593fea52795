// CString: the class library's wide string, over std::wstring. Positions are 0-based; out-of-range
// arguments are clamped the way the class library clamps them instead of failing.
#pragma once

#include <cstdarg>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/core/types.h"

class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : s_(text ? text : L"") {}
    CString(const wchar_t* text, int length) : s_(text ? std::wstring(text, length > 0 ? length : 0) : L"") {}
    CString(const std::wstring& text) : s_(text) {}
    CString(std::wstring&& text) : s_(std::move(text)) {}
    CString(std::wstring_view text) : s_(text) {}
    // Narrow text is read as UTF-8.
    CString(const char* text);
    CString(wchar_t ch, int repeat = 1) : s_(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) {}

    int GetLength() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    void Empty() { s_.clear(); }
    const wchar_t* GetString() const { return s_.c_str(); }
    operator const wchar_t*() const { return s_.c_str(); }
    const std::wstring& str() const { return s_; }
    std::wstring& str() { return s_; }

    // The character at a position; L'\0' outside the text.
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const { return GetAt(index); }

    CString& operator=(const wchar_t* text)
    {
        s_ = text ? text : L"";
        return *this;
    }
    CString& operator=(const std::wstring& text)
    {
        s_ = text;
        return *this;
    }
    CString& operator=(wchar_t ch)
    {
        s_.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& other)
    {
        s_ += other.s_;
        return *this;
    }
    CString& operator+=(const wchar_t* text)
    {
        if (text)
            s_ += text;
        return *this;
    }
    CString& operator+=(wchar_t ch)
    {
        s_ += ch;
        return *this;
    }
    void Append(const wchar_t* text) { *this += text; }
    void AppendChar(wchar_t ch) { s_ += ch; }

    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;
    int Collate(const wchar_t* text) const { return Compare(text); }
    int CollateNoCase(const wchar_t* text) const { return CompareNoCase(text); }

    // The first position of ch or text at or after start, -1 when absent.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* chars) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* chars) const;
    CString SpanExcluding(const wchar_t* chars) const;
    // The next token after pos, delimited by any of the characters; pos becomes -1 after the last one.
    CString Tokenize(const wchar_t* delimiters, int& pos) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* chars);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* chars);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* chars);

    // Answer the number of replacements, removals, or the new length.
    int Replace(wchar_t from, wchar_t to);
    int Replace(const wchar_t* from, const wchar_t* to);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    // printf-style formatting with wide %s (see platform::FormatWide).
    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormat(const wchar_t* format, ...);

    // A writable buffer of at least minLength characters; ReleaseBuffer takes the text back up to its
    // NUL (or newLength characters).
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
    friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.s_ + (b ? b : L"")); }
    friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.s_); }
    friend CString operator+(const CString& a, wchar_t b) { return CString(a.s_ + b); }
    friend CString operator+(wchar_t a, const CString& b) { return CString(std::wstring(1, a) + b.s_); }

    friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.s_ == (b ? b : L""); }
    friend bool operator==(const wchar_t* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
    friend bool operator!=(const wchar_t* a, const CString& b) { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) { return a.s_ < b.s_; }
    friend bool operator>(const CString& a, const CString& b) { return b.s_ < a.s_; }
    friend bool operator<=(const CString& a, const CString& b) { return !(b.s_ < a.s_); }
    friend bool operator>=(const CString& a, const CString& b) { return !(a.s_ < b.s_); }

private:
    std::wstring s_;
};

using CStringW = CString;

// Writes the text as UTF-8 (for logs and test messages).
std::ostream& operator<<(std::ostream& os, const CString& s);
// Writes the wide text itself (boost::wformat arguments, wide streams); without it a wide stream would
// take the text's pointer value.
std::wostream& operator<<(std::wostream& os, const CString& s);

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};
