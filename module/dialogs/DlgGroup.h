// The team management dialog "队别管理": the list of tunnelling teams in an editable list
// under its caption bar (add, delete, move up, move down). Column 0 holds each row's serial
// number, kept in step with the rows; column 1 the team name, which no two rows may share
// (empty names aside). "保存" writes the team file beside the host; "取消" asks first when
// the list was changed.
//
// A team file that exists but cannot be loaded (another kind of file, a failed checksum,
// damage inside) starts the dialog as a missing one does. Before a save replaces such a
// file, its bytes are kept beside it under the first free name of TracerGroup.dat.damaged,
// .damaged.1, .damaged.2, ... (an earlier copy is never replaced); when that copy cannot be
// made the damaged file is left as it is and nothing is written.
//
// A save that writes nothing says so ("无法保存队组文件：" and the path) and the dialog stays
// open, so that nothing typed is lost. "保存", "取消" and the close box first end an open
// cell edit with the editor's text; a duplicate name there keeps the dialog open.
#pragma once

#include <string>

#include "controls/GridListCtrl.h"
#include "controls/ListTitleBar.h"
#include "toolkit/dialog.h"

class CDlgGroup : public CDialog {
public:
    explicit CDlgGroup(CWnd* pParent = nullptr);

    CGridListCtrl m_list;   // control 16001
    CListTitleBar m_bar;    // takes over button 16000, attached to the list
    std::string m_strPath;  // the team file, set at start-up; read by the creator after OK

    // What the run did, for a caller that reports it: whether the team file was written,
    // whether a save was tried and wrote nothing, and the name of the copy kept of a damaged
    // team file ("" when none was made).
    BOOL m_bSaved = FALSE;
    BOOL m_bSaveFailed = FALSE;
    std::string m_strDamagedCopy;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Writes the team file and ends with OK; when nothing could be written, says so and
    // stays open.
    void OnOK() override;
    // Also the close box. Asks whether to save when the list was changed; ends with Cancel
    // unless the answer was Cancel or Yes found the file could not be written.
    void OnCancel() override;

private:
    void InsertDefaultColumns(int nListWidth);
    void Renumber();
    void CheckUniqueName(int nRow, int nColumn, const std::string& strName);
    // Ends an open cell edit with the editor's text, as a click elsewhere would; FALSE when
    // the editor is open again (a duplicate name), and the dialog is to stay as it is. An
    // editor opened again on a refused name, still empty, stays open: the press of a button
    // that ended the edit has reached the button all the same.
    BOOL EndOpenEdit();
    // FALSE when nothing was written (the team file, or the copy of a damaged one, failed);
    // the user has then been told.
    BOOL SaveTeamFile();

    BOOL m_bDamaged = FALSE;  // the file at m_strPath exists but could not be loaded
    // The editor opened again on a refused duplicate, until an edit begins or ends; compared,
    // never followed.
    const CListCellEdit* m_pRefusedEdit = nullptr;
};
