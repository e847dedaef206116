// Modal dialogs of the toolkit stand-in.
//
// Implements: dialogs from the templates of the resources in effect, their controls created
// in template order with the dialog's font, OnInitDialog (showing the members), the modal
// run handed to the current user (runs nest: a dialog opened by a handler of another is run
// inside it), EndDialog with a code, the standard OK step (read the fields, end with IDOK
// when every check passes) and Cancel step, the close box, default button, the keyboard
// navigation below, WM_NEXTDLGCTL, UpdateData through DoDataExchange.
// Leaves out: modeless dialogs, property sheets, help, dialog-init resource data, mnemonics.
//
// Keyboard navigation (PreTranslateMessage, offered every key-down and character aimed at
// the dialog or one of its descendants, after the descendants' own pre-translation):
//  1. The window the message is for is asked WM_GETDLGCODE with the message as lParam. When
//     it answers DLGC_WANTALLKEYS (the same bit as DLGC_WANTMESSAGE) the message goes to it
//     untouched.
//  2. Key-downs:
//       Tab:    unless DLGC_WANTTAB, the focus goes to the next control with WS_TABSTOP
//               (the previous one with Shift held);
//       Enter:  the focused push button of the dialog, or else the default button, gets
//               BN_CLICKED (nothing when that button is disabled);
//       Esc:    IDCANCEL gets BN_CLICKED (nothing when the Cancel button is disabled);
//       arrows: unless DLGC_WANTARROWS, the focus goes to the next (Right, Down) or previous
//               (Left, Up) visible, enabled control of the focused control's group (from a
//               WS_GROUP control up to the next one), wrapping within it; an automatic radio
//               button reached so is checked.
//     These keys go no further; every other key-down goes to its window.
//  3. Characters: unless DLGC_WANTCHARS, the characters of Tab, Enter and Esc are swallowed;
//     every other character goes to its window.
// So a single-line edit has Enter press the default button and Esc cancel; a multi-line
// edit takes all keys and acts on them itself (edit.h).
//
// Choices:
//  - A dialog window stands at screen position (0, 0); its client area is the template's
//    size in pixels (dialog units x 2); controls stand at their template positions x 2.
//  - DoModal answers -1 when the template is missing or a control's class is unknown.
//  - When the user's turn ends and the dialog is still open, the run fails at once
//    (CUserFailure): a modal loop never waits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/wnd.h"

class CDataExchange;
struct CDlgTemplate;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual intptr_t DoModal();
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual BOOL OnInitDialog();
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT GetTemplateID() const { return m_nIDTemplate; }
    // Stand-in: the running state of a modal run.
    bool StandInIsRunning() const { return m_bRunning; }
    bool StandInHasEnded() const { return m_bEnded; }
    int StandInResult() const { return m_nResult; }

protected:
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    bool CreateFromTemplate(const CDlgTemplate& tmpl);
    void StepTabStop(bool bForward) const;
    void StepInGroup(bool bForward);
    bool m_bRunning = false;
    bool m_bEnded = false;
    int m_nResult = 0;
    UINT m_nDefID = IDOK;
    std::unique_ptr<class CFont> m_pFont;
};

// The modal dialogs running now, outermost first.
const std::vector<CDialog*>& StandInModalDialogs();
