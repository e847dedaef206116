// The plan editor's way to the team management dialog.
#include "dialogs/DlgInfoPlanTeamDialog.h"

#include "dialogs/DlgGroup.h"
#include "toolkit/messages.h"

namespace {

// Sends each request for the team dialog to the installed runner if there is one, otherwise to a
// modal CDlgGroup, whose path reaches the caller only on IDOK.
TeamDialogRunner g_pRunner = nullptr;

}  // namespace

int RunTeamDialog(CWnd* pParent, std::string* pTeamFile) {
    if (g_pRunner) return g_pRunner(pParent, pTeamFile);
    CDlgGroup dlg(pParent);
    const int result = static_cast<int>(dlg.DoModal());
    if (result == IDOK) *pTeamFile = dlg.m_strPath;
    return result;
}

TeamDialogRunner SetTeamDialogRunner(TeamDialogRunner pRunner) {
    const TeamDialogRunner old = g_pRunner;
    g_pRunner = pRunner;
    return old;
}
