// jxtp-host make-plan [--add-teams] IN OUT.lup: a plan file and its companion roadway file
// from a plan in JSON or a plan CSV, with the team file beside the host (see --home). No file
// is written unless all of the input is sound and every team of its rows is in the team file
// (or --add-teams puts it there).
#include <cstdio>

#include "planjson/InputBounds.h"
#include "makeplan/MakePlanFiles.h"
#include "Subcommands.h"
#include "common/HostFiles.h"
#include "dialogs/RoadwayImport.h"
#include "text/gbk.h"

namespace {

const char* const kName = "jxtp-host make-plan";
const char* const kUsage = "usage: jxtp-host [--home DIR] make-plan [--add-teams] IN OUT.lup\n";

}  // namespace

int RunMakePlan(const std::vector<std::string>& args, const CommandModule&) {
    std::vector<std::string> files;
    bool options = true, addTeams = false;
    for (const std::string& a : args) {
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--add-teams") {
            addTeams = true;
        } else if (options && a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "%s: unknown option '%s'\n%s", kName, a.c_str(), kUsage);
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "%s: %s\n%s", kName,
                     files.size() < 2 ? "needs the plan (JSON or CSV) and the plan file"
                                      : "takes two files",
                     kUsage);
        return 2;
    }
    const std::string& in = files[0];
    const std::string& out = files[1];
    const std::string teamFile = TeamFilePath();
    if (OutputIsInput(kName, {in, teamFile}, out) ||
        OutputIsInput(kName, {in, teamFile}, CompanionPath(out)))
        return 2;
    std::string bytes;
    if (!ReadInputFile(kName, in, &bytes)) return 2;
    const CMakePlanOutcome outcome = MakePlanFiles(bytes, teamFile, out, addTeams);
    if (outcome.nStatus != 0) {
        // A fault of the input names the input; a file that cannot be written names itself.
        if (outcome.nStatus == 2 && outcome.strError.rfind("the team file", 0) != 0)
            std::fprintf(stderr, "%s: %s, %s\n", kName, in.c_str(), outcome.strError.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", kName, outcome.strError.c_str());
        return outcome.nStatus;
    }
    if (!outcome.aAddedTeams.empty()) {
        std::string list;
        for (const std::string& team : outcome.aAddedTeams)
            list += (list.empty() ? "\"" : ", \"") + GbkToUtf8Lossy(team) + "\"";
        std::printf("make-plan: added %s to %s\n", list.c_str(), teamFile.c_str());
    }
    std::printf("make-plan: wrote %s and %s\n", out.c_str(), outcome.strCompanion.c_str());
    return 0;
}
