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
// What stands between the quantity and the price in a new order's drag picture (173).
const std::wstring& DragPriceSeparator();

// The caption of the symbol editor (157).
const std::wstring& SymbolEditorCaption();
// The sample whose digits are fitted into the volume column (161) and the one whose height is the least
// row height (162).
const std::wstring& VolumeFitSample();
const std::wstring& RowHeightSample();

// The studies menu: its title (163); the formats of the all-studies command with the number of studies
// (164), of the value-box submenu (165) and of the two study commands (166, 167) with the study's name;
// the value-box modes 0 to 2 (168 to 170; empty for another mode).
const std::wstring& StudiesMenuTitle();
const std::wstring& AllStudiesCommandFormat();
const std::wstring& ValueBoxMenuFormat();
const std::wstring& StudyCommandFormat();
const std::wstring& StudyCommand2Format();
const std::wstring& ValueBoxModeText(int mode);

// A translated format filled with its one argument. A format that does not take exactly one argument
// gives the argument alone; the argument is never read as a format.
std::wstring FormatWithArgument(const std::wstring& format, const std::wstring& argument);

// The code a text writes: decimal digits only, naming a character of a symbol face (32 to 255, or the
// same codes in the range U+F020 to U+F0FF); 0 for anything else.
wchar_t ParseSymbolCode(const std::wstring& text);

}  // namespace GridTexts
