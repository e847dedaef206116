// The cell editor of the editable list: a bordered multi-line edit over one cell that grows
// with its text, ends on Enter (with its text) or Esc (cancelled), and reports the end of
// the edit to the list's parent whenever it loses the keyboard focus.
#pragma once

#include <string>

#include "toolkit/edit.h"

// Control id of the cell editor in its list.
constexpr UINT IDC_LIST_CELL_EDIT = 103;

class CListCellEdit : public CEdit {
public:
    CListCellEdit(int nRow, int nColumn, const std::string& strInitText);

    // Enter, Esc, Delete and keys pressed with Ctrl go straight to the editor, past the
    // dialog's keyboard navigation; of Esc only its character is handed on, since a
    // multi-line edit in a dialog would close its parent, the list, on the key itself.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nRow;
    int m_nColumn;
    std::string m_strInitText;
    int m_bCancelled = 0;

protected:
    // Takes the list's font and the initial text, the keyboard focus, grows to the text and
    // selects all of it.
    int OnCreate(void* lpCreateStruct) override;
    // Sends end edit (LVN_ENDLABELEDIT) to the list's parent with the list as sender: the
    // text, or none when cancelled. The list's answer destroys this editor.
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    // Grows right, then down, to fit the text measured in the list's font, up to 2 pixels
    // inside the list's client area; never shrinks. At the bottom limit the vertical scroll
    // bar shows.
    void Grow();
};
