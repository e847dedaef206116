// Paths of the module's files beside the host program's executable.
#pragma once

#include <string>

// The folder of the host's executable (the process's main executable, not this module)
// with its trailing separator, then `fileName`, which begins with a separator: the path
// carries a doubled separator, which the file system takes as one. When the executable's
// path has no separator the folder is the drive root "c:" and a separator.
std::string HostFilePath(const std::string& fileName);

// The team file "\TracerGroup.dat" and the settings file "\TracerSet.cfg" beside the host,
// their names begun with the platform's separator.
std::string TeamFilePath();
std::string SettingsFilePath();
