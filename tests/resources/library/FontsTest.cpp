/*
 * Checks how a face name is written into a LOGFONTW, which face each getter returns, and how the
 * shared default GUI font is replaced. The first two tests need no resources. The other two depend
 * on the process's registry and its one default font, so each runs in a fresh process and
 * registers a library before it reads a text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/core/text.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/resources/resource_file.h"
#include "resources/library/Fonts.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tests/resources/library/fresh_process.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SetLogFontFaceName, CopiesAtMost31CharactersAndLeavesTheOtherFields)
{
    LOGFONTW font;
    // A non-zero fill of every byte makes a write outside the face name show in the comparisons
    // below, and leaves no zero that could end the name by luck.
    std::memset(&font, 0x5A, sizeof font);
    const LOGFONTW before = font;

    // lfFaceName has 32 places: of the 40 characters 31 are kept, and the last place takes the
    // terminator.
    SetLogFontFaceName(font, std::wstring(40, L'f'));
    EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(31, L'f'));
    EXPECT_EQ(font.lfHeight, before.lfHeight);
    EXPECT_EQ(font.lfWeight, before.lfWeight);
    EXPECT_EQ(font.lfPitchAndFamily, before.lfPitchAndFamily);
    EXPECT_EQ(std::memcmp(&font, &before, offsetof(LOGFONTW, lfFaceName)), 0);

    // A shorter name has to bring its own terminator, or the rest of the 31 old characters would
    // follow it.
    SetLogFontFaceName(font, L"Tahoma");
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    SetLogFontFaceName(font, L"");
    EXPECT_STREQ(font.lfFaceName, L"");
}

TEST(FontFaces, FixedFaces)
{
    EXPECT_EQ(GetTahomaFontFace(), L"Tahoma");
    EXPECT_EQ(GetArialFontFace(), L"Arial");
    EXPECT_EQ(GetWingdingsFontFace(), L"Wingdings");
    EXPECT_EQ(GetWebdingsFontFace(), L"Webdings");
}

// The face getters read the control's library: in a fresh process, register a module whose face texts
// name their ids.
TEST_F(FreshProcessDeathTest, FontFaceGettersAnswerTheirTexts)
{
    // A failed ASSERT only leaves the lambda; RunAndExit then ends the child with 1, which fails
    // the test here. Getters may share an id: 251 serves two of them and 256 seven.
    EXPECT_IN_FRESH_PROCESS({
        vexa::test::TempDir dir;
        platform::ResourceFileWriter writer;
        for (std::uint32_t id : {251u, 252u, 253u, 256u, 257u})
            writer.AddString(id, L"face " + std::to_wstring(id));
        ASSERT_TRUE(writer.WriteTo(dir / "VexaRes.dll"));
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"VexaRes.dll", L"", L"",
                                                     platform::WideFromUtf8(dir.path().string()), false);

        const std::pair<std::function<std::wstring()>, const wchar_t*> cases[] = {
            {GetMenuFontFace, L"face 251"},
            {GetTicketWindowFontFace, L"face 251"},
            {GetGridFontFace, L"face 252"},
            {GetShellFontFace, L"face 253"},
            {GetOrderGridFontFace, L"face 256"},
            {GetTabButtonFontFace, L"face 256"},
            {GetTabRowFontFace, L"face 256"},
            {GetColoredGridFontFace, L"face 256"},
            {GetPopupEditFontFace, L"face 256"},
            {GetOverlayBoxFontFace, L"face 256"},
            {GetOverlayBoxCaptionFontFace, L"face 256"},
            {GetDefaultGuiFontFace, L"face 257"},
        };
        for (const auto& [getter, face] : cases)
            EXPECT_EQ(getter(), face);
    });
}

TEST_F(FreshProcessDeathTest, RecreatingTheDefaultGuiFontKeepsOneFontOfFace257)
{
    // The baseline is counted before the default font exists. If two recreations raise it by just
    // one, the first font was deleted, and GetObjectW returns 0 for its handle. A negative
    // lfHeight gives the character height instead of the cell height.
    EXPECT_IN_FRESH_PROCESS({
        vexa::test::RegisterEnglishResources();
        using platform::gdi::LiveObjectCount;
        using platform::gdi::ObjectKind;
        const std::size_t fonts = LiveObjectCount(ObjectKind::Font);
        EXPECT_EQ(GetDefaultGuiFont().GetSafeHandle(), nullptr);

        ASSERT_TRUE(RecreateDefaultGuiFont());
        const HGDIOBJ first = GetDefaultGuiFont().GetSafeHandle();
        ASSERT_TRUE(RecreateDefaultGuiFont());
        const HGDIOBJ second = GetDefaultGuiFont().GetSafeHandle();
        EXPECT_NE(first, second);
        EXPECT_EQ(LiveObjectCount(ObjectKind::Font), fonts + 1);
        EXPECT_EQ(GetObjectW(first, sizeof(LOGFONTW), nullptr), 0);  // deleted

        LOGFONTW font;
        ASSERT_EQ(GetObjectW(second, sizeof font, &font), static_cast<int>(sizeof font));
        EXPECT_EQ(std::wstring(font.lfFaceName), LoadResString(257));
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_EQ(font.lfWeight, 400);
        EXPECT_EQ(font.lfWidth, 0);
        EXPECT_EQ(font.lfCharSet, 0);
        EXPECT_EQ(font.lfPitchAndFamily, 0);
    });
}

}  // namespace
