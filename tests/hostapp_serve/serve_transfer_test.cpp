// Uploads that would replace a file, the note an upload leaves in the status line, the map's
// PNG fitted to a bound, and the transfers' refusals in the page's words.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "makeplan/MakePlanFiles.h"
#include "ServePng.h"
#include "plan/ListContentFile.h"
#include "serve_fixture.h"
#include "text/gbk.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The width and height a PNG's header gives.
bool PngSize(const std::string& png, int* pWidth, int* pHeight) {
    if (png.size() < 24 || png.substr(0, 4) != "\x89PNG") return false;
    auto be = [&](size_t at) {
        return static_cast<int>(static_cast<unsigned char>(png[at]) << 24 |
                                static_cast<unsigned char>(png[at + 1]) << 16 |
                                static_cast<unsigned char>(png[at + 2]) << 8 |
                                static_cast<unsigned char>(png[at + 3]));
    };
    *pWidth = be(16);
    *pHeight = be(20);
    return true;
}

std::string Svg(const std::string& width, const std::string& height) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width +
           "\" height=\"" + height +
           "\" viewBox=\"0 0 100 10\"><rect width=\"100\" height=\"10\" fill=\"#c00000\"/></svg>";
}

class ServeTransferTest : public ServeFixture {};

// An upload whose file is there is refused with 409 and the file's name, and replaces nothing,
// unless it says replace=1; an upload of a new name needs no flag. A roadway CSV is asked
// about by the roadway file it becomes.
TEST_F(ServeTransferTest, AnUploadReplacesAFileThatIsThereOnlyWhenItSaysSo) {
    const std::string csv = ReadFile(std::string(JXTP_SAMPLES) + "/roadways-sample.csv");
    ASSERT_FALSE(csv.empty());
    struct Case {
        const char* name;    // uploaded as
        const char* target;  // the file written
        std::string body;
    } cases[] = {{"plan.lup", "plan.lup", "new"}, {"roads.csv", "roads.lui", csv}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_home + "/" + c.target;
        const std::string upload = std::string("/api/upload?name=") + c.name;
        auto fresh = m_pClient->Post(WithToken(upload), c.body, "text/plain");
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->status, 200) << fresh->body;
        EXPECT_EQ(nlohmann::json::parse(fresh->body)["name"], c.target);
        std::ofstream(path, std::ios::trunc) << "old";
        for (const char* flag : {"", "&replace=0", "&replace=yes"}) {
            SCOPED_TRACE(flag);
            auto again = m_pClient->Post(WithToken(upload + flag), c.body, "text/plain");
            ASSERT_TRUE(again);
            EXPECT_EQ(again->status, 409);
            const nlohmann::json j = nlohmann::json::parse(again->body, nullptr, false);
            EXPECT_EQ(j.value("exists", ""), c.target) << again->body;
            EXPECT_EQ(ReadFile(path), "old");
        }
        auto replaced = m_pClient->Post(WithToken(upload + "&replace=1"), c.body, "text/plain");
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->status, 200) << replaced->body;
        EXPECT_NE(ReadFile(path), "old");
    }
    // A refusal leaves the session going.
    ASSERT_TRUE(Input({{"kind", "launch"}}));
    WaitFor("message");
}

// A plan CSV or plan JSON becomes the plan file of its name and its companion, as make-plan
// makes them with home's team file; either file there asks first. A JSON that is no plan
// and a roadway CSV keep their ways.
TEST_F(ServeTransferTest, APlanUploadBecomesAPlanFileAndItsCompanion) {
    CListContent teams;
    teams.aColumns = {{2, 69, "x"}, {2, 259, "y"}};
    std::string team;
    ASSERT_TRUE(Utf8ToGbk(Utf8(u8"综掘一队"), &team));
    teams.aRows = {{{"1", team}, 0}};
    ASSERT_TRUE(WriteListContentFile(m_home + "/TracerGroup.dat", teams));
    const std::string csv = Utf8(u8"组别,工程名称,工程量,进度,分段\n综掘一队,运输巷,250,100,是\n"
                                 u8"综掘一队,运输巷,,50,\n");
    const std::string json =
        Utf8(u8R"({"teams": ["综掘一队"], "rows": [{"team": "综掘一队", "name": "运输巷",
              "quantity": 250, "advance": 100, "segment": true},
             {"team": "综掘一队", "name": "运输巷", "advance": 50}]})");
    ASSERT_EQ(MakePlanFiles(csv, m_home + "/TracerGroup.dat", m_home + "/want.lup", false).nStatus,
              0);
    for (const auto& [upload, body] : {std::pair{"p.csv", csv}, std::pair{"q.JSON", json}}) {
        SCOPED_TRACE(upload);
        const std::string stem = std::string(upload).substr(0, 1);
        const std::string path = WithToken(std::string("/api/upload?name=") + upload);
        auto res = m_pClient->Post(path, body, "text/csv");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
        EXPECT_EQ(nlohmann::json::parse(res->body)["name"], stem + ".lup");
        EXPECT_EQ(ReadFile(m_home + "/" + stem + ".lup"), ReadFile(m_home + "/want.lup"));
        EXPECT_EQ(ReadFile(m_home + "/" + stem + ".lub"), ReadFile(m_home + "/want.lub"));
        // With only the companion there, the question names it.
        std::filesystem::remove(m_home + "/" + stem + ".lup");
        auto again = m_pClient->Post(path, body, "text/csv");
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 409);
        EXPECT_EQ(nlohmann::json::parse(again->body).value("exists", ""), stem + ".lub");
        EXPECT_FALSE(std::filesystem::exists(m_home + "/" + stem + ".lup"));
        auto replaced = m_pClient->Post(path + "&replace=1", body, "text/csv");
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->status, 200);
        EXPECT_EQ(ReadFile(m_home + "/" + stem + ".lup"), ReadFile(m_home + "/want.lup"));
    }
    // A team home's file lacks: refused, named by its place in home, nothing written.
    auto lacking = m_pClient->Post(WithToken("/api/upload?name=r.csv"),
                                   Utf8(u8"team,name\n综掘九队,A\n"), "text/csv");
    ASSERT_TRUE(lacking);
    EXPECT_EQ(lacking->status, 422);
    EXPECT_EQ(lacking->body, Utf8(u8"计划表有误: the team file TracerGroup.dat lacks the team "
                                  u8"\"综掘九队\" of the plan's rows (--add-teams adds them)"));
    EXPECT_FALSE(std::filesystem::exists(m_home + "/r.lup"));
    // A JSON that is no plan is kept as it came.
    auto other = m_pClient->Post(WithToken("/api/upload?name=map.json"), "{\"layers\": []}",
                                 "application/json");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
    EXPECT_EQ(ReadFile(m_home + "/map.json"), "{\"layers\": []}");
}

// The note an upload leaves stays through pointer moves and the view's changes, and goes at
// the person's next action; a question asked first (409) leaves the line as it was.
TEST_F(ServeTransferTest, AnUploadsNoteStaysUntilTheNextAction) {
    auto res = m_pClient->Post(WithToken("/api/upload?name=a.lup"), "x", "text/plain");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const std::string uploaded = Utf8(u8"已上传 a.lup");
    EXPECT_EQ(Settle()["note"], uploaded);
    res = m_pClient->Post(WithToken("/api/upload?name=a.lup"), "x", "text/plain");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 409);
    EXPECT_EQ(Settle()["note"], uploaded);
    for (const nlohmann::json& in :
         {nlohmann::json{{"kind", "move"}, {"x", 10}, {"y", 10}},
          nlohmann::json{{"kind", "pan"}, {"x", 5}, {"y", 5}},
          nlohmann::json{{"kind", "zoom"}, {"x", 5}, {"y", 5}, {"amount", 1.25}},
          nlohmann::json{{"kind", "resize"}, {"x", 800}, {"y", 600}},
          nlohmann::json{{"kind", "download"}, {"what", "dump"}}}) {
        SCOPED_TRACE(in.dump());
        ASSERT_TRUE(Input(in));
        EXPECT_EQ(Settle()["note"], uploaded);
    }
    ASSERT_TRUE(Input({{"kind", "click"}, {"x", 10}, {"y", 10}}));
    EXPECT_EQ(Settle()["note"], "");

    // In a dialog too: a move keeps it, a press ends it.
    ASSERT_TRUE(Input({{"kind", "launch"}}));
    WaitFor("message");
    res = m_pClient->Post(WithToken("/api/upload?name=b.lup"), "x", "text/plain");
    ASSERT_TRUE(res);
    ASSERT_TRUE(Input({{"kind", "mouse"}, {"what", "move"}, {"x", 1}, {"y", 1}}));
    EXPECT_EQ(Settle()["note"], Utf8(u8"已上传 b.lup"));
    ASSERT_TRUE(Input({{"kind", "mouse"}, {"what", "down"}, {"x", 1}, {"y", 1}}));
    EXPECT_EQ(Settle()["note"], "");
}

TEST(ServePngFitTest, APictureIsScaledDownToTheBoundsKeepingItsAspect) {
    struct Case {
        const char* name;
        double w, h;
        int wantW, wantH;
    } cases[] = {
        {"a picture that fits", 1200, 800, 1200, 800},
        {"the longest side at the bound", kPngMaxSide, 100, kPngMaxSide, 100},
        {"a wide picture", 40000, 100, kPngMaxSide, 40},
        {"a tall picture", 500, 65536, 125, kPngMaxSide},
        {"a large square: the pixels' bound", 16000, 16000, 8192, 8192},
        {"a line", 100000, 0.5, kPngMaxSide, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        ServePngFit(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.wantW);
        EXPECT_EQ(h, c.wantH);
        EXPECT_LE(static_cast<double>(w) * h, kPngMaxPixels);
    }
}

TEST(ServePngFitTest, ThePicturesSizeComesFromItsRootInCssPixels) {
    struct Case {
        std::string svg;
        bool ok;
        double w, h;
    } cases[] = {
        {Svg("100", "50"), true, 100, 50},
        {Svg("100px", "50px"), true, 100, 50},
        {Svg("254mm", "25.4mm"), true, 960, 96},
        {Svg("2.54cm", "1in"), true, 96, 96},
        {Svg("72pt", "6pc"), true, 96, 96},
        {Svg("1.5e+06mm", "10mm"), true, 1.5e6 * 96 / 25.4, 10 * 96 / 25.4},
        {Svg("100%", "50"), false, 0, 0},
        {Svg("0", "50"), false, 0, 0},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"/>", false, 0, 0},
        {"<svgx width=\"1\" height=\"1\"/><svg data-width=\"5\" width=\"7\" height=\"3\"/>", true,
         7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        double w = 0, h = 0;
        EXPECT_EQ(ServeSvgSize(c.svg, &w, &h), c.ok);
        if (!c.ok) continue;
        EXPECT_NEAR(w, c.w, 1e-6 * c.w);
        EXPECT_NEAR(h, c.h, 1e-6 * c.h);
    }
}

// A picture beyond rsvg-convert's 32,767 pixels is drawn within the bound, its aspect kept;
// one that fits is drawn at its own size.
TEST(ServePngTest, AHugePictureIsDrawnWithinTheBound) {
    struct Case {
        const char* name;
        std::string svg;
        int wantW, wantH;
    } cases[] = {
        {"a chart 5 km wide", Svg("5000000mm", "500000mm"), kPngMaxSide, 1638},
        {"a small picture", Svg("200", "20"), 200, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string png;
        ASSERT_EQ(ServePng(c.svg, &png), EServePng::ok);
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(png, &w, &h));
        EXPECT_EQ(w, c.wantW);
        EXPECT_EQ(h, c.wantH);
    }
    std::string png;
    EXPECT_EQ(ServePng(Svg("200", "20"), &png, "/nonexistent/rsvg-convert"),
              EServePng::noConverter);
    EXPECT_EQ(ServePng(Svg("200", "20"), &png, "false"), EServePng::failed);
}

// The transfers' refusals say what went wrong in the page's words (UTF-8 Chinese).
TEST_F(ServeTransferTest, RefusalsSayWhyInChinese) {
    struct Case {
        const char* name;
        bool post;
        const char* path;
        int status;
        const char8_t* body;
    } cases[] = {
        {"a missing file", false, "/api/download?what=file&name=none.lup", 404,
         u8"没有这个文件: none.lup"},
        {"an absolute path", false, "/api/download?what=file&name=/etc/passwd", 403,
         u8"不允许绝对路径"},
        {"an unknown download", false, "/api/download?what=pdf", 400, u8"未知的下载: pdf"},
        {"a CSV with a fault", true, "/api/upload?name=bad.csv", 422,
         u8"巷道表 (CSV) 有误: line 2, column 2 (工程量): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto res =
            c.post ? m_pClient->Post(WithToken(c.path), Utf8(u8"名称,工程量\nA,abc\n"), "text/csv")
                   : m_pClient->Get(WithToken(c.path));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_EQ(res->body.substr(0, Utf8(c.body).size()), Utf8(c.body)) << res->body;
        EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; charset=utf-8");
    }
    // A refused upload's message is the status line's note.
    EXPECT_EQ(Settle()["note"].get<std::string>().substr(0, Utf8(cases[3].body).size()),
              Utf8(cases[3].body));
}

}  // namespace
