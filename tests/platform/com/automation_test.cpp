// BSTR, VARIANT and SAFEARRAY ownership. Run under AddressSanitizer, a double free, a leak or a read of
// freed memory fails the test even where no expectation looks at it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/com.h"

namespace {

// An object that counts its references, to see who holds one.
class Counted final : public platform::PlainComObject<IUnknown, platform::ComLifetime::OwnedByItsUser> {
public:
    // Starts with one reference, the test's own, so a count of 2 means one other holder and a
    // count back at 1 means that holder let go.
    Counted() : PlainComObject(1) {}
};

TEST(Bstr, KeepsLengthEmbeddedNulsAndTheEmptyText)
{
    // An empty text is not a null BSTR: it is a real allocation of length 0 with a terminator, and
    // must be freed like a longer one.
    BSTR empty = SysAllocString(L"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    EXPECT_EQ(empty[0], L'\0');
    SysFreeString(empty);

    // A null source gives a null BSTR. Null then counts as length 0 and may be passed to
    // SysFreeString, so callers need no check of their own.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);

    // The length must come from the count of 3, not from a search for the terminator, which would
    // stop after L"a".
    const wchar_t withNul[] = {L'a', L'\0', L'b'};
    BSTR text = SysAllocStringLen(withNul, 3);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(SysStringByteLen(text), 3 * sizeof(wchar_t));
    EXPECT_EQ(platform::WideFromBstr(text), std::wstring(withNul, 3));
    EXPECT_EQ(text[3], L'\0');
    // Re-allocating from the BSTR's own characters.
    ASSERT_TRUE(SysReAllocStringLen(&text, text + 2, 1));
    // The source, text + 2, lay inside the block being replaced. The 'b' had to be taken from it
    // before that block was given up.
    EXPECT_EQ(platform::WideFromBstr(text), L"b");
    SysFreeString(text);

    BSTR blank = SysAllocStringLen(nullptr, 4);
    EXPECT_EQ(SysStringLen(blank), 4u);
    // Five characters are compared: the four that were asked for without a source, plus the
    // terminator. The literal supplies four written NULs and its implicit one.
    EXPECT_EQ(std::wmemcmp(blank, L"\0\0\0\0", 5), 0);
    SysFreeString(blank);

    BSTR bytes = SysAllocStringByteLen("abcdefg", 7);  // 7 bytes: one character and a part
    // The division rounds down. With a wchar_t of 4 bytes, 7 bytes make one character and 3 bytes
    // are left over; only the byte length still reports all 7.
    EXPECT_EQ(SysStringLen(bytes), 7 / sizeof(wchar_t));
    EXPECT_EQ(SysStringByteLen(bytes), 7u);
    SysFreeString(bytes);

    BSTR fromEmpty = platform::BstrFromWide(L"");
    EXPECT_NE(fromEmpty, nullptr);
    SysFreeString(fromEmpty);
}

TEST(Bstr, CComBstrOwnsExactlyOneCopy)
{
    CComBSTR a(L"first");
    CComBSTR b = a;  // a copy of its own
    EXPECT_NE(a.m_str, b.m_str);
    EXPECT_TRUE(a == b);
    // The move hands the pointer over and leaves a null behind, so just one of the two destructors
    // has a string to free.
    CComBSTR moved = std::move(a);
    EXPECT_EQ(a.m_str, nullptr);
    EXPECT_EQ(moved.str(), L"first");

    // CopyTo gives the caller a separate string to free, while the CComBSTR goes on owning its
    // text.
    BSTR out = nullptr;
    ASSERT_EQ(moved.CopyTo(&out), S_OK);
    SysFreeString(out);

    // The out-parameter form frees what it held before it is written.
    BSTR* slot = &b;
    *slot = SysAllocString(L"second");
    EXPECT_EQ(b.str(), L"second");

    ASSERT_EQ(b.Append(L" and more"), S_OK);
    EXPECT_EQ(b.str(), L"second and more");
    // Detach gives the string up without freeing it and Attach takes it back without copying.
    // Between the two calls the raw pointer is the sole owner.
    BSTR taken = b.Detach();
    EXPECT_EQ(b.m_str, nullptr);
    b.Attach(taken);
    b = L"third";
    EXPECT_TRUE(b == L"third");
    b = static_cast<LPCOLESTR>(b);  // assigning its own text keeps it
    EXPECT_TRUE(b == L"third");
    CComBSTR empty(L"");
    EXPECT_NE(empty.m_str, nullptr);
    EXPECT_EQ(empty.Length(), 0u);
}

TEST(Variant, CopiesDeepAndClearsWhatItOwns)
{
    static_assert(sizeof(VARIANT_BOOL) == 2);
    // True has all 16 bits set. A C++ true stored as plain 1 would compare unequal to it, so the
    // bool constructor has to convert, as the check of boolVal below confirms.
    static_assert(VARIANT_TRUE == -1);

    // Lives outside the block so that it outlasts the variants pointing to it, and its count can
    // still be read after their destructors have run.
    Counted object;
    {
        CComVariant text(L"text");
        CComVariant unknown(static_cast<IUnknown*>(&object));
        EXPECT_EQ(object.References(), 2u);
        CComVariant copy = text;
        EXPECT_NE(copy.bstrVal, text.bstrVal);
        CComVariant second = unknown;
        EXPECT_EQ(object.References(), 3u);
        second = text;  // releases the object, copies the text
        EXPECT_EQ(object.References(), 2u);
        EXPECT_EQ(platform::WideFromBstr(second.bstrVal), L"text");
        // The argument's type picks the tag, but a DATE is a plain double, so that tag has to be
        // named.
        CComVariant flag(true), date(45000.5, VT_DATE), number(7);
        EXPECT_EQ(flag.vt, VT_BOOL);
        EXPECT_EQ(flag.boolVal, VARIANT_TRUE);
        EXPECT_EQ(date.vt, VT_DATE);
        EXPECT_EQ(number.vt, VT_I4);
        VARIANT raw;
        VariantInit(&raw);
        // Detach moves the value out and leaves VT_EMPTY, so the string is freed once: by the
        // VariantClear of raw, not by the destructor of text.
        ASSERT_EQ(text.Detach(&raw), S_OK);
        EXPECT_EQ(text.vt, VT_EMPTY);
        EXPECT_EQ(VariantClear(&raw), S_OK);
    }
    EXPECT_EQ(object.References(), 1u);

    VARIANT bad;
    VariantInit(&bad);
    // A tag that VariantClear does not know is refused with an error, since nothing tells what
    // such a variant would own.
    bad.vt = 0x0FFE;
    EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
}

TEST(SafeArray, ElementsAreCopiedInAndOutAndFreedWithTheArray)
{
    SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 0, 3);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(SafeArrayGetDim(texts), 1u);
    VARTYPE vt = 0;
    ASSERT_EQ(SafeArrayGetVartype(texts, &vt), S_OK);
    EXPECT_EQ(vt, VT_BSTR);
    for (LONG i = 0; i < 3; ++i) {
        CComBSTR text(std::to_wstring(i));
        // A BSTR element is passed as the BSTR itself, whereas a scalar such as a DATE is passed
        // by address.
        ASSERT_EQ(SafeArrayPutElement(texts, &i, text), S_OK);  // the array keeps its own copy
    }
    LONG one = 1;
    // Null is a valid string element. The look at the raw data further down finds it at index 1.
    ASSERT_EQ(SafeArrayPutElement(texts, &one, nullptr), S_OK);  // overwriting frees the old element
    // The bounds start at -1 to show that the calls write them. The upper bound is inclusive, 0 +
    // 3 - 1 = 2, which makes 3 the first index past the end.
    LONG lower = -1, upper = -1, beyond = 3;
    ASSERT_EQ(SafeArrayGetLBound(texts, 1, &lower), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(texts, 1, &upper), S_OK);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 2);
    // Dimensions are numbered from 1, so a vector has no dimension 2.
    EXPECT_EQ(SafeArrayGetUBound(texts, 2, &upper), DISP_E_BADINDEX);
    BSTR out = nullptr;
    EXPECT_EQ(SafeArrayGetElement(texts, &beyond, &out), DISP_E_BADINDEX);
    LONG two = 2;
    ASSERT_EQ(SafeArrayGetElement(texts, &two, &out), S_OK);
    EXPECT_EQ(platform::WideFromBstr(out), L"2");
    SysFreeString(out);  // the copy is ours

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(texts, &copy), S_OK);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(texts, &data), S_OK);
    // Access to the data locks the array. Destroying it is refused while the raw pointer is out,
    // and the elements stay readable until the access is ended.
    EXPECT_EQ(SafeArrayDestroy(texts), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(static_cast<BSTR*>(data)[1], nullptr);
    ASSERT_EQ(SafeArrayUnaccessData(texts), S_OK);
    EXPECT_EQ(SafeArrayDestroy(texts), S_OK);
    // The original is gone by now, so this string can only come from an element the copy owns
    // itself.
    ASSERT_EQ(SafeArrayGetElement(copy, &two, &out), S_OK);
    EXPECT_EQ(platform::WideFromBstr(out), L"2");
    SysFreeString(out);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
}

TEST(SafeArray, ScalarInterfaceAndVariantElements)
{
    // The lower bound is 5 and there are two elements, so the valid indices are 5 and 6, and 4
    // falls just below.
    SAFEARRAY* dates = SafeArrayCreateVector(VT_DATE, 5, 2);
    const DATE when = 40100.75;
    LONG five = 5, four = 4;
    ASSERT_EQ(SafeArrayPutElement(dates, &five, &when), S_OK);
    EXPECT_EQ(SafeArrayPutElement(dates, &four, &when), DISP_E_BADINDEX);
    DATE read = 0;
    ASSERT_EQ(SafeArrayGetElement(dates, &five, &read), S_OK);
    // Exact comparison is right here: the value is only copied in and out, with no arithmetic to
    // round it.
    EXPECT_EQ(read, when);
    EXPECT_EQ(SafeArrayGetElemsize(dates), 8u);
    SafeArrayDestroy(dates);

    Counted object;
    SAFEARRAY* objects = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
    LONG zero = 0;
    ASSERT_EQ(SafeArrayPutElement(objects, &zero, static_cast<IUnknown*>(&object)), S_OK);
    // The array took a reference of its own, and destroying the array gives it back.
    EXPECT_EQ(object.References(), 2u);
    SafeArrayDestroy(objects);
    EXPECT_EQ(object.References(), 1u);

    SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    CComVariant text(L"inside");
    // A variant element is passed by address and copied deep, so text still owns its string
    // afterwards.
    ASSERT_EQ(SafeArrayPutElement(variants, &zero, &text), S_OK);
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(SafeArrayGetElement(variants, &zero, &out), S_OK);
    EXPECT_EQ(platform::WideFromBstr(out.bstrVal), L"inside");
    VariantClear(&out);
    // A variant holding an array destroys it when cleared.
    CComVariant holder;
    // Setting the fields by hand passes ownership of the array to holder. It must not be destroyed
    // separately after this, because holder's destructor does that.
    holder.vt = VT_ARRAY | VT_VARIANT;
    holder.parray = variants;
    CComVariant copied = holder;
    EXPECT_NE(copied.parray, holder.parray);

    // VT_EMPTY has no value that an element could store, so no array is made.
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
    const SAFEARRAYBOUND square[2] = {{2, 0}, {2, 0}};
    // Two bounds ask for a 2 by 2 array. Creation with more than one dimension is expected to give
    // null, so callers must check the result.
    EXPECT_EQ(SafeArrayCreate(VT_I4, 2, square), nullptr);
    SAFEARRAY* none = SafeArrayCreateVector(VT_I4, 0, 0);
    // Starts at 0 because the expected bound of an empty vector is 0 + 0 - 1 = -1; a call that
    // wrote nothing would be noticed.
    LONG upper = 0;
    ASSERT_EQ(SafeArrayGetUBound(none, 1, &upper), S_OK);
    EXPECT_EQ(upper, -1);
    EXPECT_EQ(SafeArrayDestroy(none), S_OK);
}

}  // namespace
