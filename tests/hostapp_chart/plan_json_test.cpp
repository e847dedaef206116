// Plan files in JSON: what a plan fills into the document, its defaults, and one message
// naming the field for every kind of bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "planjson/PlanJson.h"
#include "support/testsupport.h"

namespace {

// Runs the reader once in the constructor and keeps what came out, so a test can look at the
// document, the scale, the message and the verdict side by side. The member initialisers run
// before the constructor's body, so they do not overwrite the results.
struct Read {
    explicit Read(const std::u8string& json) {
        ok = ReadPlanJson(Utf8(json.c_str()), &doc, &scale, &error);
    }
    CChartTracerDoc doc;
    // Starts at 0, which is also what a plan without a scale is expected to leave here.
    double scale = 0.0;
    std::string error;
    bool ok = false;
};

// Nearly all the settings here differ from their defaults, so one that was skipped shows up as a
// wrong value. Only remark_row is given its default, true. The two character heights differ from
// each other too, so swapping them would fail.
TEST(PlanJson, FillsTheDocumentInThePlanEditorsLayout) {
    Read r(
        u8R"({"scale": 0.001,
        "settings": {"year": 2008, "start_month": 7, "month_count": 13, "start_day": 3,
                     "char_height": 4.5, "name_char_height": 6, "row_spacing": 8,
                     "day_length": 0.5, "remark_column": false, "remark_row": true},
        "teams": ["甲队", "乙队"], "team_starts": [[7, 3], [9, 1]],
        "roadways": ["主巷", "副巷"],
        "rows": [{"seq": "A1", "segment": true, "team": "甲队", "name": "主巷",
                  "quantity": 1200, "lithology": "砂岩", "slope": "+3°", "advance": 150.5,
                  "duration": 240, "parallel": "副巷"}]})");
    ASSERT_TRUE(r.ok) << r.error;
    const CChartTracerDoc& d = r.doc;
    EXPECT_EQ(r.scale, 0.001);
    EXPECT_EQ(d.m_nYear, 2008);
    EXPECT_EQ(d.m_nStartMonth, 7);
    EXPECT_EQ(d.m_nMonthCount, 13);
    EXPECT_EQ(d.m_nStartDay, 3);
    EXPECT_EQ(d.m_dCharHeight, 4.5);
    EXPECT_EQ(d.m_dNameCharHeight, 6);
    EXPECT_EQ(d.m_dRowSpacing, 8);
    EXPECT_EQ(d.m_dDayLength, 0.5);
    EXPECT_EQ(d.m_bRemarkColumn, 0);
    EXPECT_EQ(d.m_bRemarkRow, 1);
    // The plan is UTF-8 but the document holds its texts in GBK, so the expected values are
    // converted before comparing.
    EXPECT_EQ(d.m_aTeams, (std::vector<std::string>{Gbk(u8"甲队"), Gbk(u8"乙队")}));
    EXPECT_EQ(d.m_nTeamCount, 2);
    // The [month, day] pairs are split into two parallel arrays indexed by team: [[7, 3], [9, 1]]
    // gives months {7, 9} and days {3, 1}.
    EXPECT_EQ(d.m_aTeamStartMonth, (std::vector<uint32_t>{7, 9}));
    EXPECT_EQ(d.m_aTeamStartDay, (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(d.m_aRoadways, (std::vector<std::string>{Gbk(u8"主巷"), Gbk(u8"副巷")}));
    // These are indexes into a row's cells. Index 0 is the sequence text, so the named columns
    // begin at 1.
    EXPECT_EQ(d.m_nColSegment, 1);
    EXPECT_EQ(d.m_nColTeam, 2);
    EXPECT_EQ(d.m_nColName, 3);
    EXPECT_EQ(d.m_nColQuantity, 4);
    EXPECT_EQ(d.m_nColLithology, 5);
    EXPECT_EQ(d.m_nColSlope, 6);
    EXPECT_EQ(d.m_nColAdvance, 7);
    EXPECT_EQ(d.m_nColDuration, 8);
    EXPECT_EQ(d.m_nColParallel, 9);
    // Stops the test here if the count is wrong, because the next lines index the first row.
    ASSERT_EQ(d.m_aRows.size(), 1u);
    // Cell 1, the segment column, stays empty: the flag is kept in m_aSegment instead. The numbers
    // 1200 and 150.5 arrive as text.
    const CPlanRow expected = {
        "A1",          "",           Gbk(u8"甲队"), Gbk(u8"主巷"), "1200",
        Gbk(u8"砂岩"), Gbk(u8"+3°"), "150.5",       "240",         Gbk(u8"副巷")};
    EXPECT_EQ(*d.m_aRows[0], expected);
    // One flag per row, in row order, with true stored as 1.
    EXPECT_EQ(d.m_aSegment, std::vector<int32_t>{1});
}

// The first row is an empty object, which shows what the reader supplies by itself. The second
// names a team, which shows that the numbering does not depend on the row being empty.
TEST(PlanJson, DefaultsAreTheSettingsDialogsAndTheEditorsNewRow) {
    Read r(u8R"({"teams": ["甲队"], "rows": [{}, {"team": "甲队"}]})");
    ASSERT_TRUE(r.ok) << r.error;
    const CChartTracerDoc& d = r.doc;
    EXPECT_EQ(r.scale, 0.0);  // not given: the map keeps its own
    EXPECT_EQ(d.m_nYear, 2006);
    EXPECT_EQ(d.m_nStartMonth, 1);
    EXPECT_EQ(d.m_nMonthCount, 12);
    EXPECT_EQ(d.m_nStartDay, 1);
    EXPECT_EQ(d.m_dCharHeight, 5);
    EXPECT_EQ(d.m_dNameCharHeight, 5);
    EXPECT_EQ(d.m_dRowSpacing, 6);
    EXPECT_EQ(d.m_dDayLength, 1);
    EXPECT_EQ(d.m_bRemarkColumn, 1);
    EXPECT_EQ(d.m_bRemarkRow, 1);
    // The single team gets a start although the plan has no team_starts, so the start arrays stay
    // as long as the team list.
    EXPECT_EQ(d.m_aTeamStartMonth, std::vector<uint32_t>{1});
    EXPECT_EQ(d.m_aTeamStartDay, std::vector<uint32_t>{1});
    EXPECT_TRUE(d.m_aRoadways.empty());
    ASSERT_EQ(d.m_aRows.size(), 2u);
    // A missing seq becomes the row's number counted from 1, and a missing parallel becomes the
    // word 无. The other cells stay empty.
    const CPlanRow first = {"1", "", "", "", "", "", "", "", "", Gbk(u8"无")};
    EXPECT_EQ(*d.m_aRows[0], first);
    EXPECT_EQ((*d.m_aRows[1])[0], "2");
    EXPECT_EQ(d.m_aSegment, (std::vector<int32_t>{0, 0}));
}

// The default is the plan's own start and not 1 January: with start_month 6 and start_day 15, both
// teams get 6 and 15.
TEST(PlanJson, TeamStartsDefaultToThePeriodsStart) {
    Read r(
        u8R"({"settings": {"start_month": 6, "start_day": 15}, "teams": ["甲", "乙"],
                "rows": []})");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.doc.m_aTeamStartMonth, (std::vector<uint32_t>{6, 6}));
    EXPECT_EQ(r.doc.m_aTeamStartDay, (std::vector<uint32_t>{15, 15}));
}

// What the dialogs leave in a plan: team starts before the period's (typed after the last
// reset), repeated and empty team names (kept by the team dialog), and no rows at all.
TEST(PlanJson, AcceptsWhatTheDialogsLeave) {
    // The period starts on 23 June, yet [6, 17] and [2, 1] are accepted: a start is not compared
    // with the period's. The rows field is left out altogether, which is allowed, while teams is
    // required.
    Read r(
        u8R"({"settings": {"start_month": 6, "start_day": 23},
                "teams": ["甲", "乙", "甲", "", ""],
                "team_starts": [[6, 17], [2, 1], [6, 23], [1, 31], [12, 1]]})");
    ASSERT_TRUE(r.ok) << r.error;
    // Neither the repeated name nor the two empty ones are merged or dropped. Removing one would
    // shift the later teams away from their starts, which are matched by position.
    EXPECT_EQ(r.doc.m_aTeams,
              (std::vector<std::string>{Gbk(u8"甲"), Gbk(u8"乙"), Gbk(u8"甲"), "", ""}));
    EXPECT_EQ(r.doc.m_nTeamCount, 5);
    EXPECT_EQ(r.doc.m_aTeamStartMonth, (std::vector<uint32_t>{6, 2, 6, 1, 12}));
    EXPECT_EQ(r.doc.m_aTeamStartDay, (std::vector<uint32_t>{17, 1, 23, 31, 1}));
    EXPECT_TRUE(r.doc.m_aRows.empty());
    EXPECT_TRUE(r.doc.m_aSegment.empty());
    EXPECT_EQ(r.doc.m_nColParallel, 9);  // the editor's layout all the same
}

// The json member is pasted into the plan as it stands, so a case that is a text has to bring its
// own quotes.
struct NumberCase {
    const char* json;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of NumberCase. It makes a failure show the JSON value.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.json; }

class PlanJsonNumbers : public testing::TestWithParam<NumberCase> {};

// A number in a text field is written as the grid holds it.
TEST_P(PlanJsonNumbers, BecomeTheGridsText) {
    // For the case 240 this builds {"teams": [], "rows": [{"duration": 240}]}.
    std::string json = R"({"teams": [], "rows": [{"duration": )";
    json.append(GetParam().json).append("}]}");
    CChartTracerDoc doc;
    double scale = 0;
    std::string error;
    ASSERT_TRUE(ReadPlanJson(json, &doc, &scale, &error)) << error;
    // Cell 8 is the duration column, as the first test's column numbers show.
    EXPECT_EQ((*doc.m_aRows[0])[8], GetParam().text);
}

// A whole number loses its fraction, so 240.0 gives 240. The two long values are the largest
// unsigned and the smallest signed 64-bit integers and must keep each digit; passing the first
// through a double would make it end in 616. 1e20 is beyond both types and takes the floating
// form.
INSTANTIATE_TEST_SUITE_P(Texts, PlanJsonNumbers,
                         testing::Values(NumberCase{"240", "240"}, NumberCase{"-7", "-7"},
                                         NumberCase{"0", "0"}, NumberCase{"12.5", "12.5"},
                                         NumberCase{"240.0", "240"}, NumberCase{"0.1", "0.1"},
                                         NumberCase{"1e20", "1e+20"},
                                         NumberCase{"18446744073709551615", "18446744073709551615"},
                                         NumberCase{"-9223372036854775808", "-9223372036854775808"},
                                         NumberCase{"\"12 days\"", "12 days"}));

// The what member becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct ErrorCase {
    const char* what;
    std::u8string json;
    std::string message;  // the whole message
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class PlanJsonErrors : public testing::TestWithParam<ErrorCase> {};

// The message is compared as a whole, so the field's path, the wording and the quoted value are
// all fixed here. Changing any of them in the reader means changing the table too.
TEST_P(PlanJsonErrors, GiveOneMessageNamingTheField) {
    Read r(GetParam().json);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, GetParam().message);
}

// The members of a valid plan without the outer braces, so that With can add to them. It has
// exactly one team, which the team_starts cases rely on.
const char8_t* const kOk = u8R"("teams": ["甲队"], "rows": [])";

// Takes further members, also without braces: adding "scale": 0 gives {"teams": ["甲队"], "rows":
// [], "scale": 0}. Cases that need bad teams or rows write out a whole plan instead.
std::u8string With(const std::u8string& more) {
    std::u8string json = u8"{";
    json.append(kOk).append(u8", ").append(more).append(u8"}");
    return json;
}

// Paths join object members with dots and count array entries from 0, as in rows[0].name. The
// ranges include both ends. YearHuge would turn into -1 if read as a signed 64-bit number, so its
// message must show the value unwrapped. The two GBK cases carry the same character, once as raw
// UTF-8 and once as a JSON surrogate pair, and both must be refused. TeamStartsCount gives 2
// starts for the one team in kOk.
std::vector<ErrorCase> ErrorCases() {
    return {
        {"NotAnObject", u8"[1, 2]", "plan: must be a JSON object, not [1,2]"},
        {"MissingTeams", u8R"({"rows": []})", "teams: missing"},
        {"UnknownField", With(u8R"("colour": 1)"), "colour: unknown field"},
        {"UnknownSetting", With(u8R"("settings": {"years": 2007})"),
         "settings.years: unknown field"},
        {"UnknownRowField", u8R"({"teams": [], "rows": [{"nmae": "x"}]})",
         "rows[0].nmae: unknown field"},
        {"TeamsNotAnArray", u8R"({"teams": "甲队", "rows": []})",
         Utf8(u8"teams: must be an array, not \"甲队\"")},
        {"TeamNotText", u8R"({"teams": ["甲", 3], "rows": []})", "teams[1]: must be a text, not 3"},
        {"TextNotInGbk", u8R"({"teams": ["甲😀"], "rows": []})",
         "teams[0]: the text cannot be written in GBK"},
        {"RowTextNotInGbk", u8R"({"teams": [], "rows": [{"name": "\ud83d\ude00"}]})",
         "rows[0].name: the text cannot be written in GBK"},
        {"RowNotAnObject", u8R"({"teams": [], "rows": [[]]})",
         "rows[0]: must be an object, not []"},
        {"RowTextWrongType", u8R"({"teams": [], "rows": [{"team": true}]})",
         "rows[0].team: must be a text or a number, not true"},
        {"SegmentNotBoolean", u8R"({"teams": [], "rows": [{}, {"segment": 1}]})",
         "rows[1].segment: must be true or false, not 1"},
        {"YearAsText", With(u8R"("settings": {"year": "2007"})"),
         "settings.year: must be an integer, not \"2007\""},
        {"YearFraction", With(u8R"("settings": {"year": 2007.5})"),
         "settings.year: must be an integer, not 2007.5"},
        {"YearLow", With(u8R"("settings": {"year": 2005})"),
         "settings.year: 2005 is outside 2006 to 3006"},
        {"YearHuge", With(u8R"("settings": {"year": 18446744073709551615})"),
         "settings.year: 18446744073709551615 is outside 2006 to 3006"},
        {"StartMonth", With(u8R"("settings": {"start_month": 13})"),
         "settings.start_month: 13 is outside 1 to 12"},
        {"MonthCountLow", With(u8R"("settings": {"month_count": 1})"),
         "settings.month_count: 1 is outside 2 to 13"},
        {"MonthCountHigh", With(u8R"("settings": {"month_count": 14})"),
         "settings.month_count: 14 is outside 2 to 13"},
        {"StartDay", With(u8R"("settings": {"start_day": 0})"),
         "settings.start_day: 0 is outside 1 to 31"},
        {"CharHeight", With(u8R"("settings": {"char_height": 25})"),
         "settings.char_height: 25 is outside 1 to 20"},
        {"RowSpacing", With(u8R"("settings": {"row_spacing": 0.5})"),
         "settings.row_spacing: 0.5 is outside 1 to 50"},
        {"DayLength", With(u8R"("settings": {"day_length": 10.5})"),
         "settings.day_length: 10.5 is outside 0.1 to 10"},
        {"NameHeightNotNumber", With(u8R"("settings": {"name_char_height": null})"),
         "settings.name_char_height: must be a number, not null"},
        {"RemarkNotBoolean", With(u8R"("settings": {"remark_row": "yes"})"),
         "settings.remark_row: must be true or false, not \"yes\""},
        {"SettingsNotObject", With(u8R"("settings": [])"), "settings: must be an object, not []"},
        {"ScaleZero", With(u8R"("scale": 0)"), "scale: must be a positive number, not 0"},
        {"ScaleNegative", With(u8R"("scale": -0.001)"),
         "scale: must be a positive number, not -0.001"},
        {"TeamStartsCount", With(u8R"("team_starts": [[1, 1], [1, 1]])"),
         "team_starts: has 2 entries for 1 teams"},
        {"TeamStartNotPair", With(u8R"("team_starts": [[1]])"),
         "team_starts[0]: must be [month, day]"},
        {"TeamStartMonth", With(u8R"("team_starts": [[0, 1]])"),
         "team_starts[0][0]: 0 is outside 1 to 12"},
        {"TeamStartMonthHigh", With(u8R"("team_starts": [[13, 1]])"),
         "team_starts[0][0]: 13 is outside 1 to 12"},
        {"TeamStartDay", With(u8R"("team_starts": [[1, 32]])"),
         "team_starts[0][1]: 32 is outside 1 to 31"},
        {"RoadwayNotText", With(u8R"("roadways": [1])"), "roadways[0]: must be a text, not 1"},
    };
}

// Names each test after its case, so one can be picked by filter, for example
// Plans/PlanJsonErrors.GiveOneMessageNamingTheField/YearLow. Without the function the tests would
// be numbered, and adding a case in the middle would rename the later ones.
INSTANTIATE_TEST_SUITE_P(Plans, PlanJsonErrors, testing::ValuesIn(ErrorCases()),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             return std::string(info.param.what);
                         });

// The stray comma is the twelfth character, counting from 1: the brace is 1, "teams" with its
// quotes 2 to 8, the colon 9, the space 10 and the bracket 11.
TEST(PlanJson, MalformedTextSaysWhereTheParserStopped) {
    Read r(u8R"({"teams": [, "rows": []})");
    EXPECT_FALSE(r.ok);
    // With 0 as the search position, rfind can match only at the very start, so this tests for a
    // prefix. The rest of the message is left open, apart from the column.
    EXPECT_EQ(r.error.rfind("not valid JSON: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find("column 12"), std::string::npos) << r.error;
}

TEST(PlanJson, InvalidUtf8IsMalformed) {
    CChartTracerDoc doc;
    double scale = 0;
    std::string error;
    // The byte 0xFF occurs nowhere in valid UTF-8. The plan is passed as plain bytes because Read
    // takes a u8string, meant for well-formed text.
    EXPECT_FALSE(ReadPlanJson("{\"teams\": [\"\xff\"], \"rows\": []}", &doc, &scale, &error));
    EXPECT_EQ(error.rfind("not valid JSON", 0), 0u) << error;
}

// Nesting is counted over arrays and objects alike, up to the bound and one beyond it;
// brackets inside texts do not count.
TEST(PlanJson, NestingDeeperThanTheBoundIsRefusedBeforeParsing) {
    struct Case {
        std::string json;
        // True means only that the depth is accepted. Such a plan may still fail for another
        // reason, such as the unknown field x.
        bool ok;
    };
    // Builds a run of openings followed by as many closings: nested(2, '[', ']') gives [[]].
    const auto nested = [](int levels, char open, char close) {
        return std::string(static_cast<size_t>(levels), open) +
               std::string(static_cast<size_t>(levels), close);
    };
    // 63 objects, each the value of the one around it, plus the empty one in the middle make 64
    // levels.
    const std::string objects = [] {
        std::string s;
        for (int i = 0; i < 63; ++i) s += R"({"a":)";
        return s + "{}" + std::string(63, '}');
    }();
    // The plan's own brace counts as a level, so 63 brackets inside it reach 64 and 64 brackets
    // reach 65. In the text case, a scan that took the escaped quote for the end would count the
    // 100 brackets after it and refuse the plan.
    const Case cases[] = {
        {R"({"teams": [], "x": )" + nested(63, '[', ']') + "}", true},   // 64 levels
        {R"({"teams": [], "x": )" + nested(64, '[', ']') + "}", false},  // 65
        {objects, true},
        {std::string("[").append(objects).append("]"), false},
        // An escaped quote does not end the text.
        {std::string(R"({"teams": ["\")").append(100, '[').append(R"("], "rows": []})"), true},
        {nested(100000, '[', ']'), false},
    };
    for (const Case& c : cases) {
        CChartTracerDoc doc;
        double scale = 0;
        std::string error;
        // The return value is not used: plans that pass the depth check can still be refused
        // later, so the message alone tells the two apart.
        ReadPlanJson(c.json, &doc, &scale, &error);
        const bool refused = error == "arrays and objects are nested deeper than 64 levels";
        // Prints just the start of the plan, since the last case is 200000 characters long.
        EXPECT_EQ(refused, !c.ok) << c.json.substr(0, 80) << ": " << error;
    }
}

TEST(PlanJson, TextsListsAndSizesBeyondTheBoundsAreRefused) {
    struct Case {
        const char* what;
        std::u8string json;
        std::string message;
    };
    // Lowers the limits so that a few characters reach them. The members not set here keep their
    // defaults.
    PlanJsonBounds bounds;
    bounds.bytes = 200;
    // The size message takes its wording from this text, so it has to be changed together with the
    // number.
    bounds.bytesText = "200 bytes";
    // Lengths are measured in UTF-8, at 3 bytes for each of these Chinese characters: 主巷 has 6 and
    // passes, 主巷道 has 9 and is refused. Counted in GBK the latter would have 6 and pass.
    bounds.textBytes = 6;
    // The limit itself is allowed: three teams or three rows pass and four are refused.
    bounds.entries = 3;
    // An empty message marks the plan that must be accepted. LongUnknownKeyText shows that an
    // overlong text is reported ahead of the unknown field holding it. LargePlan is 13 bytes of
    // valid JSON and 200 spaces, so blank space counts towards the size.
    const Case cases[] = {
        {"WithinEveryBound",
         u8R"({"teams": ["甲乙", "abcdef", ""], "rows": [{"name": "主巷"}, {}, {}]})", ""},
        {"LongTeam", u8R"({"teams": ["abcdefg"]})", "teams[0]: the text is longer than 6 bytes"},
        {"LongRowText", u8R"({"teams": [], "rows": [{}, {"name": "主巷道"}]})",
         "rows[1].name: the text is longer than 6 bytes"},
        {"LongUnknownKeyText", u8R"({"teams": [], "x": "1234567"})",
         "x: the text is longer than 6 bytes"},
        {"ManyTeams", u8R"({"teams": ["", "", "", ""]})", "teams: has more than 3 entries"},
        {"ManyRows", u8R"({"teams": [], "rows": [{}, {}, {}, {}]})",
         "rows: has more than 3 entries"},
        {"LargePlan", u8"{\"teams\": []}" + std::u8string(200, u8' '),
         "the plan is larger than 200 bytes"},
    };
    for (const Case& c : cases) {
        CChartTracerDoc doc;
        double scale = 0;
        std::string error;
        const bool ok = ReadPlanJson(Utf8(c.json.c_str()), &doc, &scale, &error, bounds);
        EXPECT_EQ(ok, c.message.empty()) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
}

// The size is checked before the file is read: a sparse file just over the bound.
TEST(PlanJson, FileLargerThanTheBoundIsNotRead) {
    TempDir dir;
    const std::string path = dir.path() + "/large.json";
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the size is changed.
    std::ofstream(path) << R"({"teams": []})";
    std::filesystem::resize_file(path, kMaxInputBytes + 1);
    CChartTracerDoc doc;
    double scale = 0;
    std::string error;
    EXPECT_FALSE(ReadPlanJsonFile(path, &doc, &scale, &error));
    EXPECT_EQ(error, "the file is larger than 256 MiB");
    // Cuts the file back to the 13 characters of {"teams": []}. The same path then reads well,
    // which shows that the size alone caused the refusal.
    std::filesystem::resize_file(path, 13);
    EXPECT_TRUE(ReadPlanJsonFile(path, &doc, &scale, &error)) << error;
}

TEST(PlanJson, MissingFileIsAnError) {
    TempDir dir;
    CChartTracerDoc doc;
    double scale = 0;
    std::string error;
    // The message is fixed and does not contain the path, so a caller that wants it shown has to
    // add it.
    EXPECT_FALSE(ReadPlanJsonFile(dir.path() + "/none.json", &doc, &scale, &error));
    EXPECT_EQ(error, "cannot read the file");
}

}  // namespace
