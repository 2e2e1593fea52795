// The dialog sources of the build step: statements into templates and init data, errors with their
// place, and the module sections.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/controls/controls.h"
#include "platform/resources/resource_file.h"
#include "platform/window/dialogs.h"
#include "platform/window/styles.h"
#include "resources/builder/dialog_source.h"
#include "tests/support/temp_dir.h"

namespace {

using vexa::resources::DialogSources;

TEST(DialogSources, StatementsBecomeTemplatesAndInitData)
{
    vexa::test::TempDir dir;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the parser reads them. The INIT FILE name is looked up in the directory passed to AddSource.
    std::ofstream(dir / "grid.bin", std::ios::binary) << "cols=10";
    DialogSources sources;
    sources.AddSource("# the shell\n"
                      "DIALOG 26006\n"
                      "    STYLE WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_SETFONT\n"
                      "    EXSTYLE WS_EX_CONTROLPARENT\n"
                      "    POSITION 0 0 195 417\n"
                      "    FONT 8 \"MS Sans Serif\" 700 ITALIC\n"
                      "    CONTROL 26020 STATIC \"\" 10 32 175 291 WS_CHILD | 0x10000000\n"
                      "    CONTROL 26026 BUTTON \">>\" 168 11 17 12 WS_CHILD | BS_PUSHBUTTON EXSTYLE WS_EX_STATICEDGE\n"
                      "    CONTROL 26021 \"{C0A63B86-4B21-11D3-BD95-D426EF2C7949}\" \"\" 0 0 213 307 WS_CHILD\n"
                      "    INIT 26021 FILE \"grid.bin\"\n"
                      "    INIT 7 HEX \"0aFF\"\n"
                      "END\n",
                      "shell.dlg", dir.path());
    // The message after << is evaluated only when the assertion fails, so front() is never called
    // on an empty list.
    ASSERT_TRUE(sources.Errors().empty()) << sources.Errors().front();
    const auto& entry = sources.Entries().at(26006);
    const platform::DialogTemplate& d = entry.dialog;
    EXPECT_EQ(d.style, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | DS_SETFONT);
    EXPECT_EQ(d.exStyle, WS_EX_CONTROLPARENT);
    EXPECT_EQ(d.cy, 417);
    EXPECT_EQ(d.faceName, L"MS Sans Serif");
    EXPECT_EQ(d.weight, 700);
    EXPECT_TRUE(d.italic);
    ASSERT_EQ(d.items.size(), 3u);
    // The source gives the second style as the number 0x10000000, which is WS_VISIBLE, so names
    // and numbers can be mixed in one expression.
    EXPECT_EQ(d.items[0].style, WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(d.items[1].ClassName(), L"Button");
    EXPECT_EQ(d.items[1].exStyle, WS_EX_STATICEDGE);
    EXPECT_EQ(d.items[1].title, L">>");
    // A quoted class is kept as written, unlike the BUTTON keyword, which stands for a system
    // class.
    EXPECT_EQ(d.items[2].className, L"{C0A63B86-4B21-11D3-BD95-D426EF2C7949}");
    // Init data keeps the order of the source. The second item names id 7, which no control in
    // this dialog has, and is accepted all the same.
    ASSERT_EQ(entry.init.size(), 2u);
    EXPECT_EQ(std::string(entry.init[0].data.begin(), entry.init[0].data.end()), "cols=10");
    EXPECT_EQ(entry.init[1].data, (std::vector<std::uint8_t>{0x0a, 0xff}));

    platform::ResourceFileWriter writer;
    sources.AddTo(writer);
    const auto module = platform::ResourceFile::Parse(writer.Bytes());
    ASSERT_TRUE(module);
    // The template and its init data are written as two resources of different types under the
    // same id.
    EXPECT_TRUE(module->Find(platform::ResourceType::Dialog, 26006));
    EXPECT_TRUE(module->Find(platform::ResourceType::DialogInit, 26006));
}

// A fault does not stop the parser: it records the error and carries on with the next statement,
// so one source yields all eight in line order.
TEST(DialogSources, FaultsAreErrorsWithTheirPlace)
{
    DialogSources sources;
    sources.AddSource("STYLE WS_CHILD\n"
                      "DIALOG 1\n"
                      "  STYLE WS_CHILD | NOT_A_STYLE\n"
                      "  CONTROL 5 WIDGET \"\" 0 0 1 1 WS_CHILD\n"
                      "  POSITION 0 0 -5 1\n"
                      "  INIT 5 HEX \"abc\"\n"
                      "  CAPTION \"open\n"
                      "END\n"
                      "DIALOG 1\n"
                      "END\n"
                      "DIALOG 2\n",
                      "bad.dlg", ".");
    const auto& e = sources.Errors();
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0], "bad.dlg:1: a statement outside DIALOG ... END");
    EXPECT_EQ(e[1], "bad.dlg:3: unknown style NOT_A_STYLE");
    EXPECT_EQ(e[2], "bad.dlg:4: unknown control class WIDGET (quote a class name)");
    EXPECT_EQ(e[3], "bad.dlg:5: expected a size from 0 to 32767");
    // Three digits leave the last one without a partner.
    EXPECT_EQ(e[4], "bad.dlg:6: HEX takes pairs of hexadecimal digits");
    EXPECT_EQ(e[5], "bad.dlg:7: the text has no closing quote");
    EXPECT_EQ(e[6], "bad.dlg:9: dialog 1 is already defined at bad.dlg:2");
    // The error points at the line that opened the dialog, not at the end of the source where the
    // END was missed.
    EXPECT_EQ(e[7], "bad.dlg:11: the dialog has no END");
}

}  // namespace
