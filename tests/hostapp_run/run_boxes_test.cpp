// jxtp-host run: message boxes and file dialogs checked by the clauses of their answer
// lines (caption, icon, buttons, default button; default extension, name, filter, flags),
// in any order; a clause that does not match stops the run and shows the box or dialog as
// the line that would match it.
#include "run_fixture.h"

namespace {

// "打开" asks "打开文件吗？" (Yes and No, the question icon, the application's title).
TEST_F(Run, MessageBoxClauses) {
    const char8_t* const appeared =
        u8"appeared: message \"打开文件吗？\" caption \"试验程序\" icon question buttons yesno "
        u8"default yes";
    Check(
        kInTrial,
        {
            {"every clause, in another order",
             u8"click #140\nmessage \"打开文件吗？\" no default yes buttons yesno icon question "
             u8"caption \"试验程序\"\nclose\n",
             0, u8""},
            {"the caption differs", u8"click #140\nmessage \"打开文件吗？\" no caption \"试验\"\n",
             1, u8"the caption differs"},
            {"the icon differs", u8"click #140\nmessage \"打开文件吗？\" no icon information\n", 1,
             u8"the icon differs"},
            {"no icon asked of a box with one",
             u8"click #140\nmessage \"打开文件吗？\" no icon none\n", 1, u8"the icon differs"},
            {"the buttons differ",
             u8"click #140\nmessage \"打开文件吗？\" no buttons yesnocancel\n", 1,
             u8"the button set differs"},
            {"the default differs", u8"click #140\nmessage \"打开文件吗？\" no default no\n", 1,
             u8"the default button differs"},
            {"the box shown as its line", u8"click #140\nmessage \"打开文件吗？\" no default no\n",
             1, appeared},
            {"a clause twice",
             u8"click #140\nmessage \"打开文件吗？\" no icon question icon question\n", 1,
             u8"icon is given twice\n  usage: message \"TEXT\" ANSWER [caption \"CAPTION\"]"},
            {"an unknown icon", u8"click #140\nmessage \"打开文件吗？\" no icon purple\n", 1,
             u8"unknown icon purple"},
            {"an unknown clause", u8"click #140\nmessage \"打开文件吗？\" no colour red\n", 1,
             u8"colour is not a clause: caption, icon, buttons or default"},
        });
}

// In "编辑": "取消" after a change asks with Yes, No and Cancel, No the default, and the
// caption "取消"; the caption bar's delete without a selected row warns with OK alone.
TEST_F(Run, MessageBoxDefaultsAndIconNames) {
    Check(kInEdit, {
                       {"the second button as the default",
                        u8"list #201 click 1 1\nchars \"x\"\nkey enter\nclick \"取消\"\n"
                        u8"message \"是否保存当前信息？\" cancel caption \"取消\" icon question "
                        u8"buttons yesnocancel default no\nexpect list #201 1 1 \"x\"\n"
                        u8"click \"保存\"\nclose\n",
                        0, u8""},
                       {"warning names the exclamation icon",
                        u8"bar #200 press 2\nmessage \"请先选择一行！\" ok icon warning buttons ok "
                        u8"default ok\nclick \"保存\"\nclose\n",
                        0, u8""},
                       {"the first button is not the default here",
                        u8"list #201 click 1 1\nchars \"x\"\nkey enter\nclick \"取消\"\n"
                        u8"message \"是否保存当前信息？\" cancel default yes\n",
                        1,
                        u8"the default button differs\n  appeared: message \"是否保存当前信息？\" "
                        u8"caption \"取消\" icon question buttons yesnocancel default no"},
                   });
}

// "打开" shows an open-file dialog with the extension ".lui", no name, one filter and
// hide-read-only; "另存" in "编辑" a save-file dialog with "lup", "新方案", two filters and
// hide-read-only with the overwrite prompt.
TEST_F(Run, FileDialogClauses) {
    Check(kInTrial,
          {
              {"every clause of the open dialog",
               u8"click #140\nmessage \"打开文件吗？\" yes\nopen \"a.lui\" ext \".lui\" name \"\" "
               u8"filter \"Project Files (*.lui)|*.lui||\" flags hidereadonly\nclose\n",
               0, u8""},
              {"cancelled, with clauses",
               u8"click #140\nmessage \"打开文件吗？\" yes\nopen cancel flags 4 ext \".lui\"\n"
               u8"close\n",
               0, u8""},
              {"the extension is compared as given",
               u8"click #140\nmessage \"打开文件吗？\" yes\nopen \"a.lui\" ext \"lui\"\n", 1,
               u8"the default extension differs\n  appeared: open file dialog ext \".lui\" name "
               u8"\"\" filter \"Project Files (*.lui)|*.lui||\" flags hidereadonly"},
              {"the name differs",
               u8"click #140\nmessage \"打开文件吗？\" yes\nopen \"a.lui\" name \"a\"\n", 1,
               u8"the default name differs"},
              {"the filter differs",
               u8"click #140\nmessage \"打开文件吗？\" yes\nopen \"a.lui\" filter \"*.lui\"\n", 1,
               u8"the filter differs"},
              {"a flag too many",
               u8"click #140\nmessage \"打开文件吗？\" yes\nopen \"a.lui\" flags "
               u8"hidereadonly|overwriteprompt\n",
               1, u8"the flags differ"},
              {"an unknown flag",
               u8"click #140\nmessage \"打开文件吗？\" yes\nopen \"a.lui\" flags hidden\n", 1,
               u8"unknown flags hidden\n  usage: open \"PATH\"|cancel"},
          });
    Check(kInEdit, {
                       {"every clause of the save dialog",
                        u8"click \"另存\"\nsave \"out\" ext \"lup\" name \"新方案\" filter "
                        u8"\"Project Files (*.lup)|*.lup|All Files (*.*)|*.*||\" flags "
                        u8"overwriteprompt|hidereadonly\nclick \"保存\"\nclose\n",
                        0, u8""},
                   });
    // The default extension joins the name chosen.
    std::ifstream written(dir.path() + "/out.lup");
    EXPECT_TRUE(written.good());
}

}  // namespace
