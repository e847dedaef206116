// Plain pictures of dialogs from the toolkit's geometry: boxes, captions and texts.
#include "DialogPicture.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gridctrl/GridCtrl.h"
#include "text/gbk.h"
#include "toolkit/listctrl.h"
#include "toolkit/tooltip.h"
#include "toolkit/wnd.h"

namespace {

constexpr int kLine = 16;  // pixels between the text lines of a box

std::string Escape(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += ' ';
        else
            out += c;
    }
    return out;
}

// The window's own rendering: the first line names it, further lines show its rows.
std::vector<std::string> Lines(const CWnd& w) {
    std::string text;
    w.StandInRender(text, "");
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(GbkToUtf8Lossy(text.substr(start, nl - start)));
        start = nl + 1;
    }
    return lines;
}

void Box(CWnd& w, const CRect& origin, std::string& out) {
    if (!w.IsWindowVisible()) return;
    CRect r;
    w.GetWindowRect(&r);
    r.OffsetRect(-origin.left, -origin.top);
    const bool top = w.GetParent() == nullptr || w.GetStyle() & WS_POPUP;
    const std::string kind = w.GetClassName();
    out += "<g data-id=\"" + std::to_string(w.GetDlgCtrlID()) + "\">";
    out += "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) +
           "\" width=\"" + std::to_string(r.Width()) + "\" height=\"" + std::to_string(r.Height()) +
           "\" fill=\"" + (top ? "#f0f0f0" : "#ffffff") + "\" fill-opacity=\"" +
           (top ? "1" : "0.6") + "\" stroke=\"" + (w.IsWindowEnabled() ? "#404040" : "#b0b0b0") +
           "\"/>";
    const std::string caption = GbkToUtf8Lossy(w.GetWindowTextString());
    std::vector<std::string> lines;
    if (!top) {
        lines = Lines(w);
        if (!lines.empty()) lines[0] = caption;  // the caption reads better than the kind
    } else {
        lines.push_back(caption);
    }
    int y = r.top + 13;
    for (const std::string& line : lines) {
        if (y > r.bottom + 2 && !top) break;
        out += "<text x=\"" + std::to_string(r.left + 3) + "\" y=\"" + std::to_string(y) +
               "\" fill=\"" + (w.IsWindowEnabled() ? "#000000" : "#909090") + "\">" + Escape(line) +
               "</text>";
        y += kLine;
    }
    out += "</g>\n";
    for (CWnd* c : w.GetChildren())
        if (c) Box(*c, origin, out);
}

// A rectangle of the window's client area as [x, y, w, h] on the screen.
nlohmann::json OnScreen(const CWnd& w, CRect r) {
    w.ClientToScreen(&r);
    return {r.left, r.top, r.Width(), r.Height()};
}

// The tools of a tooltip the window owns (a caption bar's buttons): id and rectangle.
nlohmann::json Tools(const CWnd& w) {
    nlohmann::json tools = nlohmann::json::array();
    for (HWND h : StandInTopLevelWindows()) {
        auto* tip = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(h));
        CWnd* owner = tip ? tip->GetParent() : nullptr;
        if (!owner || owner->m_hWnd != w.m_hWnd) continue;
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
        for (int row = 0; row < grid->GetRowCount(); ++row)
            for (int col = 0; col < grid->GetColumnCount(); ++col) {
                CRect r;
                if (grid->GetCellRect(row, col, &r)) add(row, col, r, grid->GetItemText(row, col));
            }
    }
    return cells;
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
    nlohmann::json cells = Cells(w);
    if (!cells.empty()) c["cells"] = cells;
    out.push_back(c);
    for (CWnd* c : w.GetChildren())
        if (c) Controls(*c, out);
}

}  // namespace

std::string BoxPicture(CWnd& dialog) {
    CRect r;
    dialog.GetWindowRect(&r);
    const CRect origin(0, 0, 0, 0);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(r.right) + "\" height=\"" + std::to_string(r.bottom) +
                      "\" font-family=\"'Noto Sans CJK SC', sans-serif\" font-size=\"12\">\n";
    Box(dialog, origin, svg);
    svg += "</svg>\n";
    return svg;
}

std::string ControlMapJson(CWnd& dialog) {
    nlohmann::json out = nlohmann::json::array();
    Controls(dialog, out);
    return out.dump();
}
