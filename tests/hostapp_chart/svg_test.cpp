// The SVG picture of the map: y up, widths in map units, colours from 0x00BBGGRR, dashed
// styled lines, texts at their anchors, a view box around everything.
#include <gtest/gtest.h>

#include <limits>

#include "common/QoDraw.h"
#include "gis/objects.h"
#include "support/testsupport.h"

namespace {

// The picture's elements, one per line: declaration, svg, background, then the objects.
std::vector<std::string> Elements(const std::string& svg) {
    std::vector<std::string> out;
    size_t start = 0;
    // Takes only what ends in a newline; anything after the last one is dropped. With one element
    // per line, index 0 is the declaration, 1 the svg tag, 2 the background and 3 the first
    // object, and the closing tag comes last.
    for (size_t end; (end = svg.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(svg.substr(start, end - start));
    return out;
}

// The search key begins with a space, so asking for width does not find stroke-width. A missing
// attribute gives "(none)", which keeps it apart from an empty one.
std::string Attr(const std::string& element, const std::string& name) {
    std::string key(1, ' ');
    key.append(name).append("=\"");
    const size_t at = element.find(key);
    if (at == std::string::npos) return "(none)";
    const size_t from = at + key.size();
    return element.substr(from, element.find('"', from) - from);
}

// Gives a reference into the map's own state, so a change made through it shows in the next
// RenderSvg. The index follows the order of adding, and the object must already exist.
qostub::CQoFeature& Feature(CQuokkaMapControl& map, size_t i) { return *map.State().features[i]; }

class MapSvg : public testing::Test {
protected:
    MapSvg() {
        draw.SetMap(&map);
        layer = draw.AddLayer("layer");
    }
    CQuokkaMapControl map;  // scale 1:2000: 0.15 mm is 0.3, 0.1 mm 0.2 map units
    // Declared after the map it is given a pointer to, so it is destroyed first.
    CQoDraw draw;
    int32_t layer = 0;
};

TEST_F(MapSvg, LinesInTheirWidthsAndColoursWithYUp) {
    draw.AddLine(Point3D{1, 2, 0}, Point3D{11, -5, 0}, layer, "w");      // the layer's width
    draw.AddLine(Point3D{0, 0, 0}, Point3D{0, -8, 0}, 0.0, layer, "w");  // no width
    Feature(map, 0).data.color = 0x00336699;                             // BBGGRR
    const auto e = Elements(map.RenderSvg());
    // Three leading elements, two lines and the closing tag.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[3].rfind("<line ", 0), 0u) << e[3];
    EXPECT_EQ(Attr(e[3], "x1"), "1");
    // SVG counts y downwards, so the sign is turned: 2 becomes -2 and -5 becomes 5.
    EXPECT_EQ(Attr(e[3], "y1"), "-2");
    EXPECT_EQ(Attr(e[3], "x2"), "11");
    EXPECT_EQ(Attr(e[3], "y2"), "5");
    // Red is the lowest byte: 0x00336699 has red 99, green 66 and blue 33.
    EXPECT_EQ(Attr(e[3], "stroke"), "#996633");
    EXPECT_EQ(Attr(e[3], "stroke-width"), "0.3");
    EXPECT_EQ(Attr(e[3], "stroke-dasharray"), "(none)");
    EXPECT_EQ(Attr(e[4], "stroke"), "#000000");
    EXPECT_EQ(Attr(e[4], "stroke-width"), "0.2");
    EXPECT_EQ(e.back(), "</svg>");
}

TEST_F(MapSvg, StyledLinesAreDashedWithTheirStylesPeriod) {
    draw.AddStyledLine(Point3D{0, 0, 0}, Point3D{0, -20, 0}, layer, 0, 1, 22, "c");  // 4 mm
    draw.AddStyledLine(Point3D{0, 0, 0}, Point3D{0, -20, 0}, layer, 0, 1, 1, "c");   // 2 mm
    const auto e = Elements(map.RenderSvg());
    // A dash and its gap add up to the pattern's length on the map: at 1:2000, 4 mm is 8 units, or
    // 4 + 4, and 2 mm is 4 units, or 1 + 3.
    EXPECT_EQ(Attr(e[3], "stroke-dasharray"), "4 4");
    EXPECT_EQ(Attr(e[4], "stroke-dasharray"), "1 3");
}

TEST_F(MapSvg, FoldLinesArePolylines) {
    draw.AddFoldLine({{0, 0, 0}, {0, -12, 0}, {30, -12, 0}}, layer, "f");
    const auto e = Elements(map.RenderSvg());
    EXPECT_EQ(e[3].rfind("<polyline ", 0), 0u) << e[3];
    EXPECT_EQ(Attr(e[3], "points"), "0,0 0,12 30,12");
    // SVG fills a polyline with black unless told otherwise.
    EXPECT_EQ(Attr(e[3], "fill"), "none");
}

TEST_F(MapSvg, TextsAtTheirAnchorsInUtf8WithFacesAndFallbacks) {
    draw.AddText(Gbk(u8"备注<&>"), Point3D{3, -7, 0}, 10, 0, "t");
    draw.AddText("x", Point3D{0, 0, 0}, 4, 90, "t");
    Feature(map, 1).data.font.Edit([&](QoFontData& v) { v.width = 4; });  // twice as wide as usual
    const auto e = Elements(map.RenderSvg());
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(Attr(e[3], "x"), "3");
    EXPECT_EQ(Attr(e[3], "y"), "7");
    EXPECT_EQ(Attr(e[3], "font-size"), "10");
    EXPECT_EQ(Attr(e[3], "font-family").rfind(Utf8(u8"'Times New Roman', '宋体', 'Noto"), 0), 0u)
        << Attr(e[3], "font-family");
    // The three characters with a meaning in XML must be escaped, and the GBK text must come out
    // as UTF-8.
    EXPECT_NE(e[3].find(Utf8(u8">备注&lt;&amp;&gt;</text>")), std::string::npos) << e[3];
    EXPECT_EQ(Attr(e[3], "transform"), "(none)");
    // The angle changes sign because y is turned. The two translations hold the anchor in place
    // while the text is stretched; here the anchor is the origin, so both are zero. The factor 2
    // is the width 4 over the usual 2, half the height.
    EXPECT_EQ(Attr(e[4], "transform"), "rotate(-90 0 0) translate(0 0) scale(2 1) translate(0 0)");
}

TEST_F(MapSvg, ViewBoxFitsTheDrawingWithAMarginAndPaperSize) {
    draw.AddLine(Point3D{0, 0, 0}, Point3D{100, -50, 0}, layer, "w");
    draw.AddText("ab", Point3D{90, 0, 0}, 10, 0, "t");  // box 90..100 x 0..10
    const auto e = Elements(map.RenderSvg());
    // x 0..100, y -50..10: margin 2 % of 100.
    EXPECT_EQ(Attr(e[1], "viewBox"), "-2 -12 104 64");
    // 104 units at 1:2000 are 52 mm on paper, and 64 units are 32 mm. The 64 is the height of 60
    // with a margin of 2 on both sides.
    EXPECT_EQ(Attr(e[1], "width"), "52mm");
    EXPECT_EQ(Attr(e[1], "height"), "32mm");
    EXPECT_EQ(Attr(e[2], "fill"), "#ffffff");
}

TEST_F(MapSvg, ObjectsWithCoordinatesThatAreNotFiniteAreLeftOut) {
    draw.AddLine(Point3D{0, 0, 0}, Point3D{10, 0, 0}, layer, "w");
    draw.AddLine(Point3D{0, 0, 0}, Point3D{std::numeric_limits<double>::infinity(), 0, 0}, layer,
                 "w");
    const std::string svg = map.RenderSvg();
    // Five elements mean that one line is left: the other is dropped whole, not drawn up to its
    // finite end.
    EXPECT_EQ(Elements(svg).size(), 5u) << svg;
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}

TEST(MapSvgEmpty, AnEmptyMapIsAnEmptyPicture) {
    CQuokkaMapControl map;
    const auto e = Elements(map.RenderSvg());
    ASSERT_EQ(e.size(), 4u);
    // A unit square with the usual 2 % margin stands in for the missing extent, since a view box
    // of zero size would show nothing.
    EXPECT_EQ(Attr(e[1], "viewBox"), "-0.02 -1.02 1.04 1.04");
}

}  // namespace
