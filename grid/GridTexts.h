// The ladder's texts from the control's resource library (library 20080106), each loaded on first use
// and kept; while no library can give one it is empty and asked for again next time.
#pragma once

#include <string>

namespace GridTexts {

// The best-ask and best-bid letters (151, 152; also the price cell's movement letters).
const std::wstring& AskLetter();
const std::wstring& BidLetter();
// The sample price that sizes the price column (153).
const std::wstring& SamplePrice();
// The character the price cell draws as its symbol mark in the symbol font: the code text 154 writes in
// decimal digits; 0 when the text is no such code.
wchar_t SymbolMarkCode();
// The text whose first character sizes the price cell's letter T (155).
const std::wstring& LetterSizer();
// The reference text whose ink height spaces the two lines of an order cell's watermark (171).
const std::wstring& WatermarkReference();
// The watermarks of empty order cells: buy (158), sell (159), and stop-limit in both columns (160).
const std::wstring& BuyWatermark();
const std::wstring& SellWatermark();
const std::wstring& StopLimitWatermark();
// The limit watermarks of the aggressive flags 1 (174) and 2 (156), and the name of an order type the
// enablements do not allow (205).
const std::wstring& AggressiveLimitText();
const std::wstring& PassiveLimitText();
const std::wstring& NotAvailableText();
// The caption the order columns show while the hub collects an OCO chain (172).
const std::wstring& OcoCaption();

// The code a text writes: decimal digits only, naming a character of a symbol face (32 to 255, or the
// same codes in the range U+F020 to U+F0FF); 0 for anything else.
wchar_t ParseSymbolCode(const std::wstring& text);

}  // namespace GridTexts
