// Edit boxes of the toolkit stand-in.
//
// Implements: single- and multi-line edits; the text with a selection; typed characters
// (WM_CHAR, bytes of GBK characters one by one) replace the selection; Backspace and Delete
// remove a whole GBK character; Home, End, Left and Right move the caret; Enter adds "\r\n"
// to a multi-line edit with ES_WANTRETURN; read-only edits refuse changes; a limit on the
// text length; EN_CHANGE, EN_SETFOCUS and EN_KILLFOCUS to the parent.
// Leaves out: undo, the clipboard, password characters, line scrolling.
#pragma once

#include <string>

#include "toolkit/wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void LimitText(int nChars = 0);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    int GetLineCount() const;
};
