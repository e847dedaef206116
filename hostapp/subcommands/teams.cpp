// jxtp-host teams: runs the team management dialog on its own, against the team file beside
// the host's executable (see --home), answered by a scenario's lines. After the dialog has
// closed, the scenario may go on with file expectations only (to check the saved file).
#include <cstdio>

#include "Subcommands.h"
#include "common/SafeFile.h"
#include "dialogs/DlgGroup.h"
#include "resources/ModuleResources.h"
#include "scenario/ScenarioPlayer.h"
#include "subcommands/dialog_subcommands.h"
#include "subcommands/settings_report.h"
#include "toolkit/dialog.h"

namespace {

const char* const kName = "jxtp-host teams";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "%s: %s\nusage: jxtp-host [--home DIR] teams SCENARIO\n", kName,
                 problem.c_str());
    return 2;
}

}  // namespace

int RunTeams(const std::vector<std::string>& args, const CommandModule& module) {
    if (args.size() != 1) return Usage(args.empty() ? "a scenario is needed" : "one scenario only");
    const std::string& scenario = args[0];
    if (!scenario.empty() && scenario[0] == '-') return Usage("unknown option " + scenario);

    DialogScenario loaded;
    if (const int status = LoadDialogScenario(kName, scenario, &loaded)) return status;
    // The module's resources are in effect while its dialogs run.
    const std::vector<ScenarioLine>& all = loaded.lines;
    CScenarioPlayer player(module, loaded.lines, loaded.baseDir);
    std::string teamPath, damagedCopy;
    bool saved = false, saveFailed = false;
    {
        CUserScope user(&player);
        CResourceGuard resources(&ModuleResources());
        CDlgGroup dlg;
        try {
            dlg.DoModal();
        } catch (const CUserFailure&) {
        }
        teamPath = dlg.m_strPath;
        saved = dlg.m_bSaved != FALSE;
        saveFailed = dlg.m_bSaveFailed != FALSE;
        damagedCopy = dlg.m_strDamagedCopy;
    }
    if (!player.Failure().empty()) {
        std::fprintf(stderr, "%s: %s: %s\n", kName, scenario.c_str(), player.Failure().c_str());
        return 1;
    }

    // What the run did to the team file, before the file expectations look at it: saved by
    // "保存" or by Yes to the question on "取消", or not written at all.
    if (saved)
        std::printf("teams: saved %s\n", ShownHostPath(teamPath).c_str());
    else if (saveFailed)
        std::fprintf(stderr, "%s: %s could not be written%s\n", kName,
                     ShownHostPath(teamPath).c_str(),
                     SafeFileProblem().empty() ? "" : (" (" + SafeFileProblem() + ")").c_str());
    else
        std::printf("teams: cancelled\n");
    if (!damagedCopy.empty())
        std::printf("teams: the team file that could not be loaded was kept as %s\n",
                    ShownHostPath(damagedCopy).c_str());
    std::fflush(stdout);

    const int status = PlayFileExpectationsAfterDialog(kName, scenario, all, player, "team dialog");
    return saved || !saveFailed ? status : 1;
}
