// jxtp-host run: scenarios played against a trial module with a dialog of every control
// kind and against the command module's own events; a line that does not match what
// appears stops the run with status 1 and names the line and what appeared.
#include "run_fixture.h"

namespace {

// 25 is outside 1 to 20, so the first "确定" brings the message and the dialog stays open with the
// focus back on #100; "chars" relies on that focus, as it names no control. Rows and columns of
// the list count from 0, so 1 1 is the second row. Enter comes right after typing into #100
// because the key goes to whatever has the focus, and there it ends the dialog.
const char8_t* const kHappy =
    u8R"(# every kind of control
launch
dialog "试验"
  expect #100 text "3"
  type #100 "25"
  click "确定"
message "请输入一个介于 1 和 20 之间的整数。" ok
  expect #100 focus
  chars "7"
  tick "备注" on
  radio "乙"
  list #120 click 1 1
  expect list #120 1 1 "二队"
  grid #130 pick 1 "组别" "一队"
  grid #130 tick 2 "分段" on
  expect grid #130 1 "组别" "一队"
  click #140
message "打开文件吗？" yes
open "roads/a.lui"
  show
  # Enter in an edit presses the default button (on the focused "打开" it would press that).
  type #100 "7"
  key enter
)";

// Plays kHappy once and checks two outputs: the line the trial module prints with the values it
// got back, and the picture in words that "show" printed halfway.
TEST_F(Run, AScenarioDrivesEveryKindOfControl) {
    const Outcome o = Trial(Utf8(kHappy));
    EXPECT_EQ(o.status, 0) << o.err;
    // Result 1 is the confirmed dialog (the close box gives 2). The rest follows the scenario: 7
    // typed, 备注 ticked, row 1 of the list clicked, the relative file name joined to the home
    // folder, and the grid's pick and tick.
    EXPECT_NE(o.out.find("result 1 count 7 flag 1 choice 1 selected 1 path " + dir.path() +
                         Utf8(u8"/roads/a.lui grid 一队 1")),
              std::string::npos)
        << o.out;
    // "show" prints the dialog with its controls and their states.
    EXPECT_NE(o.out.find(Utf8(u8"dialog \"试验\"\n  edit 100 \"7\"")), std::string::npos) << o.out;
    // "show" runs before the last "type", so the "7" found above comes from "chars" and proves
    // that the refused 25 was replaced, not added to.
    EXPECT_NE(o.out.find(Utf8(u8"  button 101 \"备注\" [x]")), std::string::npos) << o.out;
    // The first cell counts from 1, so the row clicked as 1 is shown as 2, and one click both
    // selects and focuses it.
    EXPECT_NE(o.out.find(Utf8(u8"    | 2 | 二队 | selected focused")), std::string::npos) << o.out;
}

TEST_F(Run, ALineThatDoesNotMatchStopsTheRun) {
    // There is no status field as in RunCase, since each of these must end with status 1.
    struct Case {
        const char* what;
        const char8_t* scenario;
        const char8_t* err;  // expected in the message
    } cases[] = {
        {"another dialog", u8"launch\ndialog \"别的\"\n",
         u8"line 2: dialog \"别的\"\n  this is not what appeared\n  appeared: dialog \"试验\"\n    "
         u8"dialog \"试验\""},
        {"a message with another text",
         u8"launch\ndialog \"试验\"\nclick #140\nmessage \"别的\" yes\n",
         u8"line 4: message \"别的\" yes\n  the message differs\n  appeared: message "
         u8"\"打开文件吗？\""},
        {"an answer the box does not offer",
         u8"launch\ndialog \"试验\"\nclick #140\nmessage \"打开文件吗？\" ok\n",
         u8"the message box has no button ok"},
        {"a message box the scenario did not expect",
         u8"launch\ndialog \"试验\"\ntype #100 \"0\"\nclick \"确定\"\nclick \"取消\"\n",
         u8"line 5: click \"取消\"\n  this is not what appeared\n  appeared: message "
         u8"\"请输入一个介于 1 和 20 之间的整数。\""},
        {"a host statement while the dialog is open", u8"launch\ndialog \"试验\"\npointer 1 1\n",
         u8"line 3: pointer 1 1\n  not an action on a dialog, but the dialog \"试验\" is still "
         u8"open"},
        {"the scenario ends with the dialog open", u8"launch\ndialog \"试验\"\n",
         u8"end of the scenario\n  the scenario ended with the dialog \"试验\" open"},
        {"a save answer to an open dialog",
         u8"launch\ndialog \"试验\"\nclick #140\nmessage \"打开文件吗？\" yes\nsave \"x\"\n",
         u8"line 5: save \"x\"\n  this is not what appeared\n  appeared: open file dialog"},
        {"a choice the cell does not offer",
         u8"launch\ndialog \"试验\"\ngrid #130 pick 1 \"组别\" \"三队\"\n",
         u8"no such choice; the choices are \"一队\" \"二队\""},
        {"a control the dialog does not have", u8"launch\ndialog \"试验\"\nclick #555\n",
         u8"line 3: click #555\n  the dialog has no control 555"},
        {"a wrong expectation", u8"launch\ndialog \"试验\"\nexpect #100 text \"4\"\n",
         u8"the text differs\n  appeared: \"3\""},
        {"a dialog line with nothing open", u8"dialog \"试验\"\n",
         u8"line 1: dialog \"试验\"\n  expected dialog, but no dialog, message box or file dialog "
         u8"is open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Trial(Utf8(c.scenario));
        EXPECT_EQ(o.status, 1);
        // Looks for a piece of the message, so a case may leave out the line number or the list of
        // controls that follows.
        EXPECT_NE(o.err.find(Utf8(c.err)), std::string::npos) << o.err;
    }
}

// A launch at step 1 goes on without the dialogs that a launch at step 0 opens, so "pointer" and
// "key", which are host statements here, can follow at once. Esc then ends the command: the status
// goes from 100 to 0 and the prompt says so.
TEST_F(Run, TheCommandsOwnEventsLaunchMoveAndEsc) {
    const Outcome ok = Play(
        JXTP_MODULE_PATH,
        Utf8(u8"map status 5 1\nlaunch\nexpect status 100\nexpect step 1\npointer 30 20\nkey esc\n"
             u8"expect prompt \"取消接续图表命令\"\nexpect status 0\nexport json map.json\n"));
    EXPECT_EQ(ok.status, 0) << ok.err;
    std::ifstream json(dir.path() + "/map.json");
    std::stringstream ss;
    ss << json.rdbuf();
    EXPECT_NE(ss.str().find(Utf8(u8"\"prompt\": \"取消接续图表命令\"")), std::string::npos)
        << ss.str();
    const Outcome wrong = Play(JXTP_MODULE_PATH, "map status 5 1\nlaunch\nexpect status 5\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find(
                  "line 3: expect status 5\n  the command status differs\n  appeared: status 100"),
              std::string::npos)
        << wrong.err;
}

TEST_F(Run, TheCloseBoxCancels) {
    const Outcome o = Trial(Utf8(u8"launch\ndialog \"试验\"\n  close\n"));
    EXPECT_EQ(o.status, 0) << o.err;
    // rfind from position 0 can match only at the start, so this asks that the output begins with
    // result 2.
    EXPECT_EQ(o.out.rfind("result 2 ", 0), 0u) << o.out;
}

// The dialog opens with the focus on edit 100, which the first two cases rely on. The passing case
// has to close the dialog to end with status 0; the failing ones stop at their wrong line and need
// no end.
TEST_F(Run, ControlExpectations) {
    Check(kInTrial, {
                        {"by caption and by id",
                         u8"expect \"备注\" unchecked\nexpect \"确定\" enabled\nexpect #100 focus\n"
                         u8"expect #100 visible\nclose\n",
                         0, u8""},
                        {"the focus elsewhere", u8"expect #140 focus\n", 1,
                         u8"the control is not focus; the focus is on edit 100\n  appeared: "
                         u8"button 140 \"打开\""},
                        {"a check box ticked", u8"tick \"备注\" on\nexpect \"备注\" unchecked\n", 1,
                         u8"the control is not unchecked"},
                    });
}

// A mistake in a line says what was wrong and what the statement takes; an action on a
// control of another kind names both kinds and does nothing.
TEST_F(Run, MistakesSayWhatTheStatementTakes) {
    Check(
        kInTrial,
        {
            {"an id without #", u8"type 16015 \"3\"\n", 1,
             u8"line 3: type 16015 \"3\"\n  16015 is not a control: write #16015 for the control "
             u8"with id 16015 (a control is #ID, a path of ids like #120/#103, or a caption in "
             u8"quotes)\n  usage: type CONTROL \"TEXT\""},
            {"a path with a word in it", u8"expect #120/x text \"\"\n", 1,
             u8"#120/x is not a control"},
            {"tick on an edit", u8"tick #100 on\nexpect #100 text \"3\"\n", 1,
             u8"control #100 is an edit, but tick takes a check box (for an edit: type #100 "
             u8"\"TEXT\")"},
            {"type into a check box", u8"type \"备注\" \"x\"\n", 1,
             u8"control \"备注\" is a check box, but type takes an edit (for a check box: tick "
             u8"\"备注\" on|off)"},
            {"radio on a push button", u8"radio #140\n", 1,
             u8"control #140 is a push button, but radio takes a radio button (for a push "
             u8"button: click #140)"},
            {"click on a list", u8"click #120\n", 1,
             u8"control #120 is a list, but click takes a push button, a check box, a radio "
             u8"button or an owner-drawn button (for a list: list #120 click ROW COL)"},
            {"a list statement on a grid", u8"list #130 click 1 1\n", 1,
             u8"control #130 is a grid, but list takes a list (for a grid: grid #130 click ROW "
             u8"COLUMN)"},
            {"checked asked of an edit", u8"expect #100 checked\n", 1,
             u8"control #100 is an edit, but expect checked takes a check box or a radio button"},
            {"a word that is not one of the choices", u8"tick #101 yes\n", 1,
             u8"yes is not a check state: on or off\n  usage: tick CONTROL on|off"},
            {"a number missing", u8"list #120 click 1\n", 1,
             u8"COL is missing\n  usage: list CONTROL click ROW COL [margin]"},
            {"a number that is not one", u8"list #120 click 1 b\n", 1,
             u8"COL must be a whole number, not b"},
            {"a word too many", u8"close now\n", 1, u8"unexpected now at the end\n  usage: close"},
            {"an unknown key", u8"key pgup\n", 1, u8"unknown key pgup\n  usage: key NAME [ctrl]"},
            {"an unknown statement in a dialog", u8"press #1\n", 1,
             u8"the statements in a dialog are click, type, chars, tick, radio, key, mouse, "
             u8"scroll, close, list, grid, bar, expect, show"},
            {"a caption the dialog does not have", u8"click \"别的\"\n", 1,
             u8"the dialog has no control captioned \"别的\""},
        });
    // The empty beginning leaves no dialog open, so the host's list of statements applies. "click"
    // is in both lists: alone it is a click on the map, with a control it needs a dialog.
    Check(u8"", {
                    {"an unknown statement outside a dialog", u8"press\n", 1,
                     u8"unknown statement press; outside a dialog the statements are map, launch, "
                     u8"pointer, click, key, end, repaint, command, export, expect, show"},
                    {"a dialog action with no dialog", u8"type #100 \"3\"\n", 1,
                     u8"type acts on a dialog, but no dialog is open"},
                    {"a click on a control with no dialog", u8"click #100\n", 1,
                     u8"click CONTROL acts on a dialog, but no dialog is open"},
                    {"a host statement short of a number", u8"pointer 1\n", 1,
                     u8"Y is missing\n  usage: pointer X Y"},
                });
}

// Help texts name dialogs by their titles; they reach the terminal as UTF-8.
TEST_F(Run, HelpTextsAreUtf8) {
    int status = -1;
    // Joins the error stream to the output, so the text is found whichever of the two the help
    // goes to.
    const std::string out =
        RunCommand(std::string(JXTP_HOST_PATH) + " settings --help 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(Utf8(u8"Runs the drawing settings dialog \"绘图设置\"")), std::string::npos)
        << out;
    // Finding the title in UTF-8 does not rule out that it also appears unconverted elsewhere in
    // the text, so the GBK bytes must be absent as well.
    EXPECT_EQ(out.find(Gbk(u8"绘图设置")), std::string::npos) << out;
}

// Status 2 sets a scenario that cannot be read apart from one that was played and did not match,
// which gives 1.
TEST_F(Run, AnUnreadableScenarioIsBadInput) {
    // The quote opened before "open" is never closed on its line.
    EXPECT_EQ(Trial("launch\ntype #100 \"open\n").status, 2);
    // The scenario holds \q, which is not an escape the reader knows; the doubled backslash is for
    // C++ alone.
    EXPECT_EQ(Trial("launch\ntype #100 \"bad \\q\"\n").status, 2);
}

}  // namespace
