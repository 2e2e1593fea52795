/*
 * Maps an export name to a function address by exact, case-sensitive comparison; name must not be
 * null.
 */
#include "platform/com/oleaut32_exports.h"

#include <cstring>

#include "platform/com/type_library.h"

namespace platform {

FARPROC OleAut32Export(LPCSTR name)
{
    if (std::strcmp(name, "UnRegisterTypeLib") == 0)
        return reinterpret_cast<FARPROC>(&UnRegisterTypeLib);
    return nullptr;
}

}  // namespace platform
