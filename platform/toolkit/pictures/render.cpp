// Text rendering of windows and the quoting of texts in renderings.
#include "toolkit/pictures/render.h"

#include "toolkit/window/internal.h"
#include "toolkit/wnd.h"

using tk::Alive;

std::string StandInQuote(const std::string& text) {
    std::string out(1, '"');
    for (char c : text) {
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            default:
                out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

void CWnd::StandInRender(std::string& out, const std::string& indent) const {
    HWND h = m_hWnd;
    if (!Alive(h)) return;
    const std::string kind = h->pClass && !h->pClass->kind.empty() ? h->pClass->kind : "window";
    out.append(indent).append(kind);
    if (h->parent) out.append(" ").append(std::to_string(h->id));
    out.append(" ").append(StandInQuote(h->text));
    if (h->style & WS_DISABLED) out += " disabled";
    if (!(h->style & WS_VISIBLE)) out += " hidden";
    if (::GetFocus() == h) out += " focus";
    if (h->impl) h->impl->Render(h, out, indent);
}

bool CWnd::StandInQuery(const std::string&, std::string*) const { return false; }

namespace {

void RenderTree(HWND h, const std::string& indent, std::string& out) {
    if (!Alive(h)) return;
    CWnd::FromHandle(h)->StandInRender(out, indent);
    out += "\n";
    for (HWND c : h->children) RenderTree(c, indent + "  ", out);
    // Windows it owns (tooltips) follow its children; owned dialogs are rendered on their own.
    for (HWND o : tk::Sys().order)
        if (Alive(o) && o->owner == h && o->className != "#32770")
            RenderTree(o, indent + "  ", out);
}

}  // namespace

std::string StandInRenderWindow(HWND hWnd) {
    std::string out;
    RenderTree(hWnd, "", out);
    return out;
}
