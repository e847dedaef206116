// The DXF drawing of the map: the bytes of a small map, the choices made per layer and per
// object, and ezdxf reading what is written (audit, layers, every dump object as its entity,
// every text within the lines of its cell).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "common/QoDraw.h"
#include "dxf_support.h"
#include "gis/objects.h"
#include "support/testsupport.h"

namespace {

// Builds small maps through CQoDraw, has RenderDxf write them, and checks the result in two ways:
// group by group, with Section, Table, Record and Groups cutting out the part in question, or
// whole, with CheckWithEzdxf comparing the drawing with the map's dump. A drawing needs SetMap
// before its first layer or object. Faults such as a missing point or an infinite height are put
// into the map's state after drawing and before rendering, through Feature or directly, by index
// in the order of adding.
qostub::CQoFeature& Feature(CQuokkaMapControl& map, size_t i) { return *map.State().features[i]; }

// The map of the byte test: a layer, a line, a closed fold line, a text, a dashed line.
class DxfSmallMap : public testing::Test {
protected:
    // The order of these calls fixes the bytes expected below: entities are written as they were
    // added, with handles in sequence. AddText names no layer; its entity is expected on the only
    // one here.
    DxfSmallMap() {
        draw.SetMap(&map);
        layer = draw.AddLayer(Gbk(u8"表格"));
        draw.AddLine(Point3D{0, 0, 0}, Point3D{40, -8.5, 0}, layer, "l");
        // Five points, the last repeating the first: the entity is expected to hold four vertices
        // and the closed flag, 70 = 1, in place of the repeated point.
        draw.AddFoldLine({{0, 0, 0}, {0, -20, 0}, {60, -20, 0}, {60, 0, 0}, {0, 0, 0}}, layer, "f");
        draw.AddText(Gbk(u8"备注"), Point3D{3, -7, 0}, 8, 0, "t");
        draw.AddStyledLine(Point3D{10, -2, 0}, Point3D{50, -2, 0}, layer, 0, 1, 22, "c");
    }
    CQuokkaMapControl map;  // 1:2000: 0.15 mm is lineweight 15, the connectors' period 8
    CQoDraw draw;
    int32_t layer = 0;
};

TEST_F(DxfSmallMap, HeaderTablesAndEntitiesAreTheseBytes) {
    const std::string dxf = map.RenderDxf();
    // The extents take in the text's height: its baseline at -7 plus 8 gives the top of 1.0, above
    // the lines, which end at 0. The other limits, 0, 60 and -20, are the fold line's. $INSUNITS 6
    // stands for metres.
    EXPECT_EQ(Section(dxf, "HEADER"),
              "  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_936\n"
              "  9\n$HANDSEED\n  5\n3C\n  9\n$INSUNITS\n 70\n6\n  9\n$MEASUREMENT\n 70\n1\n"
              "  9\n$EXTMIN\n 10\n0.0\n 20\n-20.0\n 30\n0.0\n"
              "  9\n$EXTMAX\n 10\n60.0\n 20\n1.0\n 30\n0.0\n");
    // The period of 8 map units is 4 mm on paper at 1:2000. It is halved into a dash of 4 and a
    // gap, which a linetype marks by a negative length.
    EXPECT_EQ(Record(dxf, "LTYPE", "QO_0_1_22"),
              "  0\nLTYPE\n  5\n31\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n"
              "  2\nQO_0_1_22\n 70\n0\n  3\nDashed\n 72\n65\n 73\n2\n 40\n8.0\n"
              " 49\n4.0\n 74\n0\n 49\n-4.0\n 74\n0\n");
    EXPECT_EQ(Record(dxf, "LAYER", Gbk(u8"表格")),
              "  0\nLAYER\n  5\n32\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
              "  2\n" +
                  Gbk(u8"表格") + "\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n370\n15\n390\nF\n");
    EXPECT_EQ(Record(dxf, "STYLE", Gbk(u8"宋体")),
              "  0\nSTYLE\n  5\n34\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n"
              "  2\n" +
                  Gbk(u8"宋体") +
                  "\n 70\n0\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n 42\n2.5\n"
                  "  3\nsimsun.ttc\n  4\n\n");
    // The application of the texts' extended data, with a handle of its own below the
    // writer's first, so the other handles are those of a drawing without it.
    EXPECT_EQ(TableHead(dxf, "APPID"), "  5\n9\n100\nAcDbSymbolTable\n 70\n2\n");
    // Extended data may name only an application registered in this table, so the texts' 1001
    // group relies on the second record.
    EXPECT_EQ(Table(dxf, "APPID"),
              "  0\nAPPID\n  5\n12\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n"
              "  2\nACAD\n 70\n0\n"
              "  0\nAPPID\n  5\n13\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n"
              "  2\nQO_MAP_HEIGHT\n 70\n0\n");
    // The dimension style refers to the Standard text style by its handle.
    EXPECT_EQ(Groups(Record(dxf, "STYLE", "Standard"), 5), std::vector<std::string>{"33"});
    EXPECT_EQ(Groups(Record(dxf, "DIMSTYLE", "Standard"), 340), std::vector<std::string>{"33"});
    // Colour 256, lineweight -1 and linetype BYLAYER each leave the choice to the layer. The
    // dashed line differs from this in its linetype alone.
    const std::string bylayer = "370\n-1\n 48\n1.0\n  6\nBYLAYER\n";
    const std::string onTable = "100\nAcDbEntity\n  8\n" + Gbk(u8"表格") + "\n 62\n256\n";
    // Handles are hexadecimal: 33 and 34 are the text styles, 35 to 38 the four entities. The
    // text's height is written as 5.46875, which is 8 × 0.68359375, since a DXF height measures
    // the font's capitals; the map's own 8 goes along in the extended data.
    EXPECT_EQ(
        Section(dxf, "ENTITIES"),
        "  0\nLINE\n  5\n35\n" + onTable + bylayer +
            "100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n40.0\n 21\n-8.5\n 31\n0.0\n"
            "  0\nLWPOLYLINE\n  5\n36\n" +
            onTable + bylayer +
            "100\nAcDbPolyline\n 90\n4\n 70\n1\n"
            " 10\n0.0\n 20\n0.0\n 10\n0.0\n 20\n-20.0\n 10\n60.0\n 20\n-20.0\n"
            " 10\n60.0\n 20\n0.0\n"
            "  0\nTEXT\n  5\n37\n" +
            onTable + "370\n-1\n 48\n1.0\n  6\nBYLAYER\n" +
            "100\nAcDbText\n 10\n3.0\n 20\n-7.0\n 30\n0.0\n 40\n5.46875\n  1\n" +
            Gbk(u8"备注") + "\n 50\n0.0\n 41\n1.0\n  7\n" + Gbk(u8"宋体") +
            "\n100\nAcDbText\n1001\nQO_MAP_HEIGHT\n1040\n8.0\n"
            "  0\nLINE\n  5\n38\n" +
            onTable + "370\n-1\n 48\n1.0\n  6\nQO_0_1_22\n" +
            "100\nAcDbLine\n 10\n10.0\n 20\n-2.0\n 30\n0.0\n 11\n50.0\n 21\n-2.0\n 31\n0.0\n");
    EXPECT_EQ(dxf.substr(dxf.size() - 8), "  0\nEOF\n");
}

TEST_F(DxfSmallMap, EzdxfReadsItAsTheDump) {
    TempDir dir;
    EXPECT_EQ(CheckWithEzdxf(map, dir.path()), "ok: 4 entities\n");
}

// Fixtures that each break one rule of the writer, checked by ezdxf against the dump.
TEST(DxfReadBack, EveryObjectHasItsEntity) {
    struct Case {
        const char* what;
        // A plain function pointer, so the cases' lambdas cannot capture anything; they get the
        // map and the drawing as arguments.
        void (*make)(CQuokkaMapControl&, CQoDraw&);
    };
    const Case cases[] = {
        {"no objects, one layer", [](CQuokkaMapControl&, CQoDraw& d) { d.AddLayer("L"); }},
        {"no layers, no objects", [](CQuokkaMapControl&, CQoDraw&) {}},
        {"open fold lines, one returning only in x, and a line of one point",
         [](CQuokkaMapControl& m, CQoDraw& d) {
             const int32_t l = d.AddLayer("L");
             d.AddFoldLine({{0, 0, 0}, {5, 5, 0}, {9, 0, 0}}, l, "f");
             // x comes back to 0 but y ends at 1, so the line is open; comparing x alone would
             // close it.
             d.AddFoldLine({{0, 0, 0}, {5, 5, 0}, {0, 1, 0}}, l, "f");
             d.AddLine(Point3D{0, 0, 0}, Point3D{1, 1, 0}, l, "one point left");
             // AddLine makes two points, so one is taken away in the state. The object still
             // counts in the expected number.
             m.State().features[2]->data.points.resize(1);
         }},
        {"texts: turned, wide, Latin, control characters, percent signs, faces",
         [](CQuokkaMapControl& m, CQoDraw& d) {
             d.AddLayer("T");
             d.AddText(Gbk(u8"接续图表"), Point3D{1.25, -3.5, 0}, 4, 30, "t");
             d.AddText("abc 100%", Point3D{0, 0, 0}, 2, 0, "t");
             // %% begins a control code in DXF text, %%d being the degree sign, yet the percent
             // signs must read back as they are in the dump.
             d.AddText(Gbk(u8"巷道%%d %%%"), Point3D{0, 9, 0}, 2, 0, "t");
             d.AddText(Gbk(u8"第一行\n第二行\t"), Point3D{0, 9, 0}, 2, 0, "t");
             // Indices follow the texts above: 1 is the Latin one, 2 the one with percent signs, 3
             // the one with control characters.
             m.State().features[1]->data.font.Edit([&](QoFontData& v) { v.width = 3; });
             m.State().features[2]->data.font.Edit([&](QoFontData& v) { v.faceName = ""; });  // the default style
             m.State().features[3]->data.font.Edit([&](QoFontData& v) { v.faceName = "Arial"; });
         }},
        {"text heights by the style's font: one ezdxf measured, one it did not, height 0",
         [](CQuokkaMapControl& m, CQoDraw& d) {
             d.AddLayer("T");
             d.AddText(Gbk(u8"雅黑"), Point3D{0, 0, 0}, 7, 0, "t");
             d.AddText(Gbk(u8"黑体"), Point3D{0, 20, 0}, 7, 0, "t");
             d.AddText(Gbk(u8"零"), Point3D{0, 40, 0}, 0, 0, "t");
             m.State().features[0]->data.font.Edit([&](QoFontData& v) { v.faceName = Gbk(u8"微软雅黑"); });
             m.State().features[1]->data.font.Edit([&](QoFontData& v) { v.faceName = Gbk(u8"黑体"); });
         }},
        {"layers named alike, unnamed, with GBK trail bytes '\\' and '|', and layer 0",
         [](CQuokkaMapControl&, CQoDraw& d) {
             // The second byte of 乗 in GBK is the code of '\' and that of 亅 the code of '|', so a
             // search for forbidden characters byte by byte would cut the names apart.
             const int32_t a = d.AddLayer(Gbk(u8"乗亅")), b = d.AddLayer(Gbk(u8"乗亅"));
             const int32_t c = d.AddLayer(""), z = d.AddLayer("0");
             d.AddLine(Point3D{0, 0, 0}, Point3D{1, 1, 0}, a, "l");
             d.AddLine(Point3D{0, 0, 0}, Point3D{2, 1, 0}, b, "l");
             d.AddLine(Point3D{0, 0, 0}, Point3D{3, 1, 0}, c, "l");
             d.AddLine(Point3D{0, 0, 0}, Point3D{4, 1, 0}, z, "l");
         }},
    };
    for (const Case& c : cases) {
        CQuokkaMapControl map;
        CQoDraw draw;
        draw.SetMap(&map);
        c.make(map, draw);
        TempDir dir;
        // The count comes from the map, so a case need not state it: 0 where only a layer was
        // added, 4 for the layers named alike.
        const std::string expected = "ok: " + std::to_string(map.ObjectCount()) + " entities\n";
        EXPECT_EQ(CheckWithEzdxf(map, dir.path()), expected) << c.what;
    }
}

// The check's cells: a text's glyphs, as ezdxf draws them, stay within the lines nearest to
// its anchor. The cell is 60 wide and 14 high, its lines a fold line and one line; texts
// of height 8 with their baseline 3 above the bottom line fit, as in the charts.
TEST(DxfCells, TheCheckFindsTextsThatCrossTheirCellsLines) {
    struct Case {
        const char* what;
        const char8_t* text;
        Point3D at;
        double angle;
        const char* crossing;  // "" when the text stays within its cell
    };
    // The cell spans x 0 to 60 and y -14 to 0. Four ideographs, each about 8 wide, end near 33
    // from an anchor at 1; eight end near 65 and cross the right line at 60. Capitals stand on the
    // baseline and so may sit on the bottom line, while ideographs and descenders reach below it.
    // A line under the anchor itself bounds the text too: turned by 180 degrees, the text at x 0
    // crosses it.
    const Case cases[] = {
        {"within", u8"工程名称", {1, -11, 0}, 0, ""},
        {"anchored on the left line", u8"工程名称", {0, -11, 0}, 0, ""},
        {"capitals anchored on the bottom line", u8"HT", {1, -14, 0}, 0, ""},
        {"too long", u8"工程名称工程名称", {1, -11, 0}, 0, "right line of its cell at 60.0"},
        {"too high up", u8"工程", {1, -5, 0}, 0, "top line of its cell at 0.0"},
        {"ideographs anchored on the bottom line", u8"工程", {1, -14, 0}, 0,
         "bottom line of its cell at -14.0"},
        {"a descender too low", u8"gp", {1, -13.5, 0}, 0, "bottom line of its cell at -14.0"},
        {"turned back to the left", u8"工程名称工程名称", {59, -3, 0}, 180,
         "left line of its cell at 0.0"},
        {"turned back from the left line it is anchored on", u8"工程", {0, -3, 0}, 180,
         "left line of its cell at 0.0"},
        {"turned up through a line within the cell", u8"工程名称", {30, -13, 0}, 90,
         "top line of its cell at -5.0"},
        {"outside every cell", u8"工程名称工程名称", {100, 100, 0}, 0, ""},
    };
    for (const Case& c : cases) {
        CQuokkaMapControl map;
        CQoDraw draw;
        draw.SetMap(&map);
        const int32_t l = draw.AddLayer("L");
        draw.AddFoldLine({{0, 0, 0}, {0, -14, 0}, {60, -14, 0}, {60, 0, 0}, {0, 0, 0}}, l, "f");
        // Bounds only texts anchored below or above it. It spans x 20 to 40, so the text turned up
        // at x 30 meets its top line at -5, while the one anchored at x 1 has its top line at 0.
        draw.AddLine(Point3D{20, -5, 0}, Point3D{40, -5, 0}, l, "l");
        // The text is added third, hence object 2 in the message, and its handle there is the one
        // AddText returns.
        const int32_t text = draw.AddText(Gbk(c.text), c.at, 8, c.angle, "t");
        TempDir dir;
        const std::string out = CheckWithEzdxf(map, dir.path());
        if (*c.crossing == '\0')
            EXPECT_EQ(out, "ok: 3 entities\n") << c.what;
        else
            EXPECT_THAT(out, testing::StartsWith("dxf check: object 2 (handle " +
                                                 std::to_string(text) + ") '" + Utf8(c.text) +
                                                 "' crosses the " + c.crossing +
                                                 ": its glyphs reach "))
                << c.what;
    }
}

TEST(DxfLayers, NamesColoursWidthsAndStyles) {
    CQuokkaMapControl map;
    CQoDraw draw;
    draw.SetMap(&map);
    draw.AddLayer(Gbk(u8"表格"));
    draw.AddLayer("a/b");
    draw.AddLayer("");
    // This is a layer of its own in the map, number 3, but the table gets one record for both,
    // with the first one's width: 15 stays although layers[3] is set to 0 below.
    draw.AddLayer(Gbk(u8"表格"));
    // Only the real '|' becomes '_'; the second byte of 乗, equal to '\', has to stay.
    draw.AddLayer(Gbk(u8"乗|"));
    ASSERT_TRUE(map.SetLayerStyle(1, 0x000000FF, 0, 1, 1));  // red, dotted
    ASSERT_TRUE(map.SetLayerStyle(2, 0x00FF0000, 0, 0, 0));  // blue
    // Widths in the state are in metres: 0.00035 is 0.35 mm, which group 370 gives in hundredths
    // of a millimetre as 35.
    map.State().layers[2]->data.lineWidth = 0.00035;
    map.State().layers[3]->data.lineWidth = 0;
    const std::string dxf = map.RenderDxf();
    const std::string table = Table(dxf, "LAYER");
    // Layer 0 and four names, as two of the five layers drawn share theirs. The unnamed one is
    // called by its index, LAYER2.
    EXPECT_EQ(Groups(TableHead(dxf, "LAYER"), 70), (std::vector<std::string>{"5"}));
    EXPECT_EQ(Groups(table, 2),
              (std::vector<std::string>{"0", Gbk(u8"表格"), "a_b", "LAYER2", Gbk(u8"乗_")}));
    EXPECT_EQ(Groups(table, 62), (std::vector<std::string>{"7", "7", "1", "5", "7"}));
    EXPECT_EQ(Groups(table, 370), (std::vector<std::string>{"0", "15", "15", "35", "15"}));
    EXPECT_EQ(Groups(table, 6), (std::vector<std::string>{"CONTINUOUS", "CONTINUOUS", "QO_0_1_1",
                                                          "CONTINUOUS", "CONTINUOUS"}));
    // The dotted style at 1:2000: a 2 mm period of 4 map units, a dot of a quarter.
    EXPECT_EQ(Groups(Record(dxf, "LTYPE", "QO_0_1_1"), 49),
              (std::vector<std::string>{"1.0", "-3.0"}));
}

// An object's colour, width and style are BYLAYER when they are the layer's.
TEST(DxfEntities, OwnAttributesOnlyWhereTheyDifferFromTheLayer) {
    CQuokkaMapControl map;
    CQoDraw draw;
    draw.SetMap(&map);
    const int32_t l = draw.AddLayer("L");
    draw.AddLine(Point3D{0, 0, 0}, Point3D{1, 0, 0}, l, "l");       // the layer's
    // This overload takes a width in millimetres before the layer. A width of 0 is still the
    // object's own and is written as 0, not as the layer's -1; the 0.5 of the next line becomes
    // 50.
    draw.AddLine(Point3D{0, 0, 0}, Point3D{1, 0, 0}, 0.0, l, "l");  // no width
    draw.AddLine(Point3D{0, 0, 0}, Point3D{1, 0, 0}, 0.5, l, "l");  // 0.5 mm
    draw.AddStyledLine(Point3D{0, 0, 0}, Point3D{1, 0, 0}, l, 0, 1, 22, "c");
    draw.AddStyledLine(Point3D{0, 0, 0}, Point3D{1, 0, 0}, l, 0, 1, 22, "c");
    Feature(map, 1).data.color = 0x0000FF00;     // green
    // The linetype's name is made from the style's numbers, which are still 0, 1 and 22, so the
    // second pattern takes the suffix _2 to stay apart from the first.
    Feature(map, 4).data.lineStyle.Edit([&](QoLineStyleData& v) { v.extentX = 6; });  // another period: another linetype
    const std::string entities = Section(map.RenderDxf(), "ENTITIES");
    EXPECT_EQ(Groups(entities, 62), (std::vector<std::string>{"256", "3", "256", "256", "256"}));
    EXPECT_EQ(Groups(entities, 370), (std::vector<std::string>{"-1", "0", "50", "-1", "-1"}));
    EXPECT_EQ(Groups(entities, 6), (std::vector<std::string>{"BYLAYER", "BYLAYER", "BYLAYER",
                                                             "QO_0_1_22", "QO_0_1_22_2"}));
}

TEST(DxfEntities, ObjectsThatCannotBeDrawnAreLeftOut) {
    CQuokkaMapControl map;
    CQoDraw draw;
    draw.SetMap(&map);
    const int32_t l = draw.AddLayer("L");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    draw.AddLine(Point3D{0, 0, 0}, Point3D{1, 0, 0}, l, "l");
    draw.AddLine(Point3D{0, 0, 0}, Point3D{1, 0, 0}, l, "l");
    draw.AddText("t", Point3D{0, 0, 0}, 1, 0, "t");
    draw.AddFoldLine({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, l, "f");
    // NaN and infinity have no form as a DXF real, and a fold line without points has nothing to
    // draw. Object 1 is left as it was, so exactly one LINE must remain.
    Feature(map, 0).data.points[1].y = nan;
    Feature(map, 2).data.font.Edit([&](QoFontData& v) { v.height = std::numeric_limits<double>::infinity(); });
    Feature(map, 3).data.points.clear();
    const std::string entities = Section(map.RenderDxf(), "ENTITIES");
    EXPECT_EQ(Groups(entities, 0), (std::vector<std::string>{"LINE"}));
}

TEST(DxfEntities, UncommittedAndCommittedObjectsAreBothWritten) {
    CQuokkaMapControl map;
    CQoDraw draw;
    draw.SetMap(&map);
    const int32_t l = draw.AddLayer("L");
    draw.AddLine(Point3D{0, 0, 0}, Point3D{1, 0, 0}, l, "l");
    draw.AddLine(Point3D{0, 0, 0}, Point3D{2, 0, 0}, l, "l");
    // The end points 1.0 and 2.0 tell the two lines apart, so the check shows that both were
    // written and in which order.
    Feature(map, 0).data.committed = true;
    EXPECT_EQ(Groups(Section(map.RenderDxf(), "ENTITIES"), 11),
              (std::vector<std::string>{"1.0", "2.0"}));
}

TEST(DxfEntities, RealsReadBackExactly) {
    CQuokkaMapControl map;
    CQoDraw draw;
    draw.SetMap(&map);
    const int32_t l = draw.AddLayer("L");
    // Reals are written without an exponent but with the digits needed to get the same double
    // back: -1e-7 becomes -0.0000001, and 1/3 takes sixteen digits.
    draw.AddLine(Point3D{0.1, -1e-7, 0}, Point3D{123456789.125, 1.0 / 3, 0}, l, "l");
    // Negative zero has to lose its sign and be written as 0.0.
    Feature(map, 0).data.points[0].z = -0.0;
    EXPECT_EQ(Groups(Section(map.RenderDxf(), "ENTITIES"), 10), (std::vector<std::string>{"0.1"}));
    EXPECT_EQ(Groups(Section(map.RenderDxf(), "ENTITIES"), 20),
              (std::vector<std::string>{"-0.0000001"}));
    EXPECT_EQ(Groups(Section(map.RenderDxf(), "ENTITIES"), 30), (std::vector<std::string>{"0.0"}));
    EXPECT_EQ(Groups(Section(map.RenderDxf(), "ENTITIES"), 11),
              (std::vector<std::string>{"123456789.125"}));
    EXPECT_EQ(Groups(Section(map.RenderDxf(), "ENTITIES"), 21),
              (std::vector<std::string>{"0.3333333333333333"}));
}

}  // namespace
