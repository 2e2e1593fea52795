/*
 * Checks that CString gives its characters to wide streams and boost formats alike.
 */
#include <gtest/gtest.h>

#include <boost/format.hpp>
#include <sstream>

#include "platform/core/cstring.h"

namespace {

TEST(CString, WritesItsTextToWideStreamsAndWideFormats)
{
    const CString name(L"ESZ6 \u00e9");
    std::wostringstream out;
    out << name << L'|' << CString();
    EXPECT_EQ(out.str(), L"ESZ6 \u00e9|");

    // The directives number the arguments, so Buy, fed second, is printed first.
    EXPECT_EQ((boost::wformat(L"%2% %1% %3%") % name % std::wstring(L"Buy") % 5).str(), L"Buy ESZ6 \u00e9 5");
    EXPECT_THROW((boost::wformat(L"%1% %2%") % name).str(), boost::io::too_few_args);
}

}  // namespace
