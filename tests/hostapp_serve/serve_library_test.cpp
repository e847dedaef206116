// jxtp-host and libjxtp_serve.so: serve loads the library from beside the executable and says
// so when it is missing or broken; every other subcommand starts without the server's
// libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/testsupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kHostDir = fs::path(JXTP_HOST_PATH).parent_path().string();

// A copy of jxtp-host and the libraries it links, in a folder of its own, so that each case
// can put what it wants as libjxtp_serve.so beside it.
class ServeLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const fs::directory_entry& e : fs::directory_iterator(kHostDir)) {
            const std::string name = e.path().filename().string();
            if (name == "jxtp-host" || (name.ends_with(".so") && name != "libjxtp_serve.so"))
                fs::copy_file(e.path(), m_dir.path() + "/" + name);
        }
    }
    std::string Host() const { return m_dir.path() + "/jxtp-host"; }
    std::string Library() const { return m_dir.path() + "/libjxtp_serve.so"; }

    TempDir m_dir;
};

TEST_F(ServeLibraryTest, ServeSaysWhatIsWrongWithTheLibrary) {
    enum Put { kNothing, kGarbage, kOtherLibrary, kServeLibrary };
    struct Case {
        Put put;
        std::string args;
        int status;
        std::string output;
    } cases[] = {
        {kNothing, "serve", 1, "jxtp-host: cannot load the server library " + Library() + ": "},
        {kGarbage, "serve", 1, "jxtp-host: cannot load the server library " + Library() + ": "},
        {kOtherLibrary, "serve", 1,
         "jxtp-host: the server library " + Library() + " does not export JxtpServeMain\n"},
        // The arguments reach the library's own checks.
        {kServeLibrary, "serve --port 70000", 2,
         "jxtp-host serve: the port must be a number from 0 to 65535\n"},
        {kServeLibrary, "serve --port 1 --extra", 2,
         "jxtp-host serve: unknown argument '--extra'\n"},
        // The help is the host's own.
        {kNothing, "serve --help", 0, "usage: jxtp-host [--home DIR] serve [--port N]\n"},
    };
    for (const Case& c : cases) {
        fs::remove(Library());
        if (c.put == kGarbage) std::ofstream(Library()) << "not a library\n";
        if (c.put == kOtherLibrary) fs::copy_file(JXTP_MODULE_PATH, Library());
        if (c.put == kServeLibrary) fs::copy_file(kHostDir + "/libjxtp_serve.so", Library());
        int status = -1;
        // A server that starts by mistake is ended (status 124) rather than waited for.
        const std::string out = RunCommand(
            "timeout 20 " + Host() + " --home " + m_dir.path() + " " + c.args + " 2>&1", &status);
        EXPECT_EQ(status, c.status) << c.args << " with " << c.put << "\n" << out;
        EXPECT_EQ(out.substr(0, c.output.size()), c.output) << c.args << " with " << c.put;
    }
}

// The libraries the dynamic loader opens for a run of jxtp-host, as LD_DEBUG=files reports
// them.
std::string LoadedFiles(const std::string& args) {
    int status = -1;
    return RunCommand(
        "LD_DEBUG=files " + std::string(JXTP_HOST_PATH) + " " + args + " 2>&1 >/dev/null", &status);
}

TEST(ServeLibraryLoading, OnlyServeLoadsTheServerAndItsLibraries) {
    const TempDir dir;
    const std::string plan = std::string(JXTP_SAMPLES) + "/plan-sample.json";
    const char* const kServerFiles[] = {"libjxtp_serve.so", "libcpp-httplib", "libssl",
                                        "libcrypto",        "libbrotli",      "libz.so"};
    struct Case {
        std::string args;
        bool loadsServer;
    } cases[] = {
        {"--help", false},
        {"info", false},
        {"chart " + plan + " --svg " + dir.path() + "/chart.svg", false},
        {"make-roadways " + std::string(JXTP_SAMPLES) + "/roadways-sample.csv " + dir.path() +
             "/roadways.lui",
         false},
        {"serve --port 70000", true},
    };
    for (const Case& c : cases) {
        const std::string files = LoadedFiles(c.args);
        ASSERT_NE(files.find("libjxtp_toolkit.so"), std::string::npos) << c.args << "\n" << files;
        for (const char* name : kServerFiles)
            EXPECT_EQ(files.find(name) != std::string::npos, c.loadsServer)
                << c.args << ": " << name;
    }
}

}  // namespace
