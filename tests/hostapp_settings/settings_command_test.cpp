// jxtp-host settings: the drawing settings dialog run on a plan by a scenario, then the
// chart drawn with what was confirmed; mismatches, left-over lines and Cancel.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "support/testsupport.h"

namespace {

// Each test gets a fresh object of this class and with it its own home folder, so settings saved
// by one test do not reach another. Run writes the scenario there and starts the program on it;
// the test then looks at the exit status, the joined output and, through Read, the files left in
// home.
class SettingsCommand : public ::testing::Test {
protected:
    // Runs jxtp-host settings on the sample plan with a scenario of these lines.
    int Run(const std::string& scenario, const std::string& extra, std::string* pOutput) {
        const std::string path = home.path() + "/s.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program is started to read it.
        std::ofstream(path, std::ios::binary) << scenario;
        int status = -1;
        *pOutput = RunCommand(std::string(JXTP_HOST_PATH) + " --home " + home.path() +
                                  " settings " + JXTP_SAMPLES + "/plan-sample.json " + path +
                                  " " + extra + " 2>&1",
                              &status);
        return status;
    }
    // A file that is not there reads as an empty string, which the tests use as the sign that
    // nothing was written.
    std::string Read(const std::string& name) const {
        std::ifstream in(home.path() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempDir home;
};

TEST_F(SettingsCommand, TheSampleScenarioDrawsTheSecondHalf) {
    std::ifstream in(std::string(JXTP_SAMPLES) + "/settings-sample.txt", std::ios::binary);
    const std::string scenario((std::istreambuf_iterator<char>(in)), {});
    std::string out;
    const int status = Run(scenario, "--json " + home.path() + "/map.json", &out);
    ASSERT_EQ(status, 0) << out;
    // The magic takes 1 + 23 bytes, the four doubles 32 and the seven integers 28: 84 in all.
    EXPECT_EQ(Read("TracerSet.cfg").size(), 84u);
    const auto map = nlohmann::json::parse(Read("map.json"));
    std::vector<std::string> months;
    for (const auto& o : map["objects"]) {
        // A text that is not a string counts as empty, since get<std::string>() would throw on it.
        const std::string text = o["text"].is_string() ? o["text"].get<std::string>() : "";
        // The month sign is three bytes in UTF-8, so "6月" has four and passes, while the sign
        // alone is left out.
        if (text.size() > 3 && text.substr(text.size() - 3) == Utf8(u8"月")) months.push_back(text);
    }
    EXPECT_EQ(months, (std::vector<std::string>{Utf8(u8"6月"), Utf8(u8"7月"), Utf8(u8"8月"),
                                                Utf8(u8"9月"), Utf8(u8"10月"), Utf8(u8"11月"),
                                                Utf8(u8"12月")}));
}

TEST_F(SettingsCommand, MismatchesLeftoversAndCancel) {
    struct Case {
        const char* what;
        const char8_t* scenario;
        int status;
        const char8_t* inOutput;
        bool drawn;
    } cases[] = {
        {"another dialog", u8"dialog \"别的\"\n", 1, u8"line 1", false},
        {"a line left over", u8"dialog \"绘图设置\"\n  click \"开始绘制\"\nkey esc\n", 1,
         u8"line 3: key esc", false},
        {"an unexpected message",
         u8"dialog \"绘图设置\"\n  type #16015 \"25\"\n  click \"开始绘制\"\n", 1,
         u8"请输入一个介于 1 和 20 之间的数字。", false},
        {"cancelled", u8"dialog \"绘图设置\"\n  click \"取消\"\n", 0, u8"cancelled", false},
        {"confirmed", u8"dialog \"绘图设置\"\n  click \"开始绘制\"\n", 0, u8"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one home; without this a chart drawn by an earlier case would count as
        // drawn by this one.
        std::remove((home.path() + "/map.json").c_str());
        std::string out;
        EXPECT_EQ(Run(Utf8(c.scenario), "--json " + home.path() + "/map.json", &out), c.status)
            << out;
        EXPECT_NE(out.find(Utf8(c.inOutput)), std::string::npos) << out;
        EXPECT_EQ(!Read("map.json").empty(), c.drawn);
    }
}

// Settings that cannot be saved: named on standard error, the chart still written, status 1.
// A folder in the place of the file is moved aside, and the settings are saved.
TEST_F(SettingsCommand, SettingsThatCannotBeSavedAndAFileThatCannotBeRead) {
    const std::string cfg = home.path() + "/TracerSet.cfg";
    const std::string map = home.path() + "/map.json";
    const std::string confirm = Utf8(u8"dialog \"绘图设置\"\n  click \"开始绘制\"\n");
    std::ofstream(cfg, std::ios::binary) << "old";
    chmod(cfg.c_str(), 0444);  // the read-only mark: the writer refuses it
    std::string out;
    // The message is matched with two slashes before the file name, the line on standard error
    // below with one.
    const int status = Run(
        confirm + Utf8(u8"message \"无法保存绘图设置：") + home.path() + "//TracerSet.cfg\" ok\n",
        "--json " + map, &out);
    chmod(cfg.c_str(), 0644);
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(out, "jxtp-host settings: the drawing settings could not be saved to " + cfg + "\n");
    EXPECT_FALSE(Read("map.json").empty());
    EXPECT_EQ(Read("TracerSet.cfg"), "old");

    // The second half needs the name free for a folder, no earlier ".damaged" in the way, and no
    // old chart that would satisfy the last check. Removing a path that is not there is no error.
    std::filesystem::remove(cfg);
    std::filesystem::remove(cfg + ".damaged");
    std::filesystem::remove(map);
    std::filesystem::create_directory(cfg);
    EXPECT_EQ(Run(confirm, "--json " + map, &out), 0) << out;
    EXPECT_EQ(out, "");
    EXPECT_TRUE(std::filesystem::is_directory(cfg + ".damaged"));
    EXPECT_EQ(Read("TracerSet.cfg").size(), 84u);
    EXPECT_FALSE(Read("map.json").empty());
}

// Status 2 stands for wrong arguments, apart from the 1 of a mismatch or a failed save.
TEST_F(SettingsCommand, Usage) {
    int status = -1;
    const std::string out =
        RunCommand(std::string(JXTP_HOST_PATH) + " settings only-one.json 2>&1", &status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("a plan file and a scenario are needed"), std::string::npos) << out;
}

}  // namespace
