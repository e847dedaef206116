// Windows of the toolkit stand-in: CWnd, the object that attaches to a window of the
// stand-in window system and receives its messages through virtual handlers.
//
// Implements: creation by window class, destruction with children, attach/detach and
// subclassing of an existing window (a dialog's control taken over by an object of the
// module), ids, texts, styles, enabled and visible states, rectangles, parent and children,
// sending and posting messages, notifications with reflection, keyboard focus, mouse capture,
// pre-translation of key messages, invalidation and painting, fonts, scroll positions and
// the automation object of a control window.
// Leaves out: menus, timers, non-client areas (the client area is the whole window),
// z-order, window activation, owner-drawn WM_DRAWITEM.
//
// Choices:
//  - Message dispatch is virtual, not table-driven: WindowProc -> OnWndMsg -> the On...
//    handlers below; each handler's default calls Default(), the window class's behaviour.
//  - Notifications (WM_COMMAND from a control, WM_NOTIFY) reach the parent's OnCommand or
//    OnNotify first and are then reflected to the sending control's OnChildNotify (also
//    when a window sends a notification to itself). The control's result replaces the
//    parent's when its OnChildNotify returns TRUE.
//  - Windows without an object of their own (a dialog's controls before they are
//    subclassed) get a wrapper of the class's kind (CButton, CEdit, ...) owned by the window.
//  - Destroyed windows stay readable until the outermost message returns, so a handler may
//    destroy its own window (or delete its own object) and return safely.
//  - Focus changes set the new focus first, then send WM_KILLFOCUS to the old window and
//    WM_SETFOCUS to the new one. Destroying the focus window sends it WM_KILLFOCUS first.
//  - Dialog units: 1 horizontal unit = 2 px, 1 vertical unit = 2 px (base units 8 x 16).
//  - SendMessage (the member) records every message it sends in the window's MessageLog;
//    the toolkit's own internal deliveries are not recorded.
#pragma once

#include <string>
#include <vector>

#include "automation/automation.h"
#include "toolkit/messages.h"
#include "toolkit/object.h"
#include "toolkit/types.h"

class CDC;
class CFont;
class CPicture;
class CScrollBar;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNORMAL = 1;
// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4, SWP_NOREDRAW = 0x8,
               SWP_NOACTIVATE = 0x10, SWP_SHOWWINDOW = 0x40, SWP_HIDEWINDOW = 0x80;
// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x1, RDW_ERASE = 0x4, RDW_UPDATENOW = 0x100, RDW_ALLCHILDREN = 0x80,
               RDW_FRAME = 0x400;

class CWnd : public CObject {
    DECLARE_DYNAMIC(CWnd)
public:
    struct SentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object that receives the window's messages, or a wrapper owned by the window.
    static CWnd* FromHandle(HWND hWnd);
    // The object attached by Create, Attach or subclassing; null when there is none.
    static CWnd* FromHandlePermanent(HWND hWnd);

    // ---- creation and destruction ----
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL DestroyWindow();
    BOOL Attach(HWND hWnd);
    HWND Detach();
    // Takes over an existing window: its messages come to this object from now on, and
    // Default() still reaches the window class's behaviour.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // ---- identity and state ----
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    void SetWindowText(LPCTSTR lpszString);
    void SetWindowText(const std::string& s) { SetWindowText(s.c_str()); }
    int GetWindowText(LPTSTR lpszString, int nMaxCount) const;
    void GetWindowText(std::string& rString) const;
    std::string GetWindowTextString() const;
    int GetWindowTextLength() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;  // this window and all its parents visible
    std::string GetClassName() const;

    // ---- hierarchy ----
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    std::vector<CWnd*> GetChildren() const;  // in creation order
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetTopLevelParent() const;

    // ---- geometry ----
    // Where the window stands on the screen (a top-level window) or in its parent's
    // client area, set in screen coordinates.
    void SetWindowRect(const RECT& screen);
    void GetWindowRect(RECT* pRect) const;
    void GetClientRect(RECT* pRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const RECT* lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void ScreenToClient(POINT* pPoint) const;
    void ScreenToClient(RECT* pRect) const;
    void ClientToScreen(POINT* pPoint) const;
    void ClientToScreen(RECT* pRect) const;
    void MapDialogRect(RECT* pRect) const;
    CWnd* ChildWindowFromPoint(POINT point) const;  // client coordinates; this when none

    // ---- messages ----
    // Sends a message: recorded in the message log, then handled by WindowProc.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues a message; the message pump delivers it after the current user action.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    const std::vector<SentMessage>& MessageLog() const { return m_log; }
    void ClearMessageLog() { m_log.clear(); }
    // The window class's handling of the message being handled now.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Offered every key and mouse message pumped to this window or a descendant, innermost
    // first; TRUE keeps it from going further.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Sends message to every child (and, with bDeep, their children).
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE);

    // ---- focus and capture ----
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // ---- painting ----
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
    void ValidateRect(const RECT* lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(const RECT* lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    // ---- scroll bars ----
    int GetScrollPos(int nBar) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);

    // ---- dialog items ----
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, std::string& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck);
    int GetCheckedRadioButton(int nIDFirst, int nIDLast) const;

    // A message box owned by this window (caption null: the application's title).
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

    // The automation object of a control window (null for other windows); borrowed.
    IDispatch* GetControlDispatch() const { return m_pControl; }
    void SetControlDispatch(IDispatch* pControl);  // adds a reference, releases the old one

    // Text rendering of this window's state for observers (one line, no newline); controls
    // that show a table add further lines. Children are rendered by the caller.
    virtual void StandInRender(std::string& out, const std::string& indent) const;
    // A named piece of a control's own state for observers (scenario expectations), as
    // text: *pValue is set and true returned when the control knows the name. The window
    // knows none; controls of a module add theirs (an editable list: "current_column",
    // "modified").
    virtual bool StandInQuery(const std::string& name, std::string* pValue) const;
    // Draws this window (not its children) into a picture, in its client coordinates, as a
    // person sees it: by default the window class's look, or the window's paint record.
    // Controls that keep their own state (a grid) draw it themselves.
    virtual void StandInPicture(CPicture& pic) const;

    // Message entry of the window system; calls WindowProc.
    LRESULT StandInDispatch(UINT message, WPARAM wParam, LPARAM lParam) {
        return WindowProc(message, wParam, lParam);
    }
    // Called by the window system when the window has been destroyed.
    void StandInDetachDestroyed();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification reflected from the parent, with the original message number.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void PostNcDestroy();

    virtual int OnCreate(void* lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnNcMouseMove(UINT nHitTest, CPoint point);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual UINT OnGetDlgCode();
    virtual void OnCaptureChanged(CWnd* pWnd);
    virtual void OnClose();

private:
    friend struct HWND__;
    std::vector<SentMessage> m_log;
    IDispatch* m_pControl = nullptr;
};

// ---- the window system's functions ----
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL IsWindow(HWND hWnd);
HWND GetFocus();
HWND SetFocus(HWND hWnd);
HWND GetCapture();
BOOL ReleaseCapture();
// Turns a key-down message into the character message it types (Enter 13, Esc 27, Tab 9,
// Backspace 8, space, letters and digits) and queues that for delivery right after.
BOOL TranslateMessage(const MSG* pMsg);
LRESULT DispatchMessage(const MSG* pMsg);
// The state of a key as the user holds it: high bit set while down.
short GetKeyState(int nVirtKey);
LONG GetDialogBaseUnits();

// ---- stand-in controls ----
// Delivers the messages queued by PostMessage and TranslateMessage, in order.
void StandInPumpPosted();
// Paints every invalidated visible window (WM_PAINT), parents before children.
void StandInPaintAll();
// What the user holds down: keys reported by GetKeyState.
void StandInSetKeyDown(int nVirtKey, bool bDown);
// Every live top-level window, in creation order.
std::vector<HWND> StandInTopLevelWindows();
// Number of live windows (for leak checks in tests).
size_t StandInWindowCount();
