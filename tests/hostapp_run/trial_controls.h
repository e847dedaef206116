// Controls of the trial module that answer what scenarios ask of a module's own controls:
//  - CTrialList, an editable list: a click on a cell (column 0 on its label) opens a cell
//    editor, control 103, a multi-line edit child of the list; Enter keeps the text, Esc
//    drops it, and so does losing the focus (keeping it). Left and Right move the current
//    column by display position. It reports current_column, modified, edit_row and
//    edit_column through StandInQuery.
//  - CTrialBar, a caption bar over an owner-drawn button: four tool buttons of 22 x 20
//    pixels at its right end, one tooltip tool per button (ids 1 to 4, texts on request);
//    a press and release over the same button runs it: 1 appends a row to the list, 2
//    deletes the selected row after a question; 3 and 4 do nothing.
#pragma once

#include <string>

#include "toolkit/toolkit.h"

class CTrialList;

class CTrialCellEdit : public CEdit {
public:
    CTrialList* m_pList = nullptr;
    BOOL m_bCancelled = FALSE;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnKillFocus(CWnd* pNewWnd) override;
};

class CTrialList : public CListCtrl {
public:
    void BeginEdit(int nRow, int nCol);
    // Takes the editor's text unless cancelled, and closes it.
    void EndEdit(BOOL bCancelled);
    BOOL m_bModified = FALSE;

    bool StandInQuery(const std::string& name, std::string* pValue) const override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

private:
    int DisplayPosition(int nCol);
    int m_nCurrentColumn = -1;
    int m_nEditRow = -1;
    int m_nEditColumn = -1;
    CTrialCellEdit m_edit;
};

class CTrialBar : public CWnd {
public:
    void Attach(CWnd* pDialog, UINT nID, CTrialList* pList);

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    int ButtonAt(CPoint point) const;  // 0 to 3, or 4 for none
    void Run(int nButton);
    CTrialList* m_pList = nullptr;
    CToolTipCtrl m_tip;
    CRect m_buttons[4];
    int m_nHot = 4;
    bool m_bPressed = false;
};
