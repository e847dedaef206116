// Answering message boxes and file dialogs from a scenario's lines, with the parts of what
// appeared that the line asks for checked first:
//   message "TEXT" ANSWER [caption "C"] [icon NAME] [buttons SET] [default ANSWER]
//   open|save "PATH"|cancel [ext "E"] [name "N"] [filter "F"] [flags F|F...]
#include <algorithm>

#include "scenario/ScenarioNames.h"
#include "scenario/ScenarioPlayer.h"
#include "scenario/ScenarioReader.h"
#include "text/gbk.h"
#include "toolkit/msgbox.h"

namespace {

std::string Quoted(const std::string& gbk) { return ScenarioQuote(GbkToUtf8Lossy(gbk)); }

// Reads the optional clauses that follow a line's answer: each of the names at most once.
class CClauses {
public:
    // Keeps the caller's reader by reference, so the reader must outlive this object. Both advance
    // the same position in the line: Next() takes a clause's name and the caller must read its
    // value before calling Next() again.
    CClauses(CScenarioReader& r, std::vector<std::string> names) : m_r(r), m_names(names) {}
    // The next clause's name, or "" at the end of the line.
    std::string Next() {
        if (m_r.AtEnd()) return "";
        const std::string name = m_r.OneOf(m_names, "a clause");
        // OneOf is given the full list of names each time, so a repeated clause has to be caught
        // here. Of two captions in one line, the second is the one reported.
        for (const std::string& s : m_seen)
            if (s == name) m_r.Problem(name + " is given twice");
        m_seen.push_back(name);
        return name;
    }

private:
    CScenarioReader& m_r;
    std::vector<std::string> m_names;
    std::vector<std::string> m_seen;
};

// Turns a failed comparison into a CScenarioError that carries the description of what appeared,
// so the message shows the actual box or dialog beside the reason.
void Check(bool same, const std::string& why, const std::string& appeared) {
    if (!same) throw CScenarioError(why, appeared);
}

}  // namespace

// Gives each property under the clause word that AnswerMessageBox reads, with texts quoted and in
// UTF-8. No ANSWER is included: a scenario line needs one between the text and the first clause.
std::string CScenarioPlayer::DescribeMessageBox(const CMessageBoxInfo& box) {
    return "message " + Quoted(box.text) + " caption " + Quoted(box.caption) + " icon " +
           ScenarioIconName(box.icon) + " buttons " + ScenarioButtonsName(box.buttons) +
           " default " + ScenarioAnswerName(box.defaultButton);
}

std::string CScenarioPlayer::DescribeFileDialog(const CFileDialogInfo& dialog) {
    return std::string(dialog.open ? "open" : "save") + " file dialog ext " +
           Quoted(dialog.defExt) + " name " + Quoted(dialog.fileName) + " filter " +
           Quoted(dialog.filter) + " flags " + ScenarioFileFlagsName(dialog.flags);
}

// Reads the line from left to right and returns the id of the chosen button. The text is compared
// first, then the clauses in the order written, and last the answer against the box's buttons. A
// property whose clause is left out is not compared, so a line with only text and answer accepts
// any icon or caption.
int CScenarioPlayer::AnswerMessageBox(const ScenarioLine& line, const CMessageBoxInfo& box,
                                      const std::string& appeared) {
    CScenarioReader r(line,
                      "message \"TEXT\" ANSWER [caption \"CAPTION\"] [icon ICON] [buttons SET] "
                      "[default ANSWER]\n"
                      "ANSWER: ok, cancel, yes, no, retry, abort, ignore\n"
                      "ICON: none, question, exclamation (warning), information, error (stop)\n"
                      "SET: ok, okcancel, yesno, yesnocancel, retrycancel, abortretryignore");
    if (r.Statement() != "message") throw CScenarioError("this is not what appeared", appeared);
    const std::string text = r.GbkText("the message's text");
    const std::string answerName = r.Word("the answer");
    int answer = 0;
    if (!ScenarioAnswer(answerName, &answer)) r.Problem("unknown answer " + answerName);
    Check(text == box.text, "the message differs", appeared);
    CClauses clauses(r, {"caption", "icon", "buttons", "default"});
    for (std::string c = clauses.Next(); !c.empty(); c = clauses.Next()) {
        if (c == "caption") {
            Check(r.GbkText("the caption") == box.caption, "the caption differs", appeared);
        } else if (c == "icon") {
            const std::string name = r.Word("an icon");
            UINT icon = 0;
            if (!ScenarioIcon(name, &icon)) r.Problem("unknown icon " + name);
            // Compares values, not names, so synonyms match: "warning" and "exclamation" both
            // stand for 0x30 and either fits the same box.
            Check(icon == box.icon, "the icon differs", appeared);
        } else if (c == "buttons") {
            const std::string name = r.Word("a button set");
            UINT buttons = 0;
            if (!ScenarioButtons(name, &buttons)) r.Problem("unknown button set " + name);
            Check(buttons == box.buttons, "the button set differs", appeared);
        } else {
            // Only "default" is left for this branch; a name added to the list given to CClauses
            // needs its own branch above. The default button is compared as a command id, not as a
            // position: "cancel" is IDCANCEL, wherever that button stands in the box.
            const std::string name = r.Word("the default button");
            int id = 0;
            if (!ScenarioAnswer(name, &id)) r.Problem("unknown button " + name);
            Check(id == box.defaultButton, "the default button differs", appeared);
        }
    }
    // The answer may be a known name and still not be on this box: "ok" is refused for a yes/no
    // box. This comes after the clauses, so a wrong buttons clause is reported as such and not as
    // a missing button.
    const std::vector<int> ids = MessageBoxButtons(box.buttons);
    if (std::find(ids.begin(), ids.end(), answer) == ids.end())
        throw CScenarioError("the message box has no button " + answerName, appeared);
    return answer;
}

// Returns true with the chosen path, in GBK, in *pPath. For cancel it returns false and leaves
// *pPath as it was.
bool CScenarioPlayer::AnswerFileDialog(const ScenarioLine& line, const CFileDialogInfo& dialog,
                                       const std::string& appeared, std::string* pPath) {
    const std::string kind = dialog.open ? "open" : "save";
    CScenarioReader r(line, kind + " \"PATH\"|cancel [ext \"EXT\"] [name \"NAME\"] " +
                                "[filter \"FILTER\"] [flags FLAG|FLAG...]\n"
                                "FLAG: readonly, overwriteprompt, hidereadonly, pathmustexist, "
                                "filemustexist or a number");
    if (r.Statement() != kind) throw CScenarioError("this is not what appeared", appeared);
    const bool cancel = r.Take("cancel");
    // Stays empty for cancel. Otherwise the path may be quoted or a bare word, and it goes through
    // Path() before it is converted to GBK.
    std::string path;
    if (!cancel)
        path = r.ToGbk(Path(r.PeekQuoted() ? r.Text("the path") : r.Word("the path, or cancel")));
    // The clauses are read for a cancelled dialog too, so a line can cancel and still check the
    // name, filter or flags that were offered.
    CClauses clauses(r, {"ext", "name", "filter", "flags"});
    for (std::string c = clauses.Next(); !c.empty(); c = clauses.Next()) {
        if (c == "ext") {
            Check(r.GbkText("the default extension") == dialog.defExt,
                  "the default extension differs", appeared);
        } else if (c == "name") {
            Check(r.GbkText("the default name") == dialog.fileName, "the default name differs",
                  appeared);
        } else if (c == "filter") {
            Check(r.GbkText("the filter") == dialog.filter, "the filter differs", appeared);
        } else {
            const std::string text = r.Word("the flags");
            DWORD flags = 0;
            if (!ScenarioFileFlags(text, &flags)) r.Problem("unknown flags " + text);
            // The whole value has to match, not just the flags named: with 0x804 in the dialog,
            // "pathmustexist" (0x800) alone differs, while "hidereadonly|pathmustexist" fits.
            Check(flags == dialog.flags, "the flags differ", appeared);
        }
    }
    if (cancel) return false;
    *pPath = path;
    return true;
}
