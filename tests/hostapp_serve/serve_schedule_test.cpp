// The page's download of the schedule: refused with the reason before a chart is drawn; once
// the demo's saved plan is opened, confirmed and drawn through the page, the schedule of that
// chart as CSV (what jxtp-host chart gives for the same saved plan), JSON and XLSX.
#include <nlohmann/json.hpp>

#include "serve_fixture.h"

namespace {

using ServeScheduleTest = ServeFixture;

TEST_F(ServeScheduleTest, TheScheduleOfTheChartDrawnLastDownloads) {
    // The demo session leaves its team file, settings and saved plan in home.
    const std::string host = JXTP_HOST_PATH, samples = JXTP_SAMPLES;
    int status = -1;
    RunCommand(
        host + " make-roadways " + samples + "/roadways-sample.csv " + m_home + "/roads.lui 2>&1",
        &status);
    ASSERT_EQ(status, 0);
    const std::string said = RunCommand(host + " --module " + JXTP_MODULE_PATH + " --home " +
                                            m_home + " run " + samples + "/demo/demo.txt 2>&1",
                                        &status);
    ASSERT_EQ(status, 0) << said;

    struct Refusal {
        const char* what;
        int status;
        const char8_t* body;
    };
    for (const Refusal r : {Refusal{"schedule-csv", 404, u8"还没有画出图表，没有进度表"},
                            Refusal{"schedule-pdf", 400, u8"未知的下载: schedule-pdf"}}) {
        SCOPED_TRACE(r.what);
        auto res = m_pClient->Get(WithToken(std::string("/api/download?what=") + r.what));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, r.status);
        EXPECT_EQ(res->body, Utf8(r.body));
    }

    // The demo's plan opened and confirmed, then the drawing settings ended with `button`.
    auto drawRun = [this](const char8_t* button) {
        ASSERT_TRUE(Input({{"kind", "launch"}}));
        nlohmann::json s = WaitFor("dialog", Utf8(u8"计划编排"));
        int x = 0, y = 0;
        ASSERT_TRUE(Centre(s, Utf8(u8"打开计划"), &x, &y));
        ClickAt(x, y);
        WaitFor("file");
        ASSERT_TRUE(Input({{"kind", "filedialog"}, {"what", "choose"}, {"text", "demo-plan.lup"}}));
        s = WaitFor("dialog", Utf8(u8"计划编排"));
        ASSERT_TRUE(Centre(s, Utf8(u8"准备绘图"), &x, &y));
        ClickAt(x, y);
        s = WaitFor("dialog", Utf8(u8"绘图设置"));
        ASSERT_TRUE(Centre(s, Utf8(button), &x, &y));
        ClickAt(x, y);
        s = Settle();
        ASSERT_EQ(s["mode"], "map") << s.dump();
    };
    // Cancelled settings draw no chart: still no schedule.
    drawRun(u8"取消");
    auto none = m_pClient->Get(WithToken("/api/download?what=schedule-csv"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404);
    drawRun(u8"开始绘制");

    const std::string expected = RunCommand(
        host + " --home " + m_home + " chart " + m_home + "/demo-plan.lup --schedule -", &status);
    ASSERT_EQ(status, 0);
    auto csv = m_pClient->Get(WithToken("/api/download?what=schedule-csv"));
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->status, 200);
    EXPECT_EQ(csv->get_header_value("Content-Type"), "text/csv; charset=utf-8");
    EXPECT_EQ(csv->get_header_value("Content-Disposition"),
              "attachment; filename*=UTF-8''schedule.csv");
    EXPECT_EQ(csv->body, expected);
    EXPECT_NE(csv->body.find(Utf8(u8"北翼轨道大巷")), std::string::npos);

    auto json = m_pClient->Get(WithToken("/api/download?what=schedule-json"));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->status, 200);
    const nlohmann::json schedule = nlohmann::json::parse(json->body);
    EXPECT_EQ(schedule["name"], "schedule");
    EXPECT_EQ(schedule["rows"].size(), 9u);

    auto xlsx = m_pClient->Get(WithToken("/api/download?what=schedule-xlsx"));
    ASSERT_TRUE(xlsx);
    EXPECT_EQ(xlsx->status, 200);
    EXPECT_EQ(xlsx->body.substr(0, 2), "PK");
    EXPECT_EQ(xlsx->get_header_value("Content-Disposition"),
              "attachment; filename*=UTF-8''schedule.xlsx");
}

}  // namespace
