// A person at a running dialog: what a user does to it, as input messages (pointer moves,
// presses and releases, key presses, typed characters), so the dialog's own handlers,
// pre-translation and notifications run as they would for a real user. After every action
// posted messages are delivered and invalidated windows painted.
//
// An action that a person could not do (no such control, a disabled or hidden one, a cell
// out of view, a dialog already closed) throws CUserFailure naming the action, with the
// dialog's text rendering.
#pragma once

#include <string>

#include "toolkit/dialog.h"
#include "toolkit/types.h"

class CDialogDriver {
public:
    explicit CDialogDriver(CDialog& dialog) : m_dialog(dialog) {}

    CDialog& Dialog() const { return m_dialog; }
    // The control with this id, or with this caption ('&' ignored); fails when missing.
    CWnd* Control(UINT id) const;
    CWnd* ControlByCaption(const std::string& caption) const;
    // The child whose caption is `caption` (mnemonic marks '&' ignored), or null.
    CWnd* FindControlByCaption(const std::string& caption) const;
    // What a person reads off a control: its text, and a button's check state.
    std::string Text(UINT id) const { return Control(id)->GetWindowTextString(); }
    int Checked(UINT id) const;

    // Buttons, check boxes and radios: a click at the control's centre.
    void Click(UINT id);
    void Click(const std::string& caption);
    void Tick(UINT id, bool bTicked);  // clicks only when the state differs
    void PickRadio(UINT id);
    // Edits: click into it, select all, type the text (an empty text deletes the selection).
    void Type(UINT id, const std::string& text);
    // Characters typed into the window that has the focus.
    void TypeChars(const std::string& text);
    // A key pressed and released in the window that has the focus (Ctrl held with bCtrl,
    // Shift with bShift).
    void PressKey(UINT vk, bool bCtrl = false, bool bShift = false);

    // List views: a click on a cell (row and column index), or on the empty space below the
    // rows; a column header dragged to another display position.
    void ClickListCell(UINT id, int row, int col, bool bCtrl = false);
    void ClickListEmpty(UINT id);
    void DragListColumn(UINT id, int fromOrder, int toOrder);
    void ScrollControl(UINT id, bool bHorizontal, UINT nSBCode, UINT nPos = 0);

    // The dialog's close box.
    void Close();
    // The dialog's caption bar grabbed near its left end and dragged by (dx, dy) pixels.
    void DragCaption(int dx, int dy);

    // The pointer over a control, in its client coordinates.
    void MouseMove(CWnd* pWnd, CPoint pt);
    void NcMouseMove(CWnd* pWnd, CPoint pt);
    void MouseDown(CWnd* pWnd, CPoint pt, UINT keys = 0);
    void MouseUp(CWnd* pWnd, CPoint pt, UINT keys = 0);
    // Move, press and release at one point.
    void ClickAt(CWnd* pWnd, CPoint pt, UINT keys = 0);
    void DoubleClickAt(CWnd* pWnd, CPoint pt);

    std::string Render() const;
    [[noreturn]] void Fail(const std::string& what) const;
    // Fails unless the dialog is still running.
    void CheckOpen(const std::string& action) const;
    // Delivers posted messages and paints.
    static void Settle();
    // A mouse message at a point of a window's client area (sent to the window that has the
    // capture, when one has), as the pointer would give it.
    void Mouse(UINT message, CWnd* pWnd, CPoint pt, UINT keys);

private:
    CWnd* Usable(UINT id, const std::string& action) const;
    CDialog& m_dialog;
};
