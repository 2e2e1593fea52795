// Dialogs are built from templates of resource modules the host names. Input: a template's section
// data. A template that reads builds a dialog or fails whole: a dialog has every item (all that could
// be made with DS_NOFAILCREATE), its client area is the template's size in dialog units, and
// destroying it leaves no window, GDI object, icon or surface behind; a failed creation leaves nothing
// either.
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_live.h"
#include "platform/resources/dialog_template.h"
#include "platform/window/dialogs.h"
#include "platform/window/window.h"

namespace {

using fuzzsupport::Check;

INT_PTR CALLBACK Procedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

int CountChildren(HWND parent)
{
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto parsed = platform::ParseDialogTemplate(std::span<const std::uint8_t>(data, size));
    if (!parsed)
        return 0;
    platform::DialogTemplate& t = *parsed;
    platform::ScopedDesktop desktop;
    const fuzzsupport::LiveCounts before = fuzzsupport::LiveCounts::Take();
    const HWND dialog = CreateDialogIndirectParamW(nullptr, &t, nullptr, Procedure, 0);
    if (dialog) {
        const int items = CountChildren(dialog);
        Check(items <= static_cast<int>(t.items.size()));
        if (!(t.style & DS_NOFAILCREATE))
            Check(items == static_cast<int>(t.items.size()));
        if (t.cx >= 0 && t.cy >= 0) {
            RECT expected{0, 0, t.cx, t.cy};
            Check(MapDialogRect(dialog, &expected));
            RECT client{};
            GetClientRect(dialog, &client);
            Check(client.right == expected.right && client.bottom == expected.bottom);
        }
        platform::PumpMessages();
        Check(DestroyWindow(dialog));
        Check(!IsWindow(dialog));
    }
    platform::PumpMessages();
    Check(GetWindow(GetDesktopWindow(), GW_CHILD) == nullptr);
    fuzzsupport::CheckNothingLeft(before);
    return 0;
}
