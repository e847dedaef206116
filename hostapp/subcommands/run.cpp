// jxtp-host run [--pictures DIR] [--confine]: plays a scenario file against the module
// (grammar: docs/scenarios.md), with pictures of what it shows written into DIR; with
// --confine, a path the scenario names outside the home folder stops the run.
#include <cstdio>
#include <filesystem>

#include "Subcommands.h"
#include "scenario/ScenarioLoader.h"
#include "scenario/ScenarioPlayer.h"
#include "subcommands/settings_report.h"

int RunScenario(const std::vector<std::string>& args, const CommandModule& module) {
    // run [--pictures DIR] [--confine] SCENARIO
    std::string pictures;
    bool confine = false;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pictures" && i + 1 < args.size())
            pictures = args[++i];
        else if (args[i] == "--confine")
            confine = true;
        else
            rest.push_back(args[i]);
    }
    if (rest.size() != 1 || (rest[0] == "--pictures")) {
        std::fprintf(stderr, "usage: jxtp-host run [--pictures DIR] [--confine] SCENARIO\n");
        return 2;
    }
    ConfineScenarioPaths(confine);
    const std::string& path = rest[0];
    if (!pictures.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(pictures, ec);
        if (!std::filesystem::is_directory(pictures, ec)) {
            std::fprintf(stderr, "jxtp-host run: cannot make the folder %s\n", pictures.c_str());
            return 2;
        }
    }
    std::vector<ScenarioLine> lines;
    std::string baseDir, error;
    if (!LoadScenarioFile(path, &lines, &baseDir, &error)) {
        std::fprintf(stderr, "jxtp-host run: %s\n", error.c_str());
        return 2;
    }
    CScenarioPlayer player(module, std::move(lines), baseDir);
    player.SetPictureFolder(pictures);
    player.SetFailurePictureName(std::filesystem::path(path).stem().string());
    const bool ok = player.Play();
    std::fflush(stdout);
    const bool notSaved = ReportSettingsNotSaved("jxtp-host run", player);
    if (!ok) {
        std::fprintf(stderr, "jxtp-host run: %s: %s\n", path.c_str(), player.Failure().c_str());
        return player.OutputFailed() ? 2 : 1;
    }
    return notSaved ? 1 : 0;
}
