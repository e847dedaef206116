// Reading a scenario file.
#include "ScenarioFile.h"

#include <fstream>
#include <iterator>

bool LoadScenarioFile(const std::string& path, std::vector<ScenarioLine>* pLines,
                      std::string* pBaseDir, std::string* pError) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *pError = "cannot read " + path;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!ParseScenario(text, pLines, &error)) {
        *pError = path + ": " + error;
        return false;
    }
    const size_t slash = path.find_last_of('/');
    *pBaseDir = slash == std::string::npos ? "." : path.substr(0, slash);
    return true;
}
