// Small plans for the chart builder's tests and a view of the chart they give.
#include "chart/chart_fixture.h"

#include <gtest/gtest.h>

#include "plan/EditorColumns.h"

namespace charttest {

// Everything per team or per row is filled in step: both start arrays get one entry per team, and
// the segment flags one per plan row. Tests that need arrays out of step change the returned
// document afterwards.
std::unique_ptr<CChartTracerDoc> Plan::Doc() const {
    auto doc = std::make_unique<CChartTracerDoc>();
    SetEditorColumns(*doc);
    for (const auto& t : teams) doc->m_aTeams.push_back(Gbk(t.c_str()));
    doc->m_nTeamCount = static_cast<int>(teams.size());
    doc->m_nYear = year;
    doc->m_nStartMonth = startMonth;
    doc->m_nMonthCount = monthCount;
    doc->m_nStartDay = startDay;
    doc->m_dCharHeight = charHeight;
    doc->m_dNameCharHeight = nameCharHeight;
    doc->m_dRowSpacing = rowSpacing;
    doc->m_dDayLength = dayLength;
    doc->m_bRemarkColumn = remarkColumn;
    doc->m_bRemarkRow = remarkRow;
    for (size_t t = 0; t < teams.size(); ++t) {
        // A list shorter than the teams is allowed. With two teams and one entry in teamStarts,
        // the second team takes startMonth and startDay.
        const bool own = t < teamStarts.size();
        doc->m_aTeamStartMonth.push_back(own ? teamStarts[t].first : startMonth);
        doc->m_aTeamStartDay.push_back(own ? teamStarts[t].second : startDay);
    }
    int seq = 0;
    for (const Work& w : works) {
        // Ten cells, of which cell 1 stays as constructed. The indexes below must agree with the
        // columns SetEditorColumns has set.
        auto row = std::make_unique<CPlanRow>(10);
        (*row)[0] = std::to_string(++seq);
        (*row)[2] = Gbk(w.team.c_str());
        (*row)[3] = Gbk(w.name.c_str());
        (*row)[4] = Gbk(w.quantity.c_str());
        (*row)[5] = Gbk(w.lithology.c_str());
        (*row)[6] = Gbk(w.slope.c_str());
        (*row)[7] = Gbk(w.advance.c_str());
        (*row)[8] = Gbk(w.duration.c_str());
        (*row)[9] = Gbk(w.parallel.c_str());
        doc->m_aRows.push_back(std::move(row));
        doc->m_aSegment.push_back(w.segment ? 1 : 0);
    }
    return doc;
}

// The document is needed only during this call: the constructor from a Plan passes a temporary
// that is gone afterwards. The object list is taken after the build, so later drawing into map
// does not show in it.
Chart::Chart(const CChartTracerDoc& doc) {
    result = BuildChart(&doc, &map, &created);
    objects = map.Objects();
}

// Compares whole texts as GBK bytes, the form the map holds, so "1月" does not find "11月".
std::vector<const QoFeatureData*> Chart::Texts(const std::u8string& utf8) const {
    const std::string gbk = Gbk(utf8.c_str());
    std::vector<const QoFeatureData*> out;
    for (const QoFeatureData* f : objects)
        if (f->cls == QoFeatureClass::Annotation && f->text == gbk) out.push_back(f);
    return out;
}

const QoFeatureData& Chart::OnlyText(const std::u8string& utf8) const {
    // Static, so that the returned reference stays valid when nothing is found. EXPECT_EQ does not
    // end the test, so the caller still reads the result; with several matches it gets the first.
    static const QoFeatureData none;
    const auto found = Texts(utf8);
    EXPECT_EQ(found.size(), 1u) << "text " << Hex(Gbk(utf8.c_str()));
    return found.empty() ? none : *found.front();
}

namespace {

// The check for exactly two points lets callers read points[0] and points[1] without looking at
// the size.
bool IsLine(const QoFeatureData* f, int layer) {
    return f->cls == QoFeatureClass::Line && f->layer == layer && f->points.size() == 2;
}

}  // namespace

std::vector<const QoFeatureData*> Chart::Bars() const {
    std::vector<const QoFeatureData*> out;
    for (const QoFeatureData* f : objects)
        if (IsLine(f, kPlanLayer) && f->lineStyle->key3 == 0) out.push_back(f);
    return out;
}

// The complement of Bars: a straight line of the plan layer is in one of the two lists, by whether
// key3 is zero.
std::vector<const QoFeatureData*> Chart::Connectors() const {
    std::vector<const QoFeatureData*> out;
    for (const QoFeatureData* f : objects)
        if (IsLine(f, kPlanLayer) && f->lineStyle->key3 != 0) out.push_back(f);
    return out;
}

// Coordinates are compared exactly, here and in the two functions below, so a line counts as
// upright or level only when both ends hold the same double.
std::vector<const QoFeatureData*> Chart::Diagonals() const {
    std::vector<const QoFeatureData*> out;
    for (const QoFeatureData* f : objects)
        if (IsLine(f, kTableLayer) && f->points[0].x != f->points[1].x &&
            f->points[0].y != f->points[1].y)
            out.push_back(f);
    return out;
}

std::vector<const QoFeatureData*> Chart::ColumnLines() const {
    std::vector<const QoFeatureData*> out;
    for (const QoFeatureData* f : objects)
        if (IsLine(f, kTableLayer) && f->points[0].x == f->points[1].x) out.push_back(f);
    return out;
}

std::vector<const QoFeatureData*> Chart::RowLines() const {
    std::vector<const QoFeatureData*> out;
    for (const QoFeatureData* f : objects)
        if (IsLine(f, kTableLayer) && f->points[0].y == f->points[1].y) out.push_back(f);
    return out;
}

// Null when nothing was drawn, for example after a refused build.
const QoFeatureData* Chart::Frame() const {
    for (const QoFeatureData* f : objects)
        if (f->cls == QoFeatureClass::FoldLine) return f;
    return nullptr;
}

// Entry k is the left edge of column k: C columns have C - 1 lines between them, and the leading 0
// makes that C entries. This relies on the lines being made from left to right.
std::vector<double> Chart::ColumnEdges() const {
    std::vector<double> out = {0.0};
    for (const QoFeatureData* f : ColumnLines()) out.push_back(f->points[0].x);
    return out;
}

size_t Chart::TextCount() const {
    size_t n = 0;
    for (const QoFeatureData* f : objects) n += f->cls == QoFeatureClass::Annotation;
    return n;
}

}  // namespace charttest
