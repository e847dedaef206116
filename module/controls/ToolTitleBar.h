// CToolTitleBar: a caption bar with four tool buttons at its right end, made by taking over
// an owner-drawn button of a dialog (the button's text is the bar's caption). The module's
// caption bars (over the plan grid, over the editable list) share all of it: the picture
// strip, the buttons' geometry, their tooltips, the painting and the mouse handling. A
// derived bar supplies the buttons' actions and may change their tooltip texts.
//
// The buttons, 0 to 3 from the left: insert (add), delete, move up, move down; 4 is none.
// Each is 22 x 20 pixels; together they stand at the right end of the client area,
// vertically centred, recomputed at the take-over and on every size change. The pictures
// are the 998-byte bitmap file of TitleBarStrip.h, written to a temporary file, loaded from
// it and the file deleted; should that fail the bar works without pictures.
//
// Mouse: a move while no button is pressed makes the button under the pointer (or none)
// hot, redrawing the old and the new hot button; a move over the non-client area does the
// same. A left press captures the mouse and makes the button under it hot; on a button it
// also sets the pressed flag and redraws at once. On release, when the press was on a
// button and the pointer is still over it (the hot button), that button's action runs;
// then the pressed flag is cleared, the bar redrawn, the button under the pointer made hot
// and the capture released. So an action runs only when press and release are over the
// same button. A double click is two presses. Losing the capture ends a press without
// an action.
//
// Painting, through an off-screen bitmap: the button-face colour; the caption in the default
// GUI font and the window-text colour, one line, vertically centred, 2 pixels from the left;
// the strip at the buttons' place; around the hot button an edge, raised, or sunken while
// pressed.
//
// Tooltips: one tool per button, ids 1 to 4, texts supplied when a tip is about to show.
//
// Contract for a derived bar:
//  - its attach operation stores what the actions work on, then calls TakeOver with the
//    dialog control's id and the dialog; TakeOver is FALSE when the dialog has no such
//    control or the control already has an object of its own;
//  - OnToolButton (nButton 0 to 3) runs an action; it is called during the release, with
//    the mouse still captured, and may show message boxes; the bar copes with its window
//    being destroyed meanwhile;
//  - GetToolTipText (nButton 0 to 3) gives a tool's text (GBK, alive as long as the bar);
//    by default "新增", "删除", "上移", "下移".
#pragma once

#include <string>

#include "toolkit/gdi.h"
#include "toolkit/tooltip.h"
#include "toolkit/wnd.h"

class CToolTitleBar : public CWnd {
    DECLARE_DYNAMIC(CToolTitleBar)
public:
    static constexpr int kButtonCount = 4;
    static constexpr int kNoButton = 4;
    static constexpr int kButtonWidth = 22;
    static constexpr int kButtonHeight = 20;

    CToolTitleBar();
    ~CToolTitleBar() override;

    // A button's rectangle in client coordinates (empty for kNoButton).
    CRect GetButtonRect(int nButton) const;
    // The button at a client point, or kNoButton.
    int ButtonFromPoint(CPoint point) const;
    int GetHotButton() const { return m_nHot; }
    BOOL IsPressed() const { return m_bPressed; }
    // The loaded picture strip (null when it could not be loaded).
    HBITMAP GetStrip() const { return static_cast<HBITMAP>(m_bmStrip.GetSafeHandle()); }

    // "hot_button" (0 to 3, 4 for none) and "pressed" (0 or 1).
    bool StandInQuery(const std::string& name, std::string* pValue) const override;

protected:
    BOOL TakeOver(UINT nID, CWnd* pDialog);
    virtual void OnToolButton(int nButton) = 0;
    virtual const char* GetToolTipText(int nButton) const;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnNcMouseMove(UINT nHitTest, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    // Writes the strip's bytes to a temporary file, loads the bitmap and deletes the file.
    BOOL LoadStrip();
    void LayOutButtons();
    void SetHot(int nButton);
    void RedrawButton(int nButton);

    CBitmap m_bmStrip;
    CToolTipCtrl m_wndToolTip;
    CRect m_aButtons[kButtonCount];
    int m_nHot = kNoButton;
    BOOL m_bPressed = FALSE;
};
