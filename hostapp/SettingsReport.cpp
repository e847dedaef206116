// The drawing settings that a run could not save.
#include "SettingsReport.h"

#include <cstdio>

#include "ScenarioPlayer.h"
#include "text/gbk.h"

namespace {

// Prints a line on standard error for each path the player could not save to and returns true when
// there was one.
std::string Shown(std::string path) {
    // Drops one slash and searches again, so "a///b" ends as "a/b".
    for (size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
    return GbkToUtf8Lossy(path);
}

}  // namespace

bool ReportSettingsNotSaved(const char* program, const CScenarioPlayer& player) {
    for (const std::string& path : player.SettingsNotSaved())
        std::fprintf(stderr, "%s: the drawing settings could not be saved to %s\n", program,
                     Shown(path).c_str());
    return !player.SettingsNotSaved().empty();
}
