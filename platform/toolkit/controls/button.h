// Buttons and static texts of the toolkit stand-in.
//
// Implements: push and default push buttons, owner-drawn buttons (a module object takes
// them over and draws them), check boxes (automatic and plain, two and three states),
// radio buttons (automatic ones uncheck the others of their group: siblings up to the next
// WS_GROUP), group boxes, static texts. A click is a left press and release over the button
// (the button takes the focus on the press); the release sends BN_CLICKED to the parent
// after an automatic box has changed its state. Space clicks the focused button.
// Leaves out: images on buttons, split and command-link buttons, BN_DOUBLECLICKED.
#pragma once

#include "toolkit/wnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
};

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xffff);
};

class CScrollBar : public CWnd {};
