// The module as the host sees it: loaded as the host loads it, exactly the thirteen exports, their
// texts as GBK bytes, and the host program that reports them.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "gis/quokka.h"
#include "support/portable.h"
#include "support/testsupport.h"

namespace {

// Opens the built module before each test and closes it afterwards, so the fixture's tests reach
// the code only through symbols looked up by name and cast to hand-written function types. They
// check the export list, the texts copied into a caller's buffer, a few plain return values and
// one launch ended by a key event. The host program's tests need no fixture: they run it as a
// separate process and compare its exit status and output.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        handle = testport::LoadModule(JXTP_MODULE_PATH, &why);
        // A fatal failure here makes the framework skip the test body, so the tests can use the
        // handle without checking it again.
        ASSERT_NE(handle, nullptr) << why;
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when the handle is still null.
        if (handle) testport::UnloadModule(handle);
    }
    // The compiler cannot compare Fn with the real export, so the caller must spell out its exact
    // return and parameter types.
    template <typename Fn>
    Fn Get(const char* name) {
        return reinterpret_cast<Fn>(testport::ModuleSymbol(handle, name));
    }
    void* handle = nullptr;
};

// The DLL's export table is read on the build machine (tests/module/dll_exports.cmake).
#ifndef _WIN32
TEST_F(ModuleTest, ExportsExactlyTheThirteenFunctions) {
    int status = 0;
    // nm prints address, kind and name; awk keeps the name. A pipeline's status is that of awk, so
    // a failing nm shows up as an empty set in the comparison below.
    const std::string out = RunCommand(
        std::string("nm -D --defined-only ") + JXTP_MODULE_PATH + " | awk '{print $3}'", &status);
    ASSERT_EQ(status, 0);
    std::set<std::string> names;
    size_t start = 0;
    // Takes the text before each newline and skips empty lines: in "GetBmp\nMouseStatus\n" the
    // names are cut at 0 to 6 and 7 to 18.
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        if (end > start) names.insert(out.substr(start, end - start));
    const std::set<std::string> expected = {"GetCommandName", "GetCommandTranslateName",
                                            "GetGroupName",   "GetToolBarName",
                                            "GetCommandType", "GetBmp",
                                            "GetTheApp",      "AttachQoMap",
                                            "SetQoAction",    "SetQoStatus",
                                            "SetQoUserCmdID", "LaunchCommand",
                                            "MouseStatus"};
    EXPECT_EQ(names, expected);
}
#endif

TEST_F(ModuleTest, TextsAreGbkWithOneZeroByte) {
    struct Case {
        const char* exportName;
        std::string expected;
    } cases[] = {{"GetCommandName", Gbk(u8"接续图表计划编制")},
                 {"GetCommandTranslateName", "jxtp"},
                 {"GetGroupName", Gbk(u8"图表绘制")},
                 {"GetToolBarName", ""}};
    for (const Case& c : cases) {
        auto fn = Get<void (*)(char*)>(c.exportName);
        ASSERT_NE(fn, nullptr) << c.exportName;
        char buf[64];
        // The non-zero filling shows how far the export writes: for "jxtp" the text takes bytes 0
        // to 3, the zero is byte 4, and byte 5 must still be 0xCC.
        std::memset(buf, 0xCC, sizeof buf);
        fn(buf);
        const std::string got(buf, std::strlen(buf));
        EXPECT_EQ(Hex(got), Hex(c.expected)) << c.exportName;
        // The text and its zero byte, and nothing else.
        EXPECT_EQ(static_cast<unsigned char>(buf[c.expected.size() + 1]), 0xCC) << c.exportName;
    }
    // Checks the conversion helper itself, which also made the expected texts: eight characters of
    // two bytes each.
    EXPECT_EQ(Gbk(u8"接续图表计划编制").size(), 16u);
}

TEST_F(ModuleTest, TypeBitmapAndApplication) {
    EXPECT_EQ(Get<int32_t (*)()>("GetCommandType")(), 5);
    EXPECT_EQ(Get<uint32_t (*)()>("GetBmp")(), 0u);
    EXPECT_NE(Get<void* (*)()>("GetTheApp")(), nullptr);
}

TEST_F(ModuleTest, LaunchesOnAMapThroughItsExports) {
    CQuokkaMapControl map;
    // The launch must replace status 1 with the 77 set below but keep step 6. At a step other than
    // 0 the start event opens no dialog, and none is answered here.
    map.SetCommandStatus(1, 6);
    Get<void (*)(CWnd*)>("AttachQoMap")(&map);
    Get<void (*)(int32_t)>("SetQoStatus")(77);
    ASSERT_TRUE(Get<int (*)()>("LaunchCommand")());
    EXPECT_EQ(map.CommandStatus(), 77);
    EXPECT_EQ(map.CommandStep(), 6);
    // 27 is the Esc key's code; the command ends with status 0 and a cancel prompt.
    Get<void (*)(int32_t, intptr_t, intptr_t)>("MouseStatus")(7, 27, 0);
    EXPECT_EQ(map.CommandStatus(), 0);
    EXPECT_EQ(map.Prompt(), Gbk(u8"取消接续图表命令"));
    // The map is a local that dies before TearDown, so the module must let go of its pointer
    // first.
    Get<void (*)(CWnd*)>("AttachQoMap")(nullptr);
}

TEST(HostProgram, InfoPrintsTheCommandInUtf8) {
    int status = -1;
    const std::string out = RunCommand(std::string(JXTP_HOST_PATH) + " info", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, Utf8(u8"name: 接续图表计划编制\n"
                        u8"short name: jxtp\n"
                        u8"group: 图表绘制\n"
                        u8"toolbar name: \n"
                        u8"type: 5\n"
                        u8"bitmap: 0\n"));
}

TEST(HostProgram, HelpUsageAndErrors) {
    // Status 2 stands for wrong usage, 1 for a module that cannot be loaded. The rows with 2>&1
    // look for their message on standard error.
    struct Case {
        std::string args;
        int status;
        std::string inOutput;
    } cases[] = {
        {"--help", 0, "subcommands:"},
        {"info --help", 0, "usage: jxtp-host info"},
        {"", 2, ""},
        {"nosuch 2>&1", 2, "unknown subcommand 'nosuch'"},
        {"info extra 2>&1", 2, "unexpected argument 'extra'"},
        {"--module /nonexistent/libjxtp.so info 2>&1", 1, "cannot load the module"},
        {"--module 2>&1", 2, "--module needs a path"},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a status left unset fails.
        int status = -1;
        const std::string out = RunCommand(std::string(JXTP_HOST_PATH) + " " + c.args, &status);
        EXPECT_EQ(status, c.status) << c.args;
        EXPECT_NE(out.find(c.inOutput), std::string::npos) << c.args << "\n" << out;
    }
}

}  // namespace
