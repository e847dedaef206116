// jxtp-host settings: runs the drawing settings dialog (and the start-time dialog it may
// open) on a plan given in JSON, answered by a scenario's dialog lines, then draws the
// chart with the confirmed settings.
#include <cstdio>

#include "Subcommands.h"
#include "common/HostFiles.h"
#include "dialogs/DlgSet.h"
#include "outputs/OutputFiles.h"
#include "planjson/InputBounds.h"
#include "planjson/PlanJson.h"
#include "resources/ModuleResources.h"
#include "scenario/ScenarioPlayer.h"
#include "subcommands/dialog_subcommands.h"
#include "subcommands/settings_report.h"
#include "toolkit/dialog.h"

namespace {

const char* const kName = "jxtp-host settings";

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "%s: %s\nusage: jxtp-host settings PLAN.json SCENARIO [--svg OUT] "
                 "[--json OUT] [--scale 1:N] [--dxf OUT]\n",
                 kName, problem.c_str());
    return 2;
}

}  // namespace

int RunSettings(const std::vector<std::string>& args, const CommandModule& module) {
    std::vector<std::string> files;
    ChartOutputs out;
    std::string problem;
    if (!ParseChartArgs(args, &files, &out, &problem)) return Usage(problem);
    if (files.size() != 2) return Usage("a plan file and a scenario are needed");
    const std::vector<std::string> inputs = {files[0], files[1], SettingsFilePath()};
    for (const std::string* output : {&out.svgPath, &out.jsonPath, &out.dxfPath})
        if (OutputIsInput(kName, inputs, *output)) return 2;

    CChartTracerDoc doc;
    double planScale = 0.0;
    std::string error;
    if (!ReadPlanJsonFile(files[0], &doc, &planScale, &error)) {
        std::fprintf(stderr, "%s: %s: %s\n", kName, files[0].c_str(), error.c_str());
        return 2;
    }
    DialogScenario loaded;
    if (const int status = LoadDialogScenario(kName, files[1], &loaded)) return status;
    // The module's resources are in effect while its dialogs run.
    CScenarioPlayer player(module, std::move(loaded.lines), loaded.baseDir);
    intptr_t result = 0;
    {
        CUserScope user(&player);
        CResourceGuard resources(&ModuleResources());
        CDlgSet dlg;
        dlg.m_pDoc = &doc;
        try {
            result = dlg.DoModal();
        } catch (const CUserFailure&) {
        }
    }
    // Settings that could not be saved are told; the chart is still drawn with them.
    const bool notSaved = ReportSettingsNotSaved(kName, player);
    if (!player.Failure().empty()) {
        std::fprintf(stderr, "%s: %s: %s\n", kName, files[1].c_str(), player.Failure().c_str());
        return 1;
    }
    if (const ScenarioLine* left = player.NextLine()) {
        std::fprintf(stderr, "%s: %s: line %d: %s\n  nothing is open to take it\n", kName,
                     files[1].c_str(), left->number, left->text.c_str());
        return 1;
    }
    if (result != IDOK) {
        std::fprintf(stderr, "%s: the settings were cancelled; nothing is drawn\n", kName);
        return 0;
    }
    const int drawn = DrawChart(kName, doc, planScale, out);
    return notSaved && drawn == 0 ? 1 : drawn;
}
