// Synthetic plans for the benchmarks: `rows` plan rows shared out among `teams` teams, each
// team's works one after another as a planner writes them, with segments and parallel works
// in about the shares of real plans.
//
// Per team, in row order: mostly new works; about one row in eight a later segment of one of
// the team's earlier works (the segment box ticked on both); about one in ten a parallel
// work beside the team's previous work; about one in twenty-five a segment of another team's
// work. Texts are short GBK texts as the plan editor holds them.
#pragma once

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "plan/ChartTracerDoc.h"
#include "plan/EditorColumns.h"

namespace bench {

inline std::unique_ptr<CChartTracerDoc> MakePlan(int rows, int teams, unsigned seed = 2007) {
    auto doc = std::make_unique<CChartTracerDoc>();
    SetEditorColumns(*doc);
    doc->m_dCharHeight = 5;
    doc->m_dNameCharHeight = 5;
    doc->m_dRowSpacing = 6;
    doc->m_dDayLength = 1;
    doc->m_nStartMonth = 1;
    doc->m_nMonthCount = 12;
    doc->m_nYear = 2007;
    doc->m_nStartDay = 1;
    doc->m_bRemarkColumn = 1;
    doc->m_bRemarkRow = 1;

    char buf[64];
    for (int t = 0; t < teams; ++t) {
        std::snprintf(buf, sizeof buf, "掘进%d队", t + 1);
        doc->m_aTeams.push_back(buf);
        doc->m_aTeamStartMonth.push_back(1 + static_cast<uint32_t>(t % 3));
        doc->m_aTeamStartDay.push_back(1 + static_cast<uint32_t>(t % 28));
    }
    doc->m_nTeamCount = teams;

    static const char* const kLithology[] = {"煤", "砂岩", "泥岩", "砂质泥岩", "石灰岩"};
    std::mt19937 random(seed);
    std::vector<std::vector<int>> works(static_cast<size_t>(teams));  // rows of new works
    int work = 0;
    for (int i = 0; i < rows; ++i) {
        const int t = static_cast<int>(static_cast<int64_t>(i) * teams / rows);
        auto row = std::make_unique<CPlanRow>(10);
        CPlanRow& r = *row;
        r[0] = std::to_string(i + 1);
        r[2] = doc->m_aTeams[static_cast<size_t>(t)];
        r[9] = "无";
        int segment = 0;
        const unsigned dice = random() % 200;
        auto& own = works[static_cast<size_t>(t)];
        if (dice < 25 && !own.empty()) {  // a later segment of an earlier work
            const int first = own[random() % own.size()];
            r[3] = (*doc->m_aRows[static_cast<size_t>(first)])[3];
            doc->m_aSegment[static_cast<size_t>(first)] = 1;
            segment = 1;
        } else if (dice < 45 && !own.empty()) {  // beside the previous work
            std::snprintf(buf, sizeof buf, "联络巷%d", ++work);
            r[3] = buf;
            r[9] = (*doc->m_aRows[static_cast<size_t>(own.back())])[3];
        } else if (dice < 53 && t > 0 && !works[static_cast<size_t>(t) - 1].empty()) {
            const auto& other = works[static_cast<size_t>(t) - 1];  // another team's work
            r[3] = (*doc->m_aRows[static_cast<size_t>(other.back())])[3];
            segment = 1;
        } else {
            std::snprintf(buf, sizeof buf, "%d运输顺槽", ++work);
            r[3] = buf;
            own.push_back(i);
        }
        const int advance = 60 + static_cast<int>(random() % 180);
        const int quantity = 50 + static_cast<int>(random() % 1500);
        r[4] = std::to_string(quantity);
        r[5] = kLithology[random() % 5];
        std::snprintf(buf, sizeof buf, "%+d°", static_cast<int>(random() % 11) - 5);
        r[6] = buf;
        r[7] = std::to_string(advance);
        r[8] = std::to_string(quantity * 30 / advance);
        doc->m_aRows.push_back(std::move(row));
        doc->m_aSegment.push_back(segment);
    }
    return doc;
}

}  // namespace bench
