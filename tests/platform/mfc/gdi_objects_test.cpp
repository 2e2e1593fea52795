/*
 * Checks that a CFont owns the font attached to it, by counting the live font objects around a
 * scope: the destructor deletes an attached font, while Detach hands the font back to the caller,
 * who must then delete it.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi_objects.h"
#include "platform/mfc/gdi_objects.h"

namespace {

using platform::gdi::LiveObjectCount;
using platform::gdi::ObjectKind;

TEST(CFont, HoldsOneFontAndDeletesItWhenDestroyed)
{
    const std::size_t fonts = LiveObjectCount(ObjectKind::Font);
    LOGFONTW lf{};
    lf.lfHeight = -12;
    HFONT kept = nullptr;
    {
        CFont font;
        EXPECT_EQ(font.GetSafeHandle(), nullptr);
        // An empty wrapper has nothing to delete and refuses a null handle, and both report this
        // by returning false.
        EXPECT_FALSE(font.DeleteObject());
        EXPECT_FALSE(font.Attach(nullptr));
        ASSERT_TRUE(font.Attach(CreateFontIndirectW(&lf)));
        EXPECT_EQ(LiveObjectCount(ObjectKind::Font), fonts + 1);
        EXPECT_NE(static_cast<HFONT>(font), nullptr);

        CFont other;
        ASSERT_TRUE(other.Attach(CreateFontIndirectW(&lf)));
        kept = static_cast<HFONT>(other.Detach());
    }
    EXPECT_EQ(LiveObjectCount(ObjectKind::Font), fonts + 1);  // the attached one went, the detached one stays
    EXPECT_TRUE(DeleteObject(kept));
    EXPECT_EQ(LiveObjectCount(ObjectKind::Font), fonts);
}

}  // namespace
