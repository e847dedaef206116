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

// Long texts, where the result outgrows the room first made for it: every bad byte of a
// long run becomes three bytes of U+FFFD; texts of ASCII only, NUL bytes too, stay as they are.
TEST(GbkCodec, LongTextsAndAsciiConvertWhole) {
    std::string bad, shown, gbk, utf8;
    for (int i = 0; i < 3000; ++i) {
        bad += '\xff';
        if (i % 3 == 0) bad += Gbk(u8"表");
        shown += Utf8(i % 3 ? u8"\uFFFD" : u8"\uFFFD表");
        gbk += Gbk(u8"接续");
        utf8 += Utf8(u8"接续");
    }
    EXPECT_EQ(GbkToUtf8Lossy(bad), shown);
    std::string out;
    ASSERT_TRUE(GbkToUtf8(gbk, &out));
    EXPECT_EQ(out, utf8);
    ASSERT_TRUE(Utf8ToGbk(utf8, &out));
    EXPECT_EQ(out, gbk);
    const std::string ascii("a\0b\x7f", 4);
    ASSERT_TRUE(Utf8ToGbk(ascii, &out));
    EXPECT_EQ(out, ascii);
    ASSERT_TRUE(GbkToUtf8(ascii, &out));
    EXPECT_EQ(out, ascii);
    EXPECT_EQ(GbkToUtf8Lossy(ascii), ascii);
}

}  // namespace
