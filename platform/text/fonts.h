// Text calls of the platform layer: measuring and drawing text with the font selected into a DC. Fonts are
// real font files found through fontconfig (a face the machine lacks resolves to an installed one); see
// font_catalog.h for face resolution and the synthetic face that tests can use for exact numbers.
#pragma once

#include "platform/gdi/gdi_types.h"

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size);
#define GetTextExtentPoint32 GetTextExtentPoint32W
BOOL GetTextExtentPointW(HDC dc, LPCWSTR text, int length, SIZE* size);
// fit (optional) receives how many characters fit in maxExtent; dx (optional) the extent after each
// character, for every character.
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int length, int maxExtent, INT* fit, INT* dx, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
#define GetTextMetrics GetTextMetricsW
// buffer null: answers the size needed (the record followed by the family, face, style and full names);
// otherwise fills at most size bytes and answers the size written, 0 on failure.
UINT GetOutlineTextMetricsW(HDC dc, UINT size, OUTLINETEXTMETRICW* buffer);
#define GetOutlineTextMetrics GetOutlineTextMetricsW
int GetTextFaceW(HDC dc, int count, LPWSTR face);
BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, INT* widths);

// ETO_OPAQUE fills rect with the background colour; ETO_CLIPPED clips the text to rect. dx, when given,
// holds the advance of every character.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx);
#define ExtTextOut ExtTextOutW
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length);
#define TextOut TextOutW

// Tabs advance to the stops: none given = every 8 average character widths, one = every that many
// pixels, more = those positions (relative to tabOrigin). Answers MAKELONG(width, height).
LONG TabbedTextOutW(HDC dc, int x, int y, LPCWSTR text, int length, int tabCount, const INT* tabStops, int tabOrigin);
DWORD GetTabbedTextExtentW(HDC dc, LPCWSTR text, int length, int tabCount, const INT* tabStops);
#define TabbedTextOut TabbedTextOutW
using GRAYSTRINGPROC = BOOL(CALLBACK*)(HDC, LPARAM, int);
// Draws the text (data, when no procedure is given; length 0 = NUL-terminated) in the grey-text colour;
// with a procedure, the procedure draws (on dc, at the origin moved to x, y).
BOOL GrayStringW(HDC dc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int length, int x, int y, int width,
                 int height);
#define GrayString GrayStringW

// ---- DrawText ----

constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_TABSTOP = 0x00000080;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_INTERNAL = 0x00001000;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_MODIFYSTRING = 0x00010000;
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;
constexpr UINT DT_PREFIXONLY = 0x00200000;

struct DRAWTEXTPARAMS {
    UINT cbSize;
    int iTabLength;
    int iLeftMargin;
    int iRightMargin;
    UINT uiLengthDrawn;
};
using LPDRAWTEXTPARAMS = DRAWTEXTPARAMS*;

// Lays out and draws text in rect. Lines break at '\n' (and "\r\n") unless DT_SINGLELINE, and between
// words with DT_WORDBREAK; DT_VCENTER and DT_BOTTOM act only with DT_SINGLELINE; '&' marks the next
// character as a mnemonic (underlined) unless DT_NOPREFIX, and "&&" is one '&'; DT_END_ELLIPSIS ends a
// line that does not fit with "..."; DT_CALCRECT only measures, setting rect's right and bottom. Answers
// the height of the text (0 on failure). length -1 means a NUL-terminated text.
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format);
int DrawTextExW(HDC dc, LPWSTR text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* params);
#define DrawText DrawTextW
#define DrawTextEx DrawTextExW
