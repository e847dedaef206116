// The team management dialog "队别管理": the list of tunnelling teams in an editable list
// under its caption bar (add, delete, move up, move down). Column 0 holds each row's serial
// number, kept in step with the rows; column 1 the team name, which no two rows may share
// (empty names aside). "保存" writes the team file beside the host; "取消" asks first when
// the list was changed.
//
// A team file that exists but cannot be loaded (another kind of file, a failed checksum,
// damage inside) starts the dialog as a missing one does. Before a save replaces such a
// file, its bytes are kept beside it as TracerGroup.dat.damaged; when that copy cannot be
// made the damaged file is left as it is and nothing is written, as for a team file that
// cannot be written (the dialog still ends as it would have).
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

    // The team file beside the host's executable.
    static std::string TeamFilePath();
    // The name's end that a damaged team file's kept copy carries.
    static const char* const kDamagedSuffix;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Writes the team file and ends with OK, whatever the write's outcome.
    void OnOK() override;
    // Asks whether to save when the list was changed; ends with Cancel unless the answer
    // was Cancel.
    void OnCancel() override;

private:
    void InsertDefaultColumns(int nListWidth);
    void Renumber();
    void CheckUniqueName(int nRow, int nColumn, const std::string& strName);
    // FALSE when nothing was written (the team file, or the copy of a damaged one, failed).
    BOOL SaveTeamFile();

    BOOL m_bDamaged = FALSE;  // the file at m_strPath exists but could not be loaded
};
