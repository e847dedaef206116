// The GBK codec at the edges: round trips, and refusal of what GBK cannot hold.
#include "text/gbk.h"

#include <gtest/gtest.h>

#include "support/testsupport.h"

namespace {

TEST(GbkCodec, ConvertsBothWays) {
    std::string gbk, utf8;
    ASSERT_TRUE(Utf8ToGbk(Utf8(u8"接续图表 jxtp"), &gbk));
    EXPECT_EQ(gbk, Gbk(u8"接续图表 jxtp"));
    ASSERT_TRUE(GbkToUtf8(gbk, &utf8));
    EXPECT_EQ(utf8, Utf8(u8"接续图表 jxtp"));
}

TEST(GbkCodec, RefusesWhatItCannotHold) {
    std::string out = "x";
    EXPECT_FALSE(Utf8ToGbk(Utf8(u8"emoji \U0001F600"), &out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Utf8ToGbk("\xff\xfe", &out));
    EXPECT_FALSE(GbkToUtf8("\x81", &out));  // a lead byte without its trail byte
}

TEST(GbkCodec, LossyDisplayReplacesBadBytes) {
    EXPECT_EQ(GbkToUtf8Lossy(Gbk(u8"表") + "\xff" + "a"), Utf8(u8"表\uFFFDa"));
}

}  // namespace
