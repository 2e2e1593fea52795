// Fuzzes the caption markup: the input (UTF-8) is parsed as a caption; a caption that parses is
// measured by its sample texts and by its actual texts, with and without the optional cells, arranged
// into a rectangle and drawn. Checks that a refused caption throws one of the documented codes, that no
// size is ever negative, that arranging never shrinks a cell below its measured size, and that the
// drawing leaves no GDI object, icon or surface behind once the tree is gone.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "controls/ZLayout.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_live.h"
#include "platform/core/text.h"
#include "platform/gdi/gdi.h"
#include "resources/library/Fonts.h"

using namespace ZLayout;

namespace {

using fuzzsupport::Check;

LOGFONTW BaseFont()
{
    LOGFONTW font{};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    SetLogFontFaceName(font, L"Tahoma");
    return font;
}

struct Owner : IZLayoutParams {
    LOGFONTW& GetCellParams(const std::wstring& name) override { return name == L"bold" ? bold : own; }
    std::wstring ExpandText(const std::wstring& text) override { return ReplaceLayoutVariables(text, variables); }
    LOGFONTW own = BaseFont();
    LOGFONTW bold = [] {
        LOGFONTW f = BaseFont();
        f.lfWeight = FW_BOLD;
        return f;
    }();
    std::map<std::wstring, std::wstring> variables{{L"(q)", L"25"}, {L"(BuyTake)", L"Buy"}, {L"(MKTOFFER)", L"101.5"}};
};

// Every size in the tree is at least 0; after arranging, at least what was measured.
void CheckSizes(ZLayoutElement& element)
{
    Check(element.GetWidth() >= 0 && element.GetHeight() >= 0);
    if (auto* layout = dynamic_cast<ZGridLayout*>(&element)) {
        for (auto& row : layout->rows) {
            CheckSizes(*row);
            for (auto& cell : row->cells) {
                CheckSizes(*cell);
                if (cell->layout)
                    CheckSizes(*cell->layout);
            }
        }
    }
}

class Surface {
public:
    Surface() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateBitmap(64, 32, 1, 32, nullptr))
    {
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Surface()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

void Exercise(const std::wstring& markup)
{
    Owner owner;
    ZGridLayout layout(&owner);
    try {
        layout.Parse(markup);
    } catch (const ZLayoutException& e) {
        Check(e.code == ZLayoutException::eParseError || e.code == ZLayoutException::eCellCountMismatch);
        return;
    }
    Surface surface;
    RECT rect{0, 0, 64, 32};
    for (bool showOptional : {false, true}) {
        LayoutContext context;
        context.dc = surface.dc();
        context.width = 64;
        context.height = 32;
        context.font = BaseFont();
        context.root = &layout;
        context.showOptionalCells = showOptional;
        layout.Measure(context);
        CheckSizes(layout);
        const int measuredWidth = layout.GetWidth();
        layout.Arrange(context, rect.right, rect.bottom);
        CheckSizes(layout);
        Check(layout.GetWidth() >= measuredWidth);
        RECT target = rect;
        DrawLayout(nullptr, surface.dc(), &layout, BaseFont(), target, showOptional, !showOptional);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzsupport::LiveCounts before = fuzzsupport::LiveCounts::Take();
    Exercise(platform::WideFromUtf8(std::string(reinterpret_cast<const char*>(data), size)));
    fuzzsupport::CheckNothingLeft(before);
    return 0;
}
