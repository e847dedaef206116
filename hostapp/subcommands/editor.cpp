// jxtp-host editor: runs the plan editor on its own, against the team file beside the host's
// executable (see --home), answered by a scenario's lines. After "准备绘图" the plan document
// may be written as plan JSON (--plan-json OUT), which 'chart' draws. After the editor has
// closed, the scenario may go on with file expectations only (to check saved plan files).
#include <cstdio>

#include "Subcommands.h"
#include "dialogs/DlgInfoPlan.h"
#include "outputs/OutputFiles.h"
#include "plan/ChartTracerDoc.h"
#include "planjson/InputBounds.h"
#include "planjson/PlanJson.h"
#include "resources/ModuleResources.h"
#include "scenario/ScenarioPlayer.h"
#include "subcommands/dialog_subcommands.h"
#include "toolkit/dialog.h"

namespace {

const char* const kName = "jxtp-host editor";

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "%s: %s\nusage: jxtp-host [--home DIR] editor SCENARIO [--plan-json OUT]\n", kName,
                 problem.c_str());
    return 2;
}

}  // namespace

int RunEditor(const std::vector<std::string>& args, const CommandModule& module) {
    std::string scenario, jsonPath;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--plan-json") {
            if (i + 1 >= args.size()) return Usage("--plan-json needs a file");
            jsonPath = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Usage("unknown option " + args[i]);
        } else if (scenario.empty()) {
            scenario = args[i];
        } else {
            return Usage("one scenario only");
        }
    }
    if (scenario.empty()) return Usage("a scenario is needed");
    if (OutputIsInput(kName, {scenario}, jsonPath)) return 2;

    DialogScenario loaded;
    if (const int status = LoadDialogScenario(kName, scenario, &loaded)) return status;
    // The module's resources are in effect while its dialogs run.
    const std::vector<ScenarioLine>& all = loaded.lines;
    CScenarioPlayer player(module, loaded.lines, loaded.baseDir);
    CChartTracerDoc doc;
    intptr_t result = 0;
    {
        CUserScope user(&player);
        CResourceGuard resources(&ModuleResources());
        CDlgInfoPlan dlg;
        dlg.m_pDoc = &doc;
        try {
            result = dlg.DoModal();
        } catch (const CUserFailure&) {
        }
    }
    if (!player.Failure().empty()) {
        std::fprintf(stderr, "%s: %s: %s\n", kName, scenario.c_str(), player.Failure().c_str());
        return 1;
    }

    if (result == IDOK) {
        std::printf("editor: ready to draw, %zu rows, %zu teams\n", doc.m_aRows.size(),
                    doc.m_aTeams.size());
        std::fflush(stdout);
        if (!jsonPath.empty() && !WriteOut(kName, jsonPath, WritePlanJson(doc))) return 1;
    } else {
        std::printf("editor: closed\n");
        std::fflush(stdout);
    }

    return PlayFileExpectationsAfterDialog(kName, scenario, all, player, "plan editor");
}
