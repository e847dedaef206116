// Pictures of dialogs by the toolkit's renderer, the buttons of message box pictures, and the
// control map of a dialog from the toolkit's geometry.
#include "DialogPicture.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "gridctrl/GridCtrl.h"
#include "text/gbk.h"
#include "toolkit/edit.h"
#include "toolkit/gdi.h"
#include "toolkit/listctrl.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/tooltip.h"
#include "toolkit/window/window.h"
#include "toolkit/wnd.h"

namespace {

// The value of attribute `name` in the tag `tag` ("" when it has none).
std::string AttrOf(const std::string& tag, const std::string& name) {
    // The leading space makes the match start at an attribute boundary, so a name that is only the
    // tail of a longer one is not found: asking for "id" does not hit data-ctrl-id="7".
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    const size_t to = tag.find('"', from);
    // A value with no closing quote counts as missing. What is returned is the raw text between
    // the quotes, with no entities decoded.
    return to == std::string::npos ? "" : tag.substr(from, to - from);
}

// A rectangle of the window's client area as [x, y, w, h] on the screen.
nlohmann::json OnScreen(const CWnd& w, CRect r) {
    // The rectangle came in by value, so converting it in place leaves the caller's copy in client
    // coordinates.
    w.ClientToScreen(&r);
    return {r.left, r.top, r.Width(), r.Height()};
}

// The tools of a tooltip the window owns (a caption bar's buttons): id and rectangle.
nlohmann::json Tools(const CWnd& w) {
    nlohmann::json tools = nlohmann::json::array();
    // A tooltip is looked for among the top-level windows and matched to its owner by window
    // handle, so the walk through child windows in Controls would not come upon it.
    for (HWND h : StandInTopLevelWindows()) {
        auto* tip = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(h));
        CWnd* owner = tip ? tip->GetParent() : nullptr;
        if (!owner || owner->m_hWnd != w.m_hWnd) continue;
        // Tool ids are taken to run from 1 to the tool count. An id for which no rectangle is
        // found is passed over.
        for (int id = 1; id <= tip->GetToolCount(); ++id) {
            CRect r;
            if (tip->StandInToolRect(&w, static_cast<UINT_PTR>(id), &r))
                tools.push_back({{"id", id}, {"rect", OnScreen(w, r)}});
        }
    }
    return tools;
}

// The cells in view of a list or a grid: row, column, rectangle and text.
nlohmann::json Cells(CWnd& w) {
    nlohmann::json cells = nlohmann::json::array();
    CRect client;
    w.GetClientRect(&client);
    auto add = [&](int row, int col, const CRect& r, const std::string& text) {
        CRect seen;
        if (!seen.IntersectRect(r, client)) return;
        cells.push_back(
            {{"row", row}, {"col", col}, {"rect", OnScreen(w, r)}, {"text", GbkToUtf8Lossy(text)}});
    };
    if (auto* list = dynamic_cast<CListCtrl*>(&w)) {
        const int cols = list->GetHeaderCtrl() ? list->GetHeaderCtrl()->GetItemCount() : 0;
        const int top = list->GetTopIndex();
        const int last = std::min(list->GetItemCount(), top + list->GetCountPerPage() + 1);
        for (int row = top; row < last; ++row)
            for (int col = 0; col < cols; ++col) {
                CRect r;
                if (list->GetSubItemRect(row, col, LVIR_BOUNDS, r))
                    add(row, col, r, list->GetItemText(row, col));
            }
    } else if (auto* grid = dynamic_cast<CGridCtrl*>(&w)) {
        // The fixed rows, then the data rows from the top one until one starts below the view.
        const int fixed = grid->GetFixedRowCount();
        for (int row = 0; row < grid->GetRowCount();
             row = row + 1 == fixed ? fixed + grid->GetTopRow() : row + 1) {
            CRect first;
            if (row >= fixed && grid->GetCellRect(row, 0, &first) && first.top >= client.bottom)
                break;
            for (int col = 0; col < grid->GetColumnCount(); ++col) {
                CRect r;
                if (grid->GetCellRect(row, col, &r)) add(row, col, r, grid->GetItemText(row, col));
            }
        }
    }
    return cells;
}

// The caret of a focused edit box on the screen: the top of its line and the line's height,
// where the page shows an input method's composition. Null for other windows.
nlohmann::json Caret(CWnd& w) {
    auto* edit = dynamic_cast<CEdit*>(&w);
    if (!edit || CWnd::GetFocus() != &w || edit->StandInCaretChar() < 0) return nullptr;
    CPoint at = edit->PosFromChar(static_cast<UINT>(edit->StandInCaretChar()));
    CRect client;
    w.GetClientRect(&client);
    // The box does not scroll sideways: a caret past its right edge is shown at the edge.
    at.x = std::clamp(at.x, 0, std::max(0, client.right - 1));
    w.ClientToScreen(&at);
    return {{"x", at.x}, {"y", at.y}, {"h", StandInTextExtent(StandInFontOf(w.m_hWnd), "").cy}};
}

void Controls(CWnd& w, nlohmann::json& out) {
    if (!w.IsWindowVisible()) return;
    CRect r;
    w.GetWindowRect(&r);
    nlohmann::json c = {{"id", w.GetDlgCtrlID()},
                        {"kind", w.GetClassName()},
                        {"text", GbkToUtf8Lossy(w.GetWindowTextString())},
                        {"enabled", w.IsWindowEnabled() != FALSE},
                        {"focus", CWnd::GetFocus() == &w},
                        {"x", r.left},
                        {"y", r.top},
                        {"w", r.Width()},
                        {"h", r.Height()}};
    nlohmann::json tools = Tools(w);
    if (!tools.empty()) c["tools"] = tools;
    nlohmann::json caret = Caret(w);
    if (!caret.is_null()) c["caret"] = caret;
    nlohmann::json cells = Cells(w);
    if (!cells.empty()) c["cells"] = cells;
    out.push_back(c);
    for (CWnd* c : w.GetChildren())
        if (c) Controls(*c, out);
}

}  // namespace

std::string WindowPicture(CWnd& dialog) { return StandInPictureWindow(dialog.m_hWnd); }

CPoint DialogClientOrigin() {
    // The frame lies on the left and on top, but the caption bar only on top, so only y includes
    // its height.
    return CPoint(CPicture::kFrameWidth, CPicture::kFrameWidth + CPicture::kCaptionHeight);
}

std::vector<CPictureButton> PictureButtons(const std::string& svg) {
    std::vector<CPictureButton> buttons;
    const CPoint origin = DialogClientOrigin();
    // The space after the g keeps longer tag names from matching. The search resumes one character
    // on, not behind the group, so nested groups are found as well.
    for (size_t at = svg.find("<g "); at != std::string::npos; at = svg.find("<g ", at + 1)) {
        const size_t end = svg.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = svg.substr(at, end - at);
        if (AttrOf(tag, "class") != "window" || AttrOf(tag, "data-kind") != "button") continue;
        CPictureButton b;
        long l = 0, t = 0, r = 0, bottom = 0;
        // The four numbers are left, top, right and bottom, not a width and height. A button whose
        // rectangle or id cannot be read is skipped, so that no entry with zeros gets out.
        if (std::sscanf(AttrOf(tag, "data-rect").c_str(), "%ld,%ld,%ld,%ld", &l, &t, &r, &bottom) !=
                4 ||
            std::sscanf(AttrOf(tag, "data-ctrl-id").c_str(), "%d", &b.id) != 1)
            continue;
        // data-rect is in the client coordinates of the picture's top window.
        b.x = static_cast<int>(l + origin.x);
        b.y = static_cast<int>(t + origin.y);
        // For data-rect 10,20,85,43 the width is 75 and the height 23. Only the position is
        // shifted by the origin, as sizes do not depend on it.
        b.w = static_cast<int>(r - l);
        b.h = static_cast<int>(bottom - t);
        buttons.push_back(b);
    }
    return buttons;
}

nlohmann::json ControlMap(CWnd& dialog) {
    nlohmann::json out = nlohmann::json::array();
    Controls(dialog, out);
    return out;
}

std::string ControlMapJson(CWnd& dialog) { return ControlMap(dialog).dump(); }
