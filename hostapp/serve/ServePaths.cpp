// Names from the page turned into paths inside the home folder, and folder listings.
#include "ServePaths.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "ServeNames.h"
#include "text/gbk.h"

namespace {

// Returns false so that a caller can give the reason and fail in one statement.
bool Refuse(std::string* pWhy, const std::string& why) {
    *pWhy = why;
    return false;
}

// lstat looks at the entry itself, so a link to a folder is a link here and not a folder in
// IsFolder. A missing path is neither.
bool IsLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether a name is one of the safe writer's temporary files, NAME.~HEX.tmp with 1 to 8
// lowercase hex digits, that a save killed mid-way leaves beside its target.
bool IsSaveLeftover(const std::string& name) {
    constexpr std::string_view tail = ".tmp";
    if (!std::string_view(name).ends_with(tail)) return false;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - tail.size());
    // For "a.lup.~3f.tmp" the stem is "a.lup.~3f" and the digits are "3f". A mark at 0 has no
    // target name before it, so such a name is not taken for a leftover.
    const size_t mark = stem.rfind(".~");
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view digits = stem.substr(mark + 2);
    return !digits.empty() && digits.size() <= 8 &&
           digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Folds ASCII letters alone, whatever the locale; the bytes of other UTF-8 characters pass
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Matches the whole name, not a part of it. A '*' tries the rest of the pattern at every later
// position: for "*.lup" and "A.LUP" it first takes nothing, then "A", and ".lup" fits ".LUP"
// without regard to case.
bool Glob(const char* p, const char* s) {
    for (; *p; ++p) {
        if (*p == '*') {
            for (const char* t = s;; ++t) {
                if (Glob(p + 1, t)) return true;
                // Tested after the attempt, so that '*' can also take everything up to the end:
                // "a*" matches "a".
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        if (*p != '?' && Lower(*p) != Lower(*s)) return false;
        ++s;
    }
    return !*s;
}

// Every check of a name the page gives but the one of its characters.
bool CheckName(const std::string& utf8, std::string* pWhy) {
    // Must come first, since the test for a leading dot reads utf8[0].
    if (utf8.empty()) return Refuse(pWhy, "the name is empty");
    if (utf8 == "." || utf8 == "..") return Refuse(pWhy, "the name " + utf8 + " is not allowed");
    // Unsigned, because with a signed char the bytes from 0x80 up would be negative and count as
    // control characters.
    for (unsigned char c : utf8) {
        if (c == '/' || c == '\\') return Refuse(pWhy, "a name must not hold a separator");
        if (c < 0x20 || c == 0x7F) return Refuse(pWhy, "a name must not hold a control character");
    }
    // Hidden files and folders (.ssh, .profile) are none of the page's business.
    if (utf8[0] == '.') return Refuse(pWhy, "a name must not begin with a dot");
    // Counts UTF-8 bytes, not characters; a name of exactly 200 bytes passes.
    if (utf8.size() > 200) return Refuse(pWhy, "the name is too long");
    return true;
}

// The bytes on the disk of a name the page gives in the folder `dir`.
bool DiskName(const std::string& dir, const std::string& utf8, std::string* pDisk,
              std::string* pWhy) {
    // Checked before the lookup, because ServeDiskName joins the name to dir as it stands.
    if (!CheckName(utf8, pWhy)) return false;
    if (!ServeDiskName(dir, utf8, pDisk))
        return Refuse(pWhy, "the name is not text that GBK can hold");
    return true;
}

}  // namespace

// Converts without looking at any folder, so unlike DiskName it cannot find an entry whose bytes
// are UTF-8.
bool ServeName(const std::string& utf8, std::string* pGbk, std::string* pWhy) {
    if (!CheckName(utf8, pWhy)) return false;
    if (!Utf8ToGbk(utf8, pGbk)) return Refuse(pWhy, "the name is not text that GBK can hold");
    return true;
}

// Walks down from home one name at a time. Each step is tested as soon as it is added, since lstat
// on a longer path would follow a link in its middle: for "a/b", home/a is tested before b is
// looked up in it.
bool ServeFolder(const std::string& home, const std::string& folder, std::string* pPath,
                 std::string* pWhy) {
    if (!folder.empty() && folder[0] == '/') return Refuse(pWhy, "an absolute path is not allowed");
    std::string path = home;
    size_t start = 0;
    // A trailing slash ends the loop, so "a/" is the same as "a"; "a//b" yields an empty name and
    // is refused.
    while (start < folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string::npos) end = folder.size();
        std::string disk;
        if (!DiskName(path, folder.substr(start, end - start), &disk, pWhy)) return false;
        path += "/" + disk;
        // Tested before IsFolder, which would refuse a link too but give the wrong reason.
        if (IsLink(path)) return Refuse(pWhy, "a link is not followed");
        if (!IsFolder(path)) return Refuse(pWhy, "no such folder");
        start = end + 1;
    }
    // For an empty folder the loop does not run, and this is the one test made.
    if (!IsFolder(home)) return Refuse(pWhy, "the home folder is missing");
    *pPath = path;
    return true;
}

bool ServeFile(const std::string& home, const std::string& folder, const std::string& name,
               std::string* pPath, std::string* pWhy) {
    std::string dir, disk;
    if (!ServeFolder(home, folder, &dir, pWhy) || !DiskName(dir, name, &disk, pWhy)) return false;
    const std::string path = dir + "/" + disk;
    struct stat st;
    // A failed lstat lets the path through, which is how the name of a new file is accepted.
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return Refuse(pWhy, S_ISLNK(st.st_mode) ? "a link is not followed" : "not a file");
    *pPath = path;
    return true;
}

std::vector<CServeFilter> ServeFilters(const std::string& gbkFilter) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < gbkFilter.size()) {
        size_t bar = gbkFilter.find('|', start);
        if (bar == std::string::npos) bar = gbkFilter.size();
        parts.push_back(gbkFilter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<CServeFilter> out;
    // Parts are taken two by two, and a last label without patterns is dropped. "A|*.a||" splits
    // into "A", "*.a" and an empty part, which gives one pair.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty()) break;
        out.push_back({GbkToUtf8Lossy(parts[i]), GbkToUtf8Lossy(parts[i + 1])});
    }
    if (out.empty()) out.push_back({"*.*", "*.*"});
    return out;
}

bool ServeMatches(const std::string& name, const std::string& patterns) {
    size_t start = 0;
    // With <=, empty patterns still take one turn, whose empty pattern matches nothing.
    while (start <= patterns.size()) {
        size_t semi = patterns.find(';', start);
        if (semi == std::string::npos) semi = patterns.size();
        std::string p = patterns.substr(start, semi - start);
        // For a pattern of spaces alone the search gives npos, and erase then clears it whole.
        p.erase(0, p.find_first_not_of(' '));
        while (!p.empty() && p.back() == ' ') p.pop_back();
        // "*.*" matches names without a dot too, as file dialogs do.
        if (p == "*.*" || (!p.empty() && Glob(p.c_str(), name.c_str()))) return true;
        start = semi + 1;
    }
    return false;
}

std::vector<CServeEntry> ServeList(const std::string& path, const std::string& patterns) {
    std::vector<CServeEntry> folders, files;
    std::error_code ec;
    // An error on opening or stepping ends the loop, so a folder that cannot be read gives an
    // empty list and a later failure keeps the entries gathered so far.
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string disk = it->path().filename().string();
        std::string utf8;
        if (disk.empty() || disk[0] == '.' || IsSaveLeftover(disk) || !ServeShownName(disk, &utf8))
            continue;
        // A name shown as another entry's GBK name is not listed: choosing it reaches that one.
        std::string gbk;
        struct stat st;
        // Concerns names stored as UTF-8 beyond ASCII; for plain ASCII gbk equals disk and the
        // entry stays. ServeDiskName tries the GBK bytes first, so listing both would show one
        // name twice with the second out of reach.
        if (disk == utf8 && Utf8ToGbk(utf8, &gbk) && gbk != disk &&
            lstat((path + "/" + gbk).c_str(), &st) == 0)
            continue;
        // Does not follow links, so a link is neither folder nor regular file below and drops out.
        if (lstat(it->path().c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            folders.push_back({utf8, true, 0});
        else if (S_ISREG(st.st_mode) && ServeMatches(utf8, patterns))
            files.push_back({utf8, false, static_cast<long long>(st.st_size)});
    }
    // Compares bytes, so capitals sort before small ASCII letters.
    auto byName = [](const CServeEntry& a, const CServeEntry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}
