// Small plans for the chart builder's tests and a view of the chart they give, read through
// the stand-in map's host-side accessors.
//
// Every plan is drawn at the map's default scale 1:2000, where one millimetre on paper is two
// map units. With the default settings (texts 5 mm, rows 6 mm, one day 1 mm) a row is 12
// high, a text 10 high, a day 2 long, the margin 2, and the map's text metric gives 5 per
// GBK byte of a text of height 10: a Chinese character 10, a digit 5.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chart/ChartBuilder.h"
#include "gis/quokka.h"
#include "plan/ChartTracerDoc.h"
#include "support/testsupport.h"

namespace charttest {

constexpr double kRow = 12, kText = 10, kDay = 2, kMargin = 2;
constexpr int kTableLayer = 0, kTextLayer = 1, kPlanLayer = 2;

// One plan row; texts are UTF-8 and become GBK in the document.
struct Work {
    Work(std::u8string t, std::u8string n, std::u8string d, std::u8string p = u8"无")
        : team(std::move(t)), name(std::move(n)), duration(std::move(d)), parallel(std::move(p)) {}
    std::u8string team;
    std::u8string name;
    std::u8string duration;
    std::u8string parallel;
    bool segment = false;
    std::u8string quantity;
    std::u8string lithology;
    std::u8string slope;
    std::u8string advance;
};

// A plan in the plan editor's column layout, with the drawing settings.
struct Plan {
    std::vector<std::u8string> teams;
    std::vector<Work> works;
    int year = 2007;
    int startMonth = 1;
    int monthCount = 12;
    int startDay = 1;
    double charHeight = 5, nameCharHeight = 5, rowSpacing = 6, dayLength = 1;
    bool remarkColumn = false, remarkRow = false;
    // Per-team start (month, day); empty: every team starts with the period.
    std::vector<std::pair<uint32_t, uint32_t>> teamStarts;

    std::unique_ptr<CChartTracerDoc> Doc() const;
};

// A chart drawn into a fresh map, and what the map then holds.
class Chart {
public:
    explicit Chart(const Plan& plan) : Chart(*plan.Doc()) {}
    explicit Chart(const CChartTracerDoc& doc);

    CQuokkaMapControl map;
    std::vector<int32_t> created;
    int result = 0;
    std::vector<const QoFeatureData*> objects;  // in creation order

    // Texts equal to the GBK of `utf8`, in creation order.
    std::vector<const QoFeatureData*> Texts(const std::u8string& utf8) const;
    // The only text equal to `utf8`; fails the test when there is not exactly one.
    const QoFeatureData& OnlyText(const std::u8string& utf8) const;
    // Straight lines of the plan layer: bars (solid) and connectors (styled).
    std::vector<const QoFeatureData*> Bars() const;
    std::vector<const QoFeatureData*> Connectors() const;
    // Diagonals of split value cells: slanted lines of the table layer.
    std::vector<const QoFeatureData*> Diagonals() const;
    // Vertical lines of the table layer, left to right as made.
    std::vector<const QoFeatureData*> ColumnLines() const;
    // Horizontal lines of the table layer (the frame excluded), top to bottom as made.
    std::vector<const QoFeatureData*> RowLines() const;
    const QoFeatureData* Frame() const;
    // x of the column lines, with 0 first: the left edge of every column.
    std::vector<double> ColumnEdges() const;
    size_t TextCount() const;
};

// Middle of body row r, where its bars lie.
inline double BarY(int r) { return -(r + 1) * kRow + kRow / 2; }
// Anchor y of a text of the default height in table row r.
inline double TextY(int r) { return -r * kRow - (kRow + kText) / 2; }

}  // namespace charttest
