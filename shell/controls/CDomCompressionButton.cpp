#include "shell/controls/CDomCompressionButton.h"

#include <boost/format.hpp>

#include "controls/ZButtonStyle.h"
#include "controls/ZCommand.h"
#include "shell/controls/CompressionButtonTexts.h"

namespace {

// The tints of the two compressed levels, brightened once, on first use.
COLORREF SpreadCompressedBase()
{
    static const COLORREF base = CompressionTintBase(0xFACE87);  // RGB(135, 206, 250)
    return base;
}

COLORREF AllCompressedBase()
{
    static const COLORREF base = CompressionTintBase(0xFFBF00);  // RGB(0, 191, 255)
    return base;
}

}  // namespace

CDomCompressionButton::CDomCompressionButton(std::function<void(bool)> callback)
    : ZHintedIconButton(false, true, kEnabledIcon, kDisabledIcon), callback(std::move(callback))
{
    auto thunk = std::make_unique<ZCommandThunk>([this](int argument) { OnCommand(argument); });
    SetCommand(std::move(thunk));
}

void CDomCompressionButton::OnCommand(int argument)
{
    // A command run without a click argument asks for less, as a right click does.
    if (callback)
        callback(argument == kLeftClickArgument);
}

COLORREF CDomCompressionButton::GetColor(int role)
{
    if (IsCompressionTintRole(role)) {
        if (state == kSpreadCompressed)
            return GetStyleColor(role, SpreadCompressedBase());
        if (state == kAllCompressed)
            return GetStyleColor(role, AllCompressedBase());
    }
    return ZHintedIconButton::GetColor(role);
}

std::wstring CDomCompressionButton::HintText(UINT)
{
    try {
        return (boost::wformat(CompressionButtonTexts::DomCompressionHintFormat()) % 10).str();
    } catch (const boost::io::format_error&) {
        // A translated text that is no format of one argument is shown as it stands.
        return CompressionButtonTexts::DomCompressionHintFormat();
    }
}
