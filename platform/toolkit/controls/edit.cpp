// Edit boxes: the window class "Edit" and its wrapper.
#include "toolkit/edit.h"

#include <algorithm>
#include <vector>

#include "toolkit/controls/edit_text.h"
#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/internal.h"

// Implements the edit box twice over: EditImpl holds the behaviour behind the window class "Edit",
// and CEdit is a thin wrapper that mostly sends it messages. Text lives in the window as bytes,
// while the selection, scroll position and typing state live in EditImpl. Typing, deleting and
// EM_REPLACESEL change the text through Replace, and caret moves go through Select; both then
// bring the caret into view. Drawing and mouse hits share the same line layout from Lines and
// LineTop, so a change to one of these moves both together.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

using tk::Alive;

namespace tk {

class EditImpl : public CWndClassImpl {
public:
    // Byte offsets into the text, not character counts. selEnd may be smaller than selStart, so
    // code that needs a range orders the two first.
    size_t selStart = 0, selEnd = 0;
    // Largest text size in bytes that Replace accepts; 0 means no limit.
    size_t limit = 0;
    int pendingLead = -1;  // the lead byte of a double-byte character being typed
    int topLine = 0;       // first visible line of a multi-line edit
    // Set once a dialog has asked for the key codes with a message attached, and not cleared
    // afterwards. DialogKey does nothing until then.
    bool dialogMode = false;

    static bool Multi(HWND h) { return (h->style & ES_MULTILINE) != 0; }
    static int Width(HWND h) { return h->rect.right - h->rect.left; }
    static int LineHeight(HWND h) { return StandInTextExtent(StandInFontOf(h), "").cy; }
    static int LinesOf(HWND h, const std::string& text) {
        if (!Multi(h)) return 1;
        return static_cast<int>(StandInWrapText(StandInFontOf(h), text, Width(h)).size());
    }
    // Counts whole lines only, and at least one, so paging still moves in a very low box: a height
    // of 50 with lines of 16 gives 3.
    static int Visible(HWND h) {
        const int lh = LineHeight(h);
        const int n = lh > 0 ? (h->rect.bottom - h->rect.top) / lh : 1;
        return n > 0 ? n : 1;
    }
    // Keeps the last page full: with 10 lines and 3 visible the top line stops at 7. Callers may
    // pass values out of range, and a repaint is asked for only when the top line really changes.
    void SetTop(HWND h, int line) {
        const int maxTop = std::max(0, LinesOf(h, h->text) - Visible(h));
        const int top = std::clamp(line, 0, maxTop);
        if (top != topLine) h->invalid = true;
        topLine = top;
    }
    // With ES_AUTOVSCROLL the caret's line stays in view.
    void FollowCaret(HWND h) {
        if (!Multi(h) || !(h->style & ES_AUTOVSCROLL)) return;
        const size_t caret = std::min(selEnd, h->text.size());
        // Wrapping just the text before the caret and counting its lines gives the caret's line,
        // counted from 0.
        const int line = LinesOf(h, h->text.substr(0, caret)) - 1;
        if (line < topLine)
            SetTop(h, line);
        else if (line >= topLine + Visible(h))
            SetTop(h, line - Visible(h) + 1);
    }
    // ---- where the text stands: the picture draws it there and clicks are aimed at it ----
    struct Line {
        std::string text;
        size_t start;  // byte offset of the line in the text
    };
    // Space in pixels between the window edge and the text. Picture also draws the sunken frame
    // when this is above 1.
    static int Inset(HWND h) {
        return ((h->style & WS_BORDER) || (h->exStyle & WS_EX_CLIENTEDGE)) ? 3 : 1;
    }
    // The lines shown, with the offsets where they start in the text.
    static std::vector<Line> Lines(HWND h) {
        std::vector<Line> lines;
        if (!Multi(h)) return {{h->text, 0}};
        size_t at = 0;
        for (const std::string& l : StandInWrapText(StandInFontOf(h), h->text, Width(h))) {
            // Wrapping gives only strings, so each offset is found again by searching on from the
            // end of the line before. If "ab\r\ncd" wraps to "ab" and "cd", the first starts at 0,
            // the search resumes at 2 and finds "cd" at 4. A line that is not found keeps the
            // current position.
            const size_t found = h->text.find(l, at);
            at = found == std::string::npos ? at : found;
            lines.push_back({l, at});
            at += l.size();
        }
        // At least one line is returned even for empty text; LineOf, PosFromChar and CharFromPos
        // index the result without checking.
        if (lines.empty()) lines.push_back({"", 0});
        return lines;
    }
    // The client y of the top of line i.
    int LineTop(HWND h, size_t i) const {
        const int lh = LineHeight(h);
        if (!Multi(h)) return (h->rect.bottom - h->rect.top - lh) / 2;
        return Inset(h) + (static_cast<int>(i) - topLine) * lh;
    }
    // The line that holds position pos: the last one starting at or before it.
    static size_t LineOf(const std::vector<Line>& lines, size_t pos) {
        size_t i = 0;
        while (i + 1 < lines.size() && lines[i + 1].start <= pos) ++i;
        return i;
    }
    // The client point of the caret at position pos: left of its character, at its line's top.
    CPoint PosFromChar(HWND h, size_t pos) const {
        const std::vector<Line> lines = Lines(h);
        const size_t i = LineOf(lines, pos);
        const Line& l = lines[i];
        // A position past the end of its line, as inside a line break, is drawn at the line's end.
        const size_t in = std::min(pos > l.start ? pos - l.start : 0, l.text.size());
        return CPoint(Inset(h) + static_cast<int>(
                                     StandInTextExtent(StandInFontOf(h), l.text.substr(0, in)).cx),
                      LineTop(h, i));
    }
    // The position nearest the client point: its line's boundary nearest its x; or, `under`,
    // the start of the character under it.
    size_t CharFromPos(HWND h, int x, int y, bool under = false) const {
        const std::vector<Line> lines = Lines(h);
        size_t i = 0;
        if (Multi(h)) {
            const int lh = std::max(1, LineHeight(h));
            const int dy = y - LineTop(h, 0);
            const int line = dy < 0 ? 0 : dy / lh;
            i = std::min(static_cast<size_t>(line), lines.size() - 1);
        }
        const HFONT font = StandInFontOf(h);
        return lines[i].start + (under ? EditCharUnderX(font, lines[i].text, x - Inset(h))
                                       : EditCharFromX(font, lines[i].text, x - Inset(h)));
    }

    // ---- the selection: selStart is its anchor, selEnd the caret ----
    void Select(HWND h, size_t anchor, size_t caret) {
        // Both ends are cut to the text length but not swapped, because their order tells which
        // end the caret is on. The view follows the caret even if nothing changed, so a selection
        // call can scroll back to it.
        const size_t n = h->text.size();
        anchor = std::min(anchor, n);
        caret = std::min(caret, n);
        if (anchor != selStart || caret != selEnd) h->invalid = true;
        selStart = anchor;
        selEnd = caret;
        FollowCaret(h);
    }
    // The caret moves to pos; with Shift held the anchor stays, so the selection grows.
    void MoveCaret(HWND h, size_t pos) {
        Select(h, GetKeyState(VK_SHIFT) < 0 ? selStart : pos, pos);
    }
    bool dragging = false;  // the button went down in the edit and is still held

    // The key-downs a multi-line edit in dialog mode handles for its parent; true when the
    // key was one of them.
    bool DialogKey(HWND h, UINT vk) {
        // Needed because a multi-line edit asks for all keys, which makes the dialog's own key
        // handling step aside. A false return lets the key go on to normal editing.
        if (!Multi(h) || !dialogMode || !h->parent) return false;
        HWND parent = h->parent;
        switch (vk) {
            case VK_ESCAPE:
                ::PostMessage(parent, WM_CLOSE, 0, 0);
                return true;
            case VK_RETURN: {
                // With ES_WANTRETURN the key is left alone here, and the WM_CHAR that follows
                // inserts the line break.
                if (h->style & ES_WANTRETURN) return false;
                const LRESULT def = StandInDeliver(parent, DM_GETDEFID, 0, 0);
                // Without a default button the key is used up and does nothing.
                if (HIWORD(static_cast<uintptr_t>(def)) != DC_HASDEFID) return true;
                const WORD id = LOWORD(static_cast<uintptr_t>(def));
                HWND button = nullptr;
                for (HWND c : parent->children)
                    if (Alive(c) && c->id == id) button = c;
                // A missing or disabled default button gets no command, yet the key still counts
                // as handled.
                if (button && !(button->style & WS_DISABLED))
                    StandInDeliver(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(button));
                return true;
            }
            case VK_TAB:
                // With lParam 0 the parent reads wParam as a direction: 0 is the next control, 1
                // the previous one.
                StandInDeliver(parent, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
                return true;
            default:
                return false;
        }
    }

    // Replaces the selected bytes, or inserts at the caret when nothing is selected, and leaves
    // the caret after the new text. Read-only edits ignore it, and that covers EM_REPLACESEL as
    // well as typing.
    void Replace(HWND h, const std::string& with) {
        if (h->style & ES_READONLY) return;
        const size_t a = std::min({selStart, selEnd, h->text.size()});
        const size_t b = std::min(std::max(selStart, selEnd), h->text.size());
        std::string text = h->text.substr(0, a) + with + h->text.substr(b);
        // Text that would be too long is refused whole, not cut. With a limit of 10 and 8 bytes
        // present, inserting 3 fails, but replacing 1 selected byte with 3 gives exactly 10 and is
        // accepted.
        if (limit && text.size() > limit) return;
        h->text = text;
        selStart = selEnd = a + with.size();
        h->invalid = true;
        FollowCaret(h);
        // Sent last, so the parent's handler finds the text, selection and scroll position already
        // up to date.
        StandInNotifyCommand(h, EN_CHANGE);
    }

    LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) override {
        switch (m) {
            // Replaces everything without going through Replace: read-only and the limit do not
            // apply, and no EN_CHANGE is sent. Selection and scrolling restart at 0 because the
            // old offsets mean nothing in the new text.
            case WM_SETTEXT:
                h->text = lp ? reinterpret_cast<const char*>(lp) : "";
                selStart = selEnd = 0;
                topLine = 0;
                h->invalid = true;
                return TRUE;
            case EM_SETSEL: {
                // The caret stands at the end given, before or after the start.
                const size_t n = h->text.size();
                // Read as signed values so that -1 can be recognised. A start of -1 drops the
                // selection and leaves the caret in place; a negative end means the end of the
                // text, so 0 and -1 on 12 bytes select 0 to 12.
                const intptr_t a = static_cast<intptr_t>(wp), b = lp;
                if (a == -1)
                    Select(h, selEnd, selEnd);
                else
                    Select(h, static_cast<size_t>(a), b < 0 ? n : static_cast<size_t>(b));
                return 0;
            }
            case EM_GETSEL: {
                // The start and the end in order, wherever the caret stands.
                const DWORD a = static_cast<DWORD>(std::min(selStart, selEnd));
                const DWORD b = static_cast<DWORD>(std::max(selStart, selEnd));
                // Either pointer may be null. The return value holds only 16 bits for each end, so
                // callers with longer texts need the pointers.
                if (wp) *reinterpret_cast<DWORD*>(wp) = a;
                if (lp) *reinterpret_cast<DWORD*>(lp) = b;
                return MAKELONG(static_cast<WORD>(a), static_cast<WORD>(b));
            }
            case EM_REPLACESEL:
                Replace(h, lp ? reinterpret_cast<const char*>(lp) : "");
                return 0;
            case EM_LIMITTEXT:
                // Only later edits are checked against the limit; text already in the box stays as
                // it is.
                limit = static_cast<size_t>(wp);
                return 0;
            case EM_GETLINECOUNT:
                return LinesOf(h, h->text);
            case EM_GETFIRSTVISIBLELINE:
                return Multi(h) ? topLine : 0;
            case EM_LINESCROLL:
                if (!Multi(h)) return FALSE;
                // lParam is a signed line count, negative to scroll up; SetTop keeps the result in
                // range.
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
                        // The thumb position arrives as a line number in the high word, so it
                        // can't go beyond 65535.
                        SetTop(h, HIWORD(wp));
                        break;
                    default:
                        break;
                }
                return 0;
            }
            case EM_SETREADONLY:
                // The state is kept in the window style, where Replace, Picture and Render read
                // it.
                h->style = wp ? (h->style | ES_READONLY) : (h->style & ~ES_READONLY);
                return TRUE;
            case WM_CHAR: {
                const unsigned c = static_cast<unsigned>(wp) & 0xff;
                // Comes before the other tests, because the second byte of a pair must be taken as
                // it is, even if its value would mean something else alone. Both bytes go in with
                // one Replace, so the limit can't split them and the parent gets one EN_CHANGE.
                // pendingLead is cleared first because that notification may run other code.
                if (pendingLead >= 0) {
                    std::string two{static_cast<char>(pendingLead), static_cast<char>(c)};
                    pendingLead = -1;
                    Replace(h, two);
                    return 0;
                }
                if (c == VK_BACK) {
                    // With no selection, Backspace first selects the character before the caret
                    // and then deletes it like any selection. At the start of the text nothing is
                    // selected, so Replace is not called and no EN_CHANGE goes out.
                    if (selStart == selEnd && selStart > 0)
                        selStart = EditPrevChar(h->text, selStart);
                    if (selStart != selEnd) Replace(h, "");
                    return 0;
                }
                if (c == VK_RETURN) {
                    // Enter adds a line break only with both styles set; otherwise the character
                    // is dropped.
                    if ((h->style & ES_MULTILINE) && (h->style & ES_WANTRETURN)) Replace(h, "\r\n");
                    return 0;
                }
                if (c == 0x01) {  // Ctrl+A selects the whole text, the caret at its end
                    Select(h, 0, h->text.size());
                    return 0;
                }
                if (c < 0x20 || c == 0x7f) return 0;
                // Nothing is inserted yet: a byte from 0x81 up waits in pendingLead until the next
                // WM_CHAR completes the pair.
                if (c >= 0x81) {
                    pendingLead = static_cast<int>(c);
                    return 0;
                }
                Replace(h, std::string(1, static_cast<char>(c)));
                return 0;
            }
            case WM_KEYDOWN:
                // Dialog keys come first, or Escape, Enter and Tab would be lost to the dialog.
                // The return follows at once, without using the window again after the parent has
                // run its handlers.
                if (DialogKey(h, static_cast<UINT>(wp))) return 0;
                switch (wp) {
                    case VK_DELETE:
                        // With no selection, the caret end is moved over the next character so
                        // that Replace removes it; selStart stays and marks where the caret ends
                        // up.
                        if (selStart == selEnd) selEnd = EditNextChar(h->text, selEnd);
                        Replace(h, "");
                        break;
                    case VK_HOME:
                        MoveCaret(h, 0);
                        break;
                    case VK_END:
                        MoveCaret(h, h->text.size());
                        break;
                    // With Shift the caret steps from where it stands; without, from the
                    // selection's side it goes to.
                    case VK_LEFT:
                        // With 3 to 6 selected in single-byte text, Left without Shift goes to 2
                        // and Right to 7: each steps on from its edge of the selection rather than
                        // stopping at it.
                        MoveCaret(h, EditPrevChar(h->text, GetKeyState(VK_SHIFT) < 0
                                                               ? selEnd
                                                               : std::min(selStart, selEnd)));
                        break;
                    case VK_RIGHT:
                        MoveCaret(h, EditNextChar(h->text, GetKeyState(VK_SHIFT) < 0
                                                               ? selEnd
                                                               : std::max(selStart, selEnd)));
                        break;
                    default:
                        break;
                }
                FollowCaret(h);
                return 0;
            case WM_LBUTTONDOWN: {
                ::SetFocus(h);
                // Setting the focus sends notifications whose handlers may destroy this window, so
                // nothing below may run before this check.
                if (!Alive(h)) return 0;
                // The caret goes to the click (Shift held: the selection grows to it) and
                // follows the pointer while the button is held.
                MoveCaret(h, CharFromPos(h, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
                dragging = true;
                // Capture keeps mouse moves and the button release coming here when the pointer
                // leaves the box.
                CWnd::FromHandle(h)->SetCapture();
                return 0;
            }
            case WM_MOUSEMOVE:
                // The anchor stays where the press put it and only the caret moves. A pointer
                // above or below the text picks the first or last line.
                if (dragging && (wp & MK_LBUTTON))
                    Select(h, selStart, CharFromPos(h, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
                return 0;
            case WM_LBUTTONUP:
                if (dragging) {
                    // Cleared before the capture is let go, since releasing it sends
                    // WM_CAPTURECHANGED back here. Capture that another window has taken in the
                    // meantime is left alone.
                    dragging = false;
                    if (::GetCapture() == h) ::ReleaseCapture();
                }
                return 0;
            case WM_LBUTTONDBLCLK: {
                ::SetFocus(h);
                if (!Alive(h)) return 0;
                // Asks for the character under the pointer, not the nearest boundary: a click on
                // the right half of a word's last letter would otherwise round to the position
                // after the word.
                const auto word =
                    EditWordAt(h->text, CharFromPos(h, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), true));
                Select(h, word.first, word.second);
                return 0;
            }
            // Losing the capture ends the drag, even if the button release never arrives here.
            case WM_CAPTURECHANGED:
                dragging = false;
                return 0;
            case EM_POSFROMCHAR: {
                const CPoint p = PosFromChar(h, static_cast<size_t>(wp));
                // Each coordinate is cut to 16 bits, so a y of -45 travels as 0xFFD3;
                // CEdit::PosFromChar restores the sign.
                return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
            }
            case EM_CHARFROMPOS: {
                const size_t pos = CharFromPos(h, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
                const size_t line = LineOf(Lines(h), pos);
                // Position in the low word and line in the high word, each cut to 16 bits. The
                // line counts from the start of the text, not from the first visible line.
                return MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(line));
            }
            case WM_SETFOCUS:
                StandInNotifyCommand(h, EN_SETFOCUS);
                return 0;
            case WM_KILLFOCUS:
                StandInNotifyCommand(h, EN_KILLFOCUS);
                return 0;
            case WM_GETDLGCODE: {
                // A single-line edit keeps characters and arrows but not Tab, Enter or Escape
                // key-downs, which the dialog handles. A multi-line edit asks for all keys and
                // then serves the dialog keys itself through DialogKey. A message in lParam shows
                // that a dialog is asking, which a plain query does not.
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

    // Adds the edit's state to a text description; the top line is given only once the text is
    // scrolled.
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
    if (Inset(h) > 1) pic.Sunken(r);
    const int lineHeight = LineHeight(h);
    // Ordered and cut to the text length, while caret below keeps the real caret end, which can be
    // either side of the selection.
    const size_t a = std::min({selStart, selEnd, h->text.size()});
    const size_t b = std::min(std::max(selStart, selEnd), h->text.size());
    const size_t caret = std::min(selEnd, h->text.size());
    const bool focus = pic.Focused();
    pic.AddData("selection", std::to_string(a) + "," + std::to_string(b));
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const std::vector<Line> lines = Lines(h);
    const size_t caretLine = LineOf(lines, caret);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i].text;
        const size_t start = lines[i].start;
        const size_t end = start + line.size();
        const int y = LineTop(h, i);
        // Maps a position in the text to the client x on this line; pos must lie between start and
        // end, or the subtraction would wrap around.
        auto x = [&](size_t pos) {
            return Inset(h) +
                   static_cast<int>(StandInTextExtent(font, line.substr(0, pos - start)).cx);
        };
        // Both ranges exclude their end, so a selection that only touches this line does not
        // count.
        if (focus && b > a && a < end && b > start) {
            // The part of the selection on this line, which splits it into text before,
            // highlighted text and text after. For a line from 10 to 20 and a selection from 4 to
            // 14, the first piece is empty, 10 to 14 is highlighted and 14 to 20 is plain.
            const size_t s0 = std::max(a, start), s1 = std::min(b, end);
            pic.DrawText(line.substr(0, s0 - start), CRect(x(start), y, r.right, y + lineHeight),
                         text, font, DT_SINGLELINE);
            pic.Fill(CRect(x(s0), y, x(s1), y + lineHeight), GetSysColor(COLOR_HIGHLIGHT));
            pic.DrawText(line.substr(s0 - start, s1 - s0), CRect(x(s0), y, r.right, y + lineHeight),
                         GetSysColor(COLOR_HIGHLIGHTTEXT), font, DT_SINGLELINE);
            pic.DrawText(line.substr(s1 - start), CRect(x(s1), y, r.right, y + lineHeight), text,
                         font, DT_SINGLELINE);
        } else {
            pic.DrawText(line, CRect(x(start), y, r.right, y + lineHeight), text, font,
                         DT_SINGLELINE);
        }
        // The caret is drawn after its line's text and highlight, so neither covers it. It shows
        // even with a selection, at the end that moves.
        if (focus && i == caretLine) {
            const CPoint at = PosFromChar(h, caret);
            pic.Line(at.x, at.y, at.x, at.y + lineHeight, 0);
            pic.AddData("caret", std::to_string(caret));
        }
    }
}

// Hands out the base class, so code elsewhere can create the edit behaviour without seeing
// EditImpl.
std::unique_ptr<CWndClassImpl> MakeEditImpl() { return std::make_unique<EditImpl>(); }

}  // namespace tk

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("Edit", "", dwStyle, rect, pParentWnd, nID);
}

// The third argument has no effect here: the edit scrolls to the caret whenever it has
// ES_AUTOVSCROLL. A negative int keeps its sign in the cast, which the -1 cases of EM_SETSEL rely
// on.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    if (m_hWnd) ::SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

// Gives 0 and 0 without a window. Reading through the pointers avoids the 16-bit limit of the
// message's return value.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD a = 0, b = 0;
    if (m_hWnd)
        ::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&a),
                      reinterpret_cast<LPARAM>(&b));
    nStartChar = static_cast<int>(a);
    nEndChar = static_cast<int>(b);
}

// The second argument is ignored, so no undo choice is passed on.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL) {
    if (m_hWnd) ::SendMessage(m_hWnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::LimitText(int nChars) {
    if (m_hWnd) ::SendMessage(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

// Returns FALSE only when there is no window; the message itself answers TRUE whichever way the
// state is set.
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return m_hWnd ? static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETREADONLY, bReadOnly, 0)) : FALSE;
}

int CEdit::GetLineCount() const {
    return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0)) : 0;
}

int CEdit::GetFirstVisibleLine() const {
    return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0)) : 0;
}

// Scrolls vertically only; the second argument is ignored. A single-line edit returns FALSE.
BOOL CEdit::LineScroll(int nLines, int) {
    return m_hWnd ? static_cast<BOOL>(::SendMessage(m_hWnd, EM_LINESCROLL, 0, nLines)) : FALSE;
}

CPoint CEdit::PosFromChar(UINT nChar) const {
    if (!m_hWnd) return CPoint(-1, -1);
    const auto v = static_cast<uintptr_t>(::SendMessage(m_hWnd, EM_POSFROMCHAR, nChar, 0));
    // The int16_t casts bring back negative coordinates, which are normal for lines scrolled off
    // the top. They also mean that (-1, -1) for a missing window can't be told from a real point
    // by value alone.
    return CPoint(static_cast<int16_t>(LOWORD(v)), static_cast<int16_t>(HIWORD(v)));
}

int CEdit::CharFromPos(CPoint pt) const {
    return m_hWnd
               ? static_cast<int>(::SendMessage(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)))
               : -1;
}

// Reads the caret straight from EditImpl, because GetSel returns the ends in order and so hides
// which one is the caret. Gives -1 without a window or an EditImpl.
int CEdit::StandInCaretChar() const {
    const auto* impl = m_hWnd ? StandInImpl<tk::EditImpl>(m_hWnd) : nullptr;
    return impl ? static_cast<int>(std::min(impl->selEnd, m_hWnd->text.size())) : -1;
}
