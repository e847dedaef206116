// Playing a scenario: the host's events at the top level, the user's answers to whatever
// the module shows, and the dialog statements handed to their groups.
#include "scenario/ScenarioPlayer.h"

#include <cmath>
#include <cstdio>

#include "command/CommandEvents.h"
#include "dialogs/SettingsFile.h"
#include "scenario/ScenarioLoader.h"
#include "scenario/ScenarioNames.h"
#include "scenario/ScenarioReader.h"
#include "scenario/ScenarioStatements.h"
#include "text/gbk.h"
#include "toolkit/app.h"
#include "toolkit/dialog.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/pictures/render.h"
#include "toolkit/users/driver.h"

namespace {

// Plays the lines of a scenario for two roles that share one cursor, m_next. Play() gives
// top-level lines to HostStatement(), which sets up the map or calls the module; when something is
// shown during such a call, RunModal(), MessageBox() or FileDialog() takes the lines that follow.
// A mismatch goes through Fail(), which stores the first failure in m_failure and throws. The
// stored text decides the outcome, not the exception, so it is tested again after calls into the
// module and whenever something new is shown.
const char* const kHostForms =
    "map rect L T R B | map view X Y UNITS | map scale 1:N\n"
    "map status ID STEP | map gate open|refuse|blocked | map snap X Y | map snap off\n"
    "launch [refused]\n"
    "pointer X Y\n"
    "click\n"
    "key NAME\n"
    "end\n"
    "repaint\n"
    "command \"TEXT\" [reply \"HOST'S REPLY\"]\n"
    "export json|svg|dxf|schedule FILE\n"
    "expect prompt \"TEXT\" | expect status N | expect step N | expect objects N\n"
    "expect reply \"TEXT\" | expect operation \"NAME\" | expect operation none\n"
    "expect modified | expect unmodified | expect drawn N\n"
    "expect file \"PATH\" ...\n"
    "show";

const char* const kHostStatements =
    "map, launch, pointer, click, key, end, repaint, command, export, expect, show";
const char* const kDialogStatements =
    "click, type, chars, tick, radio, key, mouse, scroll, close, list, grid, bar, expect, show";

// Lists only the words that HostStatement() has no branch for. click, key, expect and show also
// have a meaning outside dialogs and are handled before this is asked. The result only selects the
// message: "no dialog is open" instead of "unknown statement".
bool IsDialogStatement(const std::string& what) {
    for (const char* w :
         {"type", "chars", "tick", "radio", "mouse", "scroll", "close", "list", "grid", "bar"})
        if (what == w) return true;
    return false;
}

std::string Utf8(const std::string& gbk) { return GbkToUtf8Lossy(gbk); }

}  // namespace

// The module is kept by reference, so it must outlive the player; the lines and the folder are
// moved in and owned here.
CScenarioPlayer::CScenarioPlayer(const CommandModule& module, std::vector<ScenarioLine> lines,
                                 std::string baseDir)
    : m_module(module), m_lines(std::move(lines)), m_baseDir(std::move(baseDir)) {
    // Without the module's exports (a subcommand on the code linked in) there is no command
    // to hand the map to.
    if (m_module.AttachQoMap) AttachMapAsHost(m_module, m_map);
}

void CScenarioPlayer::Fail(const ScenarioLine* line, const std::string& why,
                           const std::string& appeared) {
    // Only the first failure is put into words. A later call throws the same text again, so a
    // follow-on mismatch cannot hide the cause.
    if (m_failure.empty()) {
        std::string s = line ? "line " + std::to_string(line->number) + ": " + line->text
                             : "end of the scenario";
        s.append("\n  ").append(why);
        if (!appeared.empty()) {
            s.append("\n  appeared: ");
            // Indents every line after the first by four spaces, then trims the end: "a\nb\n"
            // first ends in a line break and four spaces, and the loop below removes both.
            for (char c : appeared) {
                s += c;
                if (c == '\n') s.append("    ");
            }
            while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
        }
        // The picture has to be taken before the throw, because unwinding runs the ShownScope
        // destructors, which take the dialog or box out of m_pictures.
        const std::string picture = m_pictures.FailurePicture(line ? line->number : 0);
        if (!picture.empty()) s.append("\n  picture: ").append(picture);
        m_failure = s;
    }
    throw CUserFailure(m_failure);
}

// Moves the shared cursor, so a line is handed out once, whoever asks for it. The pointer points
// into m_lines and holds only while that vector is unchanged.
const ScenarioLine* CScenarioPlayer::Next() {
    return m_next < m_lines.size() ? &m_lines[m_next++] : nullptr;
}

std::string CScenarioPlayer::Path(const std::string& utf8) const {
    return ScenarioPath(m_baseDir, utf8);
}

std::string CScenarioPlayer::Describe(const CDialog& dialog) const {
    return Utf8(StandInRenderWindow(dialog.m_hWnd));
}

bool CScenarioPlayer::Play() {
    CUserScope scope(this);
    try {
        while (const ScenarioLine* line = Next()) {
            TopLevel(*line);
            // The module may have caught the exception from Fail() and returned normally; without
            // this test the play would go on after a failed line.
            if (!m_failure.empty()) return false;
        }
    } catch (const CUserFailure&) {
        return false;
    } catch (const std::exception& e) {
        // Anything else comes from the module or the stand-ins, whose texts are GBK.
        if (m_failure.empty()) m_failure = Utf8(e.what());
        return false;
    }
    return m_failure.empty();
}

// ---- the host's side ----

void CScenarioPlayer::TopLevel(const ScenarioLine& line) {
    // The reader's errors carry a reason but no line number, so they are turned into a failure of
    // this line here.
    try {
        HostStatement(line);
    } catch (const CScenarioError& e) {
        Fail(&line, e.what(), e.Appeared());
    }
}

// The branches written out here read all their words and call End() before they act, so a line
// with a word too many changes nothing in the map or the module. A reader problem leaves as
// CScenarioError for TopLevel() to report.
void CScenarioPlayer::HostStatement(const ScenarioLine& line) {
    CScenarioReader r(line);
    const std::string& what = r.Statement();
    if (what == "map") {
        r.SetUsage(
            "map rect L T R B\nmap view X Y UNITS\nmap scale 1:N\nmap status ID STEP\n"
            "map gate open|refuse|blocked\nmap snap X Y\nmap snap off");
        const std::string part =
            r.OneOf({"rect", "view", "scale", "status", "gate", "snap"}, "a part of the map");
        if (part == "status" || part == "gate" || part == "snap") {
            MapSetting(part, r);
        } else if (part == "rect") {
            const int left = r.Coordinate("L"), top = r.Coordinate("T");
            const int right = r.Coordinate("R"), bottom = r.Coordinate("B");
            r.End();
            m_map.SetWindowRect(CRect(left, top, right, bottom));
        } else if (part == "view") {
            double v[3];
            const char* names[] = {"X", "Y", "UNITS"};
            for (int i = 0; i < 3; ++i) v[i] = r.Decimal(names[i]);
            r.End();
            m_map.SetView(v[0], v[1], v[2]);
        } else {
            const std::string scale = r.Word("1:N");
            r.End();
            char* end = nullptr;
            // "1:500" gives n = 500 and a map scale of 0.002. Without the "1:" in front, strtod is
            // not called, end stays null and the test below refuses the word.
            const double n = scale.rfind("1:", 0) == 0 ? std::strtod(scale.c_str() + 2, &end) : 0;
            // !(n > 0) also refuses NaN, which n <= 0 would let through. The isfinite test is for
            // a tiny N such as 1e-320, which is above 0 but whose inverse overflows to infinity.
            if (!end || *end != '\0' || scale.size() < 3 || !(n > 0) || n > kMaxScenarioDecimal ||
                !std::isfinite(1.0 / n))
                r.Problem("the scale must be 1:N with N above 0 and at most 1e15, not " + scale);
            m_map.SetMapScale(1.0 / n);
        }
    } else if (what == "launch") {
        r.SetUsage("launch [refused]");
        const bool refused = r.Take("refused");
        r.End();
        // Dialogs shown during this call take their answers from the lines after this one, so the
        // cursor may have moved far ahead when it returns.
        const BOOL launched = m_module.LaunchCommand();
        // Must come before the result is judged: after a failure inside a dialog, the return value
        // says nothing about whether the launch was refused.
        if (!m_failure.empty()) throw CUserFailure(m_failure);
        // Equal values are the mismatch: launched 1 with "refused" written, or launched 0 without
        // it.
        if (launched == refused)
            Fail(&line, refused ? "the command launched" : "the command did not launch", "");
    } else if (what == "pointer") {
        r.SetUsage("pointer X Y");
        const int x = r.Coordinate("X");
        const int y = r.Coordinate("Y");
        r.End();
        RECT rc;
        m_map.GetWindowRect(&rc);
        // X and Y count from the map window's top left corner: with the window at left 100 and top
        // 50, "pointer 10 20" puts the cursor at 110, 70. The move event below carries zeros, so
        // the cursor must be in place before it is sent.
        StandInSetCursorPos(static_cast<int>(rc.left) + x, static_cast<int>(rc.top) + y);
        m_module.MouseStatus(cmdevent::kMove, 0, 0);
    } else if (what == "click") {
        // A word after click means that a dialog's control was intended, so the message says that
        // no dialog is open instead of complaining about an extra word.
        if (!r.AtEnd())
            Fail(&line, "click CONTROL acts on a dialog, but no dialog is open", "nothing");
        r.End();
        m_module.MouseStatus(cmdevent::kClick, 0, 0);
    } else if (what == "key") {
        r.SetUsage("key NAME    NAME: " + std::string(ScenarioKeyNames()));
        const std::string key = r.Word("a key");
        UINT code = 0;
        if (!ScenarioKey(key, &code)) r.Problem("unknown key " + key);
        r.End();
        m_module.MouseStatus(cmdevent::kKey, static_cast<intptr_t>(code), 0);
    } else if (what == "end") {
        r.SetUsage("end");
        r.End();
        m_module.MouseStatus(cmdevent::kEnd, 0, 0);
    } else if (what == "repaint") {
        Repaint(r);
    } else if (what == "command") {
        CommandText(r);
    } else if (what == "export") {
        Export(line, r);
    } else if (what == "expect") {
        r.SetUsage(kHostForms);
        // File expectations are the same inside and outside dialogs and share one function, so
        // they are taken before the list of map expectations is tried.
        if (r.Take("file")) return PlayFileExpect(r, m_baseDir);
        const std::string part = r.OneOf({"prompt", "status", "objects", "step", "reply",
                                          "operation", "modified", "unmodified", "drawn"},
                                         "an expectation outside a dialog");
        if (part != "prompt" && part != "status" && part != "objects") {
            HostExpect(line, part, r);
        } else if (part == "prompt") {
            const std::string prompt = r.Text("the prompt");
            r.End();
            // The map holds its prompt in GBK and the scenario is UTF-8, so the prompt is
            // converted before it is compared.
            if (Utf8(m_map.Prompt()) != prompt)
                Fail(&line, "the prompt differs", "prompt " + ScenarioQuote(Utf8(m_map.Prompt())));
        } else if (part == "status") {
            const long status = r.Number("the status id");
            r.End();
            if (m_map.CommandStatus() != status)
                Fail(&line, "the command status differs",
                     "status " + std::to_string(m_map.CommandStatus()));
        } else {
            const long n = r.Number("the number of objects");
            r.End();
            if (static_cast<long>(m_map.ObjectCount()) != n)
                Fail(&line, "the number of map objects differs",
                     std::to_string(m_map.ObjectCount()) + " objects");
        }
    } else if (what == "show") {
        r.SetUsage("show");
        r.End();
        std::printf("map: status %d step %d prompt %s objects %zu\n", m_map.CommandStatus(),
                    m_map.CommandStep(), ScenarioQuote(Utf8(m_map.Prompt())).c_str(),
                    m_map.ObjectCount());
    } else if (what == "dialog" || what == "message" || what == "open" || what == "save") {
        // These lines are consumed by RunModal(), MessageBox() and FileDialog(). One that arrives
        // here was written for something that did not appear.
        Fail(&line, "expected " + what + ", but no dialog, message box or file dialog is open",
             "nothing");
    } else if (IsDialogStatement(what)) {
        Fail(&line, what + " acts on a dialog, but no dialog is open", "nothing");
    } else {
        Fail(&line,
             "unknown statement " + what + "; outside a dialog the statements are " +
                 kHostStatements + " (and dialog, message, open, save for what the command shows)",
             "");
    }
}

// ---- the user's side ----

namespace {

// Keeps what the user is shown in the pictures' view while it is answered.
template <typename Pop>
struct ShownScope {
    // Called from the destructor, so the view is also put back when Fail() throws halfway through
    // an answer.
    Pop pop;
    ~ShownScope() { pop(); }
};
// Lets ShownScope be written without its template argument, which a lambda's unnamed type makes
// impractical to spell; before C++20 an aggregate needs this guide.
template <typename Pop>
ShownScope(Pop) -> ShownScope<Pop>;

}  // namespace

// The first line must name the dialog by its title, and each line after it is one action until the
// dialog ends. If an action opens another dialog, this method is entered again and takes its lines
// from the same cursor, so the outer loop continues after the inner dialog's last line.
void CScenarioPlayer::RunModal(CDialog& dialog) {
    // After a failure nothing more is answered, even if the module caught the first exception and
    // shows another dialog.
    if (!m_failure.empty()) throw CUserFailure(m_failure);
    m_pictures.PushDialog(&dialog);
    ShownScope shown{[this] { m_pictures.PopDialog(); }};
    const std::string title = Utf8(dialog.GetWindowTextString());
    const ScenarioLine* line = Next();
    // Taken before the line is checked, so the dialog is pictured even when it is the wrong one; 0
    // stands for no line left.
    m_pictures.Shot(line ? line->number : 0, "dialog");
    if (!line) Fail(nullptr, "the scenario ended", "dialog \"" + title + "\"\n" + Describe(dialog));
    // Reads the first token without a size test, so a scenario line must have at least one token.
    const auto& t = line->tokens;
    if (t[0].text != "dialog" || t.size() != 2 || t[1].text != title)
        Fail(line, "this is not what appeared", "dialog \"" + title + "\"\n" + Describe(dialog));
    CDialogDriver d(dialog);
    while (!dialog.StandInHasEnded()) {
        const ScenarioLine* action = Next();
        if (!action)
            Fail(nullptr, "the scenario ended with the dialog \"" + title + "\" open",
                 Describe(dialog));
        bool known = false;
        try {
            known = DialogAction(*action, d);
        } catch (const CScenarioError& e) {
            Fail(action, e.what(), e.Appeared());
        } catch (const CUserFailure& e) {
            // With m_failure set, the exception came from Fail(), perhaps in a nested dialog, and
            // passes on unchanged. Otherwise it holds only a GBK reason, which gets its line
            // number and picture here.
            if (!m_failure.empty()) throw;
            Fail(action, Utf8(e.what()), "");
        }
        // Catches a failure whose exception was swallowed on its way through the module's
        // handlers.
        if (!m_failure.empty()) throw CUserFailure(m_failure);
        if (!known)
            Fail(action,
                 "not an action on a dialog, but the dialog \"" + title +
                     "\" is still open\n  the statements in a dialog are " + kDialogStatements,
                 Describe(dialog));
        // An action that ended the dialog gets no picture, as the dialog is no longer in front of
        // the user.
        if (!dialog.StandInHasEnded()) m_pictures.Shot(action->number, "action");
    }
    // Reached only when the dialog ended without a failure; the map scale is read at this moment,
    // so a later "map scale" line does not alter what is passed.
    m_drawnPlan.DialogEnded(dialog, m_map.MapScale());
}

int CScenarioPlayer::MessageBox(const CMessageBoxInfo& box) {
    if (!m_failure.empty()) throw CUserFailure(m_failure);
    m_pictures.SetBox(&box);
    ShownScope shown{[this] { m_pictures.SetBox(nullptr); }};
    const ScenarioLine* line = Next();
    m_pictures.Shot(line ? line->number : 0, "message");
    const std::string appeared = DescribeMessageBox(box);
    // A save the module could not make, for the run's outcome.
    const std::string notSaved = kSettingsNotSavedText;
    // The text after the known beginning is kept as the path, still in GBK. It is recorded before
    // the answer is checked, so it is reported even if this line then fails.
    if (box.text.compare(0, notSaved.size(), notSaved) == 0)
        m_settingsNotSaved.push_back(box.text.substr(notSaved.size()));
    if (!line) Fail(nullptr, "the scenario ended", appeared);
    try {
        return AnswerMessageBox(*line, box, appeared);
    } catch (const CScenarioError& e) {
        // A reader problem says nothing about what was shown, so the description of the whole box
        // fills in.
        Fail(line, e.what(), e.Appeared().empty() ? appeared : e.Appeared());
    }
}

// Goes through the same steps as MessageBox(): stop after an earlier failure, show, take a line,
// picture, answer. The picture is called open or save after the kind of dialog.
bool CScenarioPlayer::FileDialog(const CFileDialogInfo& dialog, std::string* pPath) {
    if (!m_failure.empty()) throw CUserFailure(m_failure);
    m_pictures.SetFileDialog(&dialog);
    ShownScope shown{[this] { m_pictures.SetFileDialog(nullptr); }};
    const ScenarioLine* line = Next();
    m_pictures.Shot(line ? line->number : 0, dialog.open ? "open" : "save");
    const std::string appeared = DescribeFileDialog(dialog);
    if (!line) Fail(nullptr, "the scenario ended", appeared);
    try {
        return AnswerFileDialog(*line, dialog, appeared, pPath);
    } catch (const CScenarioError& e) {
        Fail(line, e.what(), e.Appeared().empty() ? appeared : e.Appeared());
    }
}

// Statements with a group of their own are sent to it, and everything else goes to
// PlayControlAction(). Its false is the only one returned from here, and RunModal() turns it into
// the list of dialog statements.
bool CScenarioPlayer::DialogAction(const ScenarioLine& line, CDialogDriver& d) {
    CScenarioReader r(line);
    const std::string& what = r.Statement();
    if (what == "list") {
        PlayListAction(r, d);
    } else if (what == "grid") {
        PlayGridAction(r, d);
    } else if (what == "bar") {
        PlayBarAction(r, d);
    } else if (what == "expect") {
        r.SetUsage(
            "expect CONTROL ...\nexpect list CONTROL ...\nexpect grid CONTROL ...\n"
            "expect bar CONTROL ...\nexpect file \"PATH\" ...");
        // Take() matches bare words only, so a control whose caption is "list" in quotes still
        // reaches PlayControlExpect().
        if (r.Take("list"))
            PlayListExpect(r, d);
        else if (r.Take("grid"))
            PlayGridExpect(r, d);
        else if (r.Take("bar"))
            PlayBarExpect(r, d);
        else if (r.Take("file"))
            PlayFileExpect(r, m_baseDir);
        else
            PlayControlExpect(r, d);
    } else if (what == "show") {
        r.SetUsage("show\nshow picture FILE");
        if (r.Take("picture")) {
            const std::string file = r.PeekQuoted() ? r.Text("FILE") : r.Word("FILE");
            r.End();
            // The file is taken relative to the scenario's folder, and a failed write fails the
            // line through the reader's Problem().
            if (!CScenarioPictures::Write(Path(file), StandInPictureWindow(d.Dialog().m_hWnd)))
                r.Problem("cannot write " + Path(file));
            return true;
        }
        r.End();
        std::fputs(Describe(d.Dialog()).c_str(), stdout);
    } else {
        return PlayControlAction(r, d);
    }
    return true;
}
