// Reading a scenario file.
#include "scenario/ScenarioLoader.h"

#include <filesystem>
#include <system_error>

#include "planjson/InputBounds.h"
#include "scenario/ScenarioReader.h"
#include "toolkit/files.h"

namespace {

namespace fs = std::filesystem;

// One switch for the whole process, off until ConfineScenarioPaths sets it and read on every
// ScenarioPath call.
bool g_confined = false;

// What ends a folder in a path; Windows takes either slash.
#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

bool IsAbsolute(const std::string& path) {
#ifdef _WIN32
    // A path such as \plans\a.lup has no drive, so is_absolute() is false for it. It counts as
    // absolute here, or it would be joined to the scenario's folder.
    return fs::path(path).is_absolute() || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
#else
    return !path.empty() && path[0] == '/';
#endif
}

std::string HomeFolder() {
    const std::string exe = StandInHostExePath();
    const size_t slash = exe.find_last_of(kSeparators);
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

// The path with every link followed, also a link at its end that points nowhere yet (a
// file written there would land where it points); empty when it cannot be worked out.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    // The limit of 40 ends a circle of links, which then counts as a path that cannot be worked
    // out.
    for (int links = 0; !ec && links < 40; ++links) {
        const fs::file_status st = fs::symlink_status(p, ec);
        // Tested before ec, because a missing file may set ec as well and is an accepted result
        // here.
        if (st.type() == fs::file_type::not_found) return p;  // a file yet to be made
        if (ec) break;
        if (!fs::is_symlink(st)) return p;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative target counts from the folder of the link: /home/a.lup pointing to ../b.lup
        // gives /b.lup. An absolute target replaces the folder altogether.
        p = fs::weakly_canonical(p.parent_path() / target, ec);
    }
    return fs::path();
}

bool Inside(const fs::path& path, const fs::path& folder) {
    // Compares whole path components, not characters: /home2/x relative to /home is ../home2/x and
    // is outside, although the text begins alike. The folder itself gives "." and is inside. Both
    // paths must already be resolved, as this step follows no links.
    const fs::path rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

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
    // A path without a folder takes the current one. *pBaseDir is set only once the file has been
    // read and parsed.
    const size_t slash = path.find_last_of(kSeparators);
    *pBaseDir = slash == std::string::npos ? "." : path.substr(0, slash);
    return true;
}

void ConfineScenarioPaths(bool confined) { g_confined = confined; }

std::string ScenarioPath(const std::string& baseDir, const std::string& written) {
    // The slash is part of the prefix: "@home" alone or "@homework/a" is an ordinary relative
    // path.
    static const std::string kHome = "@home/";
    std::string path;
    if (written.compare(0, kHome.size(), kHome) == 0)
        path = HomeFolder() + kPathSeparator + written.substr(kHome.size());
    else if (written.empty() || IsAbsolute(written))
        path = written;
    else
        path = baseDir + kPathSeparator + written;
    // The check works on the joined path, so "@home/../x" or a link leading out is refused too. A
    // path that cannot be resolved is also refused. The resolved form serves only for the
    // comparison and the message; the caller gets the path as it was joined.
    if (g_confined) {
        const fs::path home = Resolved(HomeFolder());
        const fs::path resolved = Resolved(path);
        if (home.empty() || resolved.empty() || !Inside(resolved, home))
            throw CScenarioError("\"" + written + "\" is outside the home folder " +
                                 (home.empty() ? HomeFolder() : home.string()) +
                                 ", and run --confine refuses it");
    }
    return path;
}
