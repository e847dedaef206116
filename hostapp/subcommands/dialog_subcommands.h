// What the subcommands that play the module's dialogs by a scenario (settings, teams,
// editor) share: the module's application object, and what follows once the dialog has
// closed.
#pragma once

#include <string>
#include <vector>

#include "scenario/ScenarioTokens.h"

class CScenarioPlayer;

// The application object of the module's code linked into this program (its title captions
// the message boxes) is the one in effect, as it is in the loaded module. False with a
// message on standard error when another one is.
bool ModuleAppInEffect(const char* program);

// After the dialog has closed only 'expect file' lines may follow: plays them. `all` is the
// whole scenario, `dialog` names the dialog for the message. The exit status: 0, or 1 with a
// message on standard error for another line left over or a file expectation that fails.
int PlayFileExpectationsAfterDialog(const char* program, const std::string& scenario,
                                    const std::vector<ScenarioLine>& all, CScenarioPlayer& player,
                                    const char* dialog);
