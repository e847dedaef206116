// How the plan editor runs the team management dialog for "编辑队组": by default the team
// dialog CDlgGroup, modally; a caller may install another runner in its place (tests of the
// editor stand in for the person at the team dialog this way).
#pragma once

#include <string>

#include "toolkit/types.h"

class CWnd;

// Runs the team management dialog modally; on IDOK *pTeamFile is the path of the team file
// it worked on. Returns the dialog's result.
using TeamDialogRunner = int (*)(CWnd* pParent, std::string* pTeamFile);

int RunTeamDialog(CWnd* pParent, std::string* pTeamFile);
// Installs a runner (null: the team dialog); returns the previous one.
TeamDialogRunner SetTeamDialogRunner(TeamDialogRunner pRunner);
