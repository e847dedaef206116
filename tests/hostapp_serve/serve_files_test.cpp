// What the page's routes do with the files of home: a link reached through the file dialog's
// default extension, hidden names, the mode and owner of a file that is replaced, and the
// leftovers of a save that was killed. Each refusal leaves the session going.
#include <sys/stat.h>
#include <unistd.h>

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

bool IsLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

class ServeFilesTest : public ServeFixture {
protected:
    // Launches the command and opens the plan editor: its title.
    void OpenEditor() {
        ASSERT_TRUE(Input({{"kind", "launch"}}));
        ASSERT_TRUE(Input({{"kind", "answer"}, {"x", WaitFor("message")["message"]["default"]}}));
        WaitFor("dialog", Utf8(u8"计划编排"));
    }
    // Clicks the editor's button with this text and waits for the file dialog.
    nlohmann::json OpenFileDialog(const char8_t* button) {
        const nlohmann::json s = WaitFor("dialog", Utf8(u8"计划编排"));
        int x = 0, y = 0;
        EXPECT_TRUE(Centre(s, Utf8(button), &x, &y)) << Utf8(button);
        ClickAt(x, y);
        return WaitFor("file");
    }
    // Chooses a name in the open file dialog: the state then.
    nlohmann::json Choose(const std::string& name) {
        EXPECT_TRUE(Input({{"kind", "filedialog"}, {"what", "choose"}, {"text", name}}));
        return Settle();
    }
    void CancelFileDialog() {
        ASSERT_TRUE(Input({{"kind", "filedialog"}, {"what", "cancel"}}));
        WaitFor("dialog", Utf8(u8"计划编排"));
    }

    TempDir m_outside;
};

// "evil" with the default extension is evil.lup, a link out of home: refused as evil.lup
// given in full is, when opening and when saving, and the dialog stays open and answers.
TEST_F(ServeFilesTest, TheFileDialogRefusesALinkReachedThroughTheDefaultExtension) {
    const std::string secret = m_outside.path() + "/secret.lup";
    std::ofstream(secret) << "secret";
    ASSERT_EQ(symlink(secret.c_str(), (m_home + "/evil.lup").c_str()), 0);
    // A dangling link is refused as well: a save would create the file it names.
    ASSERT_EQ(symlink((m_outside.path() + "/made.lup").c_str(), (m_home + "/dangling.lup").c_str()),
              0);
    // A plan whose roadway file beside it is a link: opening or saving it would reach that too.
    std::ofstream(m_home + "/beside.lup") << "plan";
    ASSERT_EQ(symlink((m_outside.path() + "/secret.lub").c_str(), (m_home + "/beside.lub").c_str()),
              0);
    OpenEditor();
    for (const char8_t* button : {u8"打开计划", u8"保存为..."}) {
        SCOPED_TRACE(Utf8(button));
        const nlohmann::json opened = OpenFileDialog(button);
        for (const char* name :
             {"evil", "evil.lup", "dangling", "dangling.lup", "beside", "beside.lup"}) {
            SCOPED_TRACE(name);
            const nlohmann::json s = Choose(name);
            ASSERT_EQ(s["mode"], "file");
            EXPECT_EQ(s["file"]["error"], "a link is not followed");
        }
        CancelFileDialog();
    }
    // An upload over a link, a roadway CSV whose roadway file would be one included.
    ASSERT_EQ(symlink(secret.c_str(), (m_home + "/evil.lui").c_str()), 0);
    for (const char* name : {"evil.lup", "dangling.lup", "evil.csv"}) {
        SCOPED_TRACE(name);
        const std::string csv = ReadFile(std::string(JXTP_SAMPLES) + "/roadways-sample.csv");
        auto res =
            m_pClient->Post(WithToken(std::string("/api/upload?name=") + name), csv, "text/csv");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403);
        EXPECT_EQ(res->body, "a link is not followed");
    }
    EXPECT_EQ(ReadFile(secret), "secret");
    EXPECT_TRUE(IsLink(m_home + "/evil.lup"));
    EXPECT_TRUE(IsLink(m_home + "/evil.lui"));
    EXPECT_FALSE(std::filesystem::exists(m_outside.path() + "/made.lup"));
    EXPECT_FALSE(std::filesystem::exists(m_outside.path() + "/secret.lub"));
    EXPECT_EQ(ReadFile(m_home + "/beside.lup"), "plan");

    // The session goes on: a plain name saves in home with the extension added.
    OpenFileDialog(u8"保存为...");
    const nlohmann::json s = Choose("plain");
    EXPECT_EQ(s["mode"], "dialog");
    EXPECT_TRUE(std::filesystem::is_regular_file(m_home + "/plain.lup"));
}

// Names that begin with a dot are hidden files: no route reaches them, in any folder.
TEST_F(ServeFilesTest, NoRouteReachesAHiddenName) {
    std::filesystem::create_directories(m_home + "/.ssh");
    std::ofstream(m_home + "/.ssh/id_rsa") << "key";
    std::ofstream(m_home + "/.hidden.lup") << "hidden";
    std::filesystem::create_directories(m_home + "/sub/.git");
    struct Case {
        const char* what;
        const char* method;
        const char* path;
    } cases[] = {
        {"a download in a hidden folder", "GET", "/api/download?what=file&name=.ssh/id_rsa"},
        {"a download of a hidden file", "GET", "/api/download?what=file&name=.hidden.lup"},
        {"a download below a hidden folder", "GET", "/api/download?what=file&name=sub/.git/x"},
        {"an upload of a hidden file", "POST", "/api/upload?name=.profile"},
        {"an upload over a hidden file", "POST", "/api/upload?name=.hidden.lup"},
        {"an upload into a hidden folder", "POST", "/api/upload?folder=.ssh&name=id_rsa"},
        {"an upload below a hidden folder", "POST", "/api/upload?folder=sub/.git&name=x.lup"},
        {"a hidden roadway CSV", "POST", "/api/upload?name=.roads.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        httplib::Result res = std::string(c.method) == "GET"
                                  ? m_pClient->Get(WithToken(c.path))
                                  : m_pClient->Post(WithToken(c.path), "x", "text/plain");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403);
        EXPECT_EQ(res->body, "a name must not begin with a dot") << res->body;
        EXPECT_EQ(State()["state"]["mode"], "map");
    }
    EXPECT_EQ(ReadFile(m_home + "/.ssh/id_rsa"), "key");
    EXPECT_EQ(ReadFile(m_home + "/.hidden.lup"), "hidden");
    EXPECT_FALSE(std::filesystem::exists(m_home + "/.profile"));
    EXPECT_FALSE(std::filesystem::exists(m_home + "/.roads.lui"));
    EXPECT_FALSE(std::filesystem::exists(m_home + "/sub/.git/x.lup"));

    // The file dialog neither opens them nor enters the folder; it stays open and answers.
    OpenEditor();
    OpenFileDialog(u8"打开计划");
    nlohmann::json s = Choose(".hidden.lup");
    ASSERT_EQ(s["mode"], "file");
    EXPECT_EQ(s["file"]["error"], "a name must not begin with a dot");
    ASSERT_TRUE(Input({{"kind", "filedialog"}, {"what", "folder"}, {"text", ".ssh"}}));
    s = Settle();
    EXPECT_EQ(s["file"]["error"], "a name must not begin with a dot");
    EXPECT_EQ(s["file"]["folder"], "");
    CancelFileDialog();
}

// A file that an upload or a save replaces keeps its mode, and its owner where the process
// may keep it (as root here; elsewhere the owner is the process's own anyway).
TEST_F(ServeFilesTest, AReplacedFileKeepsItsModeAndOwner) {
    const bool root = geteuid() == 0;
    auto prepare = [&](const std::string& name) {
        const std::string path = m_home + "/" + name;
        std::ofstream(path) << "old";
        EXPECT_EQ(chmod(path.c_str(), 0600), 0);
        if (root) {
            EXPECT_EQ(chown(path.c_str(), 4321, 4322), 0);
        }
        return path;
    };
    auto expectKept = [&](const std::string& path) {
        const struct stat st = StatOf(path);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << path;
        if (root) {
            EXPECT_EQ(st.st_uid, 4321u) << path;
            EXPECT_EQ(st.st_gid, 4322u) << path;
        }
        EXPECT_NE(ReadFile(path), "old") << path;
    };
    const std::string file = prepare("plan.lup"), roads = prepare("roads.lui");
    auto up =
        m_pClient->Post(WithToken("/api/upload?name=plan.lup&replace=1"), "new", "text/plain");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->status, 200) << up->body;
    expectKept(file);
    const std::string csv = ReadFile(std::string(JXTP_SAMPLES) + "/roadways-sample.csv");
    auto road = m_pClient->Post(WithToken("/api/upload?name=roads.csv&replace=1"), csv, "text/csv");
    ASSERT_TRUE(road);
    EXPECT_EQ(road->status, 200) << road->body;
    expectKept(roads);

    // Saved through the file dialog: the plan and the roadway file written beside it. A
    // leftover of an earlier save of the plan that was killed is removed by this one.
    const std::string saved = prepare("kept.lup"), companion = prepare("kept.lub");
    std::ofstream(m_home + "/kept.lup.~1f.tmp") << "dead";
    OpenEditor();
    const nlohmann::json dialog = OpenFileDialog(u8"保存为...");
    const nlohmann::json s = Choose("kept");
    EXPECT_EQ(s["mode"], "dialog");
    expectKept(saved);
    expectKept(companion);
    EXPECT_FALSE(std::filesystem::exists(m_home + "/kept.lup.~1f.tmp"));
}

// A save killed mid-way leaves NAME.~HEX.tmp beside its target: the dialog lists it under no
// filter, not even "All Files".
TEST_F(ServeFilesTest, TheFileDialogListsNoLeftoverOfASave) {
    for (const char* name : {"plan.lup", "plan.lup.~1f.tmp", "roads.lui.~abcdef01.tmp"})
        std::ofstream(m_home + "/" + name) << "x";
    OpenEditor();
    nlohmann::json s = OpenFileDialog(u8"打开计划");
    const nlohmann::json filters = s["file"]["filters"];
    ASSERT_GE(filters.size(), 2u);
    for (size_t i = 0; i < filters.size(); ++i) {
        SCOPED_TRACE(filters[i]["patterns"].get<std::string>());
        ASSERT_TRUE(Input({{"kind", "filedialog"}, {"what", "filter"}, {"x", i}}));
        s = Settle();
        ASSERT_EQ(s["file"]["filterIndex"], i);
        std::string names;
        for (const nlohmann::json& e : s["file"]["entries"])
            names += e["name"].get<std::string>() + " ";
        EXPECT_EQ(names, "plan.lup ");
    }
    CancelFileDialog();
}

// A plan named in UTF-8 by another program: listed by its name, opened (and found no plan),
// then saved over and opened again as the file of those very bytes, with its roadway file
// beside it in the same bytes; no file of the name's GBK is made.
TEST_F(ServeFilesTest, AFileNamedInUtf8IsSavedAndOpenedByItsOwnBytes) {
    const std::string utf8 = Utf8(u8"巷道.lup"), gbk = Gbk(u8"巷道.lup");
    std::ofstream(m_home + "/" + utf8) << "not yet a plan";
    OpenEditor();
    // Opened before it is a plan: the module reads those bytes and says they are no plan
    // (a name that reached no file would leave the file dialog saying so instead).
    nlohmann::json s = OpenFileDialog(u8"打开计划");
    s = Choose(utf8);
    ASSERT_EQ(s["mode"], "message") << s.dump();
    ASSERT_TRUE(Input({{"kind", "answer"}, {"x", s["message"]["default"]}}));
    WaitFor("dialog", Utf8(u8"计划编排"));

    s = OpenFileDialog(u8"保存为...");
    bool listed = false;
    for (const nlohmann::json& e : s["file"]["entries"]) listed = listed || e["name"] == utf8;
    EXPECT_TRUE(listed) << s["file"]["entries"].dump();
    s = Choose(utf8);
    ASSERT_EQ(s["mode"], "dialog") << s.dump();
    EXPECT_NE(ReadFile(m_home + "/" + utf8), "not yet a plan");
    EXPECT_TRUE(std::filesystem::exists(m_home + "/" + Utf8(u8"巷道.lub")));
    EXPECT_FALSE(std::filesystem::exists(m_home + "/" + gbk));
    EXPECT_FALSE(std::filesystem::exists(m_home + "/" + Gbk(u8"巷道.lub")));

    OpenFileDialog(u8"打开计划");
    s = Choose(utf8);
    EXPECT_EQ(s["mode"], "dialog") << s.dump();
    EXPECT_FALSE(std::filesystem::exists(m_home + "/" + gbk));
}

}  // namespace
