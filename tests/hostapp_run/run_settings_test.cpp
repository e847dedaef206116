// jxtp-host run against the command module when the drawing settings cannot be saved: the
// run goes on to the chart, names the file on standard error and ends with status 1; a
// settings file that cannot be read is kept aside and the run ends well.
#include <sys/stat.h>

#include <filesystem>

#include "files/files_fixture.h"
#include "run_fixture.h"

namespace {

// The module's own dialogs up to "开始绘制": no team file, an empty plan.
const char8_t* const kToSettings =
    u8"launch\n"
    u8"message \"未找到队组配置数据\\n请先设置队组\" ok\n"
    u8"dialog \"计划编排\"\n  click \"准备绘图\"\n"
    u8"dialog \"绘图设置\"\n  click \"开始绘制\"\n";

class RunSettings : public Run {
protected:
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    // The message line answering the box of settings that cannot be saved.
    std::string NotSavedLine() const {
        return Utf8(u8"message \"无法保存绘图设置：") + dir.path() + "//TracerSet.cfg\" ok\n";
    }
};

TEST_F(RunSettings, SettingsThatCannotBeSavedAreNamedAndTheChartIsStillPlaced) {
    WriteBytes(Path("TracerSet.cfg"), "old settings");
    chmod(Path("TracerSet.cfg").c_str(), 0444);  // the read-only mark: the writer refuses it
    const Outcome o = Play(JXTP_MODULE_PATH, Utf8(kToSettings) + NotSavedLine() +
                                                 Utf8(u8"expect prompt \"绘制接续图表\"\n"));
    chmod(Path("TracerSet.cfg").c_str(), 0644);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.err, "jxtp-host run: the drawing settings could not be saved to " +
                         Path("TracerSet.cfg") + "\n");
    EXPECT_EQ(ReadBytes(Path("TracerSet.cfg")), "old settings");
    // Another first string: its bytes were kept before the write was tried.
    EXPECT_EQ(ReadBytes(Path("TracerSet.cfg.damaged")), "old settings");
}

// A line that fails after the message: the run's failure, and the settings named too.
TEST_F(RunSettings, ALineThatFailsAfterTheMessage) {
    WriteBytes(Path("TracerSet.cfg"), "old settings");
    chmod(Path("TracerSet.cfg").c_str(), 0444);
    const Outcome o = Play(JXTP_MODULE_PATH,
                           Utf8(kToSettings) + NotSavedLine() + Utf8(u8"expect prompt \"别的\"\n"));
    chmod(Path("TracerSet.cfg").c_str(), 0644);
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.err.find("jxtp-host run: the drawing settings could not be saved to " +
                         Path("TracerSet.cfg") + "\njxtp-host run: "),
              0u)
        << o.err;
    EXPECT_NE(o.err.find("line 8: expect prompt"), std::string::npos) << o.err;
}

TEST_F(RunSettings, AFolderInThePlaceOfTheFileIsMovedAsideAndTheRunEndsWell) {
    std::filesystem::create_directory(Path("TracerSet.cfg"));
    const Outcome o =
        Play(JXTP_MODULE_PATH, Utf8(kToSettings) + Utf8(u8"expect prompt \"绘制接续图表\"\n"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(std::filesystem::is_directory(Path("TracerSet.cfg.damaged")));
    EXPECT_EQ(ReadBytes(Path("TracerSet.cfg")).size(), 84u);
}

}  // namespace
