// tools::CQuantityParser: an order quantity typed as a short key sequence. Up to maxKeys keys per number:
// digits with an optional one-digit fraction after the first digit and a magnitude letter (K, M, B), so
// 1 . 5 K is 1500 and 1 2 K is 12000. A sequence ends on a key that does not fit or after 2000 ms
// without a key; a quantity that becomes final that way (an unfinished fraction) is reported to the
// callback. Values stay within 0..2147483647.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/quantity/CTimedInputSequenceGenerator.h"

// The key classes (keys are virtual-key codes).
// The key's character: MapVirtualKeyW to a character, or the code itself when that gives none.
wchar_t GetKeyCharacter(unsigned key);
bool IsDigitKey(unsigned key);
int GetDigitValue(unsigned key);  // 0 for a key that is no digit
// K, M and B (the letter T is none).
bool IsMagnitudeKey(unsigned key);
// The character is the decimal point of the resource library's locale.
bool IsDecimalSeparatorKey(unsigned key);
bool IsBackspaceKey(unsigned key);
// A digit, magnitude, backspace or decimal-separator key, but never Delete (46), whose character would
// read as a full stop.
bool IsQuantityKey(unsigned key);
bool IsDigitOrBackspaceKey(unsigned key);

// One accepted key of the number being typed.
struct QuantityToken {
    int state =
        0;  // how the next key is read: 0 complete, 1 integer digits, 2 after the separator, 3 after the fraction digit
    unsigned key = '0';  // the character of the key
    double value = 0.0;  // the number read up to and including this key
    std::wstring text = L"0";
    bool valid = true;  // value is a usable quantity (not after a separator or an unfinished fraction)
};

namespace tools {

class CQuantityParser : public CTimedInputSequenceGenerator {
public:
    using Callback = std::function<void(const CQuantityParser&)>;

    // 2000 ms sequences; starts with SetQuantity(initial). The callback is required.
    CQuantityParser(int maxKeysPerNumber, unsigned initialQuantity, Callback callback);

    void OnTimeout() override;
    void StartTimer() override;
    void StopTimer() override;
    // Takes a quantity key into the number (false, changing nothing, for any other key).
    virtual bool AcceptKey(unsigned key);

    // Whether AcceptKey would take the key now. It has no effect: no token, timer or callback changes.
    bool CanAcceptKey(unsigned key);
    // The value of the last valid token, truncated toward zero; 0 when none is valid.
    std::int64_t GetQuantity() const;
    // Clamps to 0..2147483647 and shows the value as FormatQuantityAbbreviated writes it with 4 digits,
    // keeping the exact value (12345 shows 12K and keeps 12345). The number is complete.
    void SetQuantity(double value);
    // Stops the timer and reads the text as keys until one is refused; typing continues from there.
    void ParseText(const std::wstring& text);
    // The text of the last token (empty when there are none).
    std::wstring GetText() const;

    const std::vector<QuantityToken>& GetTokens() const { return tokens_; }

private:
    using Tokens = std::vector<QuantityToken>;

    bool FeedKey(Tokens& tokens, unsigned key, bool trial);
    bool FeedDigitState(Tokens& tokens, unsigned key);
    bool AddToken(Tokens& tokens, double value, int state, unsigned key, bool valid);
    void Tokenise(Tokens& tokens, const std::wstring& text, bool markComplete);
    void Rebuild(Tokens& tokens, double value);
    void RestartTimer();
    void Finish();

    int maxKeys_;
    Tokens tokens_;
    bool frozen_ = false;
    Callback callback_;
};

}  // namespace tools
