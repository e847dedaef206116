// A person's actions on a running dialog, delivered as input messages.
#include "toolkit/users/driver.h"

#include "toolkit/app.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/caption.h"
#include "toolkit/controls/listview.h"
#include "toolkit/listctrl.h"
#include "toolkit/pictures/render.h"
#include "toolkit/users/user.h"
#include "toolkit/window/internal.h"

using tk::Alive;

namespace {

// Turns a user's actions into the messages a window would get for them. Actions named by a control
// id pass through Usable first, which refuses a closed dialog and a missing, hidden or disabled
// control. Pointer actions then meet in Mouse, which moves the cursor, chooses the receiving
// window and pumps the message, while keys and scrolling call tk::PumpInput directly. Settle
// follows, so a step sees the effects of the one before.
std::string StripAmp(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A mark before another character is dropped, so "&Close" gives "Close"; of the pair in
        // "A&&B" the first is kept and the second dropped, giving "A&B".
        if (s[i] == '&' && i + 1 < s.size() && s[i + 1] != '&') continue;
        out += s[i];
    }
    return out;
}

}  // namespace

void CDialogDriver::Settle() {
    // Handlers run here may invalidate windows, so pumping comes before painting.
    StandInPumpPosted();
    StandInPaintAll();
}

std::string CDialogDriver::Render() const {
    return Alive(m_dialog.m_hWnd) ? StandInRenderWindow(m_dialog.m_hWnd) : "(closed)\n";
}

void CDialogDriver::Fail(const std::string& what) const {
    throw CUserFailure(what + "\n" + Render());
}

void CDialogDriver::CheckOpen(const std::string& action) const {
    // A dialog that has ended counts as closed even while its window still exists.
    if (!m_dialog.StandInIsRunning() || m_dialog.StandInHasEnded() || !Alive(m_dialog.m_hWnd))
        throw CUserFailure(action + ": the dialog \"" + m_dialog.GetWindowTextString() +
                           "\" is no longer open");
}

CWnd* CDialogDriver::Control(UINT id) const {
    CWnd* w = m_dialog.GetDlgItem(static_cast<int>(id));
    if (!w) Fail("the dialog has no control " + std::to_string(id));
    return w;
}

CWnd* CDialogDriver::FindControlByCaption(const std::string& caption) const {
    for (CWnd* c : m_dialog.GetChildren())
        if (StripAmp(c->GetWindowTextString()) == StripAmp(caption)) return c;
    return nullptr;
}

CWnd* CDialogDriver::ControlByCaption(const std::string& caption) const {
    if (CWnd* c = FindControlByCaption(caption)) return c;
    Fail("the dialog has no control captioned \"" + caption + "\"");
}

int CDialogDriver::Checked(UINT id) const {
    return static_cast<int>(::SendMessage(Control(id)->m_hWnd, BM_GETCHECK, 0, 0));
}

CWnd* CDialogDriver::Usable(UINT id, const std::string& action) const {
    CheckOpen(action);
    CWnd* w = Control(id);
    if (!w->IsWindowVisible()) Fail(action + ": control " + std::to_string(id) + " is hidden");
    if (!w->IsWindowEnabled()) Fail(action + ": control " + std::to_string(id) + " is disabled");
    return w;
}

void CDialogDriver::Mouse(UINT message, CWnd* pWnd, CPoint pt, UINT keys) {
    if (!pWnd || !Alive(pWnd->m_hWnd)) return;
    CPoint screen = pt;
    pWnd->ClientToScreen(&screen);
    StandInSetCursorPos(screen.x, screen.y);
    // The caption bar of the dialog is the window system's, not the window's.
    if (!::GetCapture() && StandInCaptionMouse(pWnd->m_hWnd, message, screen, keys)) {
        Settle();
        return;
    }
    HWND target = pWnd->m_hWnd;
    CPoint local = pt;
    // A captured mouse sends the message to the capturing window, with the point converted through
    // screen coordinates: screen (105, 55) becomes (15, 15) for a window whose client area starts
    // at (90, 40).
    if (HWND cap = ::GetCapture()) {
        target = cap;
        local = screen;
        CWnd::FromHandle(cap)->ScreenToClient(&local);
    }
    // The held Ctrl key is mirrored into the mouse flags, which is how ClickListCell's bCtrl
    // reaches a handler that reads just the flags.
    if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
    // WM_NCMOUSEMOVE carries screen coordinates, unlike the client-area messages.
    if (message == WM_NCMOUSEMOVE) local = screen;
    tk::PumpInput({target, message, keys, MAKELPARAM(local.x, local.y)});
    Settle();
}

void CDialogDriver::MouseMove(CWnd* pWnd, CPoint pt) { Mouse(WM_MOUSEMOVE, pWnd, pt, 0); }
void CDialogDriver::NcMouseMove(CWnd* pWnd, CPoint pt) { Mouse(WM_NCMOUSEMOVE, pWnd, pt, 0); }
void CDialogDriver::MouseDown(CWnd* pWnd, CPoint pt, UINT keys) {
    Mouse(WM_LBUTTONDOWN, pWnd, pt, keys | MK_LBUTTON);
}
void CDialogDriver::MouseUp(CWnd* pWnd, CPoint pt, UINT keys) {
    Mouse(WM_LBUTTONUP, pWnd, pt, keys);
}

void CDialogDriver::ClickAt(CWnd* pWnd, CPoint pt, UINT keys) {
    // The handle is saved up front because a handler may destroy the window, and its CWnd with it;
    // the later tests then need not touch pWnd.
    HWND h = pWnd ? pWnd->m_hWnd : nullptr;
    MouseMove(pWnd, pt);
    if (!Alive(h)) return;
    MouseDown(pWnd, pt, keys);
    if (!Alive(h)) return;
    MouseUp(pWnd, pt, keys);
}

void CDialogDriver::DoubleClickAt(CWnd* pWnd, CPoint pt) {
    HWND h = pWnd ? pWnd->m_hWnd : nullptr;
    ClickAt(pWnd, pt);
    if (!Alive(h)) return;
    Mouse(WM_LBUTTONDBLCLK, pWnd, pt, MK_LBUTTON);
    if (!Alive(h)) return;
    MouseUp(pWnd, pt, 0);
}

void CDialogDriver::Click(UINT id) {
    CWnd* w = Usable(id, "click " + std::to_string(id));
    CRect r;
    w->GetClientRect(&r);
    ClickAt(w, r.CenterPoint());
}

void CDialogDriver::Click(const std::string& caption) {
    CheckOpen("click \"" + caption + "\"");
    Click(static_cast<UINT>(ControlByCaption(caption)->GetDlgCtrlID()));
}

void CDialogDriver::Tick(UINT id, bool bTicked) {
    CWnd* w = Usable(id, "tick " + std::to_string(id));
    // An indeterminate box counts as unticked: asking for a tick clicks it, asking for none leaves
    // it.
    const bool now = ::SendMessage(w->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (now != bTicked) Click(id);
}

void CDialogDriver::PickRadio(UINT id) { Click(id); }

void CDialogDriver::Type(UINT id, const std::string& text) {
    CWnd* w = Usable(id, "type into " + std::to_string(id));
    CRect r;
    w->GetClientRect(&r);
    ClickAt(w, r.CenterPoint());
    if (!Alive(w->m_hWnd)) return;
    ::SendMessage(w->m_hWnd, EM_SETSEL, 0, -1);
    // Typing replaces the selection; an empty text types nothing, so Delete has to remove it.
    if (text.empty())
        PressKey(VK_DELETE);
    else
        TypeChars(text);
}

void CDialogDriver::TypeChars(const std::string& text) {
    CheckOpen("type \"" + text + "\"");
    // Going through unsigned char keeps bytes from 0x80 up positive: 0xC4 is sent as 196, and a
    // two-byte GBK character becomes two WM_CHAR messages.
    for (unsigned char c : text) {
        HWND target = ::GetFocus() ? ::GetFocus() : m_dialog.m_hWnd;
        tk::PumpInput({target, WM_CHAR, c, 1});
        Settle();
    }
}

void CDialogDriver::PressKey(UINT vk, bool bCtrl, bool bShift) {
    CheckOpen("press key " + std::to_string(vk));
    // Holds a modifier down for the lifetime of the object, so it is released even when a handler
    // throws out of the pump. Just the key state changes; no WM_KEYDOWN is sent for Ctrl or Shift.
    struct Hold {
        int vk;
        bool on;
        Hold(int key, bool down) : vk(key), on(down) {
            if (on) StandInSetKeyDown(vk, true);
        }
        ~Hold() {
            if (on) StandInSetKeyDown(vk, false);
        }
    } ctrl(VK_CONTROL, bCtrl), shift(VK_SHIFT, bShift);
    HWND target = ::GetFocus() ? ::GetFocus() : m_dialog.m_hWnd;
    tk::PumpInput({target, WM_KEYDOWN, vk, 1});
    // Delivers the WM_CHAR that TranslateMessage queued for the key, so it comes before WM_KEYUP.
    Settle();
    // The key press may have moved the focus, as Tab does in a dialog; the release goes to the
    // window that has it now.
    HWND up = ::GetFocus() ? ::GetFocus() : m_dialog.m_hWnd;
    tk::PumpInput({up, WM_KEYUP, vk, 1});
    Settle();
}

void CDialogDriver::ClickListCell(UINT id, int row, int col, bool bCtrl) {
    const std::string action = "click list " + std::to_string(id) + " cell " + std::to_string(row) +
                               "," + std::to_string(col);
    CWnd* w = Usable(id, action);
    auto* list = StandInImpl<tk::ListImpl>(w->m_hWnd);
    if (!list) Fail(action + ": not a list");
    if (row < 0 || row >= static_cast<int>(list->items.size()) || col < 0 ||
        col >= static_cast<int>(list->cols.size()))
        Fail(action + ": no such cell");
    CRect cell = list->CellRect(w->m_hWnd, row, col);
    if (col == 0) cell.left += 4;
    CRect client;
    w->GetClientRect(&client);
    const CPoint pt((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    // The click lands on the cell's centre, so a partly visible cell still fails when its centre
    // is outside the client area or behind the header.
    if (!client.PtInRect(pt) || pt.y < list->HeaderHeight(w->m_hWnd))
        Fail(action + ": the cell is out of view");
    if (bCtrl) StandInSetKeyDown(VK_CONTROL, true);
    ClickAt(w, pt);
    if (bCtrl) StandInSetKeyDown(VK_CONTROL, false);
}

void CDialogDriver::ClickListEmpty(UINT id) {
    const std::string action = "click list " + std::to_string(id) + " below the rows";
    CWnd* w = Usable(id, action);
    auto* list = StandInImpl<tk::ListImpl>(w->m_hWnd);
    if (!list) Fail(action + ": not a list");
    CRect client;
    w->GetClientRect(&client);
    // The vertical scroll position is taken as the number of rows scrolled off the top: 10 rows at
    // position 7 leave 3, and with a 20-pixel header and 16-pixel rows y is 20 + 48 + 2 = 70.
    const int visibleRows = static_cast<int>(list->items.size()) - w->GetScrollPos(SB_VERT);
    const int y = list->HeaderHeight(w->m_hWnd) + visibleRows * list->RowHeight() + 2;
    if (y >= client.bottom) Fail(action + ": no empty space below the rows");
    ClickAt(w, CPoint(5, y));
}

void CDialogDriver::DragListColumn(UINT id, int fromOrder, int toOrder) {
    const std::string action = "drag column header of list " + std::to_string(id);
    CWnd* w = Usable(id, action);
    if (!StandInListDragColumn(w->m_hWnd, fromOrder, toOrder))
        Fail(action + ": the header cannot be dragged there");
    Settle();
}

void CDialogDriver::DragCaption(int dx, int dy) {
    CheckOpen("drag the caption bar");
    const CRect bar(StandInCaptionRect(m_dialog.m_hWnd));
    const CPoint from(bar.left + 8, bar.top + bar.Height() / 2);
    CPoint pt = from;
    m_dialog.ScreenToClient(&pt);
    MouseMove(&m_dialog, pt);
    MouseDown(&m_dialog, pt);
    // In steps, as a pointer goes; the window moves under it, so each step is aimed anew.
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing makes the last step land exactly: dx = 10 gives 2, 5, 7, 10.
        CPoint p(from.x + dx * i / kSteps, from.y + dy * i / kSteps);
        m_dialog.ScreenToClient(&p);
        // MouseMove would report no button held, hence the direct call with MK_LBUTTON.
        Mouse(WM_MOUSEMOVE, &m_dialog, p, MK_LBUTTON);
    }
    CPoint end(from.x + dx, from.y + dy);
    m_dialog.ScreenToClient(&end);
    MouseUp(&m_dialog, end);
}

void CDialogDriver::Close() {
    CheckOpen("close the dialog");
    ::PostMessage(m_dialog.m_hWnd, WM_CLOSE, 0, 0);
    Settle();
}

void CDialogDriver::ScrollControl(UINT id, bool bHorizontal, UINT nSBCode, UINT nPos) {
    CWnd* w = Usable(id, "scroll " + std::to_string(id));
    // The message goes to the control itself, not its parent, and nPos is cut to 16 bits: 70000
    // arrives as 4464.
    tk::PumpInput({w->m_hWnd, bHorizontal ? WM_HSCROLL : WM_VSCROLL,
                   MAKEWPARAM(static_cast<WORD>(nSBCode), static_cast<WORD>(nPos)), 0});
    Settle();
}
