// Reading a scenario file.
#include "ScenarioFile.h"

#include "InputBounds.h"
#include "toolkit/files.h"

// Turns a scenario file on disk into parsed lines, and the file names written in those lines into
// paths. LoadScenarioFile yields the folder that ScenarioPath takes as baseDir, so loading comes
// before a relative name is resolved.
bool LoadScenarioFile(const std::string& path, std::vector<ScenarioLine>* pLines,
                      std::string* pBaseDir, std::string* pError) {
    std::string text, error;
    if (!ReadBoundedFile(path, &text, &error)) {
        *pError = error == "cannot read the file" ? "cannot read " + path : path + ": " + error;
        return false;
    }
    if (!ParseScenario(text, pLines, &error)) {
        *pError = path + ": " + error;
        return false;
    }
    // plays/a.txt gives plays; a bare a.txt gives ".", which still joins with a slash to a
    // relative path.
    const size_t slash = path.find_last_of('/');
    *pBaseDir = slash == std::string::npos ? "." : path.substr(0, slash);
    return true;
}

std::string ScenarioPath(const std::string& baseDir, const std::string& written) {
    static const std::string kHome = "@home/";
    if (written.compare(0, kHome.size(), kHome) == 0) {
        const std::string exe = StandInHostExePath();
        const size_t slash = exe.find_last_of('/');
        const std::string home = slash == std::string::npos ? "." : exe.substr(0, slash);
        return home + "/" + written.substr(kHome.size());
    }
    // An empty name stays empty instead of turning into the folder with a slash behind it.
    if (written.empty() || written[0] == '/') return written;
    return baseDir + "/" + written;
}
