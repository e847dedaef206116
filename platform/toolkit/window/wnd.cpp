// Windows of the toolkit stand-in: creation, destruction, attachment, subclassing, state,
// hierarchy and the window classes' registry.
#include "toolkit/wnd.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "toolkit/gdi.h"
#include "toolkit/window/internal.h"
#include "toolkit/window/window.h"

// Pairs C++ window objects with window records and keeps the process-wide tables both rely on. A
// class name leads through the registry to the class's behaviour, a handle leads through Handler
// or FromHandle to the object that answers for it, and CWnd methods read or change the record
// behind m_hWnd. Liveness is decided by the set in Sys(), so the methods test Alive before they
// touch a record. State changes that handlers should notice go out through StandInDeliver, while
// plain queries read the record directly. Destroyed records stay allocated until Collect runs with
// no message being handled.
IMPLEMENT_DYNAMIC(CWnd, CObject)

namespace {

// A function-local static is built on first use, so a class can be registered from another
// source's static initialiser whatever the initialisation order.
std::map<std::string, WndClassInfo>& Classes() {
    static std::map<std::string, WndClassInfo> classes;
    return classes;
}

}  // namespace

namespace tk {

WindowSystem& Sys() {
    static WindowSystem s;
    return s;
}

// Only live windows are looked into: a destroyed one may already be freed.
bool Alive(HWND h) { return h && Sys().live.count(h) != 0 && !h->dead; }

// An attached object wins over the wrapper, which is how subclassing redirects messages. The
// caller must pass a live handle, because h is read here without a check.
CWnd* Handler(HWND h) {
    if (h->pWnd) return h->pWnd;
    return CWnd::FromHandle(h);
}

void Collect() {
    WindowSystem& s = Sys();
    // Handlers further up the stack may still hold the handle, so nothing is freed until the
    // outermost one returns. With nested messages, depth going from 2 to 1 frees nothing and going
    // from 1 to 0 frees everything waiting.
    if (s.depth != 0) return;
    std::vector<HWND> dead;
    // Swapping the list out first means that a window added to the graveyard by a destructor
    // during the loop lands in the emptied vector, not in the one being iterated.
    dead.swap(s.graveyard);
    for (HWND h : dead) delete h;
}

}  // namespace tk

using tk::Alive;
using tk::Sys;

// ---- class registry ----

LRESULT CWndClassImpl::Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return StandInDefaultProc(hWnd, message, wParam, lParam);
}

void CWndClassImpl::Render(HWND, std::string&, const std::string&) const {}

void StandInRegisterClass(const WndClassInfo& info) { Classes()[info.name] = info; }

// The pointer refers to a std::map node, so it stays valid when other classes are added.
// Registering the same name again overwrites that entry in place, and holders of the pointer see
// the new contents.
const WndClassInfo* StandInFindClass(const std::string& name) {
    tk::RegisterBuiltinClasses();
    auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}

// ---- CWnd ----

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_hWnd && Alive(m_hWnd)) {
        // A wrapper also has m_hWnd set but is not the window's pWnd, so deleting a wrapper never
        // destroys the window. Only the attached object does that.
        if (m_hWnd->pWnd == this) {
            // Destroying through a half-destroyed object: only CWnd's own handlers run.
            DestroyWindow();
        }
    }
    SetControlDispatch(nullptr);
}

// Yields the attached object if there is one, otherwise a wrapper made on the first call and
// reused afterwards. The window owns the wrapper, so callers must not delete it or keep it beyond
// the window's life.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!Alive(hWnd)) return nullptr;
    if (hWnd->pWnd) return hWnd->pWnd;
    if (!hWnd->pWrapper) {
        CWnd* w =
            hWnd->pClass && hWnd->pClass->makeWrapper ? hWnd->pClass->makeWrapper() : new CWnd;
        // Only the wrapper's side of the link is set. Because pWnd stays null, FromHandlePermanent
        // still reports no object and Attach or SubclassWindow can still claim the window.
        w->m_hWnd = hWnd;
        hWnd->pWrapper.reset(w);
    }
    return hWnd->pWrapper.get();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return Alive(hWnd) ? hWnd->pWnd : nullptr; }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (m_hWnd) return FALSE;
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    HWND h = tk::CreateWindowRaw(lpszClassName ? lpszClassName : "", lpszWindowName, dwStyle,
                                 dwExStyle, rect, parent, nID);
    if (!h) return FALSE;
    // Both links are made before FinishCreate sends WM_CREATE, so that the message reaches this
    // object's handlers rather than a temporary wrapper.
    h->pWnd = this;
    m_hWnd = h;
    if (!tk::FinishCreate(h)) return FALSE;
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!Alive(m_hWnd)) return FALSE;
    tk::DestroyWindowRaw(m_hWnd);
    return TRUE;
}

BOOL CWnd::Attach(HWND hWnd) {
    // Refuses when either side is already taken, which keeps one object to one window.
    if (m_hWnd || !Alive(hWnd) || hWnd->pWnd) return FALSE;
    hWnd->pWnd = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    // The window's link is cleared only if it points here, so detaching a wrapper cannot cut off
    // the real object. The handle is returned even when its window is no longer alive.
    if (Alive(h) && h->pWnd == this) h->pWnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

// Needs no procedure swap: once pWnd is set, Handler picks this object. The class behaviour and
// its data stay in the window's impl.
BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (m_hWnd || !Alive(hWnd) || hWnd->pWnd) return FALSE;
    hWnd->pWnd = this;
    m_hWnd = hWnd;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent) return FALSE;
    CWnd* item = pParent->GetDlgItem(static_cast<int>(nID));
    // For a control without an object, item is its wrapper, used only to reach the handle. A
    // control that already has an object is refused by SubclassWindow.
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

void CWnd::PostNcDestroy() {}

int CWnd::GetDlgCtrlID() const { return Alive(m_hWnd) ? static_cast<int>(m_hWnd->id) : 0; }

int CWnd::SetDlgCtrlID(int nID) {
    if (!Alive(m_hWnd)) return 0;
    const int old = static_cast<int>(m_hWnd->id);
    m_hWnd->id = static_cast<UINT>(nID);
    return old;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    // Sent as a message so that the control's class and handlers can react to the new text. Null
    // is turned into an empty text first.
    if (Alive(m_hWnd))
        StandInDeliver(m_hWnd, WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR lpszString, int nMaxCount) const {
    if (!lpszString || nMaxCount <= 0) return 0;
    const std::string s = GetWindowTextString();
    // One byte is reserved for the terminator. With nMaxCount 5 and the text "abcdefg", n is
    // min(7, 4) = 4, so the buffer holds "abcd" plus the zero and 4 is returned.
    const size_t n = std::min(s.size(), static_cast<size_t>(nMaxCount - 1));
    std::memcpy(lpszString, s.data(), n);
    lpszString[n] = '\0';
    return static_cast<int>(n);
}

void CWnd::GetWindowText(std::string& rString) const { rString = GetWindowTextString(); }

std::string CWnd::GetWindowTextString() const { return Alive(m_hWnd) ? m_hWnd->text : ""; }

int CWnd::GetWindowTextLength() const { return static_cast<int>(GetWindowTextString().size()); }

DWORD CWnd::GetStyle() const { return Alive(m_hWnd) ? m_hWnd->style : 0; }
DWORD CWnd::GetExStyle() const { return Alive(m_hWnd) ? m_hWnd->exStyle : 0; }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
    if (!Alive(m_hWnd)) return FALSE;
    const DWORD old = m_hWnd->style;
    // Removal comes first, so a bit given in both masks ends up set. The result tells whether the
    // style changed, not whether the call worked.
    m_hWnd->style = (old & ~dwRemove) | dwAdd;
    Invalidate();
    return old != m_hWnd->style;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
    if (!Alive(m_hWnd)) return FALSE;
    const DWORD old = m_hWnd->exStyle;
    m_hWnd->exStyle = (old & ~dwRemove) | dwAdd;
    return old != m_hWnd->exStyle;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!Alive(m_hWnd)) return FALSE;
    const BOOL wasDisabled = (m_hWnd->style & WS_DISABLED) != 0;
    if (bEnable) {
        m_hWnd->style &= ~WS_DISABLED;
    } else {
        m_hWnd->style |= WS_DISABLED;
        // A disabled window cannot keep the focus.
        if (Sys().focus == m_hWnd) ::SetFocus(nullptr);
    }
    // WM_ENABLE goes out only on a real change. Disabling an enabled window compares 0 with 1 and
    // sends it; disabling it again compares 1 with 1 and stays silent.
    if (wasDisabled != !bEnable) StandInDeliver(m_hWnd, WM_ENABLE, bEnable ? 1 : 0, 0);
    Invalidate();
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return Alive(m_hWnd) && (m_hWnd->style & WS_DISABLED) == 0; }

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!Alive(m_hWnd)) return FALSE;
    const BOOL was = (m_hWnd->style & WS_VISIBLE) != 0;
    if (nCmdShow == SW_HIDE) {
        m_hWnd->style &= ~WS_VISIBLE;
        // Focus must leave the whole hidden subtree. IsChild does not count the window itself,
        // hence the separate comparison.
        if (Sys().focus && (Sys().focus == m_hWnd || IsChild(FromHandle(Sys().focus))))
            ::SetFocus(nullptr);
    } else {
        m_hWnd->style |= WS_VISIBLE;
    }
    if (was != (nCmdShow != SW_HIDE)) StandInDeliver(m_hWnd, WM_SHOWWINDOW, nCmdShow != SW_HIDE, 0);
    Invalidate();
    return was;
}

BOOL CWnd::IsWindowVisible() const {
    // One hidden ancestor is enough to make the window invisible, even when its own WS_VISIBLE bit
    // is set.
    for (HWND h = m_hWnd; h; h = h->parent) {
        if (!Alive(h) || (h->style & WS_VISIBLE) == 0) return FALSE;
    }
    return m_hWnd != nullptr;
}

std::string CWnd::GetClassName() const { return Alive(m_hWnd) ? m_hWnd->className : ""; }

CWnd* CWnd::GetParent() const {
    if (!Alive(m_hWnd)) return nullptr;
    // A top-level window has no parent, so its owner is reported instead; with neither, the result
    // is null.
    return FromHandle(m_hWnd->parent ? m_hWnd->parent : m_hWnd->owner);
}

CWnd* CWnd::GetDlgItem(int nID) const {
    if (!Alive(m_hWnd)) return nullptr;
    // Searches direct children only, and the first match wins when ids repeat.
    for (HWND c : m_hWnd->children)
        if (Alive(c) && c->id == static_cast<UINT>(nID)) return FromHandle(c);
    return nullptr;
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    CWnd* w = GetDlgItem(nID);
    if (phWnd) *phWnd = w ? w->m_hWnd : nullptr;
}

std::vector<CWnd*> CWnd::GetChildren() const {
    std::vector<CWnd*> out;
    if (!Alive(m_hWnd)) return out;
    for (HWND c : m_hWnd->children)
        if (Alive(c)) out.push_back(FromHandle(c));
    return out;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    if (!pWnd || !Alive(m_hWnd)) return FALSE;
    for (HWND h = pWnd->m_hWnd ? pWnd->m_hWnd->parent : nullptr; h; h = h->parent)
        if (h == m_hWnd) return TRUE;
    return FALSE;
}

CWnd* CWnd::GetTopLevelParent() const {
    if (!Alive(m_hWnd)) return nullptr;
    // Follows parent links only, never owner, so an owned dialog is its own top-level window.
    HWND h = m_hWnd;
    while (h->parent) h = h->parent;
    return FromHandle(h);
}

void CWnd::SetControlDispatch(IDispatch* pControl) {
    // AddRef comes before Release so that setting the pointer already held cannot drop its last
    // reference in between. Passing null just releases, as the destructor does.
    if (pControl) pControl->AddRef();
    if (m_pControl) m_pControl->Release();
    m_pControl = pControl;
}

// ---- dialog items ----

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
    if (CWnd* w = GetDlgItem(nID)) w->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, std::string& rString) const {
    CWnd* w = GetDlgItem(nID);
    rString = w ? w->GetWindowTextString() : "";
    return static_cast<int>(rString.size());
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    char buf[32];
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(nValue));
    else
        std::snprintf(buf, sizeof buf, "%u", nValue);
    SetDlgItemText(nID, buf);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    std::string s;
    GetDlgItemText(nID, s);
    char* end = nullptr;
    const long v = bSigned ? std::strtol(s.c_str(), &end, 10)
                           : static_cast<long>(std::strtoul(s.c_str(), &end, 10));
    // The whole text must be a number: "12" gives 12, while "12a" stops at the 'a' and gives 0
    // with *lpTrans false. A missing control yields an empty text and fails the same way, so
    // lpTrans is what tells a real 0 from a failure.
    const bool ok = !s.empty() && end && *end == '\0';
    if (lpTrans) *lpTrans = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    if (CWnd* w = GetDlgItem(nIDButton)) StandInDeliver(w->m_hWnd, BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    CWnd* w = GetDlgItem(nIDButton);
    return w ? static_cast<UINT>(StandInDeliver(w->m_hWnd, BM_GETCHECK, 0, 0)) : 0;
}

void CWnd::CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) {
    // Ids without a control are skipped by CheckDlgButton. An nIDCheck outside the range clears
    // the whole group.
    for (int id = nIDFirst; id <= nIDLast; ++id)
        CheckDlgButton(id, id == nIDCheck ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirst, int nIDLast) const {
    for (int id = nIDFirst; id <= nIDLast; ++id)
        if (IsDlgButtonChecked(id)) return id;
    return 0;
}

std::vector<HWND> StandInTopLevelWindows() {
    std::vector<HWND> out;
    // Builds a separate list in creation order, so callers can go on iterating while windows come
    // and go, provided they recheck each handle. Owned windows are included, since they have no
    // parent.
    for (HWND h : Sys().order)
        if (Alive(h) && !h->parent) out.push_back(h);
    return out;
}

size_t StandInWindowCount() { return Sys().live.size(); }
