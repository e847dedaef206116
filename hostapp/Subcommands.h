// The host program's subcommands. Each takes the arguments after its name and the loaded
// module, and returns the process exit status (0 success, 1 failure, 2 bad usage or input).
//
// One copy of the module runs in a process: a subcommand either loads the module and runs
// the command through its exports only, or it uses the module's code linked into this
// program and loads no module.
#pragma once

#include <string>
#include <vector>

#include "ModuleLoader.h"

enum class ModuleUse {
    exports,  // loads the module (--module chooses which) and uses nothing but its exports
    core,     // uses the code linked in; loads no module, its exports stay empty
};

struct Subcommand {
    const char* name;
    const char* summary;
    const char* help;  // full help text, printed for --help
    int (*run)(const std::vector<std::string>& args, const CommandModule& module);
    ModuleUse use;
};

// Every subcommand, in the order the help lists them.
const std::vector<Subcommand>& Subcommands();

int RunInfo(const std::vector<std::string>& args, const CommandModule& module);
int RunChart(const std::vector<std::string>& args, const CommandModule& module);
int RunScenario(const std::vector<std::string>& args, const CommandModule& module);
int RunSettings(const std::vector<std::string>& args, const CommandModule& module);
int RunInspect(const std::vector<std::string>& args, const CommandModule& module);
int RunMakeRoadways(const std::vector<std::string>& args, const CommandModule& module);
int RunMakePlan(const std::vector<std::string>& args, const CommandModule& module);
int RunTeams(const std::vector<std::string>& args, const CommandModule& module);
int RunEditor(const std::vector<std::string>& args, const CommandModule& module);
int RunServe(const std::vector<std::string>& args, const CommandModule& module);
