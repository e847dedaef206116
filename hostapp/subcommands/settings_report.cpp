// The drawing settings that a run could not save.
#include "subcommands/settings_report.h"

#include <cstdio>

#include "scenario/ScenarioPlayer.h"
#include "text/gbk.h"

std::string ShownHostPath(std::string path) {
    // Each pass drops one slash and searches again from the start, so longer runs shrink too:
    // "a///b", "a//b", "a/b". No GBK character contains the byte of "/", so none is split.
    for (size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
    return GbkToUtf8Lossy(path);
}

bool ReportSettingsNotSaved(const char* program, const CScenarioPlayer& player) {
    for (const std::string& path : player.SettingsNotSaved())
        std::fprintf(stderr, "%s: the drawing settings could not be saved to %s\n", program,
                     ShownHostPath(path).c_str());
    return !player.SettingsNotSaved().empty();
}
