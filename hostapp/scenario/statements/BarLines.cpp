// Statements on caption bars: a control that shows tool buttons and registers one tool per
// button with a tooltip it owns. A tool is found by its id in that tooltip, and pressed or
// hovered at the centre of the tool's rectangle, as a person would with the mouse.
#include "scenario/ScenarioControls.h"
#include "scenario/ScenarioStatements.h"
#include "text/gbk.h"
#include "toolkit/tooltip.h"

namespace {

// The tooltip the control owns, or null.
CToolTipCtrl* OwnedTooltip(CWnd* pWnd) {
    for (HWND h : StandInTopLevelWindows()) {
        auto* tip = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(h));
        CWnd* owner = tip ? tip->GetParent() : nullptr;
        if (owner && owner->m_hWnd == pWnd->m_hWnd) return tip;
    }
    return nullptr;
}

struct Bar {
    ScenarioControlName name;
    CWnd* pWnd = nullptr;
    CToolTipCtrl* pTip = nullptr;
};

Bar FindBar(CScenarioReader& r, CDialogDriver& d) {
    Bar bar;
    bar.name = r.Control();
    bar.pWnd = FindControl(d, bar.name);
    bar.pTip = OwnedTooltip(bar.pWnd);
    if (!bar.pTip)
        throw CScenarioError("control " + bar.name.written + " (" + ControlKind(bar.pWnd) +
                                 ") owns no tooltip, so it has no tool buttons to find; bar "
                                 "takes a caption bar that registers a tooltip tool per button",
                             DescribeControl(bar.pWnd));
    return bar;
}

// The centre of the tool's rectangle, in the bar's client coordinates.
CPoint ToolCentre(const Bar& bar, long tool) {
    CRect rect;
    if (tool < 1 || !bar.pTip->StandInToolRect(bar.pWnd, static_cast<UINT_PTR>(tool), &rect))
        throw CScenarioError("caption bar " + bar.name.written + " has no tool " +
                                 std::to_string(tool) + " (its tooltip has " +
                                 std::to_string(bar.pTip->GetToolCount()) + " tools)",
                             DescribeControl(bar.pWnd));
    return rect.CenterPoint();
}

}  // namespace

void PlayBarAction(CScenarioReader& r, CDialogDriver& d) {
    r.SetUsage("bar CONTROL press TOOL");
    Bar bar = FindBar(r, d);
    r.OneOf({"press"}, "an action on a caption bar");
    const long tool = r.Number("TOOL");
    r.End();
    RequireUsable(d, bar.pWnd, bar.name);
    const CPoint pt = ToolCentre(bar, tool);
    HWND h = bar.pWnd->m_hWnd;
    d.MouseMove(bar.pWnd, pt);
    if (::IsWindow(h)) d.MouseDown(bar.pWnd, pt);
    if (::IsWindow(h)) d.MouseUp(bar.pWnd, pt);
}

void PlayBarExpect(CScenarioReader& r, CDialogDriver& d) {
    r.SetUsage(
        "expect bar CONTROL tip TOOL \"TEXT\"\n"
        "expect bar CONTROL tools N");
    Bar bar = FindBar(r, d);
    const std::string what = r.OneOf({"tip", "tools"}, "an expectation of a caption bar");
    if (what == "tools") {
        const long n = r.Number("the number of tools");
        r.End();
        if (bar.pTip->GetToolCount() != n)
            throw CScenarioError("the number of tools differs",
                                 std::to_string(bar.pTip->GetToolCount()) + " tools");
        return;
    }
    const long tool = r.Number("TOOL");
    const std::string text = r.GbkText("the tip's text");
    r.End();
    RequireUsable(d, bar.pWnd, bar.name);
    // The tip shows while the pointer rests on the tool.
    d.MouseMove(bar.pWnd, ToolCentre(bar, tool));
    const std::string shown = bar.pTip->StandInShownText();
    if (shown != text)
        throw CScenarioError(
            "the tip of tool " + std::to_string(tool) + " differs",
            shown.empty() ? "no tip shows" : "tip " + ScenarioQuote(GbkToUtf8Lossy(shown)));
}
