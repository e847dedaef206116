// Windows of the toolkit stand-in.
#include "toolkit/wnd.h"

CWnd::CWnd() = default;

// Passing null drops the reference still held on the control.
CWnd::~CWnd() { SetControlDispatch(nullptr); }

void CWnd::GetWindowRect(RECT* pRect) const {
    if (pRect) *pRect = m_rcScreen;
}

void CWnd::ScreenToClient(POINT* pPoint) const {
    if (!pPoint) return;
    pPoint->x -= m_rcScreen.left;
    pPoint->y -= m_rcScreen.top;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before dispatch, so messages a handler sends to this window follow the one that
    // caused them.
    m_log.push_back({message, wParam, lParam});
    return WindowProc(message, wParam, lParam);
}

void CWnd::SetControlDispatch(IDispatch* pControl) {
    // AddRef precedes Release so that setting the same object again cannot destroy it through its
    // last reference.
    if (pControl) pControl->AddRef();
    if (m_pControl) m_pControl->Release();
    m_pControl = pControl;
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM) { return 0; }
