// GIS stand-in: the map dump and the SVG, written as the map is walked, are the bytes that
// their reference formatters give: nlohmann-json's dump(1) of the map built as a JSON value
// for the dump, printf's "%.10g" for the picture's numbers. The pieces handed to a sink join
// into the whole text, on one thread or several; a sink that refuses a piece stops the
// writing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "gis/objects.h"
#include "gis/writers.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "writer_checks.h"

namespace {

using nlohmann::ordered_json;
using namespace qostub;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Numbers where a fast path and the general formatter could part: signed zero, whole
// numbers around 10^15 (where the dump turns to an exponent) and 10^10 (where "%.10g" does),
// sixteenths around 10^5, tiny, subnormal, huge and not finite values, and values with 17
// significant digits.
const double kNumbers[] = {0.0,
                           -0.0,
                           1e-7,
                           -1e-7,
                           1e-5,
                           0.0001,
                           0.5,
                           -0.0625,
                           12.5,
                           -84.75,
                           99999.9375,
                           -99999.9375,
                           100000.5,
                           1e5,
                           9999999999.0,
                           1e10,
                           12345678901.0,
                           999999999999999.0,
                           -999999999999999.0,
                           1e15,
                           1e16,
                           0.1,
                           1.0 / 3,
                           2.675,
                           11.999999999999998,
                           -24.000000000000004,
                           5e-324,
                           2.2250738585072014e-308,
                           1.7976931348623157e308,
                           1e21,
                           1e-300,
                           std::nan(""),
                           kInf,
                           -kInf};

// Texts that need escaping in JSON or XML, non-ASCII GBK, bytes that are not GBK, and none.
std::vector<std::string> Texts() {
    std::string notGbk = "\xff";
    notGbk += Gbk(u8"表");
    notGbk += "\x81";
    return {"",       "plain", Gbk(u8"接续计划"), "q\"b\\s/t\tn\nr\rf\fb\b\x01\x1f\x7f",
            "<&>'\"", notGbk};
}

// Puts a feature straight into the map's state; the map holds the one reference.
QoFeatureData& AddFeature(CQuokkaMapControl& map, QoFeatureClass cls) {
    auto* p = new CQoFeature(cls);
    map.State().AddFeature(p);
    p->Release();
    return p->data;
}

void AddLayer(CQuokkaMapControl& map, const std::string& name, double lineWidth) {
    auto* p = new CQoLayer;
    p->data.name = name;
    p->data.lineWidth = lineWidth;
    p->data.key2 = 1;
    map.State().layers.push_back(p);
}

// The map as a JSON value, as the library would hold it.
ordered_json Point(const QoPoint3D& p) { return ordered_json::array({p.x, p.y, p.z}); }

std::string ReferenceDump(const CQuokkaMapControl& map) {
    const QoMapState& s = const_cast<CQuokkaMapControl&>(map).State();
    ordered_json doc;
    doc["map"] = {{"scale", s.scale},
                  {"current_layer", s.currentLayer},
                  {"modified", s.modified},
                  {"action", s.action},
                  {"command_status", {{"status", s.status}, {"step", s.step}}},
                  {"prompt", GbkToUtf8Lossy(s.prompt)}};
    ordered_json layers = ordered_json::array();
    for (size_t i = 0; i < s.layers.size(); ++i) {
        const QoLayerData& l = s.layers[i]->data;
        layers.push_back({{"index", i},
                          {"name", GbkToUtf8Lossy(l.name)},
                          {"color", l.color},
                          {"line_width", l.lineWidth},
                          {"line_style", {l.key1, l.key2, l.key3}}});
    }
    doc["layers"] = std::move(layers);
    ordered_json objects = ordered_json::array();
    for (const QoFeatureData* f : map.Objects()) {
        const bool text = f->cls == QoFeatureClass::Annotation;
        ordered_json o;
        o["handle"] = f->handle;
        o["class"] = QoClassName(f->cls);
        o["name"] = GbkToUtf8Lossy(f->name);
        o["layer"] = f->layer;
        o["committed"] = f->committed;
        o["color"] = f->color;
        o["color2"] = f->cls == QoFeatureClass::FoldLine ? ordered_json() : ordered_json(f->color2);
        o["flags"] = f->flags;
        o["line_width"] = text ? ordered_json() : ordered_json(f->lineWidth);
        o["line_style"] = text ? ordered_json()
                               : ordered_json({{"key1", f->lineStyle->key1},
                                               {"key2", f->lineStyle->key2},
                                               {"key3", f->lineStyle->key3},
                                               {"extent_x", f->lineStyle->extentX},
                                               {"extent_y", f->lineStyle->extentY}});
        ordered_json pts = ordered_json::array();
        for (const QoPoint3D& p : f->points) pts.push_back(Point(p));
        o["points"] = text ? ordered_json() : pts;
        o["text"] = text ? ordered_json(GbkToUtf8Lossy(f->text)) : ordered_json();
        o["position"] = text ? Point(f->position) : ordered_json();
        o["font"] =
            text ? ordered_json({{"height", f->font->height},
                                 {"width", f->font->width},
                                 {"angle", f->font->angle},
                                 {"face_name", GbkToUtf8Lossy(f->font->faceName)},
                                 {"latin_face_name", GbkToUtf8Lossy(f->font->latinFaceName)}})
                 : ordered_json();
        objects.push_back(std::move(o));
    }
    doc["objects"] = std::move(objects);
    return doc.dump(1) + "\n";
}

TEST(MapDump, NumbersAreTheLibrarysRoundTripForm) {
    for (double v : kNumbers) {
        SCOPED_TRACE(v);
        CQuokkaMapControl map;
        map.SetMapScale(v);
        AddLayer(map, "layer", v);
        QoFeatureData& line = AddFeature(map, QoFeatureClass::Line);
        line.lineWidth = v;
        line.lineStyle.Edit([&](QoLineStyleData& s) { s.extentX = v; });
        line.lineStyle.Edit([&](QoLineStyleData& s) { s.extentY = -v; });
        line.points = {{v, -v, 0.0}, {v * 0.5, v * 16, -0.0}};
        QoFeatureData& note = AddFeature(map, QoFeatureClass::Annotation);
        note.position = {v, v / 3, 0.0};
        note.font.Edit([&](QoFontData& f) { f.height = v; });
        note.font.Edit([&](QoFontData& f) { f.width = v * 1e-9; });
        note.font.Edit([&](QoFontData& f) { f.angle = -v; });
        EXPECT_EQ(map.DumpJson(), ReferenceDump(map));
    }
}

TEST(MapDump, TextsListsAndNullsAreLaidOutAsTheLibraryDoes) {
    CQuokkaMapControl map;
    const std::vector<std::string> texts = Texts();
    map.State().prompt = texts[3];
    for (const std::string& t : texts) AddLayer(map, t, 0.00015);
    for (size_t i = 0; i < texts.size(); ++i) {
        QoFeatureData& fold = AddFeature(map, QoFeatureClass::FoldLine);
        fold.name = texts[i];
        for (size_t k = 0; k < i % 4; ++k) fold.points.push_back({1.0 * k, 2.5, 0.0});
        QoFeatureData& note = AddFeature(map, QoFeatureClass::Annotation);
        note.name = texts[(i + 1) % texts.size()];
        note.text = texts[i];
        note.font.Edit([&](QoFontData& v) { v.faceName = texts[(i + 2) % texts.size()]; });
        note.committed = i % 2 == 0;
        note.color = -1;
        AddFeature(map, QoFeatureClass::Line).name = texts[i];
    }
    // An erased object is gone from the dump.
    map.State().RemoveFeature(map.State().features[1]);
    EXPECT_EQ(map.DumpJson(), ReferenceDump(map));
    // A map with nothing in it.
    CQuokkaMapControl empty;
    EXPECT_EQ(empty.DumpJson(), ReferenceDump(empty));
}

// The numbers of the picture's <line> elements, x1 y1 x2 y2 in order.
std::vector<std::string> LineNumbers(const std::string& svg) {
    std::vector<std::string> out;
    for (size_t at = svg.find("<line "); at != std::string::npos; at = svg.find("<line ", at + 1))
        for (const char* name : {" x1=\"", " y1=\"", " x2=\"", " y2=\""}) {
            const size_t start = svg.find(name, at) + std::strlen(name);
            out.push_back(svg.substr(start, svg.find('"', start) - start));
        }
    return out;
}

std::string PrintfG10(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v == 0.0 ? 0.0 : v);
    return buf;
}

TEST(MapSvg, NumbersAreWrittenAsPrintfWritesThemWithoutMinusZero) {
    std::vector<double> values(std::begin(kNumbers), std::end(kNumbers));
    for (int k = -2000; k <= 2000; ++k) values.push_back(k / 16.0);
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> any(-2e5, 2e5);
    for (int k = 0; k < 2000; ++k) {
        values.push_back(any(random));
        values.push_back(std::round(any(random) * 16) / 16);
    }
    CQuokkaMapControl map;
    std::vector<std::string> expected;
    for (double v : values) {
        if (!std::isfinite(v) || !std::isfinite(v * 16)) continue;  // such lines are left out
        QoFeatureData& line = AddFeature(map, QoFeatureClass::Line);
        line.points = {{v, v, 0.0}, {v * 16, -v / 16, 0.0}};
        for (double n : {v, -v, v * 16, v / 16}) expected.push_back(PrintfG10(n));
    }
    EXPECT_EQ(LineNumbers(map.RenderSvg()), expected);
}

// With the grouping asked for, the committed objects come first in map order and the
// uncommitted ones follow in <g id="following">; without it the picture is the plain one.
TEST(MapSvg, UncommittedObjectsFollowInAGroupOfTheirOwn) {
    CQuokkaMapControl map;
    for (int i = 0; i < 4; ++i) {
        QoFeatureData& line = AddFeature(map, QoFeatureClass::Line);
        line.points = {{1.0 * i, 0.0, 0.0}, {1.0 * i, 5.0, 0.0}};
        line.committed = i % 2 == 0;
    }
    const std::string grouped = map.RenderSvg(true);
    const size_t group = grouped.find("<g id=\"following\">\n");
    ASSERT_NE(group, std::string::npos);
    EXPECT_EQ(LineNumbers(grouped.substr(0, group)),
              (std::vector<std::string>{"0", "0", "0", "-5", "2", "0", "2", "-5"}));
    EXPECT_EQ(LineNumbers(grouped.substr(group)),
              (std::vector<std::string>{"1", "0", "1", "-5", "3", "0", "3", "-5"}));
    EXPECT_EQ(grouped.substr(grouped.size() - 12), "</g>\n</svg>\n");
    EXPECT_EQ(map.RenderSvg(false), map.RenderSvg());
    EXPECT_EQ(map.RenderSvg().find("<g id="), std::string::npos);
}

// A map of many objects, so that its texts come in several pieces.
void FillMap(CQuokkaMapControl& map) {
    for (int i = 0; i < 3000; ++i) {
        QoFeatureData& line = AddFeature(map, QoFeatureClass::Line);
        line.points = {{i * 0.3, -i * 1.5, 0.0}, {i * 0.7, -i * 1.5, 0.0}};
        QoFeatureData& note = AddFeature(map, QoFeatureClass::Annotation);
        note.text = Gbk(u8"接续") + std::to_string(i);
        note.position = {i * 1.0, -i * 2.0, 0.0};
    }
}

TEST(MapWriters, PiecesJoinIntoTheWholeText) {
    CQuokkaMapControl map;
    FillMap(map);
    using Whole = std::string (CQuokkaMapControl::*)() const;
    using Pieces = bool (CQuokkaMapControl::*)(const QoTextSink&) const;
    const std::pair<Whole, Pieces> writers[] = {
        {&CQuokkaMapControl::DumpJson, &CQuokkaMapControl::DumpJsonTo},
        {&CQuokkaMapControl::RenderSvg, &CQuokkaMapControl::RenderSvgTo}};
    for (const auto& [whole, pieces] : writers) {
        std::string joined;
        int count = 0;
        EXPECT_TRUE((map.*pieces)([&](std::string_view piece) {
            joined.append(piece);
            ++count;
            return true;
        }));
        EXPECT_GT(count, 1);
        EXPECT_EQ(joined, (map.*whole)());
    }
}

// The writers with the threads and block size set; the text joined.
std::string Written(const CQuokkaMapControl& map, int writer, const QoWriterThreads& how) {
    const QoMapState& s = const_cast<CQuokkaMapControl&>(map).State();
    std::string text;
    const QoTextSink sink = [&text](std::string_view piece) {
        text.append(piece);
        return true;
    };
    const bool ok = writer == 0 ? QoWriteDump(s, sink, how) : QoWriteSvg(s, sink, writer == 2, how);
    EXPECT_TRUE(ok);
    return text;
}

// A map whose objects all differ (handles, texts, places), with erased objects at the start
// and in between, committed and uncommitted ones, and a text longer than a piece.
void FillVariedMap(CQuokkaMapControl& map) {
    const std::vector<std::string> texts = Texts();
    for (int i = 0; i < 2500; ++i) {
        QoFeatureData& f = AddFeature(map, static_cast<QoFeatureClass>(i % 3));
        f.committed = i % 5 < 2;
        f.color = i;
        f.name = texts[i % texts.size()];
        f.position = {i * 0.5, -i * 0.25, 0.0};
        f.text = Gbk(u8"接续") + std::to_string(i) + texts[i % texts.size()];
        if (i == 1700) f.text = std::string(70000, 'x');
        for (int k = 0; k < 2 + i % 3; ++k) f.points.push_back({i + k / 16.0, k * 0.1, 0.0});
    }
    QoMapState& s = map.State();
    for (size_t i : {0, 1, 2, 3, 4, 700, 701, 1234}) s.RemoveFeature(s.features[i]);
}

TEST(MapWriters, SeveralThreadsWriteTheBytesOfOne) {
    CQuokkaMapControl map;
    FillVariedMap(map);
    ASSERT_EQ(map.State().features[0], nullptr);
    const char* names[] = {"dump", "svg", "grouped svg"};
    const std::string dump = Written(map, 0, {1, 0});
    EXPECT_TRUE(SameText(dump, ReferenceDump(map)));
    EXPECT_TRUE(SameText(dump, map.DumpJson()));
    EXPECT_TRUE(SameText(Written(map, 1, {1, 0}), map.RenderSvg()));
    EXPECT_TRUE(SameText(Written(map, 2, {1, 0}), map.RenderSvg(true)));
    // Blocks of one object, of a few (the first ones holding only erased objects), and of
    // more objects than the map holds.
    const QoWriterThreads cases[] = {{2, 1}, {3, 4}, {4, 37}, {8, 256}, {4, 5000}};
    for (int writer = 0; writer < 3; ++writer) {
        const std::string one = Written(map, writer, {1, 0});
        for (const QoWriterThreads& how : cases) {
            SCOPED_TRACE(std::string(names[writer]) + ", threads " + std::to_string(how.threads) +
                         ", block " + std::to_string(how.blockObjects));
            EXPECT_TRUE(SameText(Written(map, writer, how), one));
        }
    }
}

// Refused at the first piece or a later one, on one thread or several: nothing more is asked
// of the sink and what it took is the start of the text.
TEST(MapWriters, ARefusedPieceStopsTheWriting) {
    CQuokkaMapControl map;
    FillMap(map);
    const QoMapState& s = map.State();
    for (int writer = 0; writer < 2; ++writer) {
        const std::string whole = Written(map, writer, {1, 0});
        for (int threads : {0, 1, 4}) {
            for (int refused : {1, 3, 9}) {
                SCOPED_TRACE(std::to_string(writer) + ", threads " + std::to_string(threads) +
                             ", refused " + std::to_string(refused));
                CRefusingSink refusing(refused);
                const QoTextSink sink = refusing.Sink();
                const QoWriterThreads how{threads, 64};
                EXPECT_FALSE(writer == 0 ? QoWriteDump(s, sink, how)
                                         : QoWriteSvg(s, sink, false, how));
                EXPECT_EQ(refusing.calls, refused);
                EXPECT_TRUE(SameText(refusing.taken, whole.substr(0, refusing.taken.size())));
            }
        }
    }
    for (auto pieces : {&CQuokkaMapControl::DumpJsonTo, &CQuokkaMapControl::RenderSvgTo})
        EXPECT_FALSE((map.*pieces)([](std::string_view) { return false; }));
}

}  // namespace
