// The toolkit's string class as a module fills a host's reply: null texts, a text cut at its
// zero byte, and copies that do not share the text.
#include "toolkit/cstring.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringTest, TextsAndTheEmptyString) {
    CString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s.GetString(), "");
    s = nullptr;  // a null text is the empty one
    EXPECT_TRUE(s.IsEmpty());
    const char withZero[] = {'a', 'b', '\0', 'c', '\0'};
    s = withZero;
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_TRUE(s == "ab");
    CString copy = s;
    s = "xyz";
    EXPECT_STREQ(static_cast<LPCTSTR>(copy), "ab");
    EXPECT_EQ(s.GetLength(), 3);
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(copy.IsEmpty());
}

}  // namespace
