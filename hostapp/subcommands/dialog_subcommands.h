// What the subcommands that play the module's dialogs by a scenario (settings, teams,
// editor) share: the scenario's loading, the module's application object, and what follows
// once the dialog has closed.
#pragma once

#include <string>
#include <vector>

#include "scenario/ScenarioTokens.h"

class CScenarioPlayer;

// A dialog subcommand's scenario: every line of it, and the folder its paths are relative to.
struct DialogScenario {
    std::vector<ScenarioLine> lines;
    std::string baseDir;
};

// Loads the scenario file `path` for a dialog subcommand and checks that the module's
// application object is in effect (ModuleAppInEffect). 0, or the exit status with a message
// on standard error: 2 for a scenario that cannot be read, 1 for another application object.
int LoadDialogScenario(const char* program, const std::string& path, DialogScenario* pScenario);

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
