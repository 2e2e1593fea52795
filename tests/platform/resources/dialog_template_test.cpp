// Dialog templates and dialog-init data as resource sections: what is written reads back the same, and
// damaged sections read as nothing.
#include <gtest/gtest.h>

#include "platform/resources/dialog_template.h"

namespace {

// Holds one item whose class is an ordinal and one whose class is a string with creation data, so
// both forms of an item go through a single round trip.
platform::DialogTemplate Sample()
{
    platform::DialogTemplate t;
    t.style = 0x50000044;
    t.exStyle = 0x00010000;
    // The one negative coordinate shows whether the sign survives the encoding; -3 must not come
    // back as a large positive number.
    t.x = -3;
    t.y = 4;
    t.cx = 195;
    t.cy = 417;
    t.title = L"Shell";
    t.className = L"";
    t.pointSize = 8;
    t.weight = 700;
    t.italic = true;
    t.faceName = L"MS Sans Serif";
    platform::DialogItemTemplate button;
    button.classOrdinal = static_cast<std::uint16_t>(platform::DialogClassOrdinal::Button);
    button.id = 26026;
    button.x = 168;
    button.y = 11;
    button.cx = 17;
    button.cy = 12;
    button.title = L">>";
    platform::DialogItemTemplate hosted;
    hosted.className = L"{C0A63B86-4B21-11D3-BD95-D426EF2C7949}";
    hosted.id = 26021;
    hosted.creationData = {1, 2, 3};
    t.items = {button, hosted};
    return t;
}

TEST(DialogTemplate, WhatIsWrittenReadsBackTheSame)
{
    const platform::DialogTemplate t = Sample();
    const auto parsed = platform::ParseDialogTemplate(platform::EncodeDialogTemplate(t));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->style, t.style);
    EXPECT_EQ(parsed->exStyle, t.exStyle);
    EXPECT_EQ(parsed->x, -3);
    EXPECT_EQ(parsed->cy, 417);
    EXPECT_EQ(parsed->title, L"Shell");
    EXPECT_EQ(parsed->weight, 700);
    EXPECT_TRUE(parsed->italic);
    EXPECT_EQ(parsed->faceName, L"MS Sans Serif");
    ASSERT_EQ(parsed->items.size(), 2u);
    // The button was given only a class ordinal, so the name has to come from ClassName(); the
    // hosted item below returns its own string.
    EXPECT_EQ(parsed->items[0].ClassName(), L"Button");
    EXPECT_EQ(parsed->items[0].title, L">>");
    EXPECT_EQ(parsed->items[0].id, 26026u);
    EXPECT_EQ(parsed->items[1].ClassName(), L"{C0A63B86-4B21-11D3-BD95-D426EF2C7949}");
    EXPECT_EQ(parsed->items[1].creationData, (std::vector<std::uint8_t>{1, 2, 3}));

    // The second entry has no data. It must still come back as an entry of its own, so the count
    // stays 2.
    const std::vector<platform::DialogInitEntry> init{{26021, {9, 8, 7, 6}}, {5, {}}};
    const auto entries = platform::ParseDialogInit(platform::EncodeDialogInit(init));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].controlId, 26021u);
    EXPECT_EQ((*entries)[0].data, (std::vector<std::uint8_t>{9, 8, 7, 6}));
    EXPECT_TRUE((*entries)[1].data.empty());
}

TEST(DialogTemplate, DamagedSectionsReadAsNothing)
{
    const std::vector<std::uint8_t> bytes = platform::EncodeDialogTemplate(Sample());
    // The cuts run from no bytes at all to a single byte missing at the end, so a parser that
    // checks only the start of the section fails here.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{20}, bytes.size() - 1}) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(platform::ParseDialogTemplate(part)) << cut;
    }
    std::vector<std::uint8_t> longer = bytes;
    // One surplus byte is refused as well: the section has to end exactly where the template ends.
    longer.push_back(0);
    EXPECT_FALSE(platform::ParseDialogTemplate(longer));
    std::vector<std::uint8_t> version = bytes;
    version[0] = 2;
    EXPECT_FALSE(platform::ParseDialogTemplate(version));
    // An item count far above what the bytes hold, and a text longer than the section.
    std::vector<std::uint8_t> count = platform::EncodeDialogTemplate(platform::DialogTemplate{});
    // The index is a fixed place in an encoded empty template. A change to the layout ahead of it
    // means finding the new place, or the test damages another field.
    count[28] = 0xFF;
    count[29] = 0xFF;
    EXPECT_FALSE(platform::ParseDialogTemplate(count));
    std::vector<std::uint8_t> text = platform::EncodeDialogTemplate(platform::DialogTemplate{});
    text[33] = 0x7F;
    EXPECT_FALSE(platform::ParseDialogTemplate(text));
    // A hand-written entry for control 5 that claims far more data than the section has, since
    // nothing follows the last four bytes.
    EXPECT_FALSE(platform::ParseDialogInit(std::vector<std::uint8_t>{1, 0, 1, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0, 0}));
}

}  // namespace
