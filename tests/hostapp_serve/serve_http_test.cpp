// The server's refusals (token, Host, Origin, names outside home, bodies too large), each
// followed by a session that goes on; uploads and downloads; the person's mouse and typed
// text reaching the module's dialogs.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "serve_fixture.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

using ServeHttpTest = ServeFixture;

TEST_F(ServeHttpTest, RefusalsChangeNothingAndTheSessionGoesOn) {
    const int port = m_pHttp->Port();
    const std::string host = "127.0.0.1:" + std::to_string(port);
    const std::string launch = R"({"kind":"launch"})";
    ASSERT_EQ(symlink("/etc/passwd", (m_home + "/passwd.lup").c_str()), 0);
    ASSERT_EQ(symlink("/tmp", (m_home + "/tmpdir").c_str()), 0);
    std::filesystem::create_directories(m_home + "/sub");
    struct Case {
        const char* name;
        std::string method, path;  // path: with the token unless it says otherwise
        httplib::Headers headers;
        std::string body;
        int status;
    } cases[] = {
        {"no token", "GET", "/", {}, "", 403},
        {"no token on input", "POST", "/api/input", {}, launch, 403},
        {"a wrong token", "GET", "/?t=" + std::string(32, '0'), {}, "", 403},
        {"the token cut short", "GET", "/?t=" + m_token.substr(0, 31), {}, "", 403},
        {"the token made longer", "GET", "/?t=" + m_token + "0", {}, "", 403},
        {"a foreign origin",
         "POST",
         WithToken("/api/input"),
         {{"Origin", "http://evil.example"}},
         launch,
         403},
        {"the null origin", "POST", WithToken("/api/input"), {{"Origin", "null"}}, launch, 403},
        {"another port's origin",
         "POST",
         WithToken("/api/input"),
         {{"Origin", "http://127.0.0.1:" + std::to_string(port + 1)}},
         launch,
         403},
        {"another scheme's origin",
         "POST",
         WithToken("/api/input"),
         {{"Origin", "https://" + host}},
         launch,
         403},
        {"a foreign host",
         "POST",
         WithToken("/api/input"),
         {{"Host", "evil.example:" + std::to_string(port)}},
         launch,
         403},
        {"an upload named with ..",
         "POST",
         WithToken("/api/upload?name=../escape.lup"),
         {},
         "x",
         403},
        {"an upload named with a separator",
         "POST",
         WithToken("/api/upload?name=sub/x.lup"),
         {},
         "x",
         403},
        {"an upload named with a backslash",
         "POST",
         WithToken("/api/upload?name=sub%5Cx.lup"),
         {},
         "x",
         403},
        {"an upload into ..",
         "POST",
         WithToken("/api/upload?folder=..&name=escape.lup"),
         {},
         "x",
         403},
        {"an upload into an absolute folder",
         "POST",
         WithToken("/api/upload?folder=/tmp&name=escape.lup"),
         {},
         "x",
         403},
        {"an upload through a folder link",
         "POST",
         WithToken("/api/upload?folder=tmpdir&name=escape.lup"),
         {},
         "x",
         403},
        {"an upload over a file link",
         "POST",
         WithToken("/api/upload?name=passwd.lup"),
         {},
         "x",
         403},
        {"a download of ..",
         "GET",
         WithToken("/api/download?what=file&name=../x.lup"),
         {},
         "",
         403},
        {"a download of an absolute path",
         "GET",
         WithToken("/api/download?what=file&name=/etc/passwd"),
         {},
         "",
         403},
        {"a download through a link",
         "GET",
         WithToken("/api/download?what=file&name=passwd.lup"),
         {},
         "",
         403},
        {"a body above 16 MiB",
         "POST",
         WithToken("/api/upload?name=big.lup"),
         {},
         std::string(kMaxBody + 1, 'x'),
         413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What the gate refuses never reaches the session, which publishes nothing new.
        const bool gate = c.path.find("/api/upload") == std::string::npos &&
                          c.path.find("/api/download") == std::string::npos;
        const uint64_t before = State()["version"].get<uint64_t>();
        httplib::Result res = c.method == "GET"
                                  ? m_pClient->Get(c.path, c.headers)
                                  : m_pClient->Post(c.path, c.headers, c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        // The session goes on and has not been launched by the refused input.
        const nlohmann::json s = State();
        EXPECT_EQ(s["state"]["mode"], "map");
        if (gate) {
            EXPECT_EQ(s["version"].get<uint64_t>(), before);
        }
    }
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(m_home).parent_path() / "escape.lup"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/escape.lup"));
    EXPECT_FALSE(std::filesystem::exists(m_home + "/big.lup"));
    EXPECT_EQ(ReadFile("/etc/passwd").find('x') != std::string::npos, true);

    // After all of them the page's own requests work: the command launches.
    ASSERT_TRUE(Input(nlohmann::json::parse(launch)));
    const nlohmann::json box = WaitFor("message");
    EXPECT_EQ(box["message"]["caption"], Utf8(u8"队组错误"));
}

TEST_F(ServeHttpTest, ABodyOfExactly16MiBIsTaken) {
    auto res = m_pClient->Post(WithToken("/api/upload?name=big.lup"), std::string(kMaxBody, 'x'),
                               "application/octet-stream");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(std::filesystem::file_size(m_home + "/big.lup"), kMaxBody);
}

TEST_F(ServeHttpTest, ARoadwayCsvBecomesTheFileMakeRoadwaysMakes) {
    const std::string csv = ReadFile(std::string(JXTP_SAMPLES) + "/roadways-sample.csv");
    ASSERT_FALSE(csv.empty());
    auto res = m_pClient->Post(WithToken("/api/upload?name=roads.csv"), csv, "text/csv");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_FALSE(std::filesystem::exists(m_home + "/roads.csv"));
    int status = -1;
    RunCommand(std::string(JXTP_HOST_PATH) + " make-roadways " + JXTP_SAMPLES +
                   "/roadways-sample.csv " + m_dir.path() + "/made.lui",
               &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(ReadFile(m_home + "/roads.lui"), ReadFile(m_dir.path() + "/made.lui"));

    // It comes back byte for byte; a CSV with a fault is refused and writes nothing.
    auto back = m_pClient->Get(WithToken("/api/download?what=file&name=roads.lui"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 200);
    EXPECT_EQ(back->body, ReadFile(m_home + "/roads.lui"));
    auto bad =
        m_pClient->Post(WithToken("/api/upload?name=bad.csv"), "名称,工程量\nA,abc\n", "text/csv");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 422);
    EXPECT_NE(bad->body.find("line 2"), std::string::npos) << bad->body;
    EXPECT_FALSE(std::filesystem::exists(m_home + "/bad.lui"));
}

TEST_F(ServeHttpTest, TheMapDownloadsAsDumpSvgAndPng) {
    auto dump = m_pClient->Get(WithToken("/api/download?what=dump"));
    ASSERT_TRUE(dump);
    EXPECT_EQ(dump->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(dump->body).is_object());
    auto svg = m_pClient->Get(WithToken("/api/download?what=svg"));
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->body.find("<svg"), std::string::npos);
    auto png = m_pClient->Get(WithToken("/api/download?what=png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->status, 200);
    EXPECT_EQ(png->body.substr(0, 4), "\x89PNG");
    auto dxf = m_pClient->Get(WithToken("/api/download?what=dxf"));
    ASSERT_TRUE(dxf);
    EXPECT_EQ(dxf->status, 200);
    EXPECT_EQ(dxf->get_header_value("Content-Disposition"), "attachment; filename*=UTF-8''map.dxf");
    EXPECT_NE(dxf->body.find("ENTITIES"), std::string::npos);
    EXPECT_NE(dxf->body.find("EOF", dxf->body.size() - 8), std::string::npos);
}

// What the page fetches again and again goes out as it is, though the browser accepts
// compressed answers: compressing a 200-row editor's state took a fifth of a second.
TEST_F(ServeHttpTest, AnswersGoOutUncompressed) {
    ASSERT_TRUE(Input({{"kind", "launch"}}));
    WaitFor("message");
    const httplib::Headers accepts = {{"Accept-Encoding", "gzip, deflate, br"}};
    for (const char* path : {"/api/state?since=0", "/api/picture.svg", "/api/map.svg",
                             "/api/download?what=dump", "/api/download?what=svg"}) {
        SCOPED_TRACE(path);
        auto res = m_pClient->Get(WithToken(path), accepts);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_FALSE(res->has_header("Content-Encoding"))
            << res->get_header_value("Content-Encoding");
    }
}

// The plan editor opens after the message box; a click on "编辑队组" opens the team dialog,
// a press of its caption bar's first tool adds a row, a click on its cell opens an editor,
// the typed Chinese text lands in the row, and Esc closes the dialogs one by one.
TEST_F(ServeHttpTest, MouseAndTypedTextReachTheDialogs) {
    ASSERT_TRUE(Input({{"kind", "launch"}}));
    const nlohmann::json box = WaitFor("message");
    ASSERT_TRUE(Input({{"kind", "answer"}, {"x", box["message"]["default"]}}));
    nlohmann::json s = WaitFor("dialog", Utf8(u8"计划编排"));
    int x = 0, y = 0;
    ASSERT_TRUE(Centre(s, Utf8(u8"编辑队组"), &x, &y));
    ClickAt(x, y);
    s = WaitFor("dialog", Utf8(u8"队别管理"));
    const nlohmann::json* bar = nullptr;
    const nlohmann::json* list = nullptr;
    for (const nlohmann::json& c : s["dialog"]["controls"]) {
        if (c["id"] == 16000) bar = &c;
        if (c["id"] == 16001) list = &c;
    }
    ASSERT_TRUE(bar && bar->contains("tools")) << s.dump();
    const nlohmann::json& tool = (*bar)["tools"][0]["rect"];
    ClickAt(tool[0].get<int>() + tool[2].get<int>() / 2,
            tool[1].get<int>() + tool[3].get<int>() / 2);
    ASSERT_TRUE(list);
    s = Settle();
    ASSERT_TRUE(ClickCell(s, 16001, 0, 1)) << s.dump();
    ASSERT_TRUE(Input({{"kind", "text"}, {"text", Utf8(u8"综掘一队")}}));
    ASSERT_TRUE(Input({{"kind", "key"}, {"vk", 13}}));
    s = Settle();
    const nlohmann::json* team = Cell(s, 16001, 0, 1);
    EXPECT_TRUE(team && (*team)["text"] == Utf8(u8"综掘一队")) << s.dump();
    ASSERT_TRUE(Input({{"kind", "escape"}}));
    // The team dialog asks before dropping the new row.
    const nlohmann::json ask = WaitFor("message");
    EXPECT_FALSE(ask["message"]["text"].get<std::string>().empty());
}

// A stop while a dialog is open ends the session at once: the team file saved before is left
// as it was, though the dialog holds a change, and a request after the stop is refused.
TEST_F(ServeHttpTest, AStopInsideADialogEndsTheSessionAndTouchesNoSavedFile) {
    ASSERT_TRUE(Input({{"kind", "launch"}}));
    ASSERT_TRUE(Input({{"kind", "answer"}, {"x", WaitFor("message")["message"]["default"]}}));
    nlohmann::json s = WaitFor("dialog", Utf8(u8"计划编排"));
    int x = 0, y = 0;
    ASSERT_TRUE(Centre(s, Utf8(u8"编辑队组"), &x, &y));
    ClickAt(x, y);
    auto addTeam = [&](int row, const char8_t* name) {
        ASSERT_TRUE(ClickTool(Settle(), 16000, 1));
        ASSERT_TRUE(ClickCell(Settle(), 16001, row, 1));
        ASSERT_TRUE(Input({{"kind", "text"}, {"text", Utf8(name)}}));
        ASSERT_TRUE(Input({{"kind", "key"}, {"vk", 13}}));
    };
    WaitFor("dialog", Utf8(u8"队别管理"));
    addTeam(0, u8"综掘一队");
    ASSERT_TRUE(Centre(Settle(), Utf8(u8"保存"), &x, &y));
    ClickAt(x, y);
    s = WaitFor("dialog", Utf8(u8"计划编排"));
    const std::string saved = ReadFile(m_home + "/TracerGroup.dat");
    ASSERT_NE(saved.find(Gbk(u8"综掘一队")), std::string::npos);
    ASSERT_TRUE(Centre(s, Utf8(u8"编辑队组"), &x, &y));
    ClickAt(x, y);
    WaitFor("dialog", Utf8(u8"队别管理"));
    addTeam(1, u8"综掘二队");
    Settle();
    m_channel.RequestStop();
    m_owner.join();
    EXPECT_EQ(ReadFile(m_home + "/TracerGroup.dat"), saved);
    auto res = m_pClient->Post(WithToken("/api/upload?name=late.lup"), "x", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_FALSE(std::filesystem::exists(m_home + "/late.lup"));
}

// Dragging and the wheel change the map's view so that the pixel under the pointer and the
// map point WindowToMap gives for it stay together.
TEST_F(ServeHttpTest, PanAndZoomKeepTheMapPointUnderThePointer) {
    auto mapPoint = [](const nlohmann::json& v, double px, double py) {
        return std::pair<double, double>(v["x"].get<double>() + px * v["upp"].get<double>(),
                                         v["y"].get<double>() - py * v["upp"].get<double>());
    };
    nlohmann::json view = Settle()["view"];
    const auto before = mapPoint(view, 100, 50);
    ASSERT_TRUE(Input({{"kind", "zoom"}, {"x", 100}, {"y", 50}, {"amount", 2.0}}));
    view = Settle()["view"];
    EXPECT_EQ(view["upp"].get<double>(), 2.0);
    EXPECT_EQ(mapPoint(view, 100, 50), before);
    // The point under (100, 50) is dragged to (130, 20).
    ASSERT_TRUE(Input({{"kind", "pan"}, {"x", 30}, {"y", -30}}));
    view = Settle()["view"];
    EXPECT_EQ(mapPoint(view, 130, 20), before);
    // A zoom factor out of bounds changes nothing.
    ASSERT_TRUE(Input({{"kind", "zoom"}, {"x", 100}, {"y", 50}, {"amount", 0.0}}));
    EXPECT_EQ(Settle()["view"], view);
}

// The state says the map point of the last pointer move or click played, in the view it was
// played in, from which the page moves the following group to where its pointer is now.
TEST_F(ServeHttpTest, TheStateSaysTheMapPointOfTheLastMovePlayed) {
    nlohmann::json s = Settle();
    EXPECT_TRUE(s["pointer"].is_null());
    struct Case {
        const char* what;
        nlohmann::json input;
        double x, y;  // the map point wanted (the view starts at 0, 0 with a unit a pixel)
    } cases[] = {
        {"a move", {{{"kind", "move"}, {"x", 40}, {"y", 30}}}, 40, -30},
        {"moves in a row: the last",
         {{{"kind", "move"}, {"x", 1}, {"y", 2}}, {{"kind", "move"}, {"x", 7}, {"y", 9}}},
         7,
         -9},
        {"a click", {{{"kind", "click"}, {"x", 11}, {"y", 12}}}, 11, -12},
        {"a pan keeps the point played", {{{"kind", "pan"}, {"x", 30}, {"y", -30}}}, 11, -12},
        {"a move after the pan, in the new view",
         {{{"kind", "move"}, {"x", 40}, {"y", 30}}},
         10,
         -60},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Input(c.input)) << c.what;
        s = Settle();
        ASSERT_TRUE(s["pointer"].is_array()) << c.what;
        EXPECT_DOUBLE_EQ(s["pointer"][0].get<double>(), c.x) << c.what;
        EXPECT_DOUBLE_EQ(s["pointer"][1].get<double>(), c.y) << c.what;
    }
}

// The page's file dialog lists the home folder only; a name outside it, or a file that is not
// there, leaves the dialog open with the reason, and the dialog still answers.
TEST_F(ServeHttpTest, TheFileDialogRefusesNamesOutsideHomeAndStaysOpen) {
    std::filesystem::create_directories(m_home + "/plans");
    std::ofstream(m_home + "/plans/" + Gbk(u8"一.lup")) << "x";
    ASSERT_TRUE(Input({{"kind", "launch"}}));
    ASSERT_TRUE(Input({{"kind", "answer"}, {"x", WaitFor("message")["message"]["default"]}}));
    nlohmann::json s = WaitFor("dialog", Utf8(u8"计划编排"));
    int x = 0, y = 0;
    ASSERT_TRUE(Centre(s, Utf8(u8"打开计划"), &x, &y));
    ClickAt(x, y);
    s = WaitFor("file");
    EXPECT_TRUE(s["file"]["open"].get<bool>());
    struct Case {
        const char* what;
        nlohmann::json input;
        const char* error;  // part of the reason, or "" for none
        const char* folder;
    } cases[] = {
        {"a name with ..", {{"what", "choose"}, {"text", "../x.lup"}}, "separator", ""},
        {"an absolute name", {{"what", "choose"}, {"text", "/etc/passwd"}}, "separator", ""},
        {"a folder above home", {{"what", "folder"}, {"text", ".."}}, "not allowed", ""},
        {"an absolute folder", {{"what", "folder"}, {"text", "/tmp"}}, "absolute", ""},
        {"a missing file", {{"what", "choose"}, {"text", "missing.lup"}}, "no such file", ""},
        {"a folder below home", {{"what", "folder"}, {"text", "plans"}}, "", "plans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json in = c.input;
        in["kind"] = "filedialog";
        ASSERT_TRUE(Input(in));
        s = Settle();
        ASSERT_EQ(s["mode"], "file");
        EXPECT_NE(s["file"]["error"].get<std::string>().find(c.error), std::string::npos)
            << s["file"]["error"];
        if (!*c.error) {
            EXPECT_EQ(s["file"]["error"], "");
        }
        EXPECT_EQ(s["file"]["folder"], c.folder);
    }
    ASSERT_EQ(s["file"]["entries"].size(), 1u);
    EXPECT_EQ(s["file"]["entries"][0]["name"], Utf8(u8"一.lup"));
    ASSERT_TRUE(Input({{"kind", "filedialog"}, {"what", "cancel"}}));
    WaitFor("dialog", Utf8(u8"计划编排"));
}

// The wheel over the plan editor's grid scrolls it: rows below the view come into it.
TEST_F(ServeHttpTest, TheWheelScrollsTheGridUnderThePointer) {
    ASSERT_TRUE(Input({{"kind", "launch"}}));
    ASSERT_TRUE(Input({{"kind", "answer"}, {"x", WaitFor("message")["message"]["default"]}}));
    nlohmann::json s = WaitFor("dialog", Utf8(u8"计划编排"));
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(ClickTool(s, 16001, 1));
    int x = 0, y = 0;
    auto lastRow = [](const nlohmann::json& state, int* pX, int* pY) {
        int last = -1;
        for (const nlohmann::json& c : state["dialog"]["controls"]) {
            if (c["id"] != 16004) continue;
            *pX = c["x"].get<int>() + c["w"].get<int>() / 2;
            *pY = c["y"].get<int>() + c["h"].get<int>() / 2;
            for (const nlohmann::json& k : c.value("cells", nlohmann::json::array()))
                last = std::max(last, k["row"].get<int>());
        }
        return last;
    };
    const int before = lastRow(Settle(), &x, &y);
    ASSERT_GE(before, 0);
    ASSERT_LT(before, 40) << "all rows are in view already";
    // Five steps down, three lines each.
    ASSERT_TRUE(Input({{"kind", "wheel"}, {"x", x}, {"y", y}, {"amount", 5}}));
    EXPECT_EQ(lastRow(Settle(), &x, &y), std::min(40, before + 15));
    ASSERT_TRUE(Input({{"kind", "wheel"}, {"x", x}, {"y", y}, {"amount", -5}}));
    EXPECT_EQ(lastRow(Settle(), &x, &y), before);
}

}  // namespace

namespace {

using ServeHttpTest = ServeFixture;

// A second page (another tab) takes the session over: the first page's requests get 409 from
// then on, the second's go through and find the session where the first left it, and
// requests without a page id are not held to it.
TEST_F(ServeHttpTest, APageClaimingTheSessionReplacesThePageBefore) {
    auto claim = [&](const std::string& page) {
        auto res = m_pClient->Post(WithToken("/api/claim?p=" + page), "", "text/plain");
        return res ? res->status : -1;
    };
    auto input = [&](const std::string& page, const nlohmann::json& in) {
        auto res =
            m_pClient->Post(WithToken("/api/input?p=" + page), in.dump(), "application/json");
        return res ? res->status : -1;
    };
    auto state = [&](const std::string& page) {
        auto res = m_pClient->Get(WithToken("/api/state?since=0&p=" + page));
        return res ? res->status : -1;
    };
    EXPECT_EQ(claim(""), 400);
    ASSERT_EQ(claim("first"), 204);
    EXPECT_EQ(state("first"), 200);
    ASSERT_EQ(input("first", {{"kind", "launch"}}), 204);
    WaitFor("message");
    ASSERT_EQ(claim("second"), 204);
    EXPECT_EQ(state("first"), 409);
    EXPECT_EQ(input("first", {{"kind", "key"}, {"vk", 13}}), 409);
    auto download = m_pClient->Get(WithToken("/api/download?what=dump&p=first"));
    ASSERT_TRUE(download);
    EXPECT_EQ(download->status, 409);
    // The refused key did not answer the box; the second page finds it open and answers it.
    EXPECT_EQ(Settle()["mode"], "message");
    EXPECT_EQ(state("second"), 200);
    EXPECT_EQ(input("second", {{"kind", "key"}, {"vk", 13}}), 204);
    WaitFor("dialog", Utf8(u8"计划编排"));
    // The first page may claim it back.
    ASSERT_EQ(claim("first"), 204);
    EXPECT_EQ(state("second"), 409);
    EXPECT_EQ(state("first"), 200);
}

}  // namespace
