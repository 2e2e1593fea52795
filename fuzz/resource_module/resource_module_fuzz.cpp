// Resource module files come from folders the host names: parsing any bytes must answer a checked
// module or nothing, and lookups in a parsed module must stay inside it.
#include <cstdint>
#include <vector>

#include "platform/resources/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto file = platform::ResourceFile::Parse(std::vector<std::uint8_t>(data, data + size));
    if (!file)
        return 0;
    for (std::uint32_t id : {0u, 1u, 2u, 171u, 65535u}) {
        (void)file->FindString(id);
        if (auto section = file->Find(platform::ResourceType::Dialog, id))
            for (std::uint8_t byte : *section)
                (void)byte;
    }
    return 0;
}
