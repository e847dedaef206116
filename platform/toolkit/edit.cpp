// Edit boxes: the window class "Edit" and its wrapper.
#include "toolkit/edit.h"

#include <algorithm>

#include "toolkit/gdi.h"
#include "toolkit/internal.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

using tk::Alive;

namespace tk {

namespace {

// Start of the GBK character that ends at byte position pos.
size_t PrevChar(const std::string& s, size_t pos) {
    size_t i = 0, last = 0;
    while (i < pos) {
        last = i;
        i += (static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size()) ? 2 : 1;
    }
    return last;
}

size_t NextChar(const std::string& s, size_t pos) {
    if (pos >= s.size()) return s.size();
    return pos + ((static_cast<unsigned char>(s[pos]) >= 0x81 && pos + 1 < s.size()) ? 2 : 1);
}

}  // namespace

class EditImpl : public CWndClassImpl {
public:
    size_t selStart = 0, selEnd = 0;
    size_t limit = 0;
    int pendingLead = -1;  // the lead byte of a double-byte character being typed

    void Replace(HWND h, const std::string& with) {
        if (h->style & ES_READONLY) return;
        const size_t a = std::min({selStart, selEnd, h->text.size()});
        const size_t b = std::min(std::max(selStart, selEnd), h->text.size());
        std::string text = h->text.substr(0, a) + with + h->text.substr(b);
        if (limit && text.size() > limit) return;
        h->text = text;
        selStart = selEnd = a + with.size();
        h->invalid = true;
        StandInNotifyCommand(h, EN_CHANGE);
    }

    LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) override {
        switch (m) {
            case WM_SETTEXT:
                h->text = lp ? reinterpret_cast<const char*>(lp) : "";
                selStart = selEnd = 0;
                h->invalid = true;
                return TRUE;
            case EM_SETSEL: {
                const size_t n = h->text.size();
                const intptr_t a = static_cast<intptr_t>(wp), b = lp;
                if (a == -1) {
                    selStart = selEnd;
                } else {
                    selStart = std::min(static_cast<size_t>(a), n);
                    selEnd = b < 0 ? n : std::min(static_cast<size_t>(b), n);
                }
                return 0;
            }
            case EM_GETSEL:
                if (wp) *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(selStart);
                if (lp) *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(selEnd);
                return MAKELONG(static_cast<WORD>(selStart), static_cast<WORD>(selEnd));
            case EM_REPLACESEL:
                Replace(h, lp ? reinterpret_cast<const char*>(lp) : "");
                return 0;
            case EM_LIMITTEXT:
                limit = static_cast<size_t>(wp);
                return 0;
            case EM_SETREADONLY:
                h->style = wp ? (h->style | ES_READONLY) : (h->style & ~ES_READONLY);
                return TRUE;
            case WM_CHAR: {
                const unsigned c = static_cast<unsigned>(wp) & 0xff;
                if (pendingLead >= 0) {
                    std::string two{static_cast<char>(pendingLead), static_cast<char>(c)};
                    pendingLead = -1;
                    Replace(h, two);
                    return 0;
                }
                if (c == VK_BACK) {
                    if (selStart == selEnd && selStart > 0) selStart = PrevChar(h->text, selStart);
                    if (selStart != selEnd) Replace(h, "");
                    return 0;
                }
                if (c == VK_RETURN) {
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
                switch (wp) {
                    case VK_DELETE:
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
                        selStart = selEnd = PrevChar(h->text, std::min(selStart, selEnd));
                        break;
                    case VK_RIGHT:
                        selStart = selEnd = NextChar(h->text, std::max(selStart, selEnd));
                        break;
                    default:
                        break;
                }
                return 0;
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
                if (h->style & ES_MULTILINE) code |= DLGC_WANTALLKEYS;
                return code;
            }
            case WM_PAINT: {
                CPaintDC dc(CWnd::FromHandle(h));
                CRect r(0, 0, h->rect.right - h->rect.left, h->rect.bottom - h->rect.top);
                dc.DrawText(h->text, &r, (h->style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
                return 0;
            }
            default:
                return StandInDefaultProc(h, m, wp, lp);
        }
    }

    void Render(HWND h, std::string& out, const std::string&) const override {
        if (h->style & ES_MULTILINE) out += " multiline";
        if (h->style & ES_READONLY) out += " readonly";
        if (h->style & WS_VSCROLL) out += " vscroll";
    }
};

std::unique_ptr<CWndClassImpl> MakeEditImpl() { return std::make_unique<EditImpl>(); }

}  // namespace tk

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("Edit", "", dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    if (m_hWnd) ::SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD a = 0, b = 0;
    if (m_hWnd)
        ::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&a),
                      reinterpret_cast<LPARAM>(&b));
    nStartChar = static_cast<int>(a);
    nEndChar = static_cast<int>(b);
}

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
    const std::string t = GetWindowTextString();
    return 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'));
}
