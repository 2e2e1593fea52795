/*
 * Turns a registry script into keys and values, or takes them out again. The script is split into
 * tokens with its %NAME% replacements filled in, parsed into a tree of keys under each root, and
 * only then applied by walking that tree. Registering creates a key before its children;
 * unregistering visits the children first, so that their parent can be found empty and removed.
 * Replacements must be added before the script that uses them is applied, because an unknown name
 * fails the parse.
 */
#include "platform/registry/registrar.h"

#include <cwctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/core/text.h"
#include "platform/registry/registry.h"

namespace {

using platform::registry::SameName;

// Only a Word can be a keyword, so a key called 'val' or 'NoRemove' can still be written in
// quotes.
struct Token {
    enum Kind { Word, Quoted, Open, Close, Equals } kind;
    std::wstring text;

    bool IsKeyword(const wchar_t* word) const { return kind == Word && SameName(text, word); }
    bool IsName() const { return kind == Word || kind == Quoted; }
};

struct ScriptValue {
    DWORD type;
    std::vector<BYTE> data;
};

// Force deletes the whole subtree on unregistering and also before registering. Never keeps the
// key and its values but still lets its children be unregistered. Normal deletes the listed
// values, and the key too once it has no subkeys.
struct ScriptKey {
    enum class Removal { Normal, Force, Never } removal = Removal::Normal;
    std::wstring name;
    std::optional<ScriptValue> defaultValue;
    std::vector<std::pair<std::wstring, ScriptValue>> values;
    std::vector<ScriptKey> children;
};

struct ScriptRoot {
    HKEY root;
    std::vector<ScriptKey> keys;
};

// The constructor does all the tokenizing, so tokens_ no longer changes while Parse runs and the
// pointers from Peek stay valid. The replacements are held by reference and must outlive the
// parser.
class Parser {
public:
    using Replacements = std::map<std::wstring, std::wstring, platform::registry::NameLess>;

    Parser(const std::wstring& text, const Replacements& replacements) : replacements_(replacements)
    {
        ok_ = Tokenize(text);
    }

    std::optional<std::vector<ScriptRoot>> Parse()
    {
        std::vector<ScriptRoot> roots;
        while (ok_ && pos_ < tokens_.size()) {
            const Token& name = tokens_[pos_++];
            HKEY root = name.kind == Token::Word ? RootKey(name.text) : nullptr;
            if (!root || !Expect(Token::Open))
                return std::nullopt;
            ScriptRoot scriptRoot{root, {}};
            if (!ParseBlock(scriptRoot.keys, nullptr))
                return std::nullopt;
            roots.push_back(std::move(scriptRoot));
        }
        // A failed Tokenize skips the loop above; without this test it would pass for an empty
        // script, which is valid and gives no roots.
        if (!ok_)
            return std::nullopt;
        return roots;
    }

private:
    static HKEY RootKey(const std::wstring& name)
    {
        static const std::pair<const wchar_t*, HKEY> roots[] = {
            {L"HKCR", HKEY_CLASSES_ROOT},   {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
            {L"HKCU", HKEY_CURRENT_USER},   {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
            {L"HKLM", HKEY_LOCAL_MACHINE},  {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
            {L"HKU", HKEY_USERS},           {L"HKEY_USERS", HKEY_USERS},
            {L"HKCC", HKEY_CURRENT_CONFIG}, {L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        };
        for (const auto& [text, key] : roots)
            if (SameName(name, text))
                return key;
        return nullptr;
    }

    // Appends text with its %NAME% replacements; false for an unknown or unterminated name.
    bool AppendReplaced(std::wstring& out, const std::wstring& text)
    {
        // Inserted text is not scanned again, so a % inside a replacement stays as it is. With X
        // set to 1, a%X%b gives a1b: i jumps to the closing % and the loop steps past it. An empty
        // name, %%, gives a single %.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != L'%') {
                out += text[i];
                continue;
            }
            const std::size_t end = text.find(L'%', i + 1);
            if (end == std::wstring::npos)
                return false;
            if (end == i + 1) {
                out += L'%';
            } else {
                auto it = replacements_.find(text.substr(i + 1, end - i - 1));
                if (it == replacements_.end())
                    return false;
                out += it->second;
            }
            i = end;
        }
        return true;
    }

    static bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

    // A word runs to the next space, so key{ is one word and a brace or = counts as structure only
    // when it is the whole word. A quote inside a word is an ordinary character.
    bool Tokenize(const std::wstring& text)
    {
        std::size_t i = 0;
        while (i < text.size()) {
            const wchar_t c = text[i];
            if (IsSpace(c)) {
                ++i;
            } else if (c == L'\'') {
                std::wstring raw;
                for (++i;; ++i) {
                    if (i >= text.size())
                        return false;
                    if (text[i] == L'\'') {
                        // A doubled quote stands for one: 'it''s' gives it's. Text that ends
                        // before the closing quote fails the script.
                        if (i + 1 < text.size() && text[i + 1] == L'\'') {
                            raw += L'\'';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    raw += text[i];
                }
                Token token{Token::Quoted, {}};
                if (!AppendReplaced(token.text, raw))
                    return false;
                tokens_.push_back(std::move(token));
            } else {
                const std::size_t start = i;
                while (i < text.size() && !IsSpace(text[i]))
                    ++i;
                const std::wstring word = text.substr(start, i - start);
                // Tested before replacement, so a replacement whose text is { stays a word and
                // cannot open a block.
                if (word == L"{" || word == L"}" || word == L"=") {
                    tokens_.push_back({word == L"{" ? Token::Open : word == L"}" ? Token::Close : Token::Equals, {}});
                    continue;
                }
                Token token{Token::Word, {}};
                if (!AppendReplaced(token.text, word))
                    return false;
                tokens_.push_back(std::move(token));
            }
        }
        return true;
    }

    const Token* Peek() const { return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr; }

    bool Expect(Token::Kind kind)
    {
        if (!Peek() || Peek()->kind != kind)
            return false;
        ++pos_;
        return true;
    }

    // A key or value name: not empty and without a path separator.
    std::optional<std::wstring> Name()
    {
        const Token* t = Peek();
        // The text already has its replacements, so a path inserted by one is refused too. An
        // empty name is refused because SetValue uses it for the default value.
        if (!t || !t->IsName() || t->text.empty() || t->text.find_first_of(L"\\/") != std::wstring::npos)
            return std::nullopt;
        ++pos_;
        return t->text;
    }

    std::optional<ScriptValue> Value()
    {
        const Token* type = Peek();
        if (!type || type->kind != Token::Word)
            return std::nullopt;
        const bool text = type->IsKeyword(L"s"), number = type->IsKeyword(L"d");
        ++pos_;
        const Token* content = Peek();
        if ((!text && !number) || !content || content->kind != Token::Quoted)
            return std::nullopt;
        ++pos_;
        if (text) {
            const std::wstring& s = content->text;
            // The terminator is stored with the text: 'ab' takes 3 * sizeof(wchar_t) bytes.
            const auto* bytes = reinterpret_cast<const BYTE*>(s.c_str());
            return ScriptValue{REG_SZ, std::vector<BYTE>(bytes, bytes + (s.size() + 1) * sizeof(wchar_t))};
        }
        const std::string digits = platform::Utf8FromWide(content->text);
        std::size_t used = 0;
        unsigned long long n = 0;
        try {
            // Base 0 reads the base from the prefix: 0x10 is 16 and 010 is 8. Empty or non-numeric
            // text throws.
            n = std::stoull(digits, &used, 0);
        } catch (...) {
            return std::nullopt;
        }
        // stoull accepts a sign and stops quietly at the first character it cannot use, so +5 and
        // 12x have to be refused here, as do values beyond 32 bits.
        if (used != digits.size() || digits.empty() || digits[0] == '-' || digits[0] == '+' || n > 0xFFFFFFFFull)
            return std::nullopt;
        const auto v = static_cast<DWORD>(n);
        // Low byte first, whatever the machine's own order: 258 is stored as 2, 1, 0, 0.
        return ScriptValue{REG_DWORD, {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}};
    }

    // Items up to the closing brace. Named values belong to the key that owns the block (none at the
    // level of a root).
    bool ParseBlock(std::vector<ScriptKey>& keys, ScriptKey* owner)
    {
        for (;;) {
            const Token* t = Peek();
            if (!t)
                return false;
            if (t->kind == Token::Close) {
                ++pos_;
                return true;
            }
            if (t->IsKeyword(L"val")) {
                ++pos_;
                auto name = Name();
                if (!owner || !name || !Expect(Token::Equals))
                    return false;
                auto value = Value();
                if (!value)
                    return false;
                owner->values.emplace_back(std::move(*name), std::move(*value));
                continue;
            }
            ScriptKey key;
            // Flags may be repeated; the last one wins.
            for (; Peek(); ++pos_) {
                if (Peek()->IsKeyword(L"ForceRemove"))
                    key.removal = ScriptKey::Removal::Force;
                else if (Peek()->IsKeyword(L"NoRemove"))
                    key.removal = ScriptKey::Removal::Never;
                else
                    break;
            }
            auto name = Name();
            if (!name)
                return false;
            key.name = std::move(*name);
            if (Peek() && Peek()->kind == Token::Equals) {
                ++pos_;
                if (!(key.defaultValue = Value()))
                    return false;
            }
            if (Peek() && Peek()->kind == Token::Open) {
                ++pos_;
                // The nested block fills key while it is still a local; it moves into keys only
                // when complete, so the growth of that list cannot invalidate the owner pointer.
                if (!ParseBlock(key.children, &key))
                    return false;
            }
            keys.push_back(std::move(key));
        }
    }

    const Replacements& replacements_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    bool ok_ = false;
};

LSTATUS SetValue(HKEY key, const std::wstring& name, const ScriptValue& value)
{
    return RegSetValueExW(key, name.c_str(), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
}

// An existing key keeps what the script does not name, unless it is marked Force. The first error
// ends the work on this key and is returned.
LSTATUS RegisterKey(HKEY parent, const ScriptKey& key)
{
    if (key.removal == ScriptKey::Removal::Force) {
        const LSTATUS status = RegDeleteTreeW(parent, key.name.c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            return status;
    }
    HKEY opened = nullptr;
    LSTATUS status = RegCreateKeyW(parent, key.name.c_str(), &opened);
    if (status != ERROR_SUCCESS)
        return status;
    if (key.defaultValue)
        status = SetValue(opened, L"", *key.defaultValue);
    for (auto it = key.values.begin(); status == ERROR_SUCCESS && it != key.values.end(); ++it)
        status = SetValue(opened, it->first, it->second);
    for (auto it = key.children.begin(); status == ERROR_SUCCESS && it != key.children.end(); ++it)
        status = RegisterKey(opened, *it);
    // Reached after a failed write as well: the loops above test status instead of returning, so
    // the handle is closed either way.
    RegCloseKey(opened);
    return status;
}

void UnregisterKey(HKEY parent, const ScriptKey& key)
{
    if (key.removal == ScriptKey::Removal::Force) {
        RegDeleteTreeW(parent, key.name.c_str());
        return;
    }
    HKEY opened = nullptr;
    // A key that cannot be opened is passed over together with its children.
    if (RegOpenKeyW(parent, key.name.c_str(), &opened) != ERROR_SUCCESS)
        return;
    for (const auto& child : key.children)
        UnregisterKey(opened, child);
    bool empty = false;
    if (key.removal == ScriptKey::Removal::Normal) {
        for (const auto& [name, value] : key.values)
            RegDeleteValueW(opened, name.c_str());
        wchar_t name[2];
        DWORD length = 2;
        // Only the existence of a first subkey matters. A name too long for the small buffer gives
        // another status than ERROR_NO_MORE_ITEMS, which already shows that the key is not empty.
        empty = RegEnumKeyExW(opened, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_NO_MORE_ITEMS;
    }
    RegCloseKey(opened);
    // Empty means without subkeys: the default value and values the script does not list go with
    // the key here, but stay when a subkey remains.
    if (empty)
        RegDeleteTreeW(parent, key.name.c_str());
}

}  // namespace

HRESULT CRegObject::AddReplacement(LPCOLESTR key, LPCOLESTR item)
{
    // An empty key could never be looked up, since %% means a plain %. An empty item is allowed
    // and makes the name vanish from the script.
    if (!key || !*key || !item)
        return E_INVALIDARG;
    replacements_[key] = item;
    return S_OK;
}

HRESULT CRegObject::ClearReplacements()
{
    replacements_.clear();
    return S_OK;
}

HRESULT CRegObject::Apply(LPCOLESTR script, bool doRegister)
{
    if (!script)
        return E_INVALIDARG;
    // The whole script is parsed before the registry is touched, so a syntax error near its end
    // changes nothing.
    auto roots = Parser(script, replacements_).Parse();
    if (!roots)
        return E_INVALIDARG;
    platform::ScopedRegistryBatch batch;
    LSTATUS status = ERROR_SUCCESS;
    for (const auto& root : *roots) {
        for (const auto& key : root.keys) {
            if (doRegister)
                status = RegisterKey(root.root, key);
            else
                UnregisterKey(root.root, key);
            if (status != ERROR_SUCCESS)
                break;
        }
    }
    if (status != ERROR_SUCCESS)
        platform::ReloadRegistry();  // a script applies whole or not at all
    // Commit is called whatever the status; its own failure is reported only when status does not
    // already hold an error.
    if (!batch.Commit() && status == ERROR_SUCCESS)
        status = ERROR_CANTWRITE;
    return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

HRESULT CRegObject::ApplyFile(LPCOLESTR fileName, bool doRegister)
{
    if (!fileName)
        return E_INVALIDARG;
    // Any failure to open the file is reported as file not found.
    std::ifstream in(platform::Utf8FromWide(fileName), std::ios::binary);
    if (!in)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is read as UTF-8 and passed on as a null-terminated string, so a null character in
    // it ends the script.
    return Apply(platform::WideFromUtf8(text).c_str(), doRegister);
}
