// Tooltips: tools, relayed mouse moves and texts supplied on request.
#include "toolkit/tooltip.h"

#include <algorithm>

#include "text/gbk.h"
#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/internal.h"

// Shows one tip at a time for rectangular tools registered in other windows. The owner passes its
// mouse messages to RelayEvent, which looks for a tool under the pointer and has TipImpl::Show
// switch to it, taking the text from the tool or asking the tool's window for it. CToolTipCtrl's
// methods reach the shared TipImpl through Tip and do nothing when there is none. Picture and
// Render then report what Show left in shown and shownText.
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

using tk::Alive;

namespace tk {

class TipImpl : public CWndClassImpl {
public:
    // A window and an id together name a tool; rect is in that window's client coordinates, as the
    // relayed mouse positions are.
    struct Tool {
        HWND wnd = nullptr;
        UINT_PTR id = 0;
        CRect rect;
        bool callback = true;
        std::string text;
    };
    std::vector<Tool> tools;
    bool active = true;
    // An index into tools, or -1 when no tip shows.
    int shown = -1;
    std::string shownText;

    // Gives the first match, as AddTool does not refuse duplicates. The pointer is good only until
    // tools next changes.
    Tool* Find(HWND w, UINT_PTR id) {
        for (Tool& t : tools)
            if (t.wnd == w && t.id == id) return &t;
        return nullptr;
    }

    void Show(HWND self, int index) {
        // While the pointer stays on one tool, repeated moves stop here, so its window is not
        // asked for the text again.
        if (index == shown) return;
        shown = index;
        shownText.clear();
        self->style = index < 0 ? (self->style & ~WS_VISIBLE) : (self->style | WS_VISIBLE);
        if (index < 0) return;
        Tool& t = tools[static_cast<size_t>(index)];
        if (!t.callback) {
            shownText = t.text;
            return;
        }
        NMTTDISPINFO info;
        info.hdr.hwndFrom = self;
        info.hdr.idFrom = t.id;
        info.hdr.code = TTN_NEEDTEXT;
        // The tool's window answers by filling info, which lives on this stack frame, so the text
        // is copied out below before returning. It may set lpszText to its own string or write
        // into szText.
        StandInDeliver(t.wnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
        if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK)
            shownText = info.lpszText;
        else
            shownText = info.szText;
    }

    // A tip showing stands just below its tool, left-aligned with it: pale yellow, framed.
    void Picture(HWND h, CPicture& pic) const override {
        // The tool's window may have been destroyed since the tip was shown, and the index may no
        // longer fit the list.
        if (shown < 0 || shown >= static_cast<int>(tools.size()) || !Alive(tools[shown].wnd))
            return;
        const Tool& t = tools[static_cast<size_t>(shown)];
        const HFONT font = StandInFontOf(h);
        const CSize ext = StandInTextExtent(font, shownText);
        pic.DrawAt(t.wnd);
        // The text gets a margin of 4 pixels at the sides and 2 above and below: a 60 by 12 text
        // under a tool with left 10 and bottom 30 gives a tip from (10, 32) to (78, 48).
        const CRect r(t.rect.left, t.rect.bottom + 2, t.rect.left + ext.cx + 8,
                      t.rect.bottom + 2 + ext.cy + 4);
        pic.MoveElement(r);
        pic.AddData("tool", std::to_string(t.id));
        pic.AddData("text", GbkToUtf8Lossy(shownText));
        pic.Fill(r, RGB(255, 255, 225));
        pic.Frame(r, 0);
        pic.Text(r.left + 4, r.top + 2, shownText, GetSysColor(COLOR_WINDOWTEXT), font);
    }

    void Render(HWND, std::string& out, const std::string&) const override {
        out += " tools " + std::to_string(tools.size());
        if (shown >= 0) out += " showing " + StandInQuote(shownText);
    }
};

std::unique_ptr<CWndClassImpl> MakeTipImpl() { return std::make_unique<TipImpl>(); }

}  // namespace tk

namespace {
tk::TipImpl* Tip(HWND h) { return StandInImpl<tk::TipImpl>(h); }
}  // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    return CWnd::Create("tooltips_class32", "", WS_POPUP | dwStyle, CRect(0, 0, 0, 0), pParentWnd,
                        0);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, const RECT* lpRectTool, UINT_PTR nIDTool) {
    tk::TipImpl* t = Tip(m_hWnd);
    if (!t || !pWnd) return FALSE;
    tk::TipImpl::Tool tool;
    tool.wnd = pWnd->m_hWnd;
    tool.id = nIDTool;
    // Without a rectangle the tool covers the client area as it is now; it does not follow a later
    // resize, for which SetToolRect must be called.
    if (lpRectTool)
        tool.rect = *lpRectTool;
    else
        pWnd->GetClientRect(&tool.rect);
    // LPSTR_TEXTCALLBACK is a marker address, not a string, so it is compared as a pointer and
    // must not be read. A null text gives a tool with an empty tip.
    tool.callback = lpszText == LPSTR_TEXTCALLBACK;
    if (!tool.callback && lpszText) tool.text = lpszText;
    t->tools.push_back(tool);
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    tk::TipImpl* t = Tip(m_hWnd);
    if (!t || !pWnd) return;
    std::erase_if(t->tools,
                  [&](const auto& x) { return x.wnd == pWnd->m_hWnd && x.id == nIDTool; });
    // Erasing shifts the tools after the removed one, so the old index could name another tool.
    t->shown = -1;
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, const RECT* lpRect) {
    tk::TipImpl* t = Tip(m_hWnd);
    if (!t || !pWnd || !lpRect) return;
    if (auto* tool = t->Find(pWnd->m_hWnd, nIDTool)) tool->rect = *lpRect;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    tk::TipImpl* t = Tip(m_hWnd);
    if (!t || !pWnd) return;
    // A tip already on show keeps its copy of the old text; the new one is used when Show next
    // switches to this tool.
    if (auto* tool = t->Find(pWnd->m_hWnd, nIDTool)) {
        tool->callback = lpszText == LPSTR_TEXTCALLBACK;
        tool->text = tool->callback || !lpszText ? "" : lpszText;
    }
}

int CToolTipCtrl::GetToolCount() const {
    tk::TipImpl* t = Tip(m_hWnd);
    return t ? static_cast<int>(t->tools.size()) : 0;
}

// Switching off hides the tip at once; switching on shows nothing until the next relayed move over
// a tool.
void CToolTipCtrl::Activate(BOOL bActivate) {
    tk::TipImpl* t = Tip(m_hWnd);
    if (!t) return;
    t->active = bActivate != FALSE;
    if (!t->active) t->Show(m_hWnd, -1);
}

void CToolTipCtrl::RelayEvent(MSG* pMsg) {
    tk::TipImpl* t = Tip(m_hWnd);
    if (!t || !pMsg || !t->active) return;
    if (pMsg->message != WM_MOUSEMOVE && pMsg->message != WM_LBUTTONDOWN &&
        pMsg->message != WM_LBUTTONUP)
        return;
    const POINT pt{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    int hit = -1;
    // The loop does not stop at a match, so where tools overlap the one added last wins.
    for (size_t i = 0; i < t->tools.size(); ++i)
        if (t->tools[i].wnd == pMsg->hwnd && t->tools[i].rect.PtInRect(pt))
            hit = static_cast<int>(i);
    // A press hides the tip, as a click ends hovering.
    if (pMsg->message != WM_MOUSEMOVE) hit = -1;
    t->Show(m_hWnd, hit);
}

std::string CToolTipCtrl::StandInShownText() const {
    tk::TipImpl* t = Tip(m_hWnd);
    return t ? t->shownText : "";
}

// On FALSE the caller's rectangle is left as it was.
BOOL CToolTipCtrl::StandInToolRect(const CWnd* pWnd, UINT_PTR nIDTool, RECT* pRect) const {
    tk::TipImpl* t = Tip(m_hWnd);
    if (!t || !pWnd || !pRect) return FALSE;
    const tk::TipImpl::Tool* tool = t->Find(pWnd->m_hWnd, nIDTool);
    if (!tool) return FALSE;
    *pRect = tool->rect;
    return TRUE;
}
