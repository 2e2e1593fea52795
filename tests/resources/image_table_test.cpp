/*
 * Checks the path from textual pixel sources to resource data by decoding the result again with
 * the platform's icon and PNG readers. ImageTable collects entries by kind and id across several
 * sources and gathers errors with file and line. The last test runs the resource compiler as a
 * separate process and reads the module it writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/gdi/image_resources.h"
#include "platform/gdi/png.h"
#include "platform/resources/resource_file.h"
#include "resources/builder/image_table.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::ResourceType;
using vexa::resources::ImageTable;

constexpr const char* kCursor = "# a small cursor\n"
                                "cursor 30980\n"
                                "\n"
                                "size 3 2\n"
                                "hotspot 2 1\n"
                                "color . none\n"
                                "color # 102030\n"
                                "pixels\n"
                                ".#.\n"
                                "##.\r\n";

// A missing image makes at() throw, which fails the test at once. The result refers into the
// table, so the table must outlive it.
const std::vector<std::uint8_t>& DataOf(const ImageTable& table, ResourceType type, std::uint32_t id)
{
    return table.Entries().at({type, id}).data;
}

TEST(ImageTable, ACursorKeepsItsPixelsTransparencyAndHotspot)
{
    ImageTable table;
    table.AddSource(kCursor, "cursor.pix");
    ASSERT_TRUE(table.Errors().empty()) << table.Errors().front();
    EXPECT_EQ(table.Entries().at({ResourceType::Cursor, 30980}).where.line, 2);
    const auto images = platform::gdi::DecodeIconResource(DataOf(table, ResourceType::Cursor, 30980));
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 1u);
    const auto& image = images->front();
    // Hotspots count from zero, so (2, 1) is the last pixel of a 3 by 2 image and the furthest
    // position allowed.
    EXPECT_EQ(image.hotspotX, 2);
    EXPECT_EQ(image.hotspotY, 1);
    ASSERT_EQ(image.color->Width(), 3);
    ASSERT_EQ(image.color->Height(), 2);
    EXPECT_EQ(image.color->Pixel(1, 0), 0x102030u);
    // As in Windows icons, a black mask pixel is opaque and a white one lets the screen through.
    EXPECT_EQ(image.mask->Pixel(1, 0), 0u) << "opaque";
    EXPECT_EQ(image.mask->Pixel(0, 0), 0xFFFFFFu) << "transparent";
    EXPECT_EQ(image.mask->Pixel(2, 1), 0xFFFFFFu);
}

TEST(ImageTable, BitmapsAre24BitUnlessTheyHaveTransparentPixels)
{
    ImageTable table;
    // With key 2 each colour key has two characters, blanks separate the runs, and ab*2 repeats a
    // key. The row therefore gives 1 + 2 + 1 = 4 pixels.
    table.AddSource("bitmap 4043\nsize 4 1\nkey 2\ncolor .. FFFFFF\ncolor ab 0A0B0C\npixels\n.. ab*2 ..\n",
                    "solid.pix");
    table.AddSource("bitmap 7\nsize 2 1\ncolor x none\ncolor y abcdef\npixels\nxy\n", "alpha.pix");
    ASSERT_TRUE(table.Errors().empty()) << table.Errors().front();

    const auto solid = platform::gdi::DecodePng(DataOf(table, ResourceType::Bitmap, 4043));
    ASSERT_TRUE(solid);
    EXPECT_FALSE(solid->hasAlpha);
    ASSERT_EQ(solid->surface->Width(), 4);
    // Without an alpha channel the top byte means nothing here, so only the colour bits are
    // compared.
    EXPECT_EQ(solid->surface->Pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(solid->surface->Pixel(1, 0) & 0xFFFFFF, 0x0A0B0Cu);
    EXPECT_EQ(solid->surface->Pixel(2, 0) & 0xFFFFFF, 0x0A0B0Cu);
    EXPECT_EQ(solid->surface->Pixel(3, 0) & 0xFFFFFF, 0xFFFFFFu);

    const auto alpha = platform::gdi::DecodePng(DataOf(table, ResourceType::Bitmap, 7));
    ASSERT_TRUE(alpha);
    EXPECT_TRUE(alpha->hasAlpha);
    EXPECT_EQ(alpha->surface->Pixel(0, 0) >> 24, 0u);
    // A visible pixel next to a transparent one gets full alpha, 0xFF, above its colour.
    EXPECT_EQ(alpha->surface->Pixel(1, 0), 0xFFABCDEFu);
}

TEST(ImageTable, MalformedSourcesAreOneErrorAtTheirLine)
{
    const std::string head = "bitmap 1\nsize 2 1\n";  // lines 1 and 2
    // Each expected text starts with the line number. The file name is put in front when the
    // messages are compared.
    const std::pair<std::string, const char*> cases[] = {
        {"size 2 1\n", "1: expected bitmap, icon or cursor and an id"},
        {"bitmap\n", "1: expected bitmap, icon or cursor and an id"},
        {"bitmap 65536\n", "1: the id is not a number from 0 to 65535"},
        {"# only a comment\n", "1: expected bitmap, icon or cursor and an id"},
        {"cursor 1\nsize 0 4\n", "2: size takes a width and a height from 1 to 1024"},
        {"cursor 1\nsize 1025 4\n", "2: size takes a width and a height from 1 to 1024"},
        {head + "hotspot 1 1\n", "3: only cursors have a hotspot"},
        {"cursor 1\nsize 2 2\nhotspot 2 0\ncolor x none\npixels\nxx\nxx\n", "3: the hotspot lies outside the image"},
        {head + "key 3\n", "3: key takes 1 or 2"},
        {head + "color x 000000\nkey 2\n", "4: key comes before the colours"},
        {head + "color x 12345\n", "3: color takes a key and RRGGBB or none"},
        {head + "color x 12345g\n", "3: color takes a key and RRGGBB or none"},
        {head + "color xy 123456\n", "3: the key xy does not have 1 characters"},
        {head + "color x 123456\ncolor x 654321\n", "4: the key x is defined twice"},
        {head + "color * 123456\n", "3: a key cannot hold a *"},
        {head + "colour x 123456\n", "3: unknown directive colour"},
        {"bitmap 1\ncolor x 123456\npixels\n", "3: the image has no size"},
        {head + "color x 123456\n", "3: expected the pixels line"},
        {head + "color x 123456\npixels\n", "4: expected 1 pixel rows, found 0"},
        {head + "color x 123456\npixels\nxxx\n", "5: the row has 3 characters, expected 2"},
        {head + "color x 123456\npixels\nx*3\n", "5: the row has 3 pixels, expected 2"},
        {head + "color x 123456\npixels\nx x x\n", "5: the row has 3 pixels, expected 2"},
        {head + "color x 123456\npixels\nx*0 x*2\n", "5: a run is a key, or a key, * and a count"},
        {head + "color x 123456\npixels\nx*y x\n", "5: a run is a key, or a key, * and a count"},
        {head + "color x 123456\npixels\nxy\n", "5: unknown colour key y"},
        {head + "color x 123456\npixels\nxx\n\nmore\n", "7: unexpected text after the pixel rows"},
    };
    for (const auto& [source, message] : cases) {
        // A fresh table for each case keeps errors from adding up.
        ImageTable table;
        table.AddSource(source, "bad.pix");
        // Reading stops at the first fault. The image without a size also lacks its pixel rows,
        // yet only the missing size is reported.
        ASSERT_EQ(table.Errors().size(), 1u) << source;
        EXPECT_EQ(table.Errors()[0], std::string("bad.pix:") + message) << source;
        // A source that fails must not leave a half-read image behind.
        EXPECT_TRUE(table.Entries().empty()) << source;
    }
}

TEST(ImageTable, AKindAndIdDefinedTwiceNamesBothPlaces)
{
    ImageTable table;
    table.AddSource(kCursor, "first.pix");
    table.AddSource("bitmap 30980\nsize 1 1\ncolor x 000000\npixels\nx\n", "bitmap.pix");
    // The extra newline moves the cursor line from 2 to 3, so the message can only be right if it
    // keeps the two places apart.
    table.AddSource(std::string("\n") + kCursor, "second.pix");
    ASSERT_EQ(table.Errors().size(), 1u);
    EXPECT_EQ(table.Errors()[0], "second.pix:3: cursor 30980 is already defined at first.pix:2");
    // The duplicate was refused, which leaves the first cursor and the bitmap.
    EXPECT_EQ(table.Entries().size(), 2u) << "a bitmap and a cursor may share an id";
}

TEST(ResourceCompiler, MergesStringsAndImagesIntoOneModule)
{
    vexa::test::TempDir dir;
    std::ofstream(dir / "texts.txt") << "1 \"one\"\n";
    std::ofstream(dir / "cursor.pix") << kCursor;
    std::ofstream(dir / "broken.pix") << "bitmap 2\n";
    const std::string tool = VEXA_RC;
    auto run = [&](const std::string& output, const std::string& sources) {
        // The tool's error output goes to a file that each run overwrites, so it holds only the
        // messages of the latest run.
        const std::string command = tool + " --output " + (dir / output).string() + " " + sources + " 2>" +
                                    (dir / "errors").string();
        // How the exit status is encoded depends on the system, so callers only compare it with 0.
        return std::system(command.c_str());
    };
    const std::string texts = (dir / "texts.txt").string(), cursor = (dir / "cursor.pix").string();

    ASSERT_EQ(run("Good.dll", texts + " " + cursor), 0);
    auto module = platform::ResourceFile::Read(dir / "Good.dll");
    ASSERT_TRUE(module);
    EXPECT_EQ(module->FindString(1), L"one");
    const auto data = module->Find(ResourceType::Cursor, 30980);
    ASSERT_TRUE(data);
    EXPECT_TRUE(platform::gdi::DecodeIconResource(*data));

    EXPECT_NE(run("Bad.dll", texts + " " + (dir / "broken.pix").string()), 0);
    // One bad source must prevent the whole module, even though the strings in the same run are
    // valid.
    EXPECT_FALSE(std::filesystem::exists(dir / "Bad.dll"));
    std::ifstream errors(dir / "errors");
    std::string line;
    std::getline(errors, line);
    EXPECT_EQ(line, (dir / "broken.pix").string() + ":1: expected the pixels line");
}

}  // namespace
