// jxtp-host run: plays a scenario file against the module (grammar: docs/scenarios.md).
#include <cstdio>

#include "ScenarioFile.h"
#include "ScenarioPlayer.h"
#include "Subcommands.h"

int RunScenario(const std::vector<std::string>& args, const CommandModule& module) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: jxtp-host run SCENARIO\n");
        return 2;
    }
    const std::string& path = args[0];
    std::vector<ScenarioLine> lines;
    std::string baseDir, error;
    if (!LoadScenarioFile(path, &lines, &baseDir, &error)) {
        std::fprintf(stderr, "jxtp-host run: %s\n", error.c_str());
        return 2;
    }
    CScenarioPlayer player(module, std::move(lines), baseDir);
    const bool ok = player.Play();
    std::fflush(stdout);
    if (!ok) {
        std::fprintf(stderr, "jxtp-host run: %s: %s\n", path.c_str(), player.Failure().c_str());
        return player.OutputFailed() ? 2 : 1;
    }
    return 0;
}
