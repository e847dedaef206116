// make-plan's files: the plan read, checked against the team file, and written as a plan
// file and its companion roadway file; with bAddTeams the teams the team file lacks are
// appended to it first. Shared by jxtp-host make-plan and the page's upload.
#pragma once

#include <string>
#include <vector>

struct CMakePlanOutcome {
    int nStatus = 0;        // 0 made, 1 a file could not be written, 2 bad input or teams lacking
    std::string strError;   // for 1 and 2: one message (UTF-8)
    std::vector<std::string> aAddedTeams;  // the teams appended to the team file (GBK)
    std::string strCompanion;              // the companion roadway file's path
};

// Makes strOut (a plan file) and its companion from the plan's bytes, with the team file at
// strTeamFile. Bad input, a team file that exists but cannot be read, and teams the team file
// lacks without bAddTeams (all named in one message) write no file. A team file that is
// missing counts as one without teams; --add-teams then makes it with the team dialog's
// columns.
CMakePlanOutcome MakePlanFiles(const std::string& bytes, const std::string& strTeamFile,
                               const std::string& strOut, bool bAddTeams);
