// jxtp-host run against the command module: the host statements of the command's protocol
// (status and step, the gate, a captured point, repainting, command text and its reply,
// the operation begun) and the expectations that read them.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "run_fixture.h"

namespace {

// The module's own dialogs up to the chart in placement: no team file yet, an empty plan,
// the default settings.
const char8_t* const kToPlacement =
    u8"launch\n"
    u8"message \"未找到队组配置数据\\n请先设置队组\" ok\n"
    u8"dialog \"计划编排\"\n  click \"准备绘图\"\n"
    u8"dialog \"绘图设置\"\n  click \"开始绘制\"\n";

// Plays against the command module instead of the trial module. Its cases get no common beginning,
// since many of them set the host's state before launch or never launch at all.
class RunProtocol : public Run {
protected:
    void CheckModule(const std::vector<RunCase>& cases) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.what);
            const Outcome o = Play(JXTP_MODULE_PATH, Utf8(c.scenario));
            EXPECT_EQ(o.status, c.status) << o.err;
            if (c.err[0]) {
                EXPECT_NE(o.err.find(Utf8(c.err)), std::string::npos) << o.err;
            }
        }
    }
    // Gives the text of a file in the home folder, where the scenarios' exports with relative
    // names arrive. A file that cannot be opened gives an empty string, not an error of its own.
    std::string Read(const std::string& name) const {
        std::ifstream in(dir.path() + "/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// The numbers after "map status" are the status and the step. A launch from 5 2 makes the status
// 100 and keeps step 2, while a launch at status 100 is refused as already running. A refusing
// gate leaves the status at 0, and opening it again lets the launch through.
TEST_F(RunProtocol, StatusStepAndGate) {
    CheckModule({
        {"the host's step kept; no run at another step",
         u8"map status 5 2\nlaunch\n"
         u8"expect status 100\nexpect step 2\n"
         u8"expect prompt \"接续图表计划编制<jxtp>\"\n",
         0, u8""},
        {"already current", u8"map status 100 0\nlaunch refused\nexpect step 0\n", 0, u8""},
        {"the gate refuses", u8"map gate refuse\nlaunch refused\nexpect status 0\n", 0, u8""},
        {"the own status blocked", u8"map gate blocked\nlaunch refused\n", 0, u8""},
        {"the gate open again", u8"map gate refuse\nmap gate open\nmap status 0 3\nlaunch\n", 0,
         u8""},
        {"a step that differs", u8"map status 100 4\nexpect step 3\n", 1,
         u8"the command step differs\n  appeared: step 4"},
        {"a gate of another kind", u8"map gate ajar\n", 1, u8"usage: map rect L T R B"},
        {"a status without a step", u8"map status 100\n", 1, u8"usage:"},
    });
}

// "?" opens the editor at status 100 step 0. At step 1 it is answered as unknown text, and with no
// command current the reply stays as the host gave it. A reply the host filled in beforehand, such
// as "好的", survives the module's own. Closing the editor must leave nothing behind: status 0, no
// operation, no objects and an unmodified map.
TEST_F(RunProtocol, CommandTextAndReply) {
    CheckModule({
        {"another text: the module's reply",
         u8"map status 100 0\ncommand \"abc\"\nexpect reply \"不能识别的命令\"\n", 0, u8""},
        {"another text: the host's reply kept",
         u8"map status 100 0\ncommand \"abc\" reply \"好的\"\nexpect reply \"好的\"\n", 0, u8""},
        {"the run's text at another step",
         u8"map status 100 1\ncommand \"?\"\nexpect reply \"不能识别的命令\"\nexpect status 100\n",
         0, u8""},
        {"not current: the reply stays empty", u8"command \"?\" reply \"\"\nexpect reply \"\"\n", 0,
         u8""},
        {"the run's text: the editor opens, closed, the command ends",
         u8"map status 100 0\ncommand \"?\"\n"
         u8"message \"未找到队组配置数据\\n请先设置队组\" ok\n"
         u8"dialog \"计划编排\"\n  click \"关闭\"\n"
         u8"expect reply \"绘制接续图表\"\nexpect status 0\nexpect operation none\n"
         u8"expect objects 0\nexpect unmodified\n",
         0, u8""},
        {"a reply that differs", u8"map status 100 0\ncommand \"abc\"\nexpect reply \"好\"\n", 1,
         u8"the reply differs\n  appeared: reply \"不能识别的命令\""},
        {"a reply before any command text", u8"expect reply \"\"\n", 1,
         u8"no command text has been given"},
        {"a command without its text", u8"command abc\n", 1, u8"usage: command \"TEXT\""},
    });
}

// The order of the lines matters: the export comes while the snap is on and before the click, so
// placing.json shows the chart still in placement. The pointer is sent to 5 5 on purpose, to show
// that the captured point wins over it.
TEST_F(RunProtocol, PlacementSnapRepaintAndOperation) {
    const std::string scenario = Utf8(kToPlacement) + Utf8(
                                                          u8"expect prompt \"绘制接续图表\"\n"
                                                          u8"expect operation \"绘制接续图表\"\n"
                                                          u8"expect drawn 0\nrepaint\n"
                                                          u8"map snap 1000.5 -2000\npointer 5 5\n"
                                                          u8"export json placing.json\n"
                                                          u8"map snap off\npointer 0 0\nclick\n"
                                                          u8"expect status 0\nexpect modified\n");
    const Outcome o = Play(JXTP_MODULE_PATH, scenario);
    // Stops the test here on failure, because the JSON read next depends on the export having been
    // written.
    ASSERT_EQ(o.status, 0) << o.err;
    // The chart's first object is the table's top line, from the chart's top-left corner:
    // while the point is captured the corner stands on it.
    const nlohmann::json placing = nlohmann::json::parse(Read("placing.json"));
    // The third number is the height, 0. Had the pointer been used, the corner would stand at 5 5
    // instead of 1000.5 -2000.
    const nlohmann::json& first = placing.at("objects").at(0).at("points").at(0);
    EXPECT_EQ(first, nlohmann::json::parse("[1000.5, -2000, 0]")) << first;

    // Repainting draws every listed object; the count says how many were drawn.
    const Outcome drawn = Play(JXTP_MODULE_PATH, Utf8(kToPlacement) + "repaint\nexpect drawn 0\n");
    // Failure is the expected result: the chart in placement has objects, so a count of 0 after
    // repainting must be wrong. The exact number is left open, so a change in the chart's contents
    // does not break this check. In the scenario above, 0 is right because it is asked before the
    // repaint.
    EXPECT_EQ(drawn.status, 1);
    EXPECT_NE(drawn.err.find("the number of objects drawn by repainting differs"),
              std::string::npos)
        << drawn.err;
    // None of these launches the command, so the operation is none and the map is unmodified.
    CheckModule({
        {"an operation that differs", u8"expect operation \"别的\"\n", 1,
         u8"the operation differs\n  appeared: operation none"},
        {"modified when it is not", u8"expect modified\n", 1, u8"the map is not modified"},
        {"a snap point that is not a number", u8"map snap 1 y\n", 1, u8"Y must be a number"},
    });
}

}  // namespace
