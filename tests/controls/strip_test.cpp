// The caption bars' picture strip: the bitmap file's bytes (header, palette, size), the four
// pictures where they should be, and the temporary file it goes through being gone once a
// bar has taken over its button.
#include <filesystem>

#include "controls/TitleBarStrip.h"
#include "controls/fixture.h"

namespace {

// Reads four bytes, low byte first: E6 03 00 00 gives 0x3E6, which is 998. The casts to unsigned
// char keep a byte such as E6 from being sign-extended over the higher bits where char is signed.
// The index is not checked, so at + 3 must lie inside b.
uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

TEST(TitleBarStrip, IsA998ByteSixteenColourBitmapFileOf88By20) {
    const std::string_view b = TitleBarStripFile();
    // Has to stop the test on a wrong size, since the table below reads up to offset 49 without a
    // bounds check.
    ASSERT_EQ(b.size(), 998u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    struct Field {
        const char* name;
        size_t at;
        int size;
        uint32_t value;
    } fields[] = {
        {"file size", 2, 4, 998},     {"pixel offset", 10, 4, 118},      {"header size", 14, 4, 40},
        {"width", 18, 4, 88},         {"height (bottom-up)", 22, 4, 20}, {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 4}, {"compression", 30, 4, 0},         {"image size", 34, 4, 880},
        {"palette count", 46, 4, 16},
    };
    // The field's size picks the reader: U32 on the two-byte planes field would take in the bits
    // per pixel after it and give 1 + 4 * 65536.
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.size == 4 ? U32(b, f.at) : U16(b, f.at), f.value);
    }
    // 54 header bytes, 16 palette entries of 4 bytes, 20 rows of 44 bytes.
    EXPECT_EQ(54u + 16 * 4 + 20 * 44, b.size());
}

// The pictures are 22 wide, so x is written as 22 times the picture's index plus the offset within
// it: 66 + 10 is column 10 of the fourth. y counts from the top, though the file stores its rows
// bottom up.
TEST(TitleBarStrip, HoldsFourPicturesLeftToRight) {
    CBitmap strip;
    ASSERT_TRUE(strip.Attach(StandInLoadBitmapBytes(std::string(TitleBarStripFile()))));
    BITMAP info;
    strip.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 88);
    EXPECT_EQ(info.bmHeight, 20);
    EXPECT_EQ(info.bmBitsPixel, 4);
    const COLORREF grey = RGB(192, 192, 192), black = RGB(0, 0, 0), yellow = RGB(255, 255, 0),
                   red = RGB(255, 0, 0), navy = RGB(0, 0, 128);
    struct Pixel {
        const char* what;
        int x, y;
        COLORREF colour;
    } pixels[] = {
        {"background", 0, 0, grey},
        {"insert: the frame's dots", 2, 8, black},
        {"insert: between two dots", 3, 8, grey},
        {"insert: the spark", 15, 2, yellow},
        {"insert: the spark's centre", 15, 5, RGB(255, 255, 255)},
        {"delete: the cross's centre", 22 + 10, 9, red},
        {"delete: a corner of the cross", 22 + 4, 3, red},
        {"delete: between the arms", 22 + 10, 4, grey},
        {"up: the point at the top", 44 + 10, 2, navy},
        {"up: the shaft at the bottom", 44 + 10, 16, navy},
        {"up: beside the shaft", 44 + 5, 16, grey},
        {"down: the point at the bottom", 66 + 10, 17, navy},
        {"down: the shaft at the top", 66 + 10, 3, navy},
        {"down: beside the shaft", 66 + 5, 3, grey},
        {"down: nothing above the shaft", 66 + 10, 2, grey},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(StandInBitmapPixel(strip, p.x, p.y), p.colour);
    }
}

TEST_F(ControlsTest, TheStripIsLoadedThroughATemporaryFileThatIsThenGone) {
    Run([&](CDialogDriver&, CBarDlg& d) {
        ASSERT_NE(d.m_bar.GetStrip(), nullptr);
        BITMAP info;
        // FromHandle wraps the handle for the query without taking it over; the bar keeps its
        // strip.
        CBitmap::FromHandle(d.m_bar.GetStrip())->GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, 88);
        EXPECT_EQ(StandInBitmapPixel(d.m_bar.GetStrip(), 22 + 10, 9), RGB(255, 0, 0));
        // Checked while the dialog is still open and its strip readable, so the file's removal did
        // not wait for the bar to be destroyed.
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    });
}

TEST_F(ControlsTest, WithoutATemporaryFolderTheBarWorksWithoutPictures) {
    // Has to be set before Run, because the strip is loaded while the dialog is being set up.
    setenv("TMPDIR", (tmp.path() + "/missing").c_str(), 1);
    Run([&](CDialogDriver& dr, CBarDlg& d) {
        EXPECT_EQ(d.m_bar.GetStrip(), nullptr);
        dr.MouseMove(&d.m_bar, d.m_bar.GetButtonRect(1).CenterPoint());
        EXPECT_EQ(d.m_bar.GetHotButton(), 1);
        // "> blit" matches the copy of the strip, but not the plain "blit" line that a painted
        // bar's record begins with.
        for (const std::string& line : StandInPaintRecord(d.m_bar.m_hWnd))
            EXPECT_EQ(line.find("> blit"), std::string::npos) << line;
    });
    EXPECT_TRUE(StandInMessageBoxes().empty());
}

}  // namespace
