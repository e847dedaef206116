// Playing a scenario: the host's events at the top level, the user's answers to whatever
// the module shows, and expectations.
#include "ScenarioPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "gridctrl/GridDriver.h"
#include "text/gbk.h"
#include "toolkit/app.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/driver.h"
#include "toolkit/listctrl.h"
#include "toolkit/msgbox.h"
#include "toolkit/render.h"

namespace {

constexpr int32_t kOwnStatus = 100;

const std::map<std::string, UINT>& Keys() {
    static const std::map<std::string, UINT> keys = {
        {"enter", VK_RETURN}, {"esc", VK_ESCAPE},    {"escape", VK_ESCAPE}, {"tab", VK_TAB},
        {"f2", VK_F2},        {"left", VK_LEFT},     {"right", VK_RIGHT},   {"up", VK_UP},
        {"down", VK_DOWN},    {"delete", VK_DELETE}, {"home", VK_HOME},     {"end", VK_END},
        {"space", VK_SPACE},  {"backspace", VK_BACK}};
    return keys;
}

const std::map<std::string, int>& Answers() {
    static const std::map<std::string, int> answers = {
        {"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},      {"no", IDNO},
        {"retry", IDRETRY}, {"abort", IDABORT},   {"ignore", IDIGNORE}};
    return answers;
}

bool ToInt(const std::string& s, long* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    *out = v;
    return true;
}

bool ToDouble(const std::string& s, double* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    return *end == '\0';
}

std::string Utf8(const std::string& gbk) { return GbkToUtf8Lossy(gbk); }

}  // namespace

CScenarioPlayer::CScenarioPlayer(const CommandModule& module, std::vector<ScenarioLine> lines,
                                 std::string baseDir)
    : m_module(module), m_lines(std::move(lines)), m_baseDir(std::move(baseDir)) {
    m_map.SetWindowRect({0, 0, 800, 600});
    m_map.SetView(0.0, 0.0, 1.0);
    m_module.AttachQoMap(&m_map);
    m_module.SetQoStatus(kOwnStatus);
    m_module.SetQoAction(1);
    m_module.SetQoUserCmdID(1);
}

void CScenarioPlayer::Fail(const ScenarioLine* line, const std::string& why,
                           const std::string& appeared) {
    if (m_failure.empty()) {
        std::string s = line ? "line " + std::to_string(line->number) + ": " + line->text
                             : "end of the scenario";
        s.append("\n  ").append(why);
        if (!appeared.empty()) {
            s.append("\n  appeared: ");
            for (char c : appeared) {
                s += c;
                if (c == '\n') s.append("    ");
            }
            while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
        }
        m_failure = s;
    }
    throw CUserFailure(m_failure);
}

const ScenarioLine* CScenarioPlayer::Next() {
    // The pointer leads into m_lines, so it holds only while that vector is unchanged. At the end
    // the cursor stays put, and further calls keep giving null.
    return m_next < m_lines.size() ? &m_lines[m_next++] : nullptr;
}

std::string CScenarioPlayer::Gbk(const ScenarioLine& line, const std::string& utf8) {
    std::string out;
    if (!Utf8ToGbk(utf8, &out))
        Fail(&line, "the text \"" + utf8 + "\" is not convertible to GBK", "");
    return out;
}

std::string CScenarioPlayer::Path(const std::string& utf8) const {
    if (utf8.empty() || utf8[0] == '/') return utf8;
    return m_baseDir + "/" + utf8;
}

std::string CScenarioPlayer::Describe(const CDialog& dialog) const {
    return Utf8(StandInRenderWindow(dialog.m_hWnd));
}

bool CScenarioPlayer::Play() {
    CUserScope scope(this);
    try {
        while (const ScenarioLine* line = Next()) {
            TopLevel(*line);
            if (!m_failure.empty()) return false;
        }
    } catch (const CUserFailure&) {
        return false;
    } catch (const std::exception& e) {
        if (m_failure.empty()) m_failure = e.what();
        return false;
    }
    return m_failure.empty();
}

// ---- the host's side ----

void CScenarioPlayer::TopLevel(const ScenarioLine& line) {
    const auto& t = line.tokens;
    const std::string& what = t[0].text;
    auto number = [&](size_t i) {
        long v = 0;
        if (i >= t.size() || !ToInt(t[i].text, &v)) Fail(&line, "a whole number is needed", "");
        return v;
    };
    if (what == "map" && t.size() >= 2) {
        if (t[1].text == "rect" && t.size() == 6) {
            m_map.SetWindowRect(CRect(number(2), number(3), number(4), number(5)));
        } else if (t[1].text == "view" && t.size() == 5) {
            double ox, oy, upp;
            if (!ToDouble(t[2].text, &ox) || !ToDouble(t[3].text, &oy) ||
                !ToDouble(t[4].text, &upp))
                Fail(&line, "map view needs three numbers", "");
            m_map.SetView(ox, oy, upp);
        } else if (t[1].text == "scale" && t.size() == 3 && t[2].text.rfind("1:", 0) == 0) {
            double n;
            if (!ToDouble(t[2].text.substr(2), &n) || n <= 0) Fail(&line, "map scale is 1:N", "");
            m_map.SetMapScale(1.0 / n);
        } else {
            Fail(&line, "map takes rect L T R B, view X Y UNITS or scale 1:N", "");
        }
    } else if (what == "launch") {
        const bool refused = t.size() == 2 && t[1].text == "refused";
        if (t.size() > 2 || (t.size() == 2 && !refused))
            Fail(&line, "launch takes nothing or 'refused'", "");
        const BOOL launched = m_module.LaunchCommand();
        if (!m_failure.empty()) throw CUserFailure(m_failure);
        if (launched == refused)
            Fail(&line, refused ? "the command launched" : "the command did not launch", "");
    } else if (what == "pointer" && t.size() == 3) {
        RECT r;
        m_map.GetWindowRect(&r);
        StandInSetCursorPos(r.left + number(1), r.top + number(2));
        m_module.MouseStatus(6, 0, 0);
    } else if (what == "click" && t.size() == 1) {
        m_module.MouseStatus(0, 0, 0);
    } else if (what == "key" && t.size() == 2) {
        long code = 0;
        auto k = Keys().find(t[1].text);
        if (k != Keys().end())
            code = static_cast<long>(k->second);
        else if (!ToInt(t[1].text, &code))
            Fail(&line, "unknown key " + t[1].text, "");
        m_module.MouseStatus(7, code, 0);
    } else if (what == "end" && t.size() == 1) {
        m_module.MouseStatus(11, 0, 0);
    } else if (what == "export" && t.size() == 3 && (t[1].text == "json" || t[1].text == "svg")) {
        const std::string text = t[1].text == "json" ? m_map.DumpJson() : m_map.RenderSvg();
        if (t[2].text == "-") {
            std::fputs(text.c_str(), stdout);
        } else {
            std::ofstream out(Path(t[2].text), std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) Fail(&line, "cannot write " + Path(t[2].text), "");
        }
    } else if (what == "expect" && t.size() == 3 && t[1].text == "prompt") {
        if (Utf8(m_map.Prompt()) != t[2].text)
            Fail(&line, "the prompt differs", "prompt \"" + Utf8(m_map.Prompt()) + "\"");
    } else if (what == "expect" && t.size() == 3 && t[1].text == "status") {
        if (m_map.CommandStatus() != number(2))
            Fail(&line, "the command status differs",
                 "status " + std::to_string(m_map.CommandStatus()));
    } else if (what == "expect" && t.size() == 3 && t[1].text == "objects") {
        if (static_cast<long>(m_map.ObjectCount()) != number(2))
            Fail(&line, "the number of map objects differs",
                 std::to_string(m_map.ObjectCount()) + " objects");
    } else if (what == "show" && t.size() == 1) {
        std::printf("map: status %d step %d prompt \"%s\" objects %zu\n", m_map.CommandStatus(),
                    m_map.CommandStep(), Utf8(m_map.Prompt()).c_str(), m_map.ObjectCount());
    } else if (what == "dialog" || what == "message" || what == "open" || what == "save") {
        Fail(&line, "expected " + what + ", but no dialog, message box or file dialog is open",
             "nothing");
    } else {
        Fail(&line, "not a statement outside a dialog", "");
    }
}

// ---- the user's side ----

void CScenarioPlayer::RunModal(CDialog& dialog) {
    if (!m_failure.empty()) throw CUserFailure(m_failure);
    const std::string title = Utf8(dialog.GetWindowTextString());
    const ScenarioLine* line = Next();
    if (!line) Fail(nullptr, "the scenario ended", "dialog \"" + title + "\"\n" + Describe(dialog));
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
        } catch (const CUserFailure& e) {
            if (!m_failure.empty()) throw;
            Fail(action, Utf8(e.what()), "");
        }
        if (!m_failure.empty()) throw CUserFailure(m_failure);
        if (!known)
            Fail(action,
                 "not an action on a dialog, but the dialog \"" + title + "\" is still open",
                 Describe(dialog));
    }
}

int CScenarioPlayer::MessageBox(const CMessageBoxInfo& box) {
    if (!m_failure.empty()) throw CUserFailure(m_failure);
    const std::string appeared = Utf8(box.Describe());
    const ScenarioLine* line = Next();
    if (!line) Fail(nullptr, "the scenario ended", appeared);
    const auto& t = line->tokens;
    if (t[0].text != "message" || t.size() != 3 || !t[1].quoted)
        Fail(line, "this is not what appeared", appeared);
    if (Gbk(*line, t[1].text) != box.text) Fail(line, "the message differs", appeared);
    auto a = Answers().find(t[2].text);
    if (a == Answers().end()) Fail(line, "unknown answer " + t[2].text, appeared);
    const std::vector<int> ids = MessageBoxButtons(box.buttons);
    if (std::find(ids.begin(), ids.end(), a->second) == ids.end())
        Fail(line, "the message box has no button " + t[2].text, appeared);
    return a->second;
}

bool CScenarioPlayer::FileDialog(const CFileDialogInfo& dialog, std::string* pPath) {
    if (!m_failure.empty()) throw CUserFailure(m_failure);
    const std::string appeared = Utf8(dialog.Describe());
    const ScenarioLine* line = Next();
    if (!line) Fail(nullptr, "the scenario ended", appeared);
    const auto& t = line->tokens;
    const std::string kind = dialog.open ? "open" : "save";
    if (t[0].text != kind || t.size() != 2) Fail(line, "this is not what appeared", appeared);
    if (!t[1].quoted && t[1].text == "cancel") return false;
    *pPath = Gbk(*line, Path(t[1].text));
    return true;
}

bool CScenarioPlayer::DialogAction(const ScenarioLine& line, CDialogDriver& d) {
    const auto& t = line.tokens;
    const std::string& what = t[0].text;
    auto number = [&](size_t i) {
        long v = 0;
        if (i >= t.size() || !ToInt(t[i].text, &v)) Fail(&line, "a whole number is needed", "");
        return static_cast<int>(v);
    };
    // A control: #ID, or its caption in quotes.
    auto control = [&](size_t i) -> UINT {
        if (i >= t.size()) Fail(&line, "a control (#ID or \"caption\") is needed", "");
        if (!t[i].quoted && t[i].text.size() > 1 && t[i].text[0] == '#') {
            long id;
            if (!ToInt(t[i].text.substr(1), &id)) Fail(&line, "bad control id " + t[i].text, "");
            return static_cast<UINT>(id);
        }
        return static_cast<UINT>(d.ControlByCaption(Gbk(line, t[i].text))->GetDlgCtrlID());
    };
    auto onOff = [&](size_t i) {
        if (i >= t.size() || (t[i].text != "on" && t[i].text != "off"))
            Fail(&line, "on or off is needed", "");
        return t[i].text == "on";
    };
    auto text = [&](size_t i) {
        if (i >= t.size() || !t[i].quoted) Fail(&line, "a quoted text is needed", "");
        return Gbk(line, t[i].text);
    };
    if (what == "click" && t.size() == 2) {
        d.Click(control(1));
    } else if (what == "type" && t.size() == 3) {
        d.Type(control(1), text(2));
    } else if (what == "chars" && t.size() == 2) {
        d.TypeChars(text(1));
    } else if (what == "tick" && t.size() == 3) {
        d.Tick(control(1), onOff(2));
    } else if (what == "radio" && t.size() == 2) {
        d.PickRadio(control(1));
    } else if (what == "key" && (t.size() == 2 || (t.size() == 3 && t[2].text == "ctrl"))) {
        long code = 0;
        auto k = Keys().find(t[1].text);
        if (k != Keys().end())
            code = static_cast<long>(k->second);
        else if (!ToInt(t[1].text, &code))
            Fail(&line, "unknown key " + t[1].text, "");
        d.PressKey(static_cast<UINT>(code), t.size() == 3);
    } else if (what == "mouse" && t.size() == 5) {
        CWnd* w = d.Control(control(1));
        const CPoint pt(number(3), number(4));
        if (t[2].text == "move")
            d.MouseMove(w, pt);
        else if (t[2].text == "down")
            d.MouseDown(w, pt);
        else if (t[2].text == "up")
            d.MouseUp(w, pt);
        else if (t[2].text == "ncmove")
            d.NcMouseMove(w, pt);
        else
            Fail(&line, "mouse takes move, ncmove, down or up", "");
    } else if (what == "close" && t.size() == 1) {
        d.Close();
    } else if (what == "list" && t.size() >= 3) {
        const UINT id = control(1);
        if (t[2].text == "click" && t.size() == 4 && t[3].text == "empty")
            d.ClickListEmpty(id);
        else if (t[2].text == "click" && t.size() == 5)
            d.ClickListCell(id, number(3), number(4));
        else if (t[2].text == "drag" && t.size() == 5)
            d.DragListColumn(id, number(3), number(4));
        else
            Fail(&line, "list takes click ROW COL, click empty or drag FROM TO", "");
    } else if (what == "grid" && t.size() >= 3) {
        CGridDriver g(d, control(1));
        auto column = [&](size_t i) {
            if (i >= t.size()) Fail(&line, "a column (\"header\" or #N) is needed", "");
            if (!t[i].quoted && t[i].text.size() > 1 && t[i].text[0] == '#') {
                long c;
                if (!ToInt(t[i].text.substr(1), &c)) Fail(&line, "bad column " + t[i].text, "");
                return static_cast<int>(c);
            }
            return g.ColumnByHeader(Gbk(line, t[i].text));
        };
        const std::string& verb = t[2].text;
        if (verb == "click" && t.size() == 5)
            g.ClickCell(number(3), column(4));
        else if (verb == "edit" && t.size() == 6)
            g.EditCell(number(3), column(4), text(5));
        else if (verb == "cancel" && t.size() == 6)
            g.EditCellAndCancel(number(3), column(4), text(5));
        else if (verb == "pick" && t.size() == 6)
            g.PickChoice(number(3), column(4), text(5));
        else if (verb == "tick" && t.size() == 6)
            g.Tick(number(3), column(4), onOff(5));
        else if (verb == "header" && t.size() == 4)
            g.ClickHeader(column(3));
        else if (verb == "outside" && t.size() == 3)
            g.ClickOutside();
        else
            Fail(&line, "grid takes click, edit, cancel, pick, tick, header or outside", "");
    } else if (what == "expect" && t.size() >= 3) {
        Expect(line, d);
    } else if (what == "show" && t.size() == 1) {
        std::fputs(Describe(d.Dialog()).c_str(), stdout);
    } else {
        return false;
    }
    return true;
}

void CScenarioPlayer::Expect(const ScenarioLine& line, CDialogDriver& d) {
    const auto& t = line.tokens;
    auto number = [&](size_t i) {
        long v = 0;
        if (i >= t.size() || !ToInt(t[i].text, &v)) Fail(&line, "a whole number is needed", "");
        return static_cast<int>(v);
    };
    auto id = [&](size_t i) -> UINT {
        long v = 0;
        if (i >= t.size() || t[i].quoted || t[i].text.size() < 2 || t[i].text[0] != '#' ||
            !ToInt(t[i].text.substr(1), &v))
            Fail(&line, "a control #ID is needed", "");
        return static_cast<UINT>(v);
    };
    auto same = [&](const std::string& actualGbk, size_t i, const std::string& what) {
        if (i >= t.size() || !t[i].quoted) Fail(&line, "a quoted text is needed", "");
        if (actualGbk != Gbk(line, t[i].text))
            Fail(&line, what + " differs", "\"" + Utf8(actualGbk) + "\"");
    };
    if (t[1].text == "list") {
        auto* list = dynamic_cast<CListCtrl*>(d.Control(id(2)));
        if (!list) Fail(&line, "not a list", "");
        if (t.size() == 5 && t[3].text == "rows") {
            if (list->GetItemCount() != number(4))
                Fail(&line, "the number of rows differs",
                     std::to_string(list->GetItemCount()) + " rows");
            return;
        }
        if (t.size() != 6) Fail(&line, "expect list #ID ROW COL \"TEXT\" or rows N", "");
        same(list->GetItemText(number(3), number(4)), 5, "the cell");
        return;
    }
    if (t[1].text == "grid") {
        CGridDriver g(d, id(2));
        if (t.size() == 5 && t[3].text == "rows") {
            if (g.Grid().GetRowCount() != number(4))
                Fail(&line, "the number of rows differs",
                     std::to_string(g.Grid().GetRowCount()) + " rows");
            return;
        }
        if (t.size() != 6) Fail(&line, "expect grid #ID ROW \"HEADER\" \"TEXT\" or rows N", "");
        const int col = t[4].quoted ? g.ColumnByHeader(Gbk(line, t[4].text)) : number(4);
        CGridCellBase* cell = g.Grid().GetCell(number(3), col);
        if (!cell) Fail(&line, "no such cell", "");
        same(cell->StandInRenderText(), 5, "the cell");
        return;
    }
    CWnd* w = d.Control(id(1));
    const std::string& state = t[2].text;
    if (state == "text" && t.size() == 4) {
        same(w->GetWindowTextString(), 3, "the text");
        return;
    }
    if (t.size() != 3) Fail(&line, "unknown expectation", "");
    bool ok = false;
    const LRESULT check = ::SendMessage(w->m_hWnd, BM_GETCHECK, 0, 0);
    if (state == "enabled")
        ok = w->IsWindowEnabled();
    else if (state == "disabled")
        ok = !w->IsWindowEnabled();
    else if (state == "visible")
        ok = w->IsWindowVisible();
    else if (state == "hidden")
        ok = !w->IsWindowVisible();
    else if (state == "checked")
        ok = check == BST_CHECKED;
    else if (state == "unchecked")
        ok = check == BST_UNCHECKED;
    else if (state == "focus")
        ok = CWnd::GetFocus() == w;
    else
        Fail(&line, "unknown expectation " + state, "");
    if (!ok) {
        std::string r;
        w->StandInRender(r, "");
        Fail(&line, "the control is not " + state, Utf8(r));
    }
}
