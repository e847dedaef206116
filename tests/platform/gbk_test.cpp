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

// Where GBK ends, both ways: the euro sign's single byte, a lead byte whose next byte
// cannot trail it (only the lead is replaced), GBK's user-defined rows and the private use
// characters they would map to (refused), and UTF-8 that is not UTF-8.
TEST(GbkCodec, TheEdgesOfGbk) {
    const struct {
        std::string gbk;
        const char8_t* utf8;  // nullptr: not GBK
        const char8_t* shown;
    } toUtf8[] = {
        {"\x80", u8"\u20AC", u8"\u20AC"},          {"\x81\x7f", nullptr, u8"\uFFFD\x7f"},
        {"\x81\x40", u8"\u4E02", u8"\u4E02"},      {"\xff" + Gbk(u8"表"), nullptr, u8"\uFFFD表"},
        {"a\xaa\xa1", nullptr, u8"a\uFFFD\uFFFD"}, {Gbk(u8"表") + "\xb1", nullptr, u8"表\uFFFD"},
    };
    for (const auto& c : toUtf8) {
        SCOPED_TRACE(Hex(c.gbk));
        std::string out = "x";
        EXPECT_EQ(GbkToUtf8(c.gbk, &out), c.utf8 != nullptr);
        EXPECT_EQ(out, c.utf8 ? Utf8(c.utf8) : "");
        EXPECT_EQ(GbkToUtf8Lossy(c.gbk), Utf8(c.shown));
    }
    const struct {
        std::string utf8;
        std::string gbk;  // empty: refused
    } toGbk[] = {
        {Utf8(u8"\u20AC"), "\x80"}, {Utf8(u8"\u4E02表"), "\x81\x40" + Gbk(u8"表")},
        {Utf8(u8"a\uE000"), ""},    {"\xc0\x80", ""},
        {"\xed\xa0\x80", ""},       {Utf8(u8"表") + "\xe8", ""},
    };
    for (const auto& c : toGbk) {
        SCOPED_TRACE(Hex(c.utf8));
        std::string out = "x";
        EXPECT_EQ(Utf8ToGbk(c.utf8, &out), !c.gbk.empty());
        EXPECT_EQ(out, c.gbk);
    }
}

}  // namespace
