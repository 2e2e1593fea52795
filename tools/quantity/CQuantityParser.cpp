#include "tools/quantity/CQuantityParser.h"

#include <cmath>
#include <cwctype>

#include "ordermodel/QuantityFormatting.h"
#include "ordermodel/SupportUtilities.h"
#include "platform/window/keyboard.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

constexpr double kMaximum = 2147483647.0;

// Into 0..2147483647 (NaN reads as 0).
double Clamp(double value)
{
    if (!(value >= 0.0))
        return 0.0;
    return value > kMaximum ? kMaximum : value;
}

int StateOf(const std::vector<QuantityToken>& tokens) { return tokens.empty() ? 0 : tokens.back().state; }

// The value after a digit: with no separator yet the digits shift left, after it each fraction digit
// counts a tenth of the one before.
double DigitValue(const std::vector<QuantityToken>& tokens, int digit)
{
    if (tokens.empty())
        return digit;
    double step = 10.0;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].state == 2) {
            step = Pow10(static_cast<int>(i) - static_cast<int>(tokens.size()));
            break;
        }
    const double last = tokens.back().value;
    return step > 1.0 ? step * last + digit : digit * step + last;
}

// Sets a flag for a scope and puts the old value back afterwards.
class Freeze {
public:
    explicit Freeze(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~Freeze() { flag_ = old_; }
    Freeze(const Freeze&) = delete;
    Freeze& operator=(const Freeze&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

wchar_t GetKeyCharacter(unsigned key)
{
    const UINT c = MapVirtualKeyW(key, MAPVK_VK_TO_CHAR);
    return static_cast<wchar_t>(c ? c : key);
}

bool IsDigitKey(unsigned key) { return std::iswdigit(static_cast<wint_t>(GetKeyCharacter(key))) != 0; }

int GetDigitValue(unsigned key) { return IsDigitKey(key) ? GetKeyCharacter(key) - L'0' : 0; }

bool IsMagnitudeKey(unsigned key) { return GetMagnitudeMultiplier(GetKeyCharacter(key)) > 1; }

bool IsDecimalSeparatorKey(unsigned key) { return GetKeyCharacter(key) == GetLocaleDecimalPoint(); }

bool IsBackspaceKey(unsigned key) { return key == 8; }

bool IsQuantityKey(unsigned key)
{
    if (key == 46)
        return false;
    return IsDigitKey(key) || IsMagnitudeKey(key) || IsBackspaceKey(key) || IsDecimalSeparatorKey(key);
}

bool IsDigitOrBackspaceKey(unsigned key) { return IsDigitKey(key) || IsBackspaceKey(key); }

namespace tools {

CQuantityParser::CQuantityParser(int maxKeysPerNumber, unsigned initialQuantity, Callback callback)
    : CTimedInputSequenceGenerator(2000), maxKeys_(maxKeysPerNumber), callback_(std::move(callback))
{
    SetQuantity(initialQuantity);
}

void CQuantityParser::OnTimeout()
{
    StopTimer();
    if (tokens_.empty()) {
        tokens_.assign(1, QuantityToken{});
        callback_(*this);
        return;
    }
    switch (tokens_.back().state) {
    case 1:
        tokens_.back().state = 0;
        break;
    case 2:
    case 3:
        Finish();
        break;
    default:
        break;
    }
}

void CQuantityParser::StartTimer()
{
    if (!frozen_)
        CTimedInputSequenceGenerator::StartTimer();
}

void CQuantityParser::StopTimer()
{
    if (!frozen_)
        CTimedInputSequenceGenerator::StopTimer();
}

bool CQuantityParser::AcceptKey(unsigned key) { return IsQuantityKey(key) && FeedKey(tokens_, key, false); }

bool CQuantityParser::CanAcceptKey(unsigned key)
{
    if (!IsQuantityKey(key))
        return false;
    Freeze freeze(frozen_);
    Tokens copy = tokens_;
    return FeedKey(copy, key, true);
}

std::int64_t CQuantityParser::GetQuantity() const
{
    for (auto it = tokens_.rbegin(); it != tokens_.rend(); ++it)
        if (it->valid)
            return static_cast<std::int64_t>(std::trunc(it->value));
    return 0;
}

void CQuantityParser::SetQuantity(double value) { Rebuild(tokens_, Clamp(value)); }

void CQuantityParser::ParseText(const std::wstring& text)
{
    StopTimer();
    Tokenise(tokens_, text, false);
}

std::wstring CQuantityParser::GetText() const { return tokens_.empty() ? std::wstring() : tokens_.back().text; }

// Feeds one key into a token list. trial: CanAcceptKey's copy, where a refused key ends nothing.
bool CQuantityParser::FeedKey(Tokens& tokens, unsigned key, bool trial)
{
    if (IsBackspaceKey(key)) {
        RestartTimer();
        if (tokens.size() >= 2)
            tokens.pop_back();
        else
            tokens.assign(1, QuantityToken{});
        return true;
    }
    const std::size_t n = tokens.size();
    const std::size_t m = static_cast<std::size_t>(maxKeys_ > 0 ? maxKeys_ : 0);
    switch (StateOf(tokens)) {
    case 0:
        if (!IsDigitKey(key))
            return false;
        RestartTimer();
        tokens.clear();
        return FeedDigitState(tokens, key);
    case 1:
        return FeedDigitState(tokens, key);
    case 2:
        if (!IsDigitKey(key)) {
            StopTimer();
            if (!trial)
                Finish();
            return false;
        }
        RestartTimer();
        return AddToken(tokens, DigitValue(tokens, GetDigitValue(key)), 3, key, false);
    default: {  // 3: after the fraction digit
        const bool magnitude = IsMagnitudeKey(key);
        if (!IsDigitKey(key) && !magnitude) {
            StopTimer();
            if (!trial)
                Finish();
            return false;
        }
        RestartTimer();
        if (magnitude)
            return AddToken(tokens,
                            static_cast<double>(GetMagnitudeMultiplier(GetKeyCharacter(key))) * tokens.back().value, 0,
                            key, true);
        if (n + 1 == m)
            return false;
        return AddToken(tokens, DigitValue(tokens, GetDigitValue(key)), 3, key, false);
    }
    }
}

// State 1: the integer digits of a number (or an empty list about to start one).
bool CQuantityParser::FeedDigitState(Tokens& tokens, unsigned key)
{
    const bool digit = IsDigitKey(key);
    const bool separator = IsDecimalSeparatorKey(key);
    const bool magnitude = IsMagnitudeKey(key);
    if (!digit && !separator && !magnitude) {
        StopTimer();
        if (!tokens.empty())
            tokens.back().state = 0;
        return false;
    }
    RestartTimer();
    std::size_t n = tokens.size();
    const std::size_t m = static_cast<std::size_t>(maxKeys_ > 0 ? maxKeys_ : 0);
    const bool loneZero = n == 1 && tokens.front().value == 0.0;
    if (separator) {
        // Only directly after the first digit (with four keys a number).
        if (n == 0 || n + 3 > m)
            return false;
        return AddToken(tokens, tokens.back().value, 2, key, false);
    }
    if (magnitude) {
        if (n == 0)
            return false;
        if (n == m || loneZero) {
            StopTimer();
            return false;
        }
        return AddToken(tokens, static_cast<double>(GetMagnitudeMultiplier(GetKeyCharacter(key))) * tokens.back().value,
                        0, key, true);
    }
    if (n >= m || loneZero) {
        tokens.clear();  // a new number starts; a lone 0 is replaced
        n = 0;
    }
    return AddToken(tokens, DigitValue(tokens, GetDigitValue(key)), n + 1 == m ? 0 : 1, key, true);
}

bool CQuantityParser::AddToken(Tokens& tokens, double value, int state, unsigned key, bool valid)
{
    const double clamped = Clamp(value);
    if (clamped != value) {
        Rebuild(tokens, clamped);
        return true;
    }
    const wchar_t c = GetKeyCharacter(key);
    QuantityToken token;
    token.state = state;
    token.key = static_cast<unsigned>(c);
    token.value = value;
    token.text = (tokens.empty() ? std::wstring() : tokens.back().text) + c;
    token.valid = valid;
    tokens.push_back(std::move(token));
    return true;
}

// Reads a text as keys into a token list until one is refused.
void CQuantityParser::Tokenise(Tokens& tokens, const std::wstring& text, bool markComplete)
{
    {
        Freeze freeze(frozen_);
        tokens.assign(1, QuantityToken{});
        for (wchar_t c : text)
            if (!FeedKey(tokens, static_cast<unsigned>(c), &tokens != &tokens_))
                break;
    }
    if (tokens.empty())
        tokens.assign(1, QuantityToken{});
    if (markComplete)
        tokens.back().state = 0;
}

// The list for a value as the abbreviated text shows it, with the exact value kept: a typed number over
// the maximum ends at 2147483647, as SetQuantity gives, not at the value the shortened text reads as.
void CQuantityParser::Rebuild(Tokens& tokens, double value)
{
    std::wstring text;
    FormatQuantityAbbreviated(value, 4, text);
    Tokenise(tokens, text, true);
    tokens.back().value = value;
    tokens.back().valid = true;
}

void CQuantityParser::RestartTimer()
{
    StopTimer();
    StartTimer();
}

// The sequence ends: unusable tokens go, the last one is complete, and the callback hears of it.
void CQuantityParser::Finish()
{
    while (!tokens_.empty() && !tokens_.back().valid)
        tokens_.pop_back();
    if (tokens_.empty())
        tokens_.assign(1, QuantityToken{});
    else
        tokens_.back().state = 0;
    callback_(*this);
}

}  // namespace tools
