#include "panel/PanelTexts.h"

#include <exception>
#include <map>

#include "ordermodel/OMTexts.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace PanelTexts {

const std::wstring& Text(std::uint32_t id)
{
    // Only texts a library gave are kept; the map's nodes stay where they are, so the references last.
    static std::map<std::uint32_t, std::wstring> texts;
    static const std::wstring none;
    const auto found = texts.find(id);
    if (found != texts.end())
        return found->second;
    std::wstring loaded;
    try {
        loaded = LoadResString(id);
    } catch (const std::exception&) {
        return none;
    }
    if (loaded.empty())
        return none;
    return texts.emplace(id, std::move(loaded)).first->second;
}

std::wstring Format(std::uint32_t id, const std::vector<std::wstring>& arguments)
{
    const std::wstring& text = Text(id);
    if (const auto format = ParseOMFormat(text))
        if (auto filled = ApplyOMFormat(*format, arguments))
            return *filled;
    return text;
}

}  // namespace PanelTexts
