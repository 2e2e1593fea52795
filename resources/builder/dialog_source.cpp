/*
 * Turns dialog descriptions written as text, one statement per line, into dialog templates and
 * initial control data for a resource writer. AddFile reads a source and hands it to AddSource,
 * which splits each line into tokens and lets a Parse object read them into the dialog between
 * DIALOG and END. Finished dialogs gather in entries_ under their id, across all sources added,
 * and problems gather in errors_ with their place, so one bad line does not stop the reading.
 * AddTo writes out what entries_ holds, so it comes after the sources have been added.
 */
#include "resources/builder/dialog_source.h"

#include <cctype>
#include <optional>
#include <sstream>

#include "platform/controls/controls.h"
#include "platform/core/text.h"
#include "platform/window/dialogs.h"
#include "platform/window/styles.h"

namespace vexa::resources {
namespace {

// Expands to a pair of the name's spelling and its value. The # operator takes the argument before
// macro expansion, so WS_CHILD gives the text "WS_CHILD" and not its number; passing the name
// through a second macro first would lose that.
#define VEXA_STYLE(name) \
    {                    \
#name, name      \
    }
// The style names a source may use, kept in one table for windows, dialogs and controls, so
// nothing checks that a BS_ name stands on a button. A style missing here can still be given as a
// number. Some names, such as WS_OVERLAPPED and SS_LEFT, are zero and change nothing when
// combined.
const std::map<std::string, std::uint32_t>& StyleNames()
{
    static const std::map<std::string, std::uint32_t> names{VEXA_STYLE(WS_OVERLAPPED),
                                                            VEXA_STYLE(WS_POPUP),
                                                            VEXA_STYLE(WS_CHILD),
                                                            VEXA_STYLE(WS_MINIMIZE),
                                                            VEXA_STYLE(WS_VISIBLE),
                                                            VEXA_STYLE(WS_DISABLED),
                                                            VEXA_STYLE(WS_CLIPSIBLINGS),
                                                            VEXA_STYLE(WS_CLIPCHILDREN),
                                                            VEXA_STYLE(WS_MAXIMIZE),
                                                            VEXA_STYLE(WS_CAPTION),
                                                            VEXA_STYLE(WS_BORDER),
                                                            VEXA_STYLE(WS_DLGFRAME),
                                                            VEXA_STYLE(WS_VSCROLL),
                                                            VEXA_STYLE(WS_HSCROLL),
                                                            VEXA_STYLE(WS_SYSMENU),
                                                            VEXA_STYLE(WS_THICKFRAME),
                                                            VEXA_STYLE(WS_GROUP),
                                                            VEXA_STYLE(WS_TABSTOP),
                                                            VEXA_STYLE(WS_EX_DLGMODALFRAME),
                                                            VEXA_STYLE(WS_EX_NOPARENTNOTIFY),
                                                            VEXA_STYLE(WS_EX_TOPMOST),
                                                            VEXA_STYLE(WS_EX_TRANSPARENT),
                                                            VEXA_STYLE(WS_EX_TOOLWINDOW),
                                                            VEXA_STYLE(WS_EX_WINDOWEDGE),
                                                            VEXA_STYLE(WS_EX_CLIENTEDGE),
                                                            VEXA_STYLE(WS_EX_CONTROLPARENT),
                                                            VEXA_STYLE(WS_EX_STATICEDGE),
                                                            VEXA_STYLE(WS_EX_LAYERED),
                                                            VEXA_STYLE(WS_EX_NOACTIVATE),
                                                            VEXA_STYLE(DS_ABSALIGN),
                                                            VEXA_STYLE(DS_SYSMODAL),
                                                            VEXA_STYLE(DS_SETFONT),
                                                            VEXA_STYLE(DS_MODALFRAME),
                                                            VEXA_STYLE(DS_3DLOOK),
                                                            VEXA_STYLE(DS_FIXEDSYS),
                                                            VEXA_STYLE(DS_NOFAILCREATE),
                                                            VEXA_STYLE(DS_CONTROL),
                                                            VEXA_STYLE(DS_CENTER),
                                                            VEXA_STYLE(DS_CENTERMOUSE),
                                                            VEXA_STYLE(DS_SHELLFONT),
                                                            VEXA_STYLE(BS_PUSHBUTTON),
                                                            VEXA_STYLE(BS_DEFPUSHBUTTON),
                                                            VEXA_STYLE(BS_CHECKBOX),
                                                            VEXA_STYLE(BS_AUTOCHECKBOX),
                                                            VEXA_STYLE(BS_RADIOBUTTON),
                                                            VEXA_STYLE(BS_3STATE),
                                                            VEXA_STYLE(BS_AUTO3STATE),
                                                            VEXA_STYLE(BS_GROUPBOX),
                                                            VEXA_STYLE(BS_AUTORADIOBUTTON),
                                                            VEXA_STYLE(BS_OWNERDRAW),
                                                            VEXA_STYLE(BS_LEFTTEXT),
                                                            VEXA_STYLE(BS_LEFT),
                                                            VEXA_STYLE(BS_RIGHT),
                                                            VEXA_STYLE(BS_CENTER),
                                                            VEXA_STYLE(BS_TOP),
                                                            VEXA_STYLE(BS_BOTTOM),
                                                            VEXA_STYLE(BS_VCENTER),
                                                            VEXA_STYLE(BS_MULTILINE),
                                                            VEXA_STYLE(BS_NOTIFY),
                                                            VEXA_STYLE(BS_FLAT),
                                                            VEXA_STYLE(SS_LEFT),
                                                            VEXA_STYLE(SS_CENTER),
                                                            VEXA_STYLE(SS_RIGHT),
                                                            VEXA_STYLE(SS_BLACKRECT),
                                                            VEXA_STYLE(SS_GRAYRECT),
                                                            VEXA_STYLE(SS_WHITERECT),
                                                            VEXA_STYLE(SS_BLACKFRAME),
                                                            VEXA_STYLE(SS_GRAYFRAME),
                                                            VEXA_STYLE(SS_WHITEFRAME),
                                                            VEXA_STYLE(SS_SIMPLE),
                                                            VEXA_STYLE(SS_LEFTNOWORDWRAP),
                                                            VEXA_STYLE(SS_OWNERDRAW),
                                                            VEXA_STYLE(SS_ETCHEDHORZ),
                                                            VEXA_STYLE(SS_ETCHEDVERT),
                                                            VEXA_STYLE(SS_ETCHEDFRAME),
                                                            VEXA_STYLE(SS_NOPREFIX),
                                                            VEXA_STYLE(SS_NOTIFY),
                                                            VEXA_STYLE(SS_CENTERIMAGE),
                                                            VEXA_STYLE(SS_SUNKEN),
                                                            VEXA_STYLE(SS_ENDELLIPSIS),
                                                            VEXA_STYLE(ES_LEFT),
                                                            VEXA_STYLE(ES_CENTER),
                                                            VEXA_STYLE(ES_RIGHT),
                                                            VEXA_STYLE(ES_MULTILINE),
                                                            VEXA_STYLE(ES_UPPERCASE),
                                                            VEXA_STYLE(ES_LOWERCASE),
                                                            VEXA_STYLE(ES_PASSWORD),
                                                            VEXA_STYLE(ES_AUTOVSCROLL),
                                                            VEXA_STYLE(ES_AUTOHSCROLL),
                                                            VEXA_STYLE(ES_NOHIDESEL),
                                                            VEXA_STYLE(ES_READONLY),
                                                            VEXA_STYLE(ES_WANTRETURN),
                                                            VEXA_STYLE(ES_NUMBER),
                                                            VEXA_STYLE(CBS_SIMPLE),
                                                            VEXA_STYLE(CBS_DROPDOWN),
                                                            VEXA_STYLE(CBS_DROPDOWNLIST),
                                                            VEXA_STYLE(CBS_OWNERDRAWFIXED),
                                                            VEXA_STYLE(CBS_OWNERDRAWVARIABLE),
                                                            VEXA_STYLE(CBS_AUTOHSCROLL),
                                                            VEXA_STYLE(CBS_SORT),
                                                            VEXA_STYLE(CBS_HASSTRINGS),
                                                            VEXA_STYLE(CBS_NOINTEGRALHEIGHT)};
    return names;
}
#undef VEXA_STYLE

// Classes that can be named without quotes; they are stored as an ordinal. The lookup is
// case-sensitive, so "button" as a bare word is unknown. Other window classes have to be written
// as quoted texts.
const std::map<std::string, platform::DialogClassOrdinal>& ClassNames()
{
    using O = platform::DialogClassOrdinal;
    static const std::map<std::string, O> names{{"BUTTON", O::Button},       {"EDIT", O::Edit},
                                                {"STATIC", O::Static},       {"LISTBOX", O::ListBox},
                                                {"SCROLLBAR", O::ScrollBar}, {"COMBOBOX", O::ComboBox}};
    return names;
}

// A piece of a source line. Kind keeps a quoted "ITALIC" apart from the bare word ITALIC, which
// the value alone could not do.
struct Token {
    enum class Kind { Word, Text, Pipe };
    Kind kind;
    std::string value;
};

// The '-' lets negative numbers such as -5 pass as one word; a '+' is not accepted. The cast is
// needed because isalnum is undefined for negative char values, which bytes above 127 can be.
bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// Splits a line into words, quoted texts and '|'; a '#' outside a text ends the line.
std::optional<std::vector<Token>> Tokenize(const std::string& line, std::string& error)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '|') {
            tokens.push_back(Token{Token::Kind::Pipe, "|"});
            ++i;
        } else if (c == '"') {
            std::string text;
            // The index goes in by reference, for the reader to move past the closing quote; this
            // loop does not advance it in this branch. A '#' or '|' inside the text is consumed
            // there and never seen by the tests above.
            if (!ReadQuotedText(line, i, text, error))
                return std::nullopt;
            // Checked here because Parse::Text later converts the value to wide characters without
            // a check of its own.
            if (!IsValidUtf8(text)) {
                error = "the text is not valid UTF-8";
                return std::nullopt;
            }
            tokens.push_back(Token{Token::Kind::Text, text});
        } else if (WordChar(c)) {
            // Takes the longest run of word characters, so WS_POPUP|0x40 becomes the word
            // WS_POPUP, a pipe and the word 0x40 even without blanks, while 5-3 stays one word and
            // later fails as a number.
            const std::size_t start = i;
            while (i < line.size() && WordChar(line[i]))
                ++i;
            tokens.push_back(Token{Token::Kind::Word, line.substr(start, i - start)});
        } else {
            error = std::string("unexpected character '") + c + "'";
            return std::nullopt;
        }
    }
    return tokens;
}

// Reads a whole word as an integer, or gives nothing. Callers also use it to ask whether a word is
// a number at all, so failure is not an error here.
std::optional<long long> Number(const std::string& word)
{
    if (word.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        // Base 0 picks the base from the prefix: 0x10 is 16, 10 is 10 and 010 is octal, thus 8.
        // stoll stops at the first character that does not fit, so for 12ab used is 2 against a
        // length of 4 and the word is refused. Words without digits and values too large for long
        // long throw, and end as nothing too.
        const long long value = std::stoll(word, &used, 0);
        if (used == word.size())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

// One source's statements, token by token.
struct DialogSources::Parse {
    // AddSource fills these fields by position in a braced initializer, so their order must match
    // the one there.
    std::filesystem::path folder;
    SourceLocation where;
    std::vector<Token> tokens;
    std::size_t at = 0;
    std::string error;

    // Keeps the first message and always returns false, so callers can write return Fail(...).
    // Later failures on the same line are mostly consequences of the first; some callers rely on
    // this and go on after a failed Word.
    bool Fail(const std::string& message)
    {
        if (error.empty())
            error = message;
        return false;
    }
    bool More() const { return at < tokens.size(); }
    // Moves on only when the token fits; on a mismatch the position and the output stay as they
    // were.
    bool Word(std::string& out)
    {
        if (!More() || tokens[at].kind != Token::Kind::Word)
            return Fail("expected a word or a number");
        out = tokens[at++].value;
        return true;
    }
    bool Text(std::wstring& out)
    {
        if (!More() || tokens[at].kind != Token::Kind::Text)
            return Fail("expected a quoted text");
        out = platform::WideFromUtf8(tokens[at++].value);
        return true;
    }
    // The bounds must lie within T, since the cast at the end checks nothing. They also appear in
    // the message, as in "expected a control id from 0 to 65535". The output is written only on
    // success.
    template <typename T>
    bool Integer(T& out, long long low, long long high, const char* what)
    {
        std::string word;
        if (!Word(word))
            return false;
        const auto value = Number(word);
        if (!value || *value < low || *value > high)
            return Fail(std::string("expected ") + what + " from " + std::to_string(low) + " to " +
                        std::to_string(high));
        out = static_cast<T>(*value);
        return true;
    }
    // Numbers and style names joined by '|'; stops at EXSTYLE or the end of the line.
    bool Styles(std::uint32_t& out)
    {
        // Starting from zero means that a second STYLE line in a dialog replaces the first instead
        // of adding to it.
        out = 0;
        for (;;) {
            std::string word;
            if (!Word(word))
                return false;
            // A number outside 32 bits, such as -1, falls through to the name lookup and is
            // reported as an unknown style.
            if (const auto value = Number(word); value && *value >= 0 && *value <= 0xFFFFFFFFLL) {
                out |= static_cast<std::uint32_t>(*value);
            } else {
                const auto it = StyleNames().find(word);
                if (it == StyleNames().end())
                    return Fail("unknown style " + word);
                out |= it->second;
            }
            // Without a '|' the list is over, and whatever follows is left to the caller: Control
            // looks for EXSTYLE, Statement demands the end of the line. After a '|' another value
            // is required, so a trailing '|' fails in Word.
            if (!More() || tokens[at].kind != Token::Kind::Pipe)
                return true;
            ++at;
        }
    }
    bool Position(std::int16_t& x, std::int16_t& y, std::int16_t& cx, std::int16_t& cy)
    {
        // The && chain reads the four numbers in source order and stops at the first bad one.
        // Positions may be negative, sizes may not; the limits are those of a signed 16-bit value.
        return Integer(x, -32768, 32767, "a position") && Integer(y, -32768, 32767, "a position") &&
               Integer(cx, 0, 32767, "a size") && Integer(cy, 0, 32767, "a size");
    }
    // Has to come last in a statement. The values before it are usually stored already, so
    // trailing text is reported but does not undo them.
    bool Ended()
    {
        if (More())
            return Fail("unexpected text at the end of the statement");
        return true;
    }

    // Reads a size, a face name, then an optional weight and an optional ITALIC, in that order.
    // For 8 "Arial" 700 ITALIC all four are set; for 8 "Arial" ITALIC the word is not a number, so
    // the weight keeps its value and ITALIC is tried next.
    bool Font(platform::DialogTemplate& d)
    {
        if (!Integer(d.pointSize, 1, 1000, "a point size") || !Text(d.faceName))
            return false;
        if (More() && Number(tokens[at].value) && !Integer(d.weight, 1, 1000, "a weight"))
            return false;
        if (More() && tokens[at].kind == Token::Kind::Word && tokens[at].value == "ITALIC") {
            d.italic = true;
            ++at;
        }
        return Ended();
    }

    // Reads id, class, title, four numbers and styles, then an optional EXSTYLE with its own
    // styles, as in CONTROL 1 BUTTON "OK" 10 20 50 14 WS_CHILD | WS_VISIBLE. Controls keep the
    // order of their lines.
    bool Control(platform::DialogTemplate& d)
    {
        platform::DialogItemTemplate item;
        if (!Integer(item.id, 0, 65535, "a control id"))
            return false;
        // A quoted class goes into className, a bare word into classOrdinal; just one of the two
        // is set for an item. The result of Text needs no check because the kind has just been
        // tested.
        if (More() && tokens[at].kind == Token::Kind::Text) {
            Text(item.className);
        } else {
            std::string name;
            if (!Word(name))
                return false;
            const auto it = ClassNames().find(name);
            if (it == ClassNames().end())
                return Fail("unknown control class " + name + " (quote a class name)");
            item.classOrdinal = static_cast<std::uint16_t>(it->second);
        }
        if (!Text(item.title) || !Position(item.x, item.y, item.cx, item.cy) || !Styles(item.style))
            return false;
        if (More()) {
            std::string word;
            // The result may be ignored: if the token is no word, the string stays empty, the
            // comparison fails and the message from Word is the one kept.
            Word(word);
            if (word != "EXSTYLE")
                return Fail("expected EXSTYLE after the styles");
            if (!Styles(item.exStyle))
                return false;
        }
        d.items.push_back(std::move(item));
        return Ended();
    }

    // Builds the entry apart and adds it to the dialog as the last step, so a failed INIT leaves
    // no partial data behind. The control id is not compared with the dialog's controls, so an
    // INIT line may stand before its CONTROL line.
    bool Init(DialogEntry& entry)
    {
        platform::DialogInitEntry init;
        std::string kind;
        std::wstring value;
        if (!Integer(init.controlId, 0, 65535, "a control id") || !Word(kind) || !Text(value) || !Ended())
            return false;
        const std::string utf8 = platform::Utf8FromWide(value);
        if (kind == "FILE") {
            // The name is taken relative to the folder passed to AddSource, which for AddFile is
            // the source's own folder, not the current directory.
            const auto data = ReadSourceFile(folder / utf8);
            if (!data)
                return Fail("cannot read " + (folder / utf8).string());
            init.data.assign(data->begin(), data->end());
        } else if (kind == "HEX") {
            // The even length is checked first because the loop reads digits in pairs and would
            // otherwise run past the end. Each pair makes one byte, high digit first: 1F gives 1 *
            // 16 + 15 = 31.
            if (utf8.size() % 2 != 0)
                return Fail("HEX takes pairs of hexadecimal digits");
            for (std::size_t i = 0; i < utf8.size(); i += 2) {
                const int high = HexDigit(utf8[i]);
                const int low = HexDigit(utf8[i + 1]);
                if (high < 0 || low < 0)
                    return Fail("HEX takes pairs of hexadecimal digits");
                init.data.push_back(static_cast<std::uint8_t>(high * 16 + low));
            }
        } else {
            return Fail("INIT takes FILE or HEX");
        }
        entry.init.push_back(std::move(init));
        return true;
    }

    // A statement inside a dialog.
    bool Statement(const std::string& keyword, DialogEntry& entry)
    {
        platform::DialogTemplate& d = entry.dialog;
        if (keyword == "STYLE")
            return Styles(d.style) && Ended();
        if (keyword == "EXSTYLE")
            return Styles(d.exStyle) && Ended();
        if (keyword == "POSITION")
            return Position(d.x, d.y, d.cx, d.cy) && Ended();
        if (keyword == "FONT")
            return Font(d);
        if (keyword == "CAPTION")
            return Text(d.title) && Ended();
        if (keyword == "CLASS")
            return Text(d.className) && Ended();
        if (keyword == "CONTROL")
            return Control(d);
        if (keyword == "INIT")
            return Init(entry);
        return Fail("unknown statement " + keyword);
    }
};

void DialogSources::Error(const SourceLocation& where, const std::string& message)
{
    errors_.push_back(Located(where, message));
}

void DialogSources::AddSource(const std::string& text, const std::string& fileName, const std::filesystem::path& folder)
{
    std::istringstream in(text);
    std::string line;
    // The dialog being read with its id, empty between END and the next DIALOG. It is local to the
    // call, so a dialog cannot begin in one source and end in another.
    std::optional<std::pair<std::uint32_t, DialogEntry>> open;
    int number = 0;
    while (std::getline(in, line)) {
        // A fresh Parse for each line keeps one line's error from hiding the next one's. The
        // number goes up for blank and comment lines too, so the places match the text, counted
        // from 1.
        Parse p{folder, SourceLocation{fileName, ++number}, {}, 0, {}};
        auto tokens = Tokenize(line, p.error);
        if (!tokens) {
            Error(p.where, p.error);
            continue;
        }
        if (tokens->empty())
            continue;
        p.tokens = std::move(*tokens);
        std::string keyword;
        // A line that starts with a quoted text or '|' leaves the keyword empty. It then matches
        // no branch that succeeds, and the message already set by Word is reported.
        p.Word(keyword);
        bool ok = true;
        if (keyword == "DIALOG") {
            std::uint32_t id = 0;
            // Only a complete DIALOG line opens a dialog. A nested one is refused and leaves the
            // outer dialog open, so the statements after it go on filling the outer one.
            if (open)
                ok = p.Fail("DIALOG inside the dialog begun at line " + std::to_string(open->second.where.line));
            else if ((ok = p.Integer(id, 0, 65535, "a dialog id") && p.Ended()))
                open.emplace(id, DialogEntry{{}, {}, p.where});
        } else if (keyword == "END") {
            if (!open) {
                ok = p.Fail("END without DIALOG");
            } else if ((ok = p.Ended())) {
                // Copied before the move below, because emplace may move from the entry even when
                // the id is taken and nothing is inserted. On a duplicate the first definition
                // stays, and the error stands at the later one and names the earlier place.
                const SourceLocation begun = open->second.where;
                auto [it, added] = entries_.emplace(open->first, std::move(open->second));
                if (!added)
                    Error(begun, "dialog " + std::to_string(open->first) + " is already defined at " +
                                     it->second.where.file + ":" + std::to_string(it->second.where.line));
                open.reset();
            }
        } else if (!open) {
            ok = p.Fail("a statement outside DIALOG ... END");
        } else {
            ok = p.Statement(keyword, open->second);
        }
        // A failed statement is recorded and the dialog stays open, so the rest of it is still
        // checked and it is still stored at its END.
        if (!ok)
            Error(p.where, p.error);
    }
    if (open)
        Error(open->second.where, "the dialog has no END");
}

void DialogSources::AddFile(const std::filesystem::path& path)
{
    const auto text = ReadSourceFile(path);
    if (!text) {
        Error(SourceLocation{path.string(), 0}, "cannot read the file");
        return;
    }
    AddSource(*text, path.string(), path.parent_path());
}

// Writes each dialog's template, and its control data under the same id only if it has some. It
// does not consult errors_, so dialogs with failed statements are written as far as they were
// read.
void DialogSources::AddTo(platform::ResourceFileWriter& writer) const
{
    for (const auto& [id, entry] : entries_) {
        writer.Add(platform::ResourceType::Dialog, id, platform::EncodeDialogTemplate(entry.dialog));
        if (!entry.init.empty())
            writer.Add(platform::ResourceType::DialogInit, id, platform::EncodeDialogInit(entry.init));
    }
}

}  // namespace vexa::resources
