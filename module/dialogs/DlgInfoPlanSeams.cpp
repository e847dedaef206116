// The plan editor's way to the team management dialog.
#include "dialogs/DlgInfoPlanSeams.h"

#include "toolkit/messages.h"

namespace {

TeamDialogRunner g_pRunner = nullptr;

}  // namespace

int RunTeamDialog(CWnd* pParent, std::string* pTeamFile) {
    if (g_pRunner) return g_pRunner(pParent, pTeamFile);
    return IDCANCEL;  // SEAM: CDlgGroup plugs in here
}

TeamDialogRunner SetTeamDialogRunner(TeamDialogRunner pRunner) {
    const TeamDialogRunner old = g_pRunner;
    g_pRunner = pRunner;
    return old;
}
