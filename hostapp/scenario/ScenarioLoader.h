// Reading a scenario file for the subcommands that play one.
#pragma once

#include <string>
#include <vector>

#include "scenario/ScenarioTokens.h"

// Reads and parses the scenario at `path`; *pBaseDir gets its folder, from which the
// scenario's relative paths are taken. False with a message in *pError (naming the file)
// when it cannot be read or parsed, or is larger than 256 MiB.
bool LoadScenarioFile(const std::string& path, std::vector<ScenarioLine>* pLines,
                      std::string* pBaseDir, std::string* pError);

// A path written in a scenario, as a file name: absolute as written; "@home/NAME" in the
// folder of the host's executable as the module sees it (--home), where the team and
// settings files live; anything else taken from the scenario's folder `baseDir`.
// While paths are confined, one that is not inside that folder once every link is followed
// throws CScenarioError.
std::string ScenarioPath(const std::string& baseDir, const std::string& written);

// run --confine: every path a scenario names must lie inside the home folder.
void ConfineScenarioPaths(bool confined);
