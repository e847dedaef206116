// What the subcommands that play one dialog of the module by a scenario (teams, editor)
// share once the dialog has closed.
#pragma once

#include <string>
#include <vector>

#include "Scenario.h"

class CScenarioPlayer;

// After the dialog has closed only 'expect file' lines may follow: plays them. `all` is the
// whole scenario, `dialog` names the dialog for the message. The exit status: 0, or 1 with a
// message on standard error for another line left over or a file expectation that fails.
int PlayFileExpectationsAfterDialog(const char* program, const std::string& scenario,
                                    const std::vector<ScenarioLine>& all, CScenarioPlayer& player,
                                    const char* dialog);
