// CComBSTR: owns one BSTR and frees it when it lets go.
#pragma once

#include <cwchar>
#include <memory>
#include <string>
#include <utility>

#include "platform/com/bstr.h"
#include "platform/core/hresult.h"

// m_str is null or a text this object must free. Assignment, Empty and Append replace it through
// Attach, which frees the old text; moving and Detach leave null behind, so the destructor does
// not free a text that was handed on.
class CComBSTR {
public:
    CComBSTR() = default;
    CComBSTR(std::nullptr_t) {}
    // A copy of the text; a null text stays null.
    CComBSTR(LPCOLESTR text) : m_str(SysAllocString(text)) {}
    CComBSTR(int length, LPCOLESTR text) : m_str(SysAllocStringLen(text, static_cast<UINT>(length))) {}
    explicit CComBSTR(const std::wstring& text) : m_str(platform::BstrFromWide(text)) {}
    CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
    CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
    ~CComBSTR() { SysFreeString(m_str); }

    CComBSTR& operator=(const CComBSTR& other)
    {
        if (this != std::addressof(other))
            Attach(other.Copy());
        return *this;
    }
    CComBSTR& operator=(CComBSTR&& other) noexcept
    {
        // std::addressof is needed because this class's own operator& would free the text of other
        // before it could be moved.
        if (this != std::addressof(other))
            Attach(std::exchange(other.m_str, nullptr));
        return *this;
    }
    CComBSTR& operator=(LPCOLESTR text)
    {
        // Assigning the text already held changes nothing. Any other text is copied before Attach
        // frees the old one, so it may point inside m_str.
        if (text != m_str)
            Attach(SysAllocString(text));
        return *this;
    }

    // Lends the pointer without a copy; it is valid only until this object changes or frees its
    // text.
    operator BSTR() const { return m_str; }
    // The address for an out-parameter; the text held so far is freed first.
    BSTR* operator&()
    {
        Empty();
        return &m_str;
    }
    bool operator!() const { return m_str == nullptr; }

    unsigned int Length() const { return SysStringLen(m_str); }
    unsigned int ByteLength() const { return SysStringByteLen(m_str); }
    // A new copy that the caller owns (null for null).
    BSTR Copy() const { return m_str ? SysAllocStringLen(m_str, SysStringLen(m_str)) : nullptr; }
    HRESULT CopyTo(BSTR* out) const
    {
        if (!out)
            return E_POINTER;
        *out = Copy();
        // A null copy means failure only if there was a text to copy; a null source gives S_OK and
        // a null result.
        return (*out || !m_str) ? S_OK : E_OUTOFMEMORY;
    }
    void Attach(BSTR text)
    {
        // Without this test, attaching the held pointer again would free it and keep it.
        if (text != m_str) {
            SysFreeString(m_str);
            m_str = text;
        }
    }
    BSTR Detach() { return std::exchange(m_str, nullptr); }
    void Empty() { Attach(nullptr); }

    // Appending 3 characters to a text of 2 allocates 5, then copies to offsets 0 and 2. The old
    // text is freed last, so text may be this object's own, and running out of memory leaves it
    // unchanged.
    HRESULT Append(LPCOLESTR text, int length)
    {
        if (!text || length <= 0)
            return S_OK;
        const UINT old = Length();
        BSTR joined = SysAllocStringLen(nullptr, old + static_cast<UINT>(length));
        if (!joined)
            return E_OUTOFMEMORY;
        std::wmemcpy(joined, m_str ? m_str : L"", old);
        std::wmemcpy(joined + old, text, static_cast<std::size_t>(length));
        Attach(joined);
        return S_OK;
    }
    HRESULT Append(LPCOLESTR text) { return text ? Append(text, static_cast<int>(std::wcslen(text))) : S_OK; }
    HRESULT Append(const CComBSTR& other) { return Append(other.m_str, static_cast<int>(other.Length())); }
    CComBSTR& operator+=(LPCOLESTR text)
    {
        Append(text);
        return *this;
    }

    // The text as a wide string (null gives the empty text).
    std::wstring str() const { return platform::WideFromBstr(m_str); }

    // Compares the full counted texts, including embedded NULs; null equals empty.
    friend bool operator==(const CComBSTR& a, const CComBSTR& b) { return a.str() == b.str(); }
    friend bool operator==(const CComBSTR& a, LPCOLESTR b) { return a.str() == (b ? b : L""); }

    BSTR m_str = nullptr;
};
