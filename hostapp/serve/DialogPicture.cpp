// Plain pictures of dialogs from the toolkit's geometry: boxes, captions and texts.
#include "DialogPicture.h"

#include <nlohmann/json.hpp>

#include "text/gbk.h"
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

void Controls(CWnd& w, nlohmann::json& out) {
    if (!w.IsWindowVisible()) return;
    CRect r;
    w.GetWindowRect(&r);
    out.push_back({{"id", w.GetDlgCtrlID()},
                   {"kind", w.GetClassName()},
                   {"text", GbkToUtf8Lossy(w.GetWindowTextString())},
                   {"enabled", w.IsWindowEnabled() != FALSE},
                   {"x", r.left},
                   {"y", r.top},
                   {"w", r.Width()},
                   {"h", r.Height()}});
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
