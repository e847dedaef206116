// Modal dialogs of the toolkit stand-in.
//
// Implements: dialogs from the templates of the resources in effect, their controls created
// in template order with the dialog's font, OnInitDialog (showing the members), the modal
// run handed to the current user (runs nest: a dialog opened by a handler of another is run
// inside it), EndDialog with a code, the standard OK step (read the fields, end with IDOK
// when every check passes) and Cancel step, the close box, default button, dialog keys
// (Enter: the focused push button or else the default button; Esc: IDCANCEL; Tab: next
// control with WS_TABSTOP), UpdateData through DoDataExchange.
// Leaves out: modeless dialogs, property sheets, help, dialog-init resource data.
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
    bool m_bRunning = false;
    bool m_bEnded = false;
    int m_nResult = 0;
    UINT m_nDefID = IDOK;
    std::unique_ptr<class CFont> m_pFont;
};

// The modal dialogs running now, outermost first.
const std::vector<CDialog*>& StandInModalDialogs();
