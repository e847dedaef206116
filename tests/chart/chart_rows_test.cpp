// The chart's body rows and per-row lookups, indexed once per chart, against the direct
// reading (scan the earlier rows, scan every row) on random plans with many repeats.
#include <gtest/gtest.h>

#include <random>

#include "chart/ChartRows.h"
#include "chart/chart_fixture.h"

namespace charttest {
namespace {

// Body row by the direct reading: the position of the row's (work name, team) pair among the
// pairs in order of first appearance; below the table for an empty work name.
int DirectBodyRow(const CChartTracerDoc& doc, int i, int count) {
    const std::string& name = doc.GetRowName(i);
    if (name.empty()) return count;
    int r = 0;
    for (int j = 0; j < static_cast<int>(doc.m_aRows.size()); ++j) {
        bool earlier = false;
        for (int k = 0; k < j && !earlier; ++k)
            earlier =
                doc.GetRowName(k) == doc.GetRowName(j) && doc.GetRowTeam(k) == doc.GetRowTeam(j);
        if (doc.GetRowName(j).empty() || earlier) continue;
        ++r;
        if (doc.GetRowName(j) == name && doc.GetRowTeam(j) == doc.GetRowTeam(i)) return r;
    }
    return -1;
}

TEST(ChartRows, IndexedLookupsEqualTheDirectReading) {
    std::mt19937 random(20070301);
    const std::vector<std::u8string> names = {u8"", u8"主巷", u8"副巷", u8"风巷", u8"无"};
    const std::vector<std::u8string> teams = {u8"", u8"甲队", u8"乙队", u8"丙队"};
    for (int trial = 0; trial < 50; ++trial) {
        Plan p;
        const int rows = static_cast<int>(random() % 40);
        for (int i = 0; i < rows; ++i) {
            Work w{teams[random() % teams.size()], names[random() % names.size()], u8"1"};
            w.parallel = names[random() % names.size()];
            w.segment = random() % 2 == 0;
            p.works.push_back(w);
        }
        const auto doc = p.Doc();
        const CChartRows index(*doc);
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ(index.BodyRow(i), DirectBodyRow(*doc, i, index.Count())) << i;
            bool earlier = false;
            for (int k = 0; k < i; ++k)
                earlier = earlier || (doc->GetRowName(k) == doc->GetRowName(i) &&
                                      doc->GetRowTeam(k) == doc->GetRowTeam(i));
            EXPECT_EQ(index.IsContinuation(i), doc->m_aSegment[i] != 0 && earlier) << i;
            std::vector<int> parallels;
            for (int j = 0; j < rows; ++j)
                if (doc->GetRowText(j, doc->m_nColParallel) == doc->GetRowName(i) &&
                    doc->GetRowTeam(j) == doc->GetRowTeam(i))
                    parallels.push_back(j);
            EXPECT_EQ(index.ParallelsOf(i), parallels) << i;
        }
        for (int r = 1; r < index.Count(); ++r) EXPECT_FALSE(index.Name(r).empty());
    }
}

}  // namespace
}  // namespace charttest
