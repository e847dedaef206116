// Modal dialogs: creation from templates, the modal run, ending, OK/Cancel and dialog keys.
#include "toolkit/dialog.h"

#include <algorithm>

#include "toolkit/ddx.h"
#include "toolkit/gdi.h"
#include "toolkit/resources.h"
#include "toolkit/users/user.h"
#include "toolkit/window/internal.h"

// Runs dialogs built from resource templates. DoModal creates the window and its controls, puts
// the dialog on a shared stack, sends WM_INITDIALOG and then hands the dialog to the current user
// object, which must bring about EndDialog. EndDialog only records the result, so the window lives
// on until DoModal's cleanup destroys it. Enter, Escape and WM_CLOSE become WM_COMMAND messages,
// and OnCommand turns IDOK and IDCANCEL into OnOK and OnCancel. PreTranslateMessage has to see key
// messages before the focused control does, and asks that control which keys it wants to keep.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

using tk::Alive;

namespace {

// Running dialogs, innermost last. CreateFromTemplate takes the last one as owner when no parent
// is given.
std::vector<CDialog*>& Modal() {
    static std::vector<CDialog*> stack;
    return stack;
}

// The type bits are compared as a whole because check boxes and radio buttons share the class name
// "Button".
bool IsPushButton(HWND h) {
    if (!Alive(h) || h->className != "Button") return false;
    const DWORD type = h->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Index among the dialog's controls of the control that is or holds hWnd; the count of
// controls when none does.
size_t ChildIndex(HWND dlg, HWND hWnd) {
    const auto& kids = dlg->children;
    for (HWND h = hWnd; h && Alive(h); h = h->parent)
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i] == h) return i;
    return kids.size();
}

bool TabStop(HWND h) {
    return Alive(h) && (h->style & WS_TABSTOP) && (h->style & WS_VISIBLE) &&
           !(h->style & WS_DISABLED);
}

}  // namespace

const std::vector<CDialog*>& StandInModalDialogs() { return Modal(); }

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // The back pointer is compared so that a window now attached to another object is left alone.
    if (Alive(m_hWnd) && m_hWnd->pWnd == this) DestroyWindow();
}

bool CDialog::CreateFromTemplate(const CDlgTemplate& t) {
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // Without a parent window the innermost running dialog becomes the owner; this works because
    // DoModal pushes the new dialog only after creation.
    if (!owner && !Modal().empty()) owner = Modal().back()->m_hWnd;
    const CRect r(0, 0, t.cx * 2, t.cy * 2);
    HWND h = tk::CreateWindowRaw("#32770", t.caption.c_str(), (t.style & ~WS_CHILD) | WS_VISIBLE, 0,
                                 r, owner, 0);
    if (!h) return false;
    h->pWnd = this;
    m_hWnd = h;
    m_pFont = std::make_unique<CFont>();
    // CreatePointFont counts in tenths of a point, so a 9 point template passes 90. The dialog
    // keeps the font object because the window and its controls use its handle.
    m_pFont->CreatePointFont(t.pointSize * 10, t.fontName.c_str());
    h->font = static_cast<HFONT>(m_pFont->GetSafeHandle());
    m_nDefID = IDOK;
    for (const CDlgItemTemplate& item : t.items) {
        // Template units count as two pixels each, and the far edges come from position plus size:
        // x 10 with cx 50 gives left 20 and right 120.
        const CRect ir(item.x * 2, item.y * 2, (item.x + item.cx) * 2, (item.y + item.cy) * 2);
        const DWORD style = item.style | WS_CHILD | (item.hidden ? 0 : WS_VISIBLE);
        HWND c = tk::CreateWindowRaw(item.className, item.text.c_str(), style, item.exStyle, ir, h,
                                     item.id);
        // On failure the half-built window stays in m_hWnd, and DoModal's cleanup destroys it.
        if (!c || !tk::FinishCreate(c)) return false;
        StandInDeliver(c, WM_SETFONT, reinterpret_cast<WPARAM>(h->font), 0);
        // IDOK stays the default unless the template has a default push button; with several, the
        // last one wins.
        if (item.className == "Button" && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_nDefID = item.id;
    }
    return true;
}

intptr_t CDialog::DoModal() {
    const CResourceSet* res = AfxGetResourceSet();
    const CDlgTemplate* t = res ? res->FindDialog(m_nIDTemplate) : nullptr;
    // A missing template or an existing window gives -1, before any state of this object is
    // changed.
    if (!t || m_hWnd) return -1;
    m_bEnded = false;
    m_nResult = 0;
    // Undoes the run on each way out, exceptions included. The dialog leaves the stack first, then
    // its window is destroyed, and only then does focus return to the window that had it before,
    // if that still exists.
    struct Cleanup {
        CDialog* d;
        HWND prevFocus;
        bool pushed = false;
        ~Cleanup() {
            if (pushed) {
                auto& m = Modal();
                m.erase(std::remove(m.begin(), m.end(), d), m.end());
            }
            d->m_bRunning = false;
            if (Alive(d->m_hWnd)) d->DestroyWindow();
            if (Alive(prevFocus)) ::SetFocus(prevFocus);
        }
    } cleanup{this, ::GetFocus()};
    if (!CreateFromTemplate(*t)) return -1;
    Modal().push_back(this);
    cleanup.pushed = true;
    m_bRunning = true;
    const LRESULT focusDefault = StandInDeliver(m_hWnd, WM_INITDIALOG, 0, 0);
    // A nonzero answer to WM_INITDIALOG asks for the default focus. The handler may already have
    // ended the dialog or destroyed its window, so both are checked again.
    if (focusDefault && !m_bEnded && Alive(m_hWnd)) {
        for (HWND c : m_hWnd->children)
            if (TabStop(c)) {
                GotoDlgCtrl(FromHandle(c));
                break;
            }
    }
    StandInPumpPosted();
    StandInPaintAll();
    // A dialog ended during initialisation or by a posted message never reaches the user.
    if (!m_bEnded) {
        CurrentUser().RunModal(*this);
        StandInPumpPosted();
    }
    if (!m_bEnded)
        throw CUserFailure("the dialog \"" + t->caption + "\" is still open after the user's turn");
    return m_nResult;
}

// Does not close the window: it sets the flag and result that DoModal reads. A second call
// overwrites the first result.
void CDialog::EndDialog(int nResult) {
    m_bEnded = true;
    m_nResult = nResult;
}

// TRUE moves data from controls to members, FALSE the other way. Only CDataExchangeFailure becomes
// a FALSE return; other exceptions pass through to the caller.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

// Returning TRUE lets DoModal focus the first tab stop; an override that sets focus itself returns
// FALSE.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    // When validation fails the dialog stays open with no result recorded.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Sent as a Cancel click, so closing the window takes the same path through OnCommand as the
// Cancel button.
void CDialog::OnClose() { StandInDeliver(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            OnCancel();
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog();
    // The id goes in the low word and the DC_HASDEFID mark in the high word; a multi-line edit
    // checks that mark before it trusts the id.
    if (message == DM_GETDEFID) return MAKELONG(static_cast<WORD>(m_nDefID), DC_HASDEFID);
    if (message == DM_SETDEFID) {
        m_nDefID = static_cast<UINT>(wParam);
        return TRUE;
    }
    if (message == WM_NEXTDLGCTL) {
        // lParam set: wParam is the control to go to; else 0 next, other previous.
        if (lParam)
            GotoDlgCtrl(FromHandle(reinterpret_cast<HWND>(wParam)));
        else
            StepTabStop(wParam == 0);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CDialog::SetDefID(UINT nID) { m_nDefID = nID; }

DWORD CDialog::GetDefID() const { return MAKELONG(static_cast<WORD>(m_nDefID), DC_HASDEFID); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (!pWndCtrl || !Alive(pWndCtrl->m_hWnd)) return;
    pWndCtrl->SetFocus();
    // Focus handlers may destroy the control, hence the second check. The range 0 to -1 selects
    // the whole text, so typing replaces it.
    if (Alive(pWndCtrl->m_hWnd) && pWndCtrl->m_hWnd->className == "Edit")
        StandInDeliver(pWndCtrl->m_hWnd, EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() const { StepTabStop(true); }

void CDialog::PrevDlgCtrl() const { StepTabStop(false); }

void CDialog::StepTabStop(bool bForward) const {
    if (!Alive(m_hWnd)) return;
    const auto& kids = m_hWnd->children;
    const size_t n = kids.size();
    if (n == 0) return;
    const size_t at = ChildIndex(m_hWnd, ::GetFocus());
    // With no focused control, forward starts at the first control, backward at the last.
    size_t i = at < n ? at : (bForward ? n - 1 : 0);
    // Wraps at both ends: with 5 controls, forward from 4 gives (4 + 1) % 5 = 0. The nth step
    // comes back to the starting control, so a lone tab stop is focused again.
    for (size_t step = 0; step < n; ++step) {
        i = bForward ? (i + 1) % n : (i + n - 1) % n;
        if (TabStop(kids[i])) {
            const_cast<CDialog*>(this)->GotoDlgCtrl(FromHandle(kids[i]));
            return;
        }
    }
}

// A group runs from a control with WS_GROUP up to the next one that has it. With the style on
// controls 0, 2 and 5 and the focus on 3, first is 2, last is 4 and count is 3; forward goes from
// 3 to 4, then wraps to 2. Hidden and disabled controls are skipped.
void CDialog::StepInGroup(bool bForward) {
    const auto& kids = m_hWnd->children;
    const size_t at = ChildIndex(m_hWnd, ::GetFocus());
    if (at >= kids.size()) return;
    size_t first = at, last = at;
    while (first > 0 && !(kids[first]->style & WS_GROUP)) --first;
    while (last + 1 < kids.size() && !(kids[last + 1]->style & WS_GROUP)) ++last;
    const size_t count = last - first + 1;
    size_t i = at - first;
    for (size_t step = 1; step < count; ++step) {
        i = bForward ? (i + 1) % count : (i + count - 1) % count;
        HWND c = kids[first + i];
        if (!Alive(c) || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
        GotoDlgCtrl(FromHandle(c));
        // Arriving on an automatic radio button by arrow key also clicks it, so the choice follows
        // the focus.
        if (Alive(c) && c->className == "Button" && (c->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            StandInDeliver(c, BM_CLICK, 0, 0);
        return;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR) return FALSE;
    if (!Alive(m_hWnd)) return FALSE;
    // The message itself goes along in lParam; a multi-line edit takes that as the sign that it
    // sits in a dialog.
    const UINT code = static_cast<UINT>(
        StandInDeliver(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)));
    if (code & DLGC_WANTALLKEYS) return FALSE;
    const UINT key = static_cast<UINT>(pMsg->wParam);
    if (pMsg->message == WM_CHAR) {
        if (code & DLGC_WANTCHARS) return FALSE;
        // Swallows the characters that belong to keys the dialog handles on key-down.
        return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
    }
    switch (key) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return FALSE;
            // GetKeyState is negative while the key is down, so Tab alone goes forward and
            // Shift+Tab backward.
            StepTabStop(GetKeyState(VK_SHIFT) >= 0);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) return FALSE;
            StepInGroup(key == VK_RIGHT || key == VK_DOWN);
            return TRUE;
        case VK_RETURN: {
            HWND f = ::GetFocus();
            UINT id = LOWORD(GetDefID());
            // A focused push button that is a direct child takes Enter in place of the default
            // button.
            if (IsPushButton(f) && f->parent == m_hWnd) id = f->id;
            CWnd* button = GetDlgItem(static_cast<int>(id));
            // A disabled button uses up the key without a command. If no control has the id, the
            // command is still sent with a null handle, so Enter can mean IDOK in a dialog without
            // an OK button.
            if (button && !button->IsWindowEnabled()) return TRUE;
            StandInDeliver(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                           reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
            return TRUE;
        }
        case VK_ESCAPE: {
            CWnd* button = GetDlgItem(IDCANCEL);
            if (button && !button->IsWindowEnabled()) return TRUE;
            StandInDeliver(m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                           reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
            return TRUE;
        }
        default:
            return FALSE;
    }
}
