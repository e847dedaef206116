// The drawing helper's call sequences against the stand-in's trace: order of calls, values
// written, unit conversions, and that every library object is released.
#include "common/QoDraw.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>

#include "automation/automation.h"
#include "gis/quokka.h"
#include "support/testsupport.h"

namespace {

// Seventeen significant digits tell any two doubles apart, so an expected number has to be
// computed with the same divisions in the same order as the helper's, or its last digits may
// differ from the trace.
std::string R8(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string Q(const std::string& gbk) { return "\"" + gbk + "\""; }

// Drives one CQoDraw on one map and compares the recorded calls as text. SetUp's own calls are not
// in the trace, and TearDown adds a check for unreleased library objects to every test of the
// fixture.
class QoDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale turns paper sizes into map units: 0.5 mm is 0.5 / 1000 / 0.001 = 0.5 units.
        map.SetMapScale(kScale);
        draw.SetMap(&map);
        tableLayer = draw.AddLayer(Gbk(u8"表格"));
        // Taken after the first layer exists, so that layer is part of the baseline; the trace is
        // cleared next for the same reason.
        baseline = LiveObjectCount();
        TraceClear();
        TraceEnable(true);
    }
    void TearDown() override {
        TraceEnable(false);
        TraceClear();
        // Every library object an operation made or read has been released.
        const auto held = map.ObjectCount() + map.Layers().size() - 1;
        // Objects on the map and added layers each keep one library object alive. The 1 taken off
        // is SetUp's layer, already in the baseline: after a single AddLine, held is 1 + 1 - 1 =
        // 1.
        EXPECT_EQ(LiveObjectCount(), baseline + static_cast<int64_t>(held));
    }

    // The traced calls on objects of the given classes, as "Class.KindId(args)".
    static std::vector<std::string> Calls(const std::set<std::string>& classes) {
        // One list for all the classes asked for, in call order, so a test also fixes how calls on
        // different classes interleave. Calls on classes not asked for do not show up.
        std::vector<std::string> out;
        for (const TraceEntry& e : TraceEntries())
            if (classes.count(e.cls)) out.push_back(e.ToString());
        return out;
    }

    static constexpr double kScale = 0.001;  // 1:1000
    CQuokkaMapControl map;
    CQoDraw draw;
    int32_t tableLayer = 0;
    int64_t baseline = 0;
    const Point3D a{1, 2, 0}, b{3, 4, 0};
    const std::string kLine = Gbk(u8"线段");
};

// The name is the one SetUp already used: a duplicate name neither fails nor returns the existing
// layer. The width 0.00015 is stored unscaled, in metres of paper, which is 0.15 mm.
TEST_F(QoDrawTest, AddLayerMakesANewLayerEachTime) {
    const int32_t again = draw.AddLayer(Gbk(u8"表格"));
    EXPECT_NE(again, tableLayer);
    const auto layers = map.Layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[1].name, Gbk(u8"表格"));
    EXPECT_EQ(layers[1].color, 0);
    EXPECT_EQ(layers[1].lineWidth, 0.00015);
    EXPECT_EQ(Calls({"FeatureLayer", "Layers"}),
              (std::vector<std::string>{
                  "FeatureLayer.P1(" + Q(Gbk(u8"表格")) + ")", "FeatureLayer.P8(0)",
                  "FeatureLayer.P9(0.00014999999999999999)", "Layers.M2(obj:FeatureLayer)"}));
}

TEST_F(QoDrawTest, LineWithMillimetreWidthSetsFlagsStyleColourWidthPoints) {
    const int32_t h = draw.AddLine(a, b, 0.5, tableLayer, kLine);
    // FTLine.G15 reads the handle that AddLine returns, and it comes last, after the points are
    // set. The point array reaches the line through a QOPoints object made by pxBase.
    EXPECT_EQ(Calls({"FTLine", "QOLineStyle", "pxBase"}),
              (std::vector<std::string>{
                  "FTLine.M16()", "FTLine.P7(" + Q(kLine) + ")", "FTLine.M19()", "FTLine.M21()",
                  "FTLine.P5(0)", "FTLine.P9(28768)",  // 0x7060: 0.5 mm is not the layer's width
                  "FTLine.G10()", "QOLineStyle.P1(0)", "QOLineStyle.P2(0)", "QOLineStyle.P3(0)",
                  "FTLine.P10(obj:QOLineStyle)", "FTLine.P1(0)",
                  "FTLine.P6(" + R8(0.5 / 1000 / kScale) + ")", "FTLine.G13()",
                  "pxBase.O3(points,2,obj:QOPoints)", "FTLine.P13(obj:QOPoints)", "FTLine.G15()"}));
    const QoFeatureData* f = map.FindObject(h);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->points.size(), 2u);
    EXPECT_EQ(f->points[0].x, 1);
    EXPECT_EQ(f->points[1].y, 4);
    EXPECT_EQ(f->name, kLine);
}

TEST_F(QoDrawTest, MillimetreFlagsDependOnTheLayerWidth) {
    struct Case {
        double mm;
        int32_t flags;
    } cases[] = {{0.0, 0x7060}, {0.15, 0xF060}, {0.1500001, 0x7060}};
    // none
    for (const Case& c : cases) {
        // Bit 0x8000 marks a width equal to the layer's: 0.15 mm gives 0xF060, while 0 and
        // 0.1500001 give 0x7060, so a difference of 0.0000001 mm already counts as another width.
        const int32_t h1 = draw.AddLine(a, b, c.mm, tableLayer, kLine);
        const int32_t h2 = draw.AddLine(a, b, c.mm, kLine);  // form 2: the current layer
        EXPECT_EQ(map.FindObject(h1)->flags, c.flags) << c.mm;
        EXPECT_EQ(map.FindObject(h2)->flags, c.flags) << c.mm;
        EXPECT_EQ(map.FindObject(h1)->lineWidth, c.mm / 1000 / kScale);
    }
}

TEST_F(QoDrawTest, LineInTheLayerWidthSetsWidthBeforeColourAndStyle) {
    draw.AddLine(a, b, tableLayer, kLine);
    // 61536 is 0xF060, the flags of a line in the layer's own width. Unlike the millimetre form,
    // the width goes in before the colour and the style; it is 0.00015 / 0.001, about 0.15 map
    // units.
    EXPECT_EQ(Calls({"FTLine", "QOLineStyle"}),
              (std::vector<std::string>{
                  "FTLine.M16()", "FTLine.P7(" + Q(kLine) + ")", "FTLine.M19()", "FTLine.M21()",
                  "FTLine.P5(0)", "FTLine.P9(61536)", "FTLine.P6(" + R8(0.00015 / kScale) + ")",
                  "FTLine.P1(0)", "FTLine.G10()", "QOLineStyle.P1(0)", "QOLineStyle.P2(0)",
                  "QOLineStyle.P3(0)", "FTLine.P10(obj:QOLineStyle)", "FTLine.G13()",
                  "FTLine.P13(obj:QOPoints)", "FTLine.G15()"}));
}

TEST_F(QoDrawTest, FormsTwoAndFourReadTheCurrentLayerFirst) {
    const int32_t other = draw.AddLayer("b");
    // Without this the calls of AddLayer would stand first in the trace, and entry 0 below would
    // not belong to the line.
    TraceClear();
    draw.AddLineXY(0, 0, 1, 1, kLine);
    ASSERT_FALSE(TraceEntries().empty());
    EXPECT_EQ(TraceEntries()[0].ToString(), "MapControl.G10()");
    // Adding layer "b" did not make it current: the line without a layer argument still lands on
    // layer 0, the one from SetUp.
    EXPECT_EQ(map.Objects().back()->layer, 0);
    EXPECT_NE(other, 0);
}

TEST_F(QoDrawTest, StyledLineFlagsTwiceAndExtentsInMapUnits) {
    // The flags are written, read back with G9 and written again with 0x0480 added, which ends in
    // 0xB4E0. The kernel is asked for the extents of style 0, 1, 22; they come back in metres of
    // paper and are divided by the scale, so 0.004 and 0.001 become about 4 and 1 map units.
    const int32_t h = draw.AddStyledLine(a, b, tableLayer, 0, 1, 22, kLine);
    EXPECT_EQ(Calls({"FTLine", "QOLineStyle", "qmkernel"}),
              (std::vector<std::string>{"FTLine.M16()",
                                        "FTLine.P7(" + Q(kLine) + ")",
                                        "FTLine.M19()",
                                        "FTLine.M21()",
                                        "FTLine.P5(0)",
                                        "FTLine.P1(0)",
                                        "FTLine.P2(0)",
                                        "FTLine.P9(45152)",  // 0xB060
                                        "FTLine.G9()",
                                        "FTLine.P9(46304)",  // 0xB060 | 0x0480
                                        "FTLine.G10()",
                                        "QOLineStyle.P1(0)",
                                        "QOLineStyle.P2(1)",
                                        "QOLineStyle.P3(22)",
                                        "qmkernel.O32(0,1,22,&)",
                                        "QOLineStyle.P4(" + R8(0.004 / kScale) + ")",
                                        "QOLineStyle.P5(" + R8(0.001 / kScale) + ")",
                                        "FTLine.P10(obj:QOLineStyle)",
                                        "FTLine.P6(" + R8(0.00015 * 1000 / 1000 / kScale) + ")",
                                        "FTLine.G13()",
                                        "FTLine.P13(obj:QOPoints)",
                                        "FTLine.G15()"}));
    const QoFeatureData* f = map.FindObject(h);
    EXPECT_EQ(f->lineStyle->key3, 22);
    EXPECT_EQ(f->flags, 0xB4E0);
}

TEST_F(QoDrawTest, FoldLineVerticesGoInAfterTheHandle) {
    const int32_t h =
        draw.AddFoldLine({{0, 0, 0}, {0, -5, 0}, {7, -5, 0}}, tableLayer, Gbk(u8"折线"));
    const auto calls = Calls({"FTFoldLine", "qmkernel"});
    ASSERT_GE(calls.size(), 2u);
    // The vertices are handed to the kernel by handle, so the handle has to be read first; for the
    // plain line the points are set on the object before that.
    EXPECT_EQ(calls[calls.size() - 2], "FTFoldLine.G15()");
    EXPECT_EQ(calls.back(), "qmkernel.O131(" + std::to_string(h) + ",26,buffer,3)");
    EXPECT_EQ(calls[5], "FTFoldLine.P11(61536)");
    const QoFeatureData* f = map.FindObject(h);
    ASSERT_EQ(f->points.size(), 3u);
    EXPECT_EQ(f->points[2].x, 7);
    EXPECT_EQ(f->lineWidth, 0.00015 / kScale);
}

TEST_F(QoDrawTest, TextFontIsSongWithHalfWidthAndAnchorPosition) {
    const int32_t h = draw.AddText(Gbk(u8"序号"), {2, -3, 0}, 4.0, 0.0, Gbk(u8"文本"));
    // The height 4 is written, read back with G1 and halved for the width, 2. The flags 12512 are
    // 0x30E0.
    EXPECT_EQ(Calls({"FTAnnotation", "QOFont"}),
              (std::vector<std::string>{
                  "FTAnnotation.M19()", "FTAnnotation.P7(" + Q(Gbk(u8"文本")) + ")",
                  "FTAnnotation.M22()", "FTAnnotation.P6(0)", "FTAnnotation.P1(0)",
                  "FTAnnotation.P5(0)", "FTAnnotation.P9(12512)", "FTAnnotation.G14()",
                  "QOFont.P17(" + Q(Gbk(u8"宋体")) + ")", "QOFont.P19(\"Times New Roman\")",
                  "QOFont.P1(4)", "QOFont.G1()", "QOFont.P2(2)", "QOFont.P4(0)",
                  "FTAnnotation.P14(obj:QOFont)", "FTAnnotation.P16(" + Q(Gbk(u8"序号")) + ")",
                  "FTAnnotation.P2(obj:QOPoint)", "FTAnnotation.G17()"}));
    // An annotation keeps its place in position, not in a list of points as lines do.
    const QoFeatureData* f = map.FindObject(h);
    EXPECT_EQ(f->font->height, 4.0);
    EXPECT_EQ(f->font->width, 2.0);
    EXPECT_EQ(f->position.x, 2);
    EXPECT_EQ(f->position.y, -3);
    EXPECT_EQ(f->flags, 0x30E0);
}

// Colour and line-style keys come from the layer, read by value: a layer the host gave a
// colour and keys of its own (the layer is also the current one).
TEST_F(QoDrawTest, ColourAndKeysComeFromTheLayer) {
    // The colour and the keys 3, 4, 5 differ from the 0 that a new layer gives, so a value that
    // did not come from the layer shows up in the comparison.
    constexpr int32_t kColour = 0x123456;
    ASSERT_TRUE(map.SetLayerStyle(tableLayer, kColour, 3, 4, 5));
    // Forms 2 and 4 take no layer and use the current one; they can expect the same style only
    // because it is this layer.
    ASSERT_EQ(map.CurrentLayer(), tableLayer);
    struct Case {
        const char* what;
        std::function<int32_t()> make;
        bool keysFromLayer;  // else the keys given, 0, 1, 22
        bool color2;         // Color2 is written too
    } cases[] = {
        {"line form 1", [&] { return draw.AddLine(a, b, 0.5, tableLayer, kLine); }, true, false},
        {"line form 2", [&] { return draw.AddLine(a, b, 0.5, kLine); }, true, false},
        {"line form 3", [&] { return draw.AddLine(a, b, tableLayer, kLine); }, true, false},
        {"line form 4", [&] { return draw.AddLine(a, b, kLine); }, true, false},
        {"fold line",
         [&] {
             return draw.AddFoldLine({a, b}, tableLayer, kLine);
         },
         true, false},
        {"styled line", [&] { return draw.AddStyledLine(a, b, tableLayer, 0, 1, 22, kLine); },
         false, true},
        {"text", [&] { return draw.AddText("t", a, 1.0, 0.0, "n"); }, false, true},
    };
    for (const Case& c : cases) {
        const QoFeatureData* f = map.FindObject(c.make());
        ASSERT_NE(f, nullptr) << c.what;
        EXPECT_EQ(f->color, kColour) << c.what;
        if (c.color2) {
            EXPECT_EQ(f->color2, kColour) << c.what;
        }
        // Text has no line style to compare, so its keysFromLayer value is not looked at.
        if (f->cls == QoFeatureClass::Annotation) continue;
        const QoLineStyleData& k = f->lineStyle;
        const std::vector<int32_t> keys = {k.key1, k.key2, k.key3};
        const std::vector<int32_t> expected =
            c.keysFromLayer ? std::vector<int32_t>{3, 4, 5} : std::vector<int32_t>{0, 1, 22};
        EXPECT_EQ(keys, expected) << c.what;
    }
    // The map has a single layer, index 0, so index 9 is refused.
    EXPECT_FALSE(map.SetLayerStyle(9, 1, 1, 1, 1));
}

TEST_F(QoDrawTest, MeasureTextLeavesNothingAndUsesTheDefaultFace) {
    const size_t before = map.ObjectCount();
    EXPECT_DOUBLE_EQ(draw.MeasureText(Gbk(u8"工程量(m)"), 3.0), 1.5 * 9);
    EXPECT_EQ(map.ObjectCount(), before);
    // P17 is where AddText writes the font's face name; a measurement must not write it, or
    // lengths would be taken in another face than the default.
    for (const std::string& c : Calls({"QOFont"}))
        EXPECT_EQ(c.find("QOFont.P17"), std::string::npos);
}

// Every measurement uses up one handle, also a repeated one, so the handles of what is drawn
// afterwards do not depend on how often a text was measured before; each height is measured
// on its own.
TEST_F(QoDrawTest, RepeatedMeasurementsUseAHandleEachAndKeepHeightsApart) {
    const int32_t first = draw.AddText("t", a, 1.0, 0.0, "n");
    const struct {
        const char* text;
        double height;
        double length;
    } cases[] = {
        {"ab", 2.0, 2.0}, {"ab", 2.0, 2.0}, {"ab", 4.0, 4.0}, {"abc", 2.0, 3.0}, {"ab", 4.0, 4.0}};
    const size_t objects = map.ObjectCount();
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(draw.MeasureText(c.text, c.height), c.length)
            << c.text << " at " << c.height;
    EXPECT_EQ(map.ObjectCount(), objects);  // each annotation was erased again
    const int32_t next = draw.AddText("t", a, 1.0, 0.0, "n");
    // Five measurements use five handles and the new text takes the sixth: if first is 10, next is
    // 16. Reusing an earlier result without making an annotation would lower this number.
    EXPECT_EQ(next - first, static_cast<int32_t>(std::size(cases)) + 1);
}

// A measurement whose call failed gives what the call gave, and the next one measures again.
TEST_F(QoDrawTest, AFailedMeasurementIsNotKept) {
    // Fails just the read of the annotation's property 18; any other call gets S_OK and goes
    // ahead.
    SetDispatchFaultHook([](const char* cls, DISPID id, WORD flags) {
        return std::string(cls) == "FTAnnotation" && id == 18 && flags == DISPATCH_PROPERTYGET
                   ? E_FAIL
                   : S_OK;
    });
    EXPECT_EQ(draw.MeasureText("abcd", 2.0), 0.0);
    // The hook is not tied to the fixture, so it has to be taken out before the next measurement.
    SetDispatchFaultHook(nullptr);
    // Four bytes at half of height 2.0 give 4.0; a kept result of the failed call would give 0
    // again.
    EXPECT_DOUBLE_EQ(draw.MeasureText("abcd", 2.0), 4.0);
}

TEST_F(QoDrawTest, MoveObjectShiftsEveryPointAndHandleZeroMakesNoCall) {
    // Handle 0 is what the Add methods return without a map, so moving such a result has to be
    // harmless.
    draw.MoveObject(0, 5, 5);
    EXPECT_TRUE(TraceEntries().empty());

    const int32_t line = draw.AddLine(a, b, tableLayer, kLine);
    const int32_t note = draw.AddText("t", {1, 1, 0}, 1.0, 0.0, "n");
    TraceClear();
    draw.MoveObject(line, 10, -20);
    draw.MoveObject(note, 1, 1);
    // Per object the kernel is called three times: 103 comes first with size 0, 105 reads the
    // points and 104 writes them back. The size is 2 for the line and 1 for the text.
    EXPECT_EQ(
        Calls({"qmkernel"}),
        (std::vector<std::string>{"qmkernel.O131(" + std::to_string(line) + ",103,buffer,0)",
                                  "qmkernel.O131(" + std::to_string(line) + ",105,buffer,2)",
                                  "qmkernel.O131(" + std::to_string(line) + ",104,buffer,2)",
                                  "qmkernel.O131(" + std::to_string(note) + ",103,buffer,0)",
                                  "qmkernel.O131(" + std::to_string(note) + ",105,buffer,1)",
                                  "qmkernel.O131(" + std::to_string(note) + ",104,buffer,1)"}));
    // The shift (10, -20) takes (1, 2) to (11, -18) and leaves z alone; the text goes from (1, 1)
    // to (2, 2).
    const QoFeatureData* f = map.FindObject(line);
    EXPECT_EQ(f->points[0].x, 11);
    EXPECT_EQ(f->points[0].y, -18);
    EXPECT_EQ(f->points[1].z, 0);
    EXPECT_EQ(map.FindObject(note)->position.x, 2);
}

// The points are read and written back also for a count of 0; points that could not be
// read (an object the kernel does not know) are not written back.
TEST_F(QoDrawTest, MoveObjectAsksTheKernelEvenForNoPoints) {
    // A fold line without vertices still gets a handle, so unlike handle 0 it goes through the
    // whole sequence.
    const int32_t empty = draw.AddFoldLine({}, tableLayer, kLine);
    const std::string h = std::to_string(empty);
    TraceClear();
    draw.MoveObject(empty, 1, 1);
    // Both objects give size 0, so the size cannot tell them apart; it is the failed read with 105
    // that leaves out the write with 104.
    draw.MoveObject(999999, 1, 1);
    EXPECT_EQ(Calls({"qmkernel"}),
              (std::vector<std::string>{
                  "qmkernel.O131(" + h + ",103,buffer,0)", "qmkernel.O131(" + h + ",105,buffer,0)",
                  "qmkernel.O131(" + h + ",104,buffer,0)", "qmkernel.O131(999999,103,buffer,0)",
                  "qmkernel.O131(999999,105,buffer,0)"}));
    EXPECT_TRUE(map.FindObject(empty)->points.empty());
}

TEST_F(QoDrawTest, BadLayerIndexOrNoMapDoesNoHarm) {
    // An index out of range is refused by the map; the line is still made, on layer 0.
    const int32_t h = draw.AddLine(a, b, 0.0, 42, kLine);
    ASSERT_NE(map.FindObject(h), nullptr);
    EXPECT_EQ(map.FindObject(h)->layer, 0);

    // No SetMap was called on this one: the Add methods return 0 and the measured length is 0.
    // TearDown then checks that these calls left no library object behind either.
    CQoDraw none;
    EXPECT_EQ(none.AddLayer("x"), 0);
    EXPECT_EQ(none.AddLine(a, b, kLine), 0);
    EXPECT_EQ(none.AddText("x", a, 1, 0, "n"), 0);
    EXPECT_EQ(none.MeasureText("x", 1), 0.0);
    none.MoveObject(123456, 1, 1);  // unknown handle
}

}  // namespace

namespace {

// Fails the Nth dispatch call of each operation in turn: the operation must not crash,
// and must release every object it made or read.
TEST(QoDrawFaults, AnyFailingCallLeavesNoLeakAndNoCrash) {
    CQuokkaMapControl map;
    CQoDraw draw;
    draw.SetMap(&map);
    // Made before any hook is set, so the operations below get a valid layer index.
    const int32_t layer = draw.AddLayer("t");
    const Point3D a{0, 0, 0}, b{1, 1, 0};
    const std::vector<std::function<void()>> operations = {
        [&] { draw.AddLayer("x"); },
        [&] { draw.AddLine(a, b, 0.2, layer, "l"); },
        [&] { draw.AddLine(a, b, 0.2, "l"); },
        [&] { draw.AddLine(a, b, layer, "l"); },
        [&] { draw.AddLineXY(0, 0, 1, 1, "l"); },
        [&] { draw.AddStyledLine(a, b, layer, 0, 1, 22, "s"); },
        [&] {
            draw.AddFoldLine({a, b, a}, layer, "f");
        },
        [&] { draw.AddText("t", a, 1.0, 0.0, "t"); },
        [&] { draw.MeasureText("t", 1.0); },
    };
    for (size_t op = 0; op < operations.size(); ++op) {
        // Once failAt exceeds the number of dispatch calls an operation makes, nothing fails and
        // the round is an ordinary run, which must balance too.
        for (int failAt = 1; failAt <= 40; ++failAt) {
            int calls = 0;
            // One call fails and those after it succeed again, so the operation has to cope with a
            // half-made object and not just with a dead library.
            SetDispatchFaultHook(
                [&](const char*, DISPID, WORD) { return ++calls == failAt ? E_FAIL : S_OK; });
            // Objects and layers that the operation leaves on the map are legitimate and are taken
            // off. A finished line raises both the live count and ObjectCount by 1, which leaves
            // the difference as it was; a reference not released raises it. Taking it anew each
            // round keeps one leak from failing the later rounds.
            const int64_t before = LiveObjectCount() - static_cast<int64_t>(map.ObjectCount()) -
                                   static_cast<int64_t>(map.Layers().size());
            operations[op]();
            // The hook refers to calls and failAt by reference, so it must be gone before they go
            // out of scope.
            SetDispatchFaultHook(nullptr);
            const int64_t after = LiveObjectCount() - static_cast<int64_t>(map.ObjectCount()) -
                                  static_cast<int64_t>(map.Layers().size());
            EXPECT_EQ(after, before) << "operation " << op << ", call " << failAt;
        }
    }
}

}  // namespace
