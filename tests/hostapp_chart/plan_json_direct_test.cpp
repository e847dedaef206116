// The two plan JSON readers held to each other: the direct reader takes whole plans, in any
// order of their members, as the checking reader reads them; what it gives up on (a repeated
// key, a bound) is read by the checking reader, whose JSON values keep a repeated key's last
// value.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "planjson/PlanJsonReaders.h"
#include "support/testsupport.h"

namespace {

void ExpectSamePlan(const CChartTracerDoc& a, const CChartTracerDoc& b) {
    EXPECT_EQ(a.m_nYear, b.m_nYear);
    EXPECT_EQ(a.m_nStartMonth, b.m_nStartMonth);
    EXPECT_EQ(a.m_nMonthCount, b.m_nMonthCount);
    EXPECT_EQ(a.m_nStartDay, b.m_nStartDay);
    EXPECT_EQ(a.m_dCharHeight, b.m_dCharHeight);
    EXPECT_EQ(a.m_dNameCharHeight, b.m_dNameCharHeight);
    EXPECT_EQ(a.m_dRowSpacing, b.m_dRowSpacing);
    EXPECT_EQ(a.m_dDayLength, b.m_dDayLength);
    EXPECT_EQ(a.m_bRemarkColumn, b.m_bRemarkColumn);
    EXPECT_EQ(a.m_bRemarkRow, b.m_bRemarkRow);
    EXPECT_EQ(a.m_nColTeam, b.m_nColTeam);
    EXPECT_EQ(a.m_nColParallel, b.m_nColParallel);
    EXPECT_EQ(a.m_nTeamCount, b.m_nTeamCount);
    EXPECT_EQ(a.m_aTeams, b.m_aTeams);
    EXPECT_EQ(a.m_aTeamStartMonth, b.m_aTeamStartMonth);
    EXPECT_EQ(a.m_aTeamStartDay, b.m_aTeamStartDay);
    EXPECT_EQ(a.m_aRoadways, b.m_aRoadways);
    ASSERT_EQ(a.m_aRows.size(), b.m_aRows.size());
    for (size_t r = 0; r < a.m_aRows.size(); ++r) EXPECT_EQ(*a.m_aRows[r], *b.m_aRows[r]) << r;
    EXPECT_EQ(a.m_aSegment, b.m_aSegment);
}

std::string SampleText(const char* name) {
    std::ifstream in(std::string(JXTP_SAMPLES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TakenCase {
    const char* what;
    std::string json;
};

// Plans the direct reader takes whole, with the document and scale the checking reader gives.
TEST(PlanJsonDirect, TakesWholePlansAsTheCheckingReaderReadsThem) {
    const TakenCase cases[] = {
        {"EveryField", Utf8(u8R"({"scale": 0.001,
            "settings": {"year": 2008, "start_month": 7, "month_count": 13, "start_day": 3,
                         "char_height": 4.5, "name_char_height": -6, "row_spacing": 8,
                         "day_length": 0.5, "remark_column": false, "remark_row": true},
            "teams": ["甲队", "乙队", ""], "team_starts": [[7, 3], [9, 1], [12, 31]],
            "roadways": ["主巷", "副巷"],
            "rows": [{"seq": "A1", "segment": true, "team": "甲队", "name": "主巷",
                      "quantity": 1200, "lithology": "砂岩", "slope": -3, "advance": 150.5,
                      "duration": 18446744073709551615, "parallel": "副巷"},
                     {}, {"segment": false, "seq": 7}]})")},
        // Members in any order: the team starts follow settings given after the teams.
        {"SettingsLast", Utf8(u8R"({"rows": [{"team": "甲"}], "teams": ["甲", "乙"],
            "settings": {"start_day": 15, "start_month": 6}})")},
        {"StartsFirst", Utf8(u8R"({"team_starts": [[2, 1]], "teams": ["甲"], "scale": 2})")},
        {"Sample", SampleText("plan-sample.json")},
        {"Demo", SampleText("demo/demo-plan.json")},
    };
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(c.what);
        CChartTracerDoc direct, checked;
        double directScale = -1, checkedScale = -1;
        std::string error;
        ASSERT_TRUE(ReadPlanJsonChecked(c.json, &checked, &checkedScale, &error, {})) << error;
        ASSERT_TRUE(ReadPlanJsonDirect(c.json, &direct, &directScale, {}));
        EXPECT_EQ(directScale, checkedScale);
        ExpectSamePlan(direct, checked);
    }
}

// A document that held a plan holds only the plan read into it, whichever reader read it.
TEST(PlanJsonDirect, ReplacesThePlanTheDocumentHeld) {
    CChartTracerDoc doc;
    double scale = 0;
    std::string error;
    ASSERT_TRUE(ReadPlanJson(
        R"({"teams": ["a", "b"], "team_starts": [[2, 2], [3, 3]], "roadways": ["r"],
            "rows": [{"name": "x", "segment": true}, {}]})",
        &doc, &scale, &error))
        << error;
    ASSERT_TRUE(ReadPlanJson(R"({"teams": ["c"], "rows": [{"name": "y"}]})", &doc, &scale, &error))
        << error;
    EXPECT_EQ(doc.m_aTeams, std::vector<std::string>{"c"});
    EXPECT_EQ(doc.m_nTeamCount, 1);
    EXPECT_EQ(doc.m_aTeamStartMonth, std::vector<uint32_t>{1});
    EXPECT_EQ(doc.m_aTeamStartDay, std::vector<uint32_t>{1});
    EXPECT_TRUE(doc.m_aRoadways.empty());
    ASSERT_EQ(doc.m_aRows.size(), 1u);
    EXPECT_EQ((*doc.m_aRows[0])[3], "y");
    EXPECT_EQ(doc.m_aSegment, std::vector<int32_t>{0});
}

struct RepeatCase {
    const char* what;
    const char* json;
    std::vector<std::string> teams;
    std::vector<std::string> names;  // each row's name
    int year;
};

// A key given twice keeps its last value; rows read before the repeat are not kept twice.
TEST(PlanJsonDirect, RepeatedKeysKeepTheirLastValue) {
    const RepeatCase cases[] = {
        {"Teams",
         R"({"rows": [{"name": "x"}], "teams": ["a"], "teams": ["b", "c"]})",
         {"b", "c"},
         {"x"},
         2006},
        {"Rows",
         R"({"teams": [], "rows": [{"name": "x"}], "rows": [{"name": "y"}, {}]})",
         {},
         {"y", ""},
         2006},
        {"RowField", R"({"teams": [], "rows": [{"name": "x", "name": "y"}]})", {}, {"y"}, 2006},
        {"Setting", R"({"teams": [], "settings": {"year": 1, "year": 2010}})", {}, {}, 2010},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.what);
        CChartTracerDoc doc;
        double scale = 0;
        std::string error;
        EXPECT_FALSE(ReadPlanJsonDirect(c.json, &doc, &scale, {}));
        ASSERT_TRUE(ReadPlanJson(c.json, &doc, &scale, &error)) << error;
        EXPECT_EQ(doc.m_aTeams, c.teams);
        std::vector<std::string> names;
        for (const auto& row : doc.m_aRows) names.push_back((*row)[3]);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(doc.m_nYear, c.year);
    }
}

// The nesting bound holds for the plan's own lists and objects too.
TEST(PlanJsonDirect, NestingBoundHoldsForRowsAndTeamStarts) {
    PlanJsonBounds bounds;
    bounds.depth = 2;
    const std::pair<const char*, bool> cases[] = {
        {R"({"teams": ["a"], "roadways": [], "settings": {}})", true},
        {R"({"teams": [], "rows": [{}]})", false},
        {R"({"teams": ["a"], "team_starts": [[1, 1]]})", false},
    };
    for (const auto& [json, ok] : cases) {
        CChartTracerDoc doc;
        double scale = 0;
        std::string error;
        EXPECT_EQ(ReadPlanJson(json, &doc, &scale, &error, bounds), ok) << json;
        EXPECT_EQ(error, ok ? "" : "arrays and objects are nested deeper than 2 levels") << json;
    }
}

}  // namespace
