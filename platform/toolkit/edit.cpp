// Edit boxes: the window class "Edit" and its wrapper.
#include "toolkit/edit.h"

#include <algorithm>

#include "toolkit/gdi.h"
#include "toolkit/internal.h"
#include "toolkit/picture.h"

// Implements the edit box as EditImpl, which reacts to window messages, and CEdit, whose methods
// only send those messages. The text lives in the window, while selection, length limit and scroll
// position live in EditImpl. Typing, deleting and EM_REPLACESEL all end in Replace, which applies
// the read-only style and the limit, places the caret and notifies the parent. Scrolling ends in
// SetTop, which keeps the first line in range. Offsets count bytes of GBK text, so caret steps go
// through PrevChar and NextChar to avoid splitting a character.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

using tk::Alive;

namespace tk {

namespace {

// Start of the GBK character that ends at byte position pos.
size_t PrevChar(const std::string& s, size_t pos) {
    // Walks from the start because a trail byte can look like a lead byte, so stepping back from
    // pos would be ambiguous. For "A" followed by a two-byte character and pos 3, i goes 0, 1, 3
    // and the result is 1. Position 0 gives 0.
    size_t i = 0, last = 0;
    while (i < pos) {
        last = i;
        i += (static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size()) ? 2 : 1;
    }
    return last;
}

// At the end of the text the position stays put, and a lead byte with nothing after it counts as
// one byte.
size_t NextChar(const std::string& s, size_t pos) {
    if (pos >= s.size()) return s.size();
    return pos + ((static_cast<unsigned char>(s[pos]) >= 0x81 && pos + 1 < s.size()) ? 2 : 1);
}

}  // namespace

class EditImpl : public CWndClassImpl {
public:
    // Byte offsets; selEnd is the caret. EM_SETSEL may leave selStart above selEnd, so code that
    // needs a range orders the two and clamps them to the text.
    size_t selStart = 0, selEnd = 0;
    // Largest text size in bytes; 0 means no limit.
    size_t limit = 0;
    // It is -1 when no lead byte is waiting.
    int pendingLead = -1;  // the lead byte of a double-byte character being typed
    int topLine = 0;       // first visible line of a multi-line edit
    bool dialogMode = false;

    static bool Multi(HWND h) { return (h->style & ES_MULTILINE) != 0; }
    static int Width(HWND h) { return h->rect.right - h->rect.left; }
    static int LineHeight(HWND h) { return StandInTextExtent(StandInFontOf(h), "").cy; }
    static int LinesOf(HWND h, const std::string& text) {
        if (!Multi(h)) return 1;
        return static_cast<int>(StandInWrapText(StandInFontOf(h), text, Width(h)).size());
    }
    static int Visible(HWND h) {
        const int lh = LineHeight(h);
        // Counts whole lines only: a height of 50 with lines of 16 shows 3. A box lower than one
        // line still counts as 1, so paging always moves.
        const int n = lh > 0 ? (h->rect.bottom - h->rect.top) / lh : 1;
        return n > 0 ? n : 1;
    }
    void SetTop(HWND h, int line) {
        // The last page stays full: 10 lines with 3 visible allow a top of at most 7, and a text
        // that fits always has top 0. Callers may therefore pass any line, even a negative one.
        const int maxTop = std::max(0, LinesOf(h, h->text) - Visible(h));
        const int top = std::clamp(line, 0, maxTop);
        if (top != topLine) h->invalid = true;
        topLine = top;
    }
    // With ES_AUTOVSCROLL the caret's line stays in view.
    void FollowCaret(HWND h) {
        if (!Multi(h) || !(h->style & ES_AUTOVSCROLL)) return;
        const size_t caret = std::min(selEnd, h->text.size());
        const int line = LinesOf(h, h->text.substr(0, caret)) - 1;
        if (line < topLine)
            SetTop(h, line);
        else if (line >= topLine + Visible(h))
            SetTop(h, line - Visible(h) + 1);
    }
    // The key-downs a multi-line edit in dialog mode handles for its parent; true when the
    // key was one of them.
    bool DialogKey(HWND h, UINT vk) {
        // False hands the key back to the edit's own handling in WM_KEYDOWN; true means it is used
        // up, even where nothing happened.
        if (!Multi(h) || !dialogMode || !h->parent) return false;
        HWND parent = h->parent;
        switch (vk) {
            case VK_ESCAPE:
                ::PostMessage(parent, WM_CLOSE, 0, 0);
                return true;
            case VK_RETURN: {
                // The line break itself is inserted later, by WM_CHAR.
                if (h->style & ES_WANTRETURN) return false;
                const LRESULT def = StandInDeliver(parent, DM_GETDEFID, 0, 0);
                // Without a default button Enter is still consumed.
                if (HIWORD(static_cast<uintptr_t>(def)) != DC_HASDEFID) return true;
                const WORD id = LOWORD(static_cast<uintptr_t>(def));
                HWND button = nullptr;
                // If several live children share the id, the last one is taken.
                for (HWND c : parent->children)
                    if (Alive(c) && c->id == id) button = c;
                if (button && !(button->style & WS_DISABLED))
                    StandInDeliver(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(button));
                return true;
            }
            case VK_TAB:
                // A wParam of 1 means the previous control and 0 the next; the zero lParam marks
                // the move as relative.
                StandInDeliver(parent, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
                return true;
            default:
                return false;
        }
    }

    void Replace(HWND h, const std::string& with) {
        if (h->style & ES_READONLY) return;
        // Orders and clamps the selection, so a backward one such as 5 to 2 replaces bytes 2 to 5.
        const size_t a = std::min({selStart, selEnd, h->text.size()});
        const size_t b = std::min(std::max(selStart, selEnd), h->text.size());
        std::string text = h->text.substr(0, a) + with + h->text.substr(b);
        // The limit applies to the resulting text, and an insertion that breaks it is refused
        // whole, not cut. With limit 5, adding "xy" to "abcd" changes nothing, but replacing a
        // selected "d" by "xy" fits.
        if (limit && text.size() > limit) return;
        h->text = text;
        selStart = selEnd = a + with.size();
        h->invalid = true;
        FollowCaret(h);
        // Sent last, so a parent that reads the edit in its handler sees the new text and caret.
        StandInNotifyCommand(h, EN_CHANGE);
    }

    LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) override {
        switch (m) {
            // Bypasses Replace: read-only style and limit do not apply, and no EN_CHANGE is sent.
            case WM_SETTEXT:
                h->text = lp ? reinterpret_cast<const char*>(lp) : "";
                selStart = selEnd = 0;
                topLine = 0;
                h->invalid = true;
                return TRUE;
            case EM_SETSEL: {
                const size_t n = h->text.size();
                const intptr_t a = static_cast<intptr_t>(wp), b = lp;
                // A start of -1 collapses the selection at the caret. Otherwise a negative end
                // means the end of the text, so 0 and -1 select everything.
                if (a == -1) {
                    selStart = selEnd;
                } else {
                    selStart = std::min(static_cast<size_t>(a), n);
                    selEnd = b < 0 ? n : std::min(static_cast<size_t>(b), n);
                }
                FollowCaret(h);
                return 0;
            }
            case EM_GETSEL:
                if (wp) *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(selStart);
                if (lp) *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(selEnd);
                // The return value has 16 bits for each offset, so in texts beyond 65535 bytes
                // only the DWORDs above hold the full values.
                return MAKELONG(static_cast<WORD>(selStart), static_cast<WORD>(selEnd));
            case EM_REPLACESEL:
                Replace(h, lp ? reinterpret_cast<const char*>(lp) : "");
                return 0;
            case EM_LIMITTEXT:
                // Text already longer than the new limit is kept.
                limit = static_cast<size_t>(wp);
                return 0;
            case EM_GETLINECOUNT:
                return LinesOf(h, h->text);
            case EM_GETFIRSTVISIBLELINE:
                return Multi(h) ? topLine : 0;
            case EM_LINESCROLL:
                if (!Multi(h)) return FALSE;
                // The count is signed; negative values scroll up.
                SetTop(h, topLine + static_cast<int>(static_cast<intptr_t>(lp)));
                return TRUE;
            case WM_VSCROLL: {
                if (!Multi(h)) return 0;
                switch (LOWORD(wp)) {
                    case SB_LINEUP:
                        SetTop(h, topLine - 1);
                        break;
                    case SB_LINEDOWN:
                        SetTop(h, topLine + 1);
                        break;
                    case SB_PAGEUP:
                        SetTop(h, topLine - Visible(h));
                        break;
                    case SB_PAGEDOWN:
                        SetTop(h, topLine + Visible(h));
                        break;
                    case SB_THUMBPOSITION:
                    case SB_THUMBTRACK:
                        SetTop(h, HIWORD(wp));
                        break;
                    default:
                        break;
                }
                return 0;
            }
            case EM_SETREADONLY:
                h->style = wp ? (h->style | ES_READONLY) : (h->style & ~ES_READONLY);
                return TRUE;
            case WM_CHAR: {
                const unsigned c = static_cast<unsigned>(wp) & 0xff;
                // Comes before the tests below so that the second byte is always joined to its
                // lead. Both bytes go in by one Replace, so the limit accepts or refuses the
                // character as a whole.
                if (pendingLead >= 0) {
                    std::string two{static_cast<char>(pendingLead), static_cast<char>(c)};
                    pendingLead = -1;
                    Replace(h, two);
                    return 0;
                }
                if (c == VK_BACK) {
                    // Without a selection, Backspace first selects the character before the caret,
                    // one or two bytes, and the replacement then removes it. At offset 0 nothing
                    // is selected and no EN_CHANGE goes out.
                    if (selStart == selEnd && selStart > 0) selStart = PrevChar(h->text, selStart);
                    if (selStart != selEnd) Replace(h, "");
                    return 0;
                }
                if (c == VK_RETURN) {
                    // Takes two bytes of the limit. Other edits swallow Enter.
                    if ((h->style & ES_MULTILINE) && (h->style & ES_WANTRETURN)) Replace(h, "\r\n");
                    return 0;
                }
                if (c < 0x20 || c == 0x7f) return 0;
                if (c >= 0x81) {
                    pendingLead = static_cast<int>(c);
                    return 0;
                }
                Replace(h, std::string(1, static_cast<char>(c)));
                return 0;
            }
            case WM_KEYDOWN:
                // Dialog keys come first, so in dialog mode Esc, Tab and an unwanted Enter never
                // reach the caret handling.
                if (DialogKey(h, static_cast<UINT>(wp))) return 0;
                switch (wp) {
                    case VK_DELETE:
                        // Mirrors Backspace: the character after the caret is selected, then
                        // removed.
                        if (selStart == selEnd) selEnd = NextChar(h->text, selEnd);
                        Replace(h, "");
                        break;
                    case VK_HOME:
                        selStart = selEnd = 0;
                        break;
                    case VK_END:
                        selStart = selEnd = h->text.size();
                        break;
                    case VK_LEFT:
                        // With a selection, Left steps from its lower edge and Right from its
                        // upper one: 2 to 5 in plain ASCII gives 1 or 6.
                        selStart = selEnd = PrevChar(h->text, std::min(selStart, selEnd));
                        break;
                    case VK_RIGHT:
                        selStart = selEnd = NextChar(h->text, std::max(selStart, selEnd));
                        break;
                    default:
                        break;
                }
                FollowCaret(h);
                return 0;
            // A click only takes the focus; caret and selection stay as they were.
            case WM_LBUTTONDOWN:
                ::SetFocus(h);
                return 0;
            case WM_SETFOCUS:
                StandInNotifyCommand(h, EN_SETFOCUS);
                return 0;
            case WM_KILLFOCUS:
                StandInNotifyCommand(h, EN_KILLFOCUS);
                return 0;
            case WM_GETDLGCODE: {
                UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
                if (Multi(h)) {
                    code |= DLGC_WANTALLKEYS;
                    if (lp) dialogMode = true;
                }
                return code;
            }
            case WM_PAINT: {
                CPaintDC dc(CWnd::FromHandle(h));
                CRect r(0, 0, h->rect.right - h->rect.left, h->rect.bottom - h->rect.top);
                if (Multi(h)) {
                    // Lines above the first visible one stand above the client area.
                    r.top -= topLine * LineHeight(h);
                    dc.DrawText(h->text, &r, DT_WORDBREAK);
                } else {
                    dc.DrawText(h->text, &r, DT_SINGLELINE);
                }
                return 0;
            }
            default:
                return StandInDefaultProc(h, m, wp, lp);
        }
    }

    void Picture(HWND h, CPicture& pic) const override;

    void Render(HWND h, std::string& out, const std::string&) const override {
        if (h->style & ES_MULTILINE) out += " multiline";
        if (h->style & ES_READONLY) out += " readonly";
        if (h->style & WS_VSCROLL) out += " vscroll";
        if (Multi(h) && topLine > 0) out += " top " + std::to_string(topLine);
    }
};

// A white box (grey when read-only or disabled), sunken when it has a border; the text from
// the first visible line; with the focus the selection in the highlight colours and the caret.
void EditImpl::Picture(HWND h, CPicture& pic) const {
    const CRect r(0, 0, h->rect.right - h->rect.left, h->rect.bottom - h->rect.top);
    const HFONT font = StandInFontOf(h);
    const bool grey = (h->style & ES_READONLY) || pic.Disabled();
    pic.Fill(r, grey ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
    const bool border = (h->style & WS_BORDER) || (h->exStyle & WS_EX_CLIENTEDGE);
    if (border) pic.Sunken(r);
    const int inset = border ? 3 : 1;
    const int lineHeight = LineHeight(h);
    const size_t a = std::min({selStart, selEnd, h->text.size()});
    const size_t b = std::min(std::max(selStart, selEnd), h->text.size());
    const size_t caret = std::min(selEnd, h->text.size());
    const bool focus = pic.Focused();
    // Recorded with or without the focus, unlike the highlight and the caret.
    pic.AddData("selection", std::to_string(a) + "," + std::to_string(b));
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // The lines with the byte offsets where they start in the text.
    std::vector<std::pair<std::string, size_t>> lines;
    if (Multi(h)) {
        size_t at = 0;
        for (const std::string& l : StandInWrapText(font, h->text, Width(h))) {
            // Finds each wrapped line in the text again, because wrapping may drop characters
            // between lines. If "ab\r\ncd" wraps to "ab" and "cd", they start at 0 and 4.
            // Searching from the end of the previous line keeps equal lines apart.
            const size_t found = h->text.find(l, at);
            at = found == std::string::npos ? at : found;
            lines.push_back({l, at});
            at += l.size();
        }
    } else {
        lines.push_back({h->text, 0});
    }
    // Scrolled-off lines get positions above the box; a single line is centred vertically.
    int y = Multi(h) ? inset - topLine * lineHeight : (r.Height() - lineHeight) / 2;
    for (const auto& entry : lines) {
        const std::string& line = entry.first;
        const size_t start = entry.second;
        const size_t end = start + line.size();
        // Takes an offset in the whole text, which must lie between start and end of this line.
        auto x = [&](size_t pos) {
            return inset +
                   static_cast<int>(StandInTextExtent(font, line.substr(0, pos - start)).cx);
        };
        if (focus && b > a && a < end && b > start) {
            // Cuts the selection to this line: 15 to 30 on a line holding bytes 10 to 20
            // highlights 15 to 20. The line is then drawn in three pieces.
            const size_t s0 = std::max(a, start), s1 = std::min(b, end);
            pic.DrawText(line.substr(0, s0 - start), CRect(inset, y, r.right, y + lineHeight), text,
                         font, DT_SINGLELINE);
            pic.Fill(CRect(x(s0), y, x(s1), y + lineHeight), GetSysColor(COLOR_HIGHLIGHT));
            pic.DrawText(line.substr(s0 - start, s1 - s0), CRect(x(s0), y, r.right, y + lineHeight),
                         GetSysColor(COLOR_HIGHLIGHTTEXT), font, DT_SINGLELINE);
            pic.DrawText(line.substr(s1 - start), CRect(x(s1), y, r.right, y + lineHeight), text,
                         font, DT_SINGLELINE);
        } else {
            pic.DrawText(line, CRect(inset, y, r.right, y + lineHeight), text, font, DT_SINGLELINE);
        }
        // An offset that ends one line and starts the next belongs to the next, so the caret is
        // drawn once; only the last line accepts its own end. Comparing addresses tells the last
        // line from an earlier one with the same text.
        if (focus && caret >= start &&
            (caret < end || (caret == end && &line == &lines.back().first))) {
            pic.Line(x(caret), y, x(caret), y + lineHeight, 0);
            pic.AddData("caret", std::to_string(caret));
        }
        y += lineHeight;
    }
}

std::unique_ptr<CWndClassImpl> MakeEditImpl() { return std::make_unique<EditImpl>(); }

}  // namespace tk

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("Edit", "", dwStyle, rect, pParentWnd, nID);
}

// The third argument has no effect; the caret is followed as EM_SETSEL does it.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    if (m_hWnd) ::SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

// Without a window both results are 0.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD a = 0, b = 0;
    if (m_hWnd)
        ::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&a),
                      reinterpret_cast<LPARAM>(&b));
    nStartChar = static_cast<int>(a);
    nEndChar = static_cast<int>(b);
}

// A null text acts as an empty one and deletes the selection.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL) {
    if (m_hWnd) ::SendMessage(m_hWnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::LimitText(int nChars) {
    if (m_hWnd) ::SendMessage(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return m_hWnd ? static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETREADONLY, bReadOnly, 0)) : FALSE;
}

int CEdit::GetLineCount() const {
    return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0)) : 0;
}

int CEdit::GetFirstVisibleLine() const {
    return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0)) : 0;
}

// The column count is ignored. The result is FALSE for a single-line edit and TRUE for a
// multi-line one, even if it was already at its limit.
BOOL CEdit::LineScroll(int nLines, int) {
    return m_hWnd ? static_cast<BOOL>(::SendMessage(m_hWnd, EM_LINESCROLL, 0, nLines)) : FALSE;
}
