// Resource module files come from folders the host names: parsing any bytes must answer a checked
// module or nothing, lookups in a parsed module must stay inside it, and its dialog templates and
// dialog-init data read as checked records or nothing (what reads, writes back the same).
#include <cstdint>
#include <vector>

#include "platform/resources/dialog_template.h"
#include "platform/resources/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto file = platform::ResourceFile::Parse(std::vector<std::uint8_t>(data, data + size));
    if (!file)
        return 0;
    for (std::uint32_t id : {0u, 1u, 2u, 171u, 65535u}) {
        (void)file->FindString(id);
        if (auto section = file->Find(platform::ResourceType::Dialog, id)) {
            if (auto dialog = platform::ParseDialogTemplate(*section)) {
                const auto bytes = platform::EncodeDialogTemplate(*dialog);
                const auto again = platform::ParseDialogTemplate(bytes);
                if (!again || platform::EncodeDialogTemplate(*again) != bytes)
                    __builtin_trap();
            }
        }
        if (auto section = file->Find(platform::ResourceType::DialogInit, id))
            (void)platform::ParseDialogInit(*section);
    }
    return 0;
}
