// Statements on a dialog's controls: clicks, typing, check boxes, radios, keys, the
// pointer, scroll bars and the close box, and expectations of a control's text and state.
#include <utility>

#include "scenario/ScenarioControls.h"
#include "scenario/ScenarioNames.h"
#include "scenario/ScenarioStatements.h"
#include "text/gbk.h"
#include "toolkit/controls/button.h"

namespace {

// Check boxes and radio buttons are here as well as under tick and radio: click presses them
// whatever their state.
const std::vector<std::string> kClickable = {"push button", "check box", "radio button",
                                             "owner-drawn button"};

// The scroll bar messages of one arrow: which bar, and the line code.
std::pair<bool, UINT> ScrollArrow(const std::string& way) {
    // The first value is true for the horizontal bar. Whatever is not one of the three words
    // tested counts as right, so the caller must have narrowed the word first, as scroll does with
    // OneOf.
    if (way == "up") return {false, SB_LINEUP};
    if (way == "down") return {false, SB_LINEDOWN};
    if (way == "left") return {true, SB_LINELEFT};
    return {true, SB_LINERIGHT};
}

}  // namespace

// Picks the branch by the line's first word. The branches read their arguments up to End() before
// they look for a control or drive the dialog, so a malformed line fails without having changed
// anything. Keep that order when adding a statement.
bool PlayControlAction(CScenarioReader& r, CDialogDriver& d) {
    const std::string& what = r.Statement();
    if (what == "click") {
        r.SetUsage("click CONTROL");
        const ScenarioControlName name = r.Control();
        r.End();
        CWnd* w = FindControl(d, name);
        // The kind is checked before the usability, so a wrong sort of control is reported as such
        // even when it is also disabled or hidden.
        RequireKind(w, name, "click", kClickable);
        RequireUsable(d, w, name);
        ClickControl(d, w);
    } else if (what == "type") {
        r.SetUsage("type CONTROL \"TEXT\"");
        const ScenarioControlName name = r.Control();
        const std::string text = r.GbkText("the text to type");
        r.End();
        CWnd* w = FindControl(d, name);
        RequireKind(w, name, "type", {"edit"});
        RequireUsable(d, w, name);
        TypeInto(d, w, text);
    } else if (what == "chars") {
        r.SetUsage("chars \"TEXT\"");
        const std::string text = r.GbkText("the text to type");
        r.End();
        // No control is named, so there is no kind or usability check here, unlike type, which
        // finds its edit first.
        d.TypeChars(text);
    } else if (what == "tick") {
        r.SetUsage("tick CONTROL on|off");
        const ScenarioControlName name = r.Control();
        const bool on = r.OneOf({"on", "off"}, "a check state") == "on";
        r.End();
        CWnd* w = FindControl(d, name);
        RequireKind(w, name, "tick", {"check box"});
        RequireUsable(d, w, name);
        // Clicks only when the state has to change, so tick on for a box already checked sends
        // nothing. Anything other than BST_CHECKED counts as off: a box in the indeterminate state
        // is clicked by on and left alone by off.
        if ((::SendMessage(w->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) != on) ClickControl(d, w);
    } else if (what == "radio") {
        r.SetUsage("radio CONTROL");
        const ScenarioControlName name = r.Control();
        r.End();
        CWnd* w = FindControl(d, name);
        RequireKind(w, name, "radio", {"radio button"});
        RequireUsable(d, w, name);
        ClickControl(d, w);
    } else if (what == "key") {
        r.SetUsage("key NAME [ctrl]    NAME: " + std::string(ScenarioKeyNames()));
        const std::string key = r.Word("a key");
        UINT code = 0;
        if (!ScenarioKey(key, &code)) r.Problem("unknown key " + key);
        // Take leaves a different word unread, and End() then refuses it, so `key NAME shift`
        // fails instead of losing the modifier.
        const bool ctrl = r.Take("ctrl");
        r.End();
        d.PressKey(code, ctrl);
    } else if (what == "mouse") {
        r.SetUsage("mouse CONTROL move|down|up|ncmove X Y");
        const ScenarioControlName name = r.Control();
        const std::string how = r.OneOf({"move", "down", "up", "ncmove"}, "a pointer action");
        // Two statements: the arguments of one call are read in no set order.
        const int x = r.Coordinate("X");
        const int y = r.Coordinate("Y");
        const CPoint pt(x, y);
        r.End();
        // Neither the kind nor the usability is checked for pointer statements, so they can be
        // aimed at a control that click would refuse. The point is passed on as written, negative
        // values included.
        CWnd* w = FindControl(d, name);
        if (how == "move")
            d.MouseMove(w, pt);
        else if (how == "down")
            d.MouseDown(w, pt);
        else if (how == "up")
            d.MouseUp(w, pt);
        else
            d.NcMouseMove(w, pt);
    } else if (what == "scroll") {
        r.SetUsage("scroll CONTROL up|down|left|right [N]");
        const ScenarioControlName name = r.Control();
        const auto [horizontal, code] =
            ScrollArrow(r.OneOf({"up", "down", "left", "right"}, "a scroll direction"));
        // Without a number one line is scrolled. Count refuses 0, so a scroll statement that
        // passes sends at least one line.
        const long times = r.AtEnd() ? 1 : r.Count("the number of lines");
        r.End();
        CWnd* w = FindControl(d, name);
        RequireKind(w, name, "scroll", {"list", "grid"});
        RequireUsable(d, w, name);
        // As a click on a scroll bar's arrow: a line per click, then the end of scrolling.
        const UINT message = horizontal ? WM_HSCROLL : WM_VSCROLL;
        for (long i = 0; i < times && ::IsWindow(w->m_hWnd); ++i) {
            ::SendMessage(w->m_hWnd, message, MAKEWPARAM(code, 0), 0);
            CDialogDriver::Settle();
        }
        if (::IsWindow(w->m_hWnd))
            ::SendMessage(w->m_hWnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        CDialogDriver::Settle();
    } else if (what == "close") {
        r.SetUsage("close");
        r.End();
        d.Close();
    } else {
        // Nothing past the first word has been read and no usage has been set, so the caller can
        // still offer the line to another group of statements.
        return false;
    }
    return true;
}

// Text, query and scroll take values of their own and return early. The remaining words stand
// alone and share one check and one failure message at the end.
void PlayControlExpect(CScenarioReader& r, CDialogDriver& d) {
    r.SetUsage(
        "expect CONTROL text \"TEXT\"\n"
        "expect CONTROL enabled|disabled|visible|hidden|checked|unchecked|focus\n"
        "expect CONTROL query NAME \"VALUE\"\n"
        "expect CONTROL scroll H V");
    const ScenarioControlName name = r.Control();
    const std::string state = r.OneOf({"text", "enabled", "disabled", "visible", "hidden",
                                       "checked", "unchecked", "focus", "query", "scroll"},
                                      "an expectation of a control");
    if (state == "text") {
        const std::string text = r.GbkText("the text");
        r.End();
        // Both sides are compared as GBK bytes. The conversion to UTF-8 is only for the message,
        // where a lossy result cannot affect the outcome.
        const std::string actual = FindControl(d, name)->GetWindowTextString();
        if (actual != text)
            throw CScenarioError("the text differs", ScenarioQuote(GbkToUtf8Lossy(actual)));
        return;
    }
    if (state == "query") {
        const std::string key = r.Word("the name of a state");
        const std::string value = r.GbkText("the value");
        r.End();
        CWnd* w = FindControl(d, name);
        std::string actual;
        // A state the control does not know is an error of its own, so a misspelt name is not
        // mistaken for a value that differs.
        if (!w->StandInQuery(key, &actual))
            throw CScenarioError("control " + name.written + " does not report " + key,
                                 DescribeControl(w));
        if (actual != value)
            throw CScenarioError("its " + key + " differs",
                                 key + " " + ScenarioQuote(GbkToUtf8Lossy(actual)));
        return;
    }
    if (state == "scroll") {
        const long h = r.Number("the horizontal scroll position");
        const long v = r.Number("the vertical scroll position");
        r.End();
        CWnd* w = FindControl(d, name);
        // The horizontal position comes first, as in the statement: `scroll 0 5` holds with the
        // horizontal bar at 0 and the vertical one at 5.
        const int ah = w->GetScrollPos(SB_HORZ), av = w->GetScrollPos(SB_VERT);
        if (ah != h || av != v)
            throw CScenarioError("the scroll position differs",
                                 "scroll " + std::to_string(ah) + " " + std::to_string(av));
        return;
    }
    r.End();
    CWnd* w = FindControl(d, name);
    bool ok = false;
    if (state == "checked" || state == "unchecked") {
        RequireKind(w, name, "expect checked", {"check box", "radio button"});
        const LRESULT check = ::SendMessage(w->m_hWnd, BM_GETCHECK, 0, 0);
        // Compared with one exact value each, so a box in the indeterminate state is neither
        // checked nor unchecked and fails both expectations.
        ok = check == (state == "checked" ? BST_CHECKED : BST_UNCHECKED);
    } else if (state == "enabled" || state == "disabled") {
        // The BOOL is reduced to true or false first, since any nonzero value means yes. The
        // comparison then serves both words: a disabled control gives false == false for disabled,
        // which holds.
        ok = (w->IsWindowEnabled() != FALSE) == (state == "enabled");
    } else if (state == "visible" || state == "hidden") {
        ok = (w->IsWindowVisible() != FALSE) == (state == "visible");
    } else {
        // Only focus is left here. The control's own window must have it; focus on a child window
        // inside the control does not count.
        ok = ::GetFocus() == w->m_hWnd;
    }
    // For focus the message also names where the focus is, since the control's own description
    // would not tell.
    if (!ok)
        throw CScenarioError("the control is not " + state +
                                 (state == "focus" ? "; the focus is on " + FocusOwner() : ""),
                             DescribeControl(w));
}
