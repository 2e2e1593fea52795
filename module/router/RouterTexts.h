// The router's texts from the control's resource library. A text is loaded on first use and kept for
// the life of the module; while no library can give it (none registered yet) the fallback is answered
// and the text is asked for again next time, so that no call fails for want of a text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class RouterText {
public:
    RouterText(std::uint32_t id, const wchar_t* fallback) : id_(id), fallback_(fallback) {}

    const std::wstring& Get();

private:
    std::uint32_t id_;
    std::wstring fallback_;
    std::optional<std::wstring> loaded_;
};

// The enablement status when no order type is enabled (text 101; empty without a library).
const std::wstring& GetNoEnablementsText();
// The title and message of the view-only refusal (texts 8101 and 8102; English without a library).
const std::wstring& GetViewOnlyRefusalTitle();
const std::wstring& GetViewOnlyRefusalMessage();
// The message of the refusal of a request without a valid price or quantity (text 8103; English without
// a library); its title is text 8101.
const std::wstring& GetInvalidRequestMessage();
// The face of the ladder's font (text 252; "Arial", the English face, without a library).
std::wstring GetGridFontFaceOrDefault();
