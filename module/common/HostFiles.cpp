// Paths of the module's files beside the host program's executable.
#include "common/HostFiles.h"

#include "toolkit/files.h"

std::string HostFilePath(const std::string& fileName) {
    // One byte longer than the size passed on, and zeroed, so the text stays terminated even when
    // a long path fills the buffer.
    char buf[MAX_PATH + 1] = {};
    GetModuleFileName(nullptr, buf, MAX_PATH);
    std::string folder = buf;
    const size_t cut = folder.find_last_of(kPathSeparator);
    // A buffer left empty has no separator either and takes this branch.
    if (cut == std::string::npos)
        folder = std::string("c:") + kPathSeparator;
    else
        folder.resize(cut + 1);
    return folder + fileName;
}

std::string TeamFilePath() { return HostFilePath(kPathSeparator + std::string("TracerGroup.dat")); }

std::string SettingsFilePath() {
    return HostFilePath(kPathSeparator + std::string("TracerSet.cfg"));
}
