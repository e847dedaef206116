// The chart builder's object order, its layers and its refusals: other tools compare charts
// object by object, so the kinds of object must come in the order the chart is built.
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/chart_fixture.h"
#include "text/gbk.h"

namespace charttest {
namespace {

// One object as a short word: its kind, and a text's content.
std::string Kind(const QoFeatureData& f) {
    switch (f.cls) {
        case QoFeatureClass::FoldLine:
            return "frame";
        case QoFeatureClass::Annotation:
            return "text " + GbkToUtf8Lossy(f.text);
        case QoFeatureClass::Line:
            break;
    }
    if (f.layer == kPlanLayer) return f.lineStyle->key3 == 22 ? "connector" : "bar";
    if (f.points[0].x != f.points[1].x && f.points[0].y != f.points[1].y) return "diagonal";
    return f.flags == 0xF060 ? "line" : "thin";
}

TEST(ChartOrder, ObjectsComeInTheOrderOfTheBuild) {
    Plan p;
    p.teams = {u8"甲队"};
    p.monthCount = 2;
    p.remarkRow = p.remarkColumn = true;
    Work first{u8"甲队", u8"主巷", u8"3"};
    first.quantity = u8"100";
    Work second{u8"甲队", u8"主巷", u8"2"};
    second.segment = true;
    second.quantity = u8"50";
    p.works = {first, second, {u8"甲队", u8"副巷", u8"4"}};
    Chart chart(p);
    ASSERT_EQ(chart.result, 1);

    std::vector<std::string> kinds;
    for (const QoFeatureData* f : chart.objects) kinds.push_back(Kind(*f));
    const std::vector<std::string> expected = {
        "frame",
        // row lines: under the header, body row, top of the remarks row
        "line", "thin", "line",
        // column lines 1 to 10: fixed columns in the layer's width (2 through the remarks
        // row), month separator and the line before the remarks column without width
        "line", "line", "line", "line", "line", "line", "line", "line", "thin", "thin",
        // header row
        Utf8(u8"text 序号"), Utf8(u8"text 队别"), Utf8(u8"text 工程名称"), Utf8(u8"text 工程量(m)"),
        Utf8(u8"text 岩性"), Utf8(u8"text 坡度"), Utf8(u8"text 进度(m)"), Utf8(u8"text 工期(天)"),
        Utf8(u8"text 1月"), Utf8(u8"text 2月"), Utf8(u8"text 备注"),
        // remarks label, serial numbers, teams (once per plan row), work names
        Utf8(u8"text 备 注"), "text 1", "text 2", Utf8(u8"text 甲队"), Utf8(u8"text 甲队"),
        Utf8(u8"text 甲队"), Utf8(u8"text 主巷"), Utf8(u8"text 副巷"),
        // team pass: values, bar; segment: diagonals before its values, bar, connector
        "text 100", "text 3", "bar", "diagonal", "text 50", "diagonal", "text 2", "bar",
        "connector", "text 4", "bar", "connector"};
    EXPECT_EQ(kinds, expected);

    const std::vector<QoLayerData> layers = chart.map.Layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, Gbk(u8"表格"));
    EXPECT_EQ(layers[1].name, Gbk(u8"文本"));
    EXPECT_EQ(layers[2].name, Gbk(u8"接续计划"));
    EXPECT_EQ(chart.map.CurrentLayer(), kTextLayer);
    for (const QoFeatureData* f : chart.objects) {
        const bool text = f->cls == QoFeatureClass::Annotation;
        EXPECT_EQ(f->name, Gbk(text                                 ? u8"文本"
                               : f->cls == QoFeatureClass::FoldLine ? u8"折线"
                                                                    : u8"线段"));
        if (text) {
            EXPECT_EQ(f->layer, kTextLayer);
        }
    }
}

// A work with a parallel work after an earlier work: the parallel bar and its connector
// come before the connector from the earlier bar.
TEST(ChartOrder, ParallelWorksBeforeTheConnectorFromThePreviousBar) {
    Plan p;
    p.teams = {u8"甲队"};
    p.works = {{u8"甲队", u8"主巷", u8"13"},
               {u8"甲队", u8"副巷", u8"12"},
               {u8"甲队", u8"风巷", u8"14", u8"副巷"}};
    Chart chart(p);
    ASSERT_EQ(chart.result, 1);
    std::vector<std::string> kinds;
    for (const QoFeatureData* f : chart.objects) kinds.push_back(Kind(*f));
    const auto first = std::find(kinds.begin(), kinds.end(), "text 13");
    ASSERT_NE(first, kinds.end());
    const std::vector<std::string> expected = {"text 13", "bar",       "text 12",   "bar",
                                               "bar",     "connector", "connector", "text 14"};
    EXPECT_EQ(std::vector<std::string>(first, kinds.end()), expected);
    const auto links = chart.Connectors();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_DOUBLE_EQ(links[0]->points[1].y, BarY(3));  // to the parallel work's row
    EXPECT_DOUBLE_EQ(links[1]->points[0].y, BarY(1));  // from the previous bar's row
}

TEST(ChartOrder, EachRunAddsThreeNewLayers) {
    Plan p;
    p.teams = {u8"甲队"};
    auto doc = p.Doc();
    CQuokkaMapControl map;
    std::vector<int32_t> created;
    ASSERT_EQ(BuildChart(doc.get(), &map, &created), 1);
    const size_t first = created.size();
    ASSERT_EQ(BuildChart(doc.get(), &map, &created), 1);
    EXPECT_EQ(created.size(), 2 * first);
    EXPECT_EQ(map.Layers().size(), 6u);
    EXPECT_EQ(map.CurrentLayer(), 4);
}

TEST(ChartOrder, NothingIsDrawnWithoutDocumentMapOrList) {
    Plan p;
    p.teams = {u8"甲队"};
    p.works = {{u8"甲队", u8"主巷", u8"3"}};
    auto doc = p.Doc();
    CQuokkaMapControl map;
    std::vector<int32_t> created = {99};
    EXPECT_EQ(BuildChart(nullptr, &map, &created), 0);
    EXPECT_EQ(BuildChart(doc.get(), nullptr, &created), 0);
    EXPECT_EQ(BuildChart(doc.get(), &map, nullptr), 0);
    EXPECT_EQ(created, std::vector<int32_t>{99});
    EXPECT_EQ(map.ObjectCount(), 0u);
    EXPECT_TRUE(map.Layers().empty());
}

}  // namespace
}  // namespace charttest
