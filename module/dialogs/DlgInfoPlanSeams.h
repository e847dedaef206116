// Where the plan editor meets the team management dialog. SEAM: until the team dialog
// CDlgGroup is part of the module, "编辑队组" runs whatever runner is installed here; with
// none installed it ends at once with IDCANCEL and shows nothing. Once CDlgGroup is in,
// the default runner runs it modally with the module's resources in effect.
#pragma once

#include <string>

#include "toolkit/types.h"

class CWnd;

// Runs the team management dialog modally; on IDOK *pTeamFile is the path of the team file
// it worked on. Returns the dialog's result.
using TeamDialogRunner = int (*)(CWnd* pParent, std::string* pTeamFile);

int RunTeamDialog(CWnd* pParent, std::string* pTeamFile);
// Installs a runner (null: the default); returns the previous one.
TeamDialogRunner SetTeamDialogRunner(TeamDialogRunner pRunner);
