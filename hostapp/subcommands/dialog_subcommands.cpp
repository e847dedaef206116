// The end of a dialog subcommand's scenario.
#include "subcommands/dialog_subcommands.h"

#include <cstdio>

#include "command/ChartPlanApp.h"
#include "scenario/ScenarioLoader.h"
#include "scenario/ScenarioPlayer.h"

namespace {

bool IsFileExpectation(const ScenarioLine& line) {
    return line.tokens.size() >= 2 && !line.tokens[0].quoted && line.tokens[0].text == "expect" &&
           !line.tokens[1].quoted && line.tokens[1].text == "file";
}

}  // namespace

bool ModuleAppInEffect(const char* program) {
    // Taking its address here also links the object in, and so makes it.
    if (AfxGetApp() == &theApp) return true;
    std::fprintf(stderr, "%s: another application object than the module's is in effect\n",
                 program);
    return false;
}

int LoadDialogScenario(const char* program, const std::string& path, DialogScenario* pScenario) {
    std::string error;
    if (!LoadScenarioFile(path, &pScenario->lines, &pScenario->baseDir, &error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 2;
    }
    // The module's application object (its title captions the message boxes) is in effect
    // while its dialogs run.
    return ModuleAppInEffect(program) ? 0 : 1;
}

int PlayFileExpectationsAfterDialog(const char* program, const std::string& scenario,
                                    const std::vector<ScenarioLine>& all, CScenarioPlayer& player,
                                    const char* dialog) {
    // Any other line has nothing to act on.
    if (const ScenarioLine* next = player.NextLine()) {
        for (const ScenarioLine& line : all) {
            if (line.number < next->number || IsFileExpectation(line)) continue;
            std::fprintf(stderr,
                         "%s: %s: line %d: %s\n  nothing is open to take it (after the %s only "
                         "'expect file' lines may follow)\n",
                         program, scenario.c_str(), line.number, line.text.c_str(), dialog);
            return 1;
        }
    }
    if (!player.Play()) {
        std::fprintf(stderr, "%s: %s: %s\n", program, scenario.c_str(), player.Failure().c_str());
        return 1;
    }
    return 0;
}
