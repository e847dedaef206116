// Finding, classifying and using the controls a scenario names.
#include "scenario/ScenarioControls.h"

#include "gridctrl/GridCtrl.h"
#include "text/gbk.h"
#include "toolkit/controls/button.h"
#include "toolkit/pictures/render.h"
#include "toolkit/users/user.h"

namespace {

// Chooses by first letter, which suits the kinds ControlKind returns: "an edit", "an owner-drawn
// button", "a push button".
std::string Article(const std::string& kind) {
    const char c = kind.empty() ? ' ' : kind[0];
    return (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' ? "an " : "a ") + kind;
}

// The statement that acts on a control of this kind, as a hint.
std::string StatementFor(const std::string& kind, const std::string& name) {
    // The kinds compared here must be spelled as ControlKind returns them. One without a
    // statement, such as "static" or "group box", gives an empty text and RequireKind then leaves
    // the hint out.
    if (kind == "edit") return "type " + name + " \"TEXT\"";
    if (kind == "push button" || kind == "owner-drawn button") return "click " + name;
    if (kind == "check box") return "tick " + name + " on|off";
    if (kind == "radio button") return "radio " + name;
    if (kind == "list") return "list " + name + " click ROW COL";
    if (kind == "grid") return "grid " + name + " click ROW COLUMN";
    return "";
}

}  // namespace

std::string DescribeControl(CWnd* pWnd) {
    // Null gives an empty text, so callers can pass a window that may be missing.
    return pWnd ? GbkToUtf8Lossy(StandInRenderWindow(pWnd->m_hWnd)) : "";
}

std::string FocusOwner() {
    CWnd* focus = CWnd::GetFocus();
    return focus ? ControlKind(focus) + " " + std::to_string(focus->GetDlgCtrlID()) : "nothing";
}

CWnd* FindControl(CDialogDriver& d, const ScenarioControlName& name) {
    // The rendering is taken before the search, so both failures at dialog level can show what the
    // dialog held.
    const std::string dialog = GbkToUtf8Lossy(d.Render());
    // An empty path means the control was named by caption. The branch always returns or throws,
    // so the code below can rely on path[0].
    if (name.path.empty()) {
        std::string caption;
        // Captions are looked up in GBK, so one with a character GBK lacks is refused before the
        // search.
        if (!Utf8ToGbk(name.caption, &caption))
            throw CScenarioError("the caption " + name.written + " is not convertible to GBK");
        if (CWnd* c = d.FindControlByCaption(caption)) return c;
        throw CScenarioError("the dialog has no control captioned " + name.written, dialog);
    }
    CWnd* w = d.Dialog().GetDlgItem(static_cast<int>(name.path[0]));
    if (!w)
        throw CScenarioError("the dialog has no control " + std::to_string(name.path[0]), dialog);
    // Each further id is looked up among the children of the window found before it. For the path
    // 120, 9 the dialog gives 120 and that window is asked for 9; if it has none, the error shows
    // the rendering of 120 and not of the whole dialog.
    for (size_t i = 1; i < name.path.size(); ++i) {
        CWnd* child = w->GetDlgItem(static_cast<int>(name.path[i]));
        if (!child)
            throw CScenarioError("control " + std::to_string(name.path[i - 1]) +
                                     " has no child control " + std::to_string(name.path[i]),
                                 DescribeControl(w));
        w = child;
    }
    return w;
}

// The window must not be null. The texts returned are also compared by RequireKind and
// StatementFor, so a changed spelling has to be changed there and in the callers' lists as well.
std::string ControlKind(CWnd* pWnd) {
    // Tested by C++ type before any class name is looked at; further down, a grid could only be
    // told by the name of its window class.
    if (dynamic_cast<CGridCtrl*>(pWnd)) return "grid";
    const std::string cls = pWnd->GetClassName();
    if (cls == "SysListView32") return "list";
    if (cls == "Edit") return "edit";
    if (cls == "Static") return "static";
    if (cls == "tooltips_class32") return "tooltip";
    if (cls == "#32770") return "dialog";
    if (cls == "Button") {
        // The mask keeps only the button type; other style bits, such as BS_MULTILINE, would keep
        // the cases from matching.
        switch (pWnd->GetStyle() & BS_TYPEMASK) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON:
                return "push button";
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_3STATE:
            case BS_AUTO3STATE:
                return "check box";
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                return "radio button";
            case BS_GROUPBOX:
                return "group box";
            case BS_OWNERDRAW:
                return "owner-drawn button";
            default:
                return "button";
        }
    }
    return "window of class " + cls;
}

void RequireKind(CWnd* pWnd, const ScenarioControlName& name, const std::string& statement,
                 const std::vector<std::string>& kinds) {
    const std::string kind = ControlKind(pWnd);
    for (const std::string& k : kinds)
        if (k == kind) return;
    std::vector<std::string> articled;
    for (const std::string& k : kinds) articled.push_back(Article(k));
    const std::string takes = ScenarioList(articled);
    std::string why = "control " + name.written + " is " + Article(kind) + ", but " + statement +
                      " takes " + takes;
    // For an edit 103 where a push button is wanted, the message ends with: (for an edit: type 103
    // "TEXT").
    const std::string hint = StatementFor(kind, name.written);
    if (!hint.empty()) why += " (for " + Article(kind) + ": " + hint + ")";
    throw CScenarioError(why, DescribeControl(pWnd));
}

void RequireUsable(CDialogDriver& d, CWnd* pWnd, const ScenarioControlName& name) {
    // The dialog is checked before the control, so a closed dialog is reported as closed and its
    // control is not queried. The driver's CUserFailure becomes a CScenarioError, its GBK text
    // turned into UTF-8.
    try {
        d.CheckOpen("act on " + name.written);
    } catch (const CUserFailure& e) {
        throw CScenarioError(GbkToUtf8Lossy(e.what()));
    }
    if (!pWnd->IsWindowVisible())
        throw CScenarioError("control " + name.written + " is hidden", DescribeControl(pWnd));
    if (!pWnd->IsWindowEnabled())
        throw CScenarioError("control " + name.written + " is disabled", DescribeControl(pWnd));
}

void ClickControl(CDialogDriver& d, CWnd* pWnd) {
    CRect r;
    // The centre is in the control's own client coordinates, which is why ClickAt is given the
    // control as well.
    pWnd->GetClientRect(&r);
    d.ClickAt(pWnd, r.CenterPoint());
}

void TypeInto(CDialogDriver& d, CWnd* pWnd, const std::string& text) {
    // The handle is copied before the click because handlers run by the click may destroy the
    // control. IsWindow can then test the handle without touching pWnd, and nothing is typed if
    // the window is gone.
    HWND h = pWnd->m_hWnd;
    ClickControl(d, pWnd);
    if (!::IsWindow(h)) return;
    ::SendMessage(h, EM_SETSEL, 0, -1);
    // All text is selected by now, so the first character typed replaces it. An empty text has no
    // character to do that, so the Delete key removes the selection.
    if (text.empty())
        d.PressKey(VK_DELETE);
    else
        d.TypeChars(text);
}
