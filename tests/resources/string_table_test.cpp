/*
 * Checks the way from text sources to a resource module. StringTable is fed sources in memory, and
 * its entries, errors and module bytes are compared; the compiler tool is then run as a separate
 * program on real files. Errors are collected with file and line instead of being raised.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/resources/resource_file.h"
#include "resources/builder/string_table.h"
#include "tests/support/temp_dir.h"

namespace {

using vexa::resources::StringTable;

TEST(StringTable, ReadsIdsQuotedTextsEscapesAndComments)
{
    StringTable table;
    table.AddSource("# heading\n"
                    "\n"
                    "  171\t\"Working\"   # trailing comment\n"
                    "176 \"Refused: %1%\\n\\t\\\"quoted\\\" \\\\ \\u00e9\"\r\n"
                    "300 \"caf\xc3\xa9 \xe2\x82\xac\"\n"
                    "301 \"\"\n"
                    "65535 \"#not a comment\"\n",
                    "area.txt");
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(table.Errors().empty()) << table.Errors().front();
    const auto& e = table.Entries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e.at(171).text, L"Working");
    // Lines count from 1 and include the comment and the blank line before this entry.
    EXPECT_EQ(e.at(171).where.line, 3);
    EXPECT_EQ(e.at(176).text, L"Refused: %1%\n\t\"quoted\" \\ \u00e9");
    EXPECT_EQ(e.at(300).text, L"caf\u00e9 \u20ac");
    EXPECT_EQ(e.at(301).text, L"");
    EXPECT_EQ(e.at(65535).text, L"#not a comment");

    // The module is parsed back from its bytes, so the escapes are checked after the round trip
    // too.
    auto module = platform::ResourceFile::Parse(table.ToModule().Bytes());
    ASSERT_TRUE(module);
    EXPECT_EQ(module->FindString(176), e.at(176).text);
}

TEST(StringTable, MalformedLinesAreErrorsWithTheirPlace)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Working", "expected a string id"},
        {"12", "expected blanks and a quoted text after the id"},
        {"12\"x\"", "expected blanks and a quoted text after the id"},
        {"12 x", "expected blanks and a quoted text after the id"},
        {"65536 \"x\"", "the string id is above 65535"},
        {"12 \"open", "the text has no closing quote"},
        {"12 \"x\\\"", "the text has no closing quote"},
        {"12 \"x\" y", "unexpected characters after the text"},
        {"12 \"\\q\"", "unknown escape \\q"},
        {"12 \"\\u12\"", "\\u takes four hexadecimal digits"},
        {"12 \"\\u0000\"", "\\u names no character"},
        {"12 \"\\ud800\"", "\\u names no character"},
        {"12 \"\xc3\"", "the text is not valid UTF-8"},
    };
    for (const auto& [line, message] : cases) {
        StringTable table;
        table.AddSource(std::string("1 \"fine\"\n") + line + "\n", "bad.txt");
        ASSERT_EQ(table.Errors().size(), 1u) << line;
        EXPECT_EQ(table.Errors()[0], std::string("bad.txt:2: ") + message) << line;
        EXPECT_EQ(table.Entries().size(), 1u) << line;
    }
}

TEST(StringTable, AnIdDefinedTwiceNamesBothPlaces)
{
    StringTable table;
    table.AddSource("1 \"one\"\n7 \"seven\"\n", "ordermodel.txt");
    table.AddSource("\n7 \"again\"\n", "module.txt");
    ASSERT_EQ(table.Errors().size(), 1u);
    EXPECT_EQ(table.Errors()[0], "module.txt:2: string id 7 is already defined at ordermodel.txt:2");
    EXPECT_EQ(table.Entries().at(7).text, L"seven");
}

TEST(ResourceCompiler, WritesTheModuleOrFailsTheBuildWithoutWritingIt)
{
    vexa::test::TempDir dir;
    std::ofstream(dir / "a.txt") << "1 \"one\"\n";
    std::ofstream(dir / "b.txt") << "2 \"two\"\n";
    std::ofstream(dir / "c.txt") << "1 \"duplicate\"\n";
    const std::string tool = VEXA_RC;
    // The tool's error output goes to a file that each run overwrites, so it holds the messages of
    // the latest run only.
    auto run = [&](const std::string& output, const std::string& sources) {
        const std::string command = tool + " --output " + (dir / output).string() + " " + sources + " 2>" +
                                    (dir / "errors").string();
        return std::system(command.c_str());
    };
    const std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string(), c = (dir / "c.txt").string();

    // The folder out does not exist yet; the tool has to create it.
    ASSERT_EQ(run("out/Good.dll", a + " " + b), 0);
    auto module = platform::ResourceFile::Read(dir / "out" / "Good.dll");
    ASSERT_TRUE(module);
    EXPECT_EQ(module->FindString(2), L"two");

    // Both a and c define id 1, so the run must fail and leave no module that a later build step
    // could pick up.
    EXPECT_NE(run("Bad.dll", a + " " + c), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "Bad.dll"));
    std::ifstream errors(dir / "errors");
    std::string line;
    std::getline(errors, line);
    EXPECT_EQ(line, c + ":1: string id 1 is already defined at " + a + ":1");
}

}  // namespace
