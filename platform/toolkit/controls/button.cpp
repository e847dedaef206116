// Buttons and static texts: the window classes "Button" and "Static" and their wrappers.
#include "toolkit/controls/button.h"

#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/internal.h"

// Gives buttons and static texts their behaviour and their looks. The wrapper classes hold no
// state and mostly reach the handlers by sending messages to m_hWnd. The check and pressed states
// live in ButtonImpl, while the button's type and group flag sit in h->style and are read again
// for each message. Mouse, key and BM_CLICK input enters through Proc and meets in Click, which
// updates the check state before it notifies the parent. Picture draws a control from that same
// state, and Render adds a short text mark for it.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)

using tk::Alive;

namespace tk {

class ButtonImpl : public CWndClassImpl {
public:
    // 0 is clear, 1 is checked, and 2 is the third state, which Render shows as [-].
    int check = 0;
    // Lets the release tell whether the press began on this button. BM_SETSTATE sets it too,
    // without a mouse.
    bool pressed = false;

    // The type is a number in the low style bits, not a set of flags, so it has to be masked out
    // and compared as a whole.
    static DWORD Type(HWND h) { return h->style & BS_TYPEMASK; }
    // The class name is tested as well because the same low bits mean something else in other
    // window classes, such as the alignment of a static text.
    static bool IsRadio(HWND h) {
        return h->className == "Button" &&
               (Type(h) == BS_RADIOBUTTON || Type(h) == BS_AUTORADIOBUTTON);
    }

    // The types without AUTO in their name fall to the default case: their check stays as it is,
    // and the parent's handler has to set it. The notification comes last, so a handler that asks
    // for the check sees the new value, and nothing here touches the window after the handler has
    // run.
    void Click(HWND h) {
        switch (Type(h)) {
            case BS_AUTOCHECKBOX:
                check = check ? 0 : 1;
                break;
            case BS_AUTO3STATE:
                // Cycles 0, 1, 2 and back to 0.
                check = (check + 1) % 3;
                break;
            case BS_AUTORADIOBUTTON:
                CheckInGroup(h);
                break;
            default:
                break;
        }
        h->invalid = true;
        StandInNotifyCommand(h, BN_CLICKED);
    }

    // Checks this radio and unchecks the other radios of its group.
    void CheckInGroup(HWND h) {
        // Set before the parent is looked at, so a radio without a parent still becomes checked.
        check = 1;
        HWND parent = h->parent;
        if (!parent) return;
        const auto& kids = parent->children;
        size_t at = 0;
        while (at < kids.size() && kids[at] != h) ++at;
        // Walks back to the nearest sibling with WS_GROUP, or to the first child when there is
        // none. With children A (WS_GROUP), B, C and D (WS_GROUP), a click on C starts at A,
        // clears A and B, and stops at D.
        size_t first = at;
        while (first > 0 && !(kids[first]->style & WS_GROUP)) --first;
        for (size_t k = first; k < kids.size(); ++k) {
            // The first one is exempt because it normally carries the WS_GROUP that opens this
            // very group.
            if (k != first && (kids[k]->style & WS_GROUP)) break;
            // Other controls inside the group are passed over without ending it.
            if (kids[k] != h && IsRadio(kids[k])) {
                if (auto* other = StandInImpl<ButtonImpl>(kids[k])) {
                    other->check = 0;
                    kids[k]->invalid = true;
                }
            }
        }
    }

    LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) override {
        const DWORD type = Type(h);
        const bool group = type == BS_GROUPBOX;
        switch (m) {
            case BM_GETCHECK:
                return check;
            case BM_SETCHECK:
                check = static_cast<int>(wp);
                h->invalid = true;
                return 0;
            case BM_GETSTATE:
                // The low two bits carry the check and the next bit the press: a checked, pressed
                // button answers 1 | 4 = 5.
                return (check & 3) | (pressed ? 4 : 0);
            case BM_SETSTATE:
                pressed = wp != 0;
                h->invalid = true;
                return 0;
            case BM_SETSTYLE:
                // Replaces the type bits alone, so flags such as WS_GROUP and WS_DISABLED survive
                // the change.
                h->style = (h->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wp) & BS_TYPEMASK);
                h->invalid = true;
                return 0;
            case BM_CLICK:
                if (!(h->style & WS_DISABLED)) Click(h);
                return 0;
            case WM_LBUTTONDOWN:
                if (group) return 0;
                ::SetFocus(h);
                pressed = true;
                // With the capture, the release arrives here even if the pointer has left the
                // button, so the press can be ended without a click.
                CWnd::FromHandle(h)->SetCapture();
                return 0;
            case WM_LBUTTONUP: {
                if (group) return 0;
                // Kept before the flag is cleared, since a release whose press began elsewhere
                // must not count as a click.
                const bool was = pressed;
                pressed = false;
                if (::GetCapture() == h) ::ReleaseCapture();
                const CPoint pt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
                // Moved to the origin because the mouse point is in client coordinates, while
                // h->rect is not.
                const CRect client(0, 0, h->rect.right - h->rect.left,
                                   h->rect.bottom - h->rect.top);
                if (was && client.PtInRect(pt) && Alive(h)) Click(h);
                return 0;
            }
            case WM_KEYDOWN:
                // Space clicks at once on the key press, without passing through the pressed
                // state.
                if (wp == VK_SPACE && !group) Click(h);
                return 0;
            // Tells the dialog's keyboard handling what kind of control this is. The two push
            // button answers differ so that the dialog can tell which one is the default.
            case WM_GETDLGCODE:
                if (group) return DLGC_STATIC;
                if (IsRadio(h)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
                if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
                if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
                return DLGC_BUTTON;
            case WM_PAINT: {
                CPaintDC dc(CWnd::FromHandle(h));
                CRect r(0, 0, h->rect.right - h->rect.left, h->rect.bottom - h->rect.top);
                // An owner-drawn button gets no caption here, as its look comes from what its
                // owner paints.
                if (type != BS_OWNERDRAW) dc.DrawText(h->text, &r, DT_SINGLELINE | DT_VCENTER);
                return 0;
            }
            default:
                return StandInDefaultProc(h, m, wp, lp);
        }
    }

    void Picture(HWND h, CPicture& pic) const override;

    // Push buttons that are not the default, group boxes and owner-drawn buttons add nothing to
    // the text.
    void Render(HWND h, std::string& out, const std::string&) const override {
        const DWORD type = Type(h);
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
            type == BS_AUTO3STATE)
            out += check == 1 ? " [x]" : (check == 2 ? " [-]" : " [ ]");
        else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
            out += check ? " (o)" : " ( )";
        else if (type == BS_DEFPUSHBUTTON)
            out += " default";
    }
};

class StaticImpl : public CWndClassImpl {
public:
    void Picture(HWND h, CPicture& pic) const override;
    LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) override {
        if (m == WM_GETDLGCODE) return DLGC_STATIC;
        // Without SS_NOTIFY a press gets the default handling and the parent hears nothing from
        // here.
        if (m == WM_LBUTTONDOWN && (h->style & SS_NOTIFY)) {
            StandInNotifyCommand(h, 0);
            return 0;
        }
        return StandInDefaultProc(h, m, wp, lp);
    }
};

void ButtonImpl::Picture(HWND h, CPicture& pic) const {
    const DWORD type = Type(h);
    const HFONT font = StandInFontOf(h);
    const CRect r(0, 0, h->rect.right - h->rect.left, h->rect.bottom - h->rect.top);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const bool box = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                     type == BS_AUTO3STATE;
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    if (type == BS_OWNERDRAW) {
        // Drawn by the object that owns it: what it painted.
        pic.Replay(h->paint);
    } else if (type == BS_GROUPBOX) {
        // An etched frame from the middle of the caption down, the caption over it.
        const CSize ext = StandInTextExtent(font, h->text);
        // Half the caption's height, so the top line runs through the middle of the text: a
        // caption 12 high puts it at 6.
        const int mid = static_cast<int>(ext.cy) / 2;
        const CRect frame(0, mid, r.right, r.bottom);
        pic.Edge3d(frame, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
        // The same frame moved by one pixel with the colours swapped, which puts a light line
        // beside each dark one and reads as a groove.
        pic.Edge3d(CRect(1, mid + 1, r.right, r.bottom), GetSysColor(COLOR_3DHILIGHT),
                   GetSysColor(COLOR_3DSHADOW));
        if (!h->text.empty()) {
            // Leaves 2 pixels on each side of the text. A caption 40 wide clears 8 to 52 and is
            // written from 10. The fill has to come after the edges and before the text, or the
            // line would run through the caption.
            const CRect cap(8, 0, 8 + ext.cx + 4, ext.cy);
            pic.Fill(cap, GetSysColor(COLOR_BTNFACE));
            pic.DrawText(h->text, CRect(cap.left + 2, 0, cap.right, cap.bottom), text, font,
                         DT_SINGLELINE);
        }
    } else if (box || radio) {
        pic.AddData("check", std::to_string(check));
        const int size = 13;
        // A 13 pixel square centred in the height: in a box 21 high it spans 4 to 17.
        const CRect mark(0, (r.Height() - size) / 2, size, (r.Height() - size) / 2 + size);
        if (box)
            pic.CheckBox(mark, check, false);
        else
            pic.RadioMark(mark, check != 0, false);
        pic.DrawText(h->text, CRect(size + 4, 0, r.right, r.bottom), text, font,
                     DT_SINGLELINE | DT_VCENTER);
        if (pic.Focused()) {
            const CSize ext = StandInTextExtent(font, h->text);
            const int top = (r.Height() - static_cast<int>(ext.cy)) / 2;
            // One pixel outside the text on each side. The text starts at 17, so a caption 40 wide
            // gets a frame from 16 to 58.
            pic.Frame(CRect(size + 3, top - 1, size + 5 + ext.cx, top + ext.cy + 1), 0, true);
        }
    } else {
        // Any type not matched above ends here and is drawn as a push button.
        if (type == BS_DEFPUSHBUTTON) pic.AddData("default", "1");
        pic.PushButton(r, h->text, font, type == BS_DEFPUSHBUTTON, pressed);
    }
}

void StaticImpl::Picture(HWND h, CPicture& pic) const {
    const CRect r(0, 0, h->rect.right - h->rect.left, h->rect.bottom - h->rect.top);
    // The alignment is a value in the low two bits, so it is compared rather than tested bit by
    // bit. Anything but centre or right is drawn from the left.
    const DWORD align = h->style & 0x3;
    pic.DrawText(
        h->text, r, GetSysColor(COLOR_WINDOWTEXT), StandInFontOf(h),
        DT_WORDBREAK | (align == SS_CENTER ? DT_CENTER : (align == SS_RIGHT ? DT_RIGHT : 0)));
}

// Both handler classes are local to this source, so the rest of the toolkit gets them only through
// the base class.
std::unique_ptr<CWndClassImpl> MakeButtonImpl() { return std::make_unique<ButtonImpl>(); }
std::unique_ptr<CWndClassImpl> MakeStaticImpl() { return std::make_unique<StaticImpl>(); }

}  // namespace tk

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    return CWnd::Create("Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// Without a window the answer is 0, the same as for an unchecked button.
int CButton::GetCheck() const {
    return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)) : 0;
}

void CButton::SetCheck(int nCheck) {
    if (m_hWnd) ::SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

UINT CButton::GetState() const {
    return m_hWnd ? static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0)) : 0;
}

void CButton::SetState(BOOL bHighlight) {
    if (m_hWnd) ::SendMessage(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(bHighlight), 0);
}

// Reads the type from the window style instead of sending a message, so it reflects an earlier
// SetButtonStyle.
UINT CButton::GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
    if (m_hWnd) ::SendMessage(m_hWnd, BM_SETSTYLE, nStyle, bRedraw);
}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    return CWnd::Create("Static", lpszText, dwStyle, rect, pParentWnd, nID);
}
