/*
 * Keeps one cached hint text per resource id, and holds the role test and brightness step that the
 * buttons' tints are built from.
 */
#include "shell/controls/CompressionButtonTexts.h"

#include <cstdint>
#include <exception>
#include <optional>

#include "module/site/ZColorScheme.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace CompressionButtonTexts {

namespace {

// One function-local static per id, loaded on its first use and kept once a library answered.
template <std::uint32_t id>
const std::wstring& Text()
{
    // Unset means not loaded yet, which a loaded but empty text is not.
    static std::optional<std::wstring> text;
    static const std::wstring none;
    if (!text) {
        try {
            text = LoadResString(id);
        } catch (const std::exception&) {
            // The cache stays unset here, so the next call tries again; the static empty string
            // keeps the returned reference valid.
            return none;
        }
    }
    return *text;
}

}  // namespace

const std::wstring& DomCompressionHintFormat() { return Text<291>(); }

const std::wstring& ScaleCompressionHint() { return Text<235>(); }

const std::wstring& ScaleCompressionDisabledHint() { return Text<236>(); }

}  // namespace CompressionButtonTexts

// Roles 14 to 16 fall in the gap and give false.
bool IsCompressionTintRole(int role) { return (role >= 6 && role <= 13) || role == 17 || role == 18; }

COLORREF CompressionTintBase(COLORREF colour) { return ScaleColorBrightness(colour, 10.0f / 9.0f); }
