// Edit boxes of the toolkit stand-in.
//
// Implements: single- and multi-line edits; the text with a selection (an anchor and the
// caret); typed characters (WM_CHAR, bytes of GBK characters one by one) replace the
// selection; Backspace and Delete remove the selection or a whole GBK character; Home, End,
// Left and Right move the caret, with Shift held they move it and keep the anchor, so the
// selection grows or shrinks; Ctrl+A (the character 1) selects the whole text; a click puts
// the caret at the character boundary nearest it (Shift held: the selection grows to it), a
// drag with the button held selects from there, a double click selects the word under the
// pointer (see edit_text.h); EM_POSFROMCHAR and EM_CHARFROMPOS; Enter adds "\r\n"
// to a multi-line edit with ES_WANTRETURN; read-only edits refuse changes; a limit on the
// text length; EN_CHANGE, EN_SETFOCUS and EN_KILLFOCUS to the parent; a multi-line edit's
// lines word-wrapped in its width, its first visible line, ES_AUTOVSCROLL and WM_VSCROLL;
// the vertical scroll bar as the WS_VSCROLL style (CWnd::ShowScrollBar).
// Leaves out: undo, the clipboard, password characters, horizontal scrolling, the caret's
// line and column as such, refusing text that overflows an edit without ES_AUTOVSCROLL;
// Up and Down, Home and End by lines of a multi-line edit (Home and End go to the text's
// ends), word steps with Ctrl, and a drag by words after a double click.
//
// Keys in dialogs (see also dialog.h):
//  - WM_GETDLGCODE: DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; a multi-line edit adds
//    DLGC_WANTALLKEYS, so a dialog's keyboard navigation leaves every key to it.
//  - Being asked WM_GETDLGCODE with a message (lParam not null, as a dialog's keyboard
//    navigation asks) puts a multi-line edit in dialog mode for the rest of its life. In
//    dialog mode it does the navigation's work for the key-downs it receives, towards its
//    parent window:
//      Esc:   posts WM_CLOSE to the parent (a dialog then cancels; any other window closes);
//      Enter: without ES_WANTRETURN, asks the parent DM_GETDEFID and, when the parent has a
//             default button that is enabled, sends the parent that button's BN_CLICKED;
//      Tab:   sends the parent WM_NEXTDLGCTL (to the previous control with Shift held).
//    A control built on a multi-line edit that must not close or press anything of its
//    parent therefore keeps those key-downs from the edit (pre-translation), handing on at
//    most the character TranslateMessage makes of them.
//  - Single-line edits never act on Enter, Esc or Tab: a dialog's navigation takes them.
//
// Choices:
//  - A multi-line edit paints its lines from the first visible one; it shows
//    client height / line height lines (at least one). With ES_AUTOVSCROLL, every change of
//    the text or the caret scrolls the caret's line into view.
#pragma once

#include <string>

#include "toolkit/wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    // The selection's start and end in order (the caret may stand at either).
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void LimitText(int nChars = 0);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // Lines of the text: word-wrapped in the width of a multi-line edit, 1 for a single line.
    int GetLineCount() const;
    int GetFirstVisibleLine() const;
    BOOL LineScroll(int nLines, int nChars = 0);
    // The client point where the caret stands before the character at nChar (at the text's
    // end for nChar past it): its left, and the top of its line.
    CPoint PosFromChar(UINT nChar) const;
    // The character position nearest the client point (LOWORD) and its line (HIWORD).
    int CharFromPos(CPoint pt) const;
    // The position the caret stands at: the end of the selection the user moves (GetSel
    // gives both ends in order). -1 without a window.
    int StandInCaretChar() const;
};
