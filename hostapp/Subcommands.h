// The host program's subcommands. Each takes the arguments after its name and the loaded
// module, and returns the process exit status (0 success, 1 failure, 2 bad usage or input).
#pragma once

#include <string>
#include <vector>

#include "ModuleLoader.h"

struct Subcommand {
    const char* name;
    const char* summary;
    const char* help;  // full help text, printed for --help
    int (*run)(const std::vector<std::string>& args, const CommandModule& module);
    bool bLoadsModule = true;  // false: runs without the module (its exports stay empty)
};

// Every subcommand, in the order the help lists them.
const std::vector<Subcommand>& Subcommands();

int RunInfo(const std::vector<std::string>& args, const CommandModule& module);
int RunChart(const std::vector<std::string>& args, const CommandModule& module);
int RunScenario(const std::vector<std::string>& args, const CommandModule& module);
int RunSettings(const std::vector<std::string>& args, const CommandModule& module);
int RunInspect(const std::vector<std::string>& args, const CommandModule& module);
int RunMakeRoadways(const std::vector<std::string>& args, const CommandModule& module);
int RunTeams(const std::vector<std::string>& args, const CommandModule& module);
int RunEditor(const std::vector<std::string>& args, const CommandModule& module);
int RunServe(const std::vector<std::string>& args, const CommandModule& module);
