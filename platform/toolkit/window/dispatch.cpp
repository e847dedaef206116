// Message delivery of the stand-in window system: window creation and destruction, the
// virtual dispatch of CWnd, notification reflection, posting and the input pump.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "toolkit/gdi.h"
#include "toolkit/window/internal.h"
#include "toolkit/wnd.h"

using tk::Alive;
using tk::Sys;

namespace tk {

// Creates and destroys windows and carries messages to them. Sent, posted and input messages meet
// in StandInDeliver, which pushes the message on Sys().current and passes it to the window's CWnd.
// WindowProc tries the On... handlers through OnWndMsg; base handlers that call Default have the
// message at the top of that stack given to the class implementation or StandInDefaultProc. A
// window is made in two steps, CreateWindowRaw and then FinishCreate, which sends WM_CREATE.
// Handlers may destroy windows while they run, hence the repeated Alive tests.
HWND CreateWindowRaw(const std::string& className, const char* text, DWORD style, DWORD exStyle,
                     const RECT& rect, HWND parent, UINT id) {
    const WndClassInfo* cls = StandInFindClass(className);
    if (!cls) return nullptr;
    if (parent && !Alive(parent)) return nullptr;
    HWND h = new HWND__;
    h->className = className;
    h->pClass = cls;
    h->id = id;
    h->text = text ? text : "";
    h->style = style;
    h->exStyle = exStyle;
    h->rect = rect;
    // A child is listed by its parent; any other window just records its owner, and
    // DestroyWindowRaw finds owned windows by searching s.order.
    if (parent && (style & WS_CHILD)) {
        h->parent = parent;
        parent->children.push_back(h);
    } else {
        h->owner = parent;
    }
    if (cls->makeImpl) h->impl = cls->makeImpl();
    h->invalid = true;
    // Listed before WM_CREATE goes out, since delivery skips windows that are not alive.
    Sys().live.insert(h);
    Sys().order.push_back(h);
    return h;
}

bool FinishCreate(HWND h) {
    // A handler vetoes creation by returning -1; it may also destroy the window itself, hence the
    // test on return.
    if (StandInDeliver(h, WM_CREATE, 0, 0) == -1) {
        DestroyWindowRaw(h);
        return false;
    }
    return Alive(h);
}

namespace {

bool InSubtree(HWND inner, HWND root) {
    // Follows the parent, or the owner where there is no parent, so a popup owned by a window
    // counts as inside it.
    for (HWND x = inner; x; x = x->parent ? x->parent : x->owner)
        if (x == root) return true;
    return false;
}

}  // namespace

// Tears down in a fixed order: focus and capture are given up, the window gets WM_DESTROY,
// children and owned windows go, and WM_NCDESTROY comes last, before unlinking. A handler may
// destroy the same window again on the way, so liveness is tested between the stages.
void DestroyWindowRaw(HWND h) {
    WindowSystem& s = Sys();
    if (!Alive(h)) return;
    DepthGuard guard;
    if (s.focus && InSubtree(s.focus, h)) {
        HWND f = s.focus;
        // Cleared before WM_KILLFOCUS, so the handler sees no focus and a nested destroy does not
        // send it twice.
        s.focus = nullptr;
        StandInDeliver(f, WM_KILLFOCUS, 0, 0);
    }
    if (s.capture && InSubtree(s.capture, h)) s.capture = nullptr;
    if (!Alive(h)) return;
    StandInDeliver(h, WM_DESTROY, 0, 0);
    // A copy, because each destroyed child erases itself from h->children.
    std::vector<HWND> children = h->children;
    for (HWND c : children) DestroyWindowRaw(c);
    // Collected first, because destroying windows changes s.order.
    std::vector<HWND> owned;
    for (HWND o : s.order)
        if (Alive(o) && o->owner == h) owned.push_back(o);
    for (HWND o : owned) DestroyWindowRaw(o);
    if (!Alive(h)) return;
    StandInDeliver(h, WM_NCDESTROY, 0, 0);
    h->dead = true;
    s.live.erase(h);
    s.order.erase(std::remove(s.order.begin(), s.order.end(), h), s.order.end());
    if (h->parent) {
        auto& sib = h->parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
    }
    std::erase_if(s.posted, [h](const MSG& m) { return m.hwnd == h; });
    CWnd* w = h->pWnd;
    // The links are cut before StandInDetachDestroyed, whose PostNcDestroy may delete the CWnd.
    h->pWnd = nullptr;
    if (h->pWrapper) h->pWrapper->m_hWnd = nullptr;
    if (w) w->StandInDetachDestroyed();
    // Parked, not deleted here: callers further up the stack may still hold the handle and test
    // it.
    s.graveyard.push_back(h);
}

}  // namespace tk

// ---- delivery ----

namespace {

// Nested sends stack their messages, so Default finds the outer one again once an inner send
// returns, also after an exception.
struct CurrentGuard {
    explicit CurrentGuard(const MSG& m) { Sys().current.push_back(m); }
    ~CurrentGuard() { Sys().current.pop_back(); }
};

bool IsInputMessage(UINT m) {
    // In Win32 numbering these ranges take in WM_KEYUP and the left and right button messages
    // between the ends. Commands and scrolling fall outside, so PumpInput does not offer them to
    // PreTranslateMessage.
    return (m >= WM_KEYDOWN && m <= WM_CHAR) || (m >= WM_MOUSEMOVE && m <= WM_RBUTTONUP) ||
           m == WM_NCMOUSEMOVE;
}

}  // namespace

LRESULT StandInDeliver(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Alive(hWnd)) return 0;
    tk::DepthGuard depth;
    CurrentGuard current({hWnd, message, wParam, lParam});
    CWnd* w = tk::Handler(hWnd);
    return w ? w->StandInDispatch(message, wParam, lParam) : 0;
}

LRESULT StandInDefaultProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Alive(h)) return 0;
    switch (message) {
        case WM_SETTEXT:
            h->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            h->invalid = true;
            return TRUE;
        case WM_GETTEXT: {
            char* buf = reinterpret_cast<char*>(lParam);
            if (!buf || wParam == 0) return 0;
            // One byte is kept for the terminator: a 5-byte buffer gets "Butt" from "Button" and
            // the result is 4. The zero test above keeps wParam - 1 from wrapping.
            const size_t n = std::min(h->text.size(), static_cast<size_t>(wParam - 1));
            std::memcpy(buf, h->text.data(), n);
            buf[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(h->text.size());
        case WM_SETFONT:
            h->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) h->invalid = true;
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(h->font);
        case WM_PAINT:
            h->invalid = false;
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_CLOSE:
            tk::DestroyWindowRaw(h);
            return 0;
        default:
            return 0;
    }
}

void StandInNotifyCommand(HWND hCtrl, WORD code) {
    if (!Alive(hCtrl) || !hCtrl->parent) return;
    StandInDeliver(hCtrl->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(hCtrl->id), code),
                   reinterpret_cast<LPARAM>(hCtrl));
}

LRESULT StandInNotify(HWND hCtrl, NMHDR* pHdr, UINT code) {
    if (!Alive(hCtrl)) return 0;
    pHdr->hwndFrom = hCtrl;
    pHdr->idFrom = hCtrl->id;
    pHdr->code = code;
    // A popup has an owner instead of a parent, so its notifications still find a receiver.
    HWND parent = hCtrl->parent ? hCtrl->parent : hCtrl->owner;
    if (!parent) return 0;
    // pHdr may head a larger structure such as NMTTDISPINFO; passing the pointer lets the receiver
    // write its answer into it.
    return StandInDeliver(parent, WM_NOTIFY, hCtrl->id, reinterpret_cast<LPARAM>(pHdr));
}

// ---- CWnd dispatch ----

void CWnd::StandInDetachDestroyed() {
    // Cleared first, since an override of PostNcDestroy may delete this object.
    m_hWnd = nullptr;
    PostNcDestroy();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    m_log.push_back({message, wParam, lParam});
    if (Alive(m_hWnd)) return StandInDeliver(m_hWnd, message, wParam, lParam);
    // Without a live window the handlers still run; the null handle on the stack makes Default
    // return 0 for them.
    tk::DepthGuard depth;
    CurrentGuard current({nullptr, message, wParam, lParam});
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    const auto& cur = Sys().current;
    if (cur.empty()) return 0;
    // Works on the message as delivered, so arguments changed by a handler have no effect here.
    // Copied because nested sends modify the stack.
    const MSG m = cur.back();
    if (!Alive(m.hwnd)) return 0;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND h = m_hWnd;
    if (!Alive(h)) return 0;
    if (h->impl) return h->impl->Proc(h, message, wParam, lParam);
    return StandInDefaultProc(h, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The words are read as signed: a captured pointer left of the window can give 0xFFFB, which
    // is -5.
    const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    *pResult = 0;
    switch (message) {
        case WM_COMMAND: {
            HWND from = reinterpret_cast<HWND>(lParam);
            OnCommand(wParam, lParam);
            // The parent's handler runs first and may destroy the control, so it is tested before
            // the command is reflected to it.
            if (from && Alive(from)) {
                LRESULT r = 0;
                if (tk::Handler(from)->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) *pResult = r;
            }
            return TRUE;
        }
        case WM_NOTIFY: {
            const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
            if (!hdr) return FALSE;
            HWND from = hdr->hwndFrom;
            OnNotify(wParam, lParam, pResult);
            if (from && Alive(from)) {
                // Starts from the parent's answer, so a reflected handler that returns TRUE
                // without setting a result keeps it.
                LRESULT r = *pResult;
                if (tk::Handler(from)->OnChildNotify(WM_NOTIFY, wParam, lParam, &r)) *pResult = r;
            }
            return TRUE;
        }
        case WM_CREATE:
            *pResult = OnCreate(reinterpret_cast<void*>(lParam));
            return TRUE;
        case WM_DESTROY:
            OnDestroy();
            return TRUE;
        case WM_PAINT:
            OnPaint();
            return TRUE;
        case WM_ERASEBKGND:
            *pResult = OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
            return TRUE;
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_SETFOCUS:
            OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
            return TRUE;
        case WM_KILLFOCUS:
            OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
            return TRUE;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), pt);
            return TRUE;
        case WM_LBUTTONUP:
            OnLButtonUp(static_cast<UINT>(wParam), pt);
            return TRUE;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(static_cast<UINT>(wParam), pt);
            return TRUE;
        case WM_RBUTTONDOWN:
            OnRButtonDown(static_cast<UINT>(wParam), pt);
            return TRUE;
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<UINT>(wParam), pt);
            return TRUE;
        case WM_NCMOUSEMOVE:
            OnNcMouseMove(static_cast<UINT>(wParam), pt);
            return TRUE;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_KEYUP:
            OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_CHAR:
            OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_HSCROLL:
            OnHScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
            return TRUE;
        case WM_VSCROLL:
            OnVScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
            return TRUE;
        case WM_SETCURSOR:
            *pResult = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam),
                                   HIWORD(lParam));
            return TRUE;
        case WM_GETDLGCODE:
            *pResult = OnGetDlgCode();
            return TRUE;
        case WM_CAPTURECHANGED:
            OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam)));
            return TRUE;
        case WM_CLOSE:
            OnClose();
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
// This and the base message handlers below end in Default, so an override that skips its base
// version also skips the class's built-in behaviour.
int CWnd::OnCreate(void*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
// Unless a class implementation steps in, Default reaches WM_CLOSE in StandInDefaultProc and
// destroys the window.
void CWnd::OnClose() { Default(); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    for (CWnd* c : GetChildren()) {
        if (!c || !Alive(c->m_hWnd)) continue;
        HWND h = c->m_hWnd;
        StandInDeliver(h, message, wParam, lParam);
        if (bDeep && Alive(h))
            CWnd::FromHandle(h)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// ---- the window system's functions ----

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return StandInDeliver(hWnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Alive(hWnd)) return FALSE;
    Sys().posted.push_back({hWnd, message, wParam, lParam});
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Alive(hWnd); }

BOOL TranslateMessage(const MSG* pMsg) {
    if (!pMsg || pMsg->message != WM_KEYDOWN) return FALSE;
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    int ch = -1;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // These keys have virtual-key codes equal to their character codes, as digits do. Letters come
    // out in lower case, or as control codes with Ctrl held: C gives 'c' or 3.
    if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB || vk == VK_BACK || vk == VK_SPACE)
        ch = static_cast<int>(vk);
    else if (vk >= 'A' && vk <= 'Z')
        ch = ctrl ? static_cast<int>(vk - 'A' + 1) : static_cast<int>(vk - 'A' + 'a');
    else if (vk >= '0' && vk <= '9' && !ctrl)
        ch = static_cast<int>(vk);
    if (ch < 0) return FALSE;
    // Queued at the front, so the character precedes other waiting messages but follows the
    // WM_KEYDOWN that PumpInput is about to dispatch.
    Sys().posted.push_front({pMsg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), pMsg->lParam});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* pMsg) {
    if (!pMsg) return 0;
    return StandInDeliver(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
}

short GetKeyState(int nVirtKey) {
    // The high bit makes the short negative, which is what the < 0 tests look for.
    return Sys().keysDown.count(nVirtKey) ? static_cast<short>(0x8000) : 0;
}

void StandInSetKeyDown(int nVirtKey, bool bDown) {
    if (bDown)
        Sys().keysDown.insert(nVirtKey);
    else
        Sys().keysDown.erase(nVirtKey);
}

namespace tk {

bool PreTranslateInput(MSG* pMsg) {
    // Innermost window first, then its parents up to the top-level window.
    for (HWND h = pMsg->hwnd; h && Alive(h); h = h->parent) {
        CWnd* w = Handler(h);
        if (w && w->PreTranslateMessage(pMsg)) return true;
        // A target destroyed on the way counts as handled, so nothing more is done with the
        // message.
        if (!Alive(pMsg->hwnd)) return true;
    }
    return false;
}

void PumpInput(MSG msg) {
    if (!Alive(msg.hwnd)) return;
    if (IsInputMessage(msg.message) && PreTranslateInput(&msg)) return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

}  // namespace tk

void StandInPumpPosted() {
    // A message loop that does not settle is a fault of the program, never a hang.
    constexpr int kLimit = 100000;
    for (int n = 0; !Sys().posted.empty(); ++n) {
        // Counts messages, including ones posted by handlers during the run. Clearing the queue
        // before throwing lets the next call start empty.
        if (n >= kLimit) {
            Sys().posted.clear();
            throw std::runtime_error("posted messages do not settle");
        }
        MSG m = Sys().posted.front();
        // Removed before delivery, because the handler may post more or pump the queue itself.
        Sys().posted.pop_front();
        tk::PumpInput(m);
    }
}
