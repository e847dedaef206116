// jxtp-host run: plays a scenario file against the module (grammar: docs/scenarios.md).
#include <cstdio>
#include <fstream>
#include <iterator>

#include "Scenario.h"
#include "ScenarioPlayer.h"
#include "Subcommands.h"

int RunScenario(const std::vector<std::string>& args, const CommandModule& module) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: jxtp-host run SCENARIO\n");
        return 2;
    }
    const std::string& path = args[0];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "jxtp-host run: cannot read %s\n", path.c_str());
        return 2;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<ScenarioLine> lines;
    std::string error;
    if (!ParseScenario(text, &lines, &error)) {
        std::fprintf(stderr, "jxtp-host run: %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    const size_t slash = path.find_last_of('/');
    const std::string baseDir = slash == std::string::npos ? "." : path.substr(0, slash);
    CScenarioPlayer player(module, std::move(lines), baseDir);
    const bool ok = player.Play();
    std::fflush(stdout);
    if (!ok) {
        std::fprintf(stderr, "jxtp-host run: %s: %s\n", path.c_str(), player.Failure().c_str());
        return 1;
    }
    return 0;
}
