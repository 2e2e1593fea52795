/*
 * Caches localised texts by id and fills format strings, turning the format library's errors into
 * empty results.
 */
#include "ordermodel/OMTexts.h"

#include <map>

#include "resources/library/ResourceLibraryRegistry.h"

const std::wstring& GetOMText(std::uint32_t stringId)
{
    static std::map<std::uint32_t, std::wstring> texts;
    auto it = texts.find(stringId);
    if (it == texts.end())
        it = texts.emplace(stringId, LoadResString(stringId)).first;
    // The reference stays valid as more texts are added, since a std::map does not move its
    // elements.
    return it->second;
}

std::optional<boost::wformat> ParseOMFormat(const std::wstring& format)
{
    try {
        return boost::wformat(format);
    } catch (const boost::io::format_error&) {
        return std::nullopt;
    }
}

std::optional<std::wstring> ApplyOMFormat(const boost::wformat& format, const std::vector<std::wstring>& arguments)
{
    try {
        // Feeding a copy leaves the caller's parsed format reusable.
        boost::wformat copy(format);
        for (const std::wstring& argument : arguments)
            copy % argument;
        return copy.str();
    } catch (const boost::io::format_error&) {
        return std::nullopt;
    }
}
