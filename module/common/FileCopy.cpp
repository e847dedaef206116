// Copying a file's bytes through the safe writer, and keeping damaged files aside.
#include "common/FileCopy.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "archive/file.h"
#include "common/SafeFile.h"

// Copies or renames a damaged data file to a free name beside it. The copy holds the whole source
// in memory before the writer starts, so a failed read leaves the target untouched.
BOOL CopyFileSafely(const std::string& from, const std::string& to) {
    CFile in;
    if (!in.Open(from, CFile::modeRead)) return FALSE;
    const int64_t length = in.GetLength();
    if (length < 0) return FALSE;
    std::vector<char> bytes(static_cast<size_t>(length));
    if (!bytes.empty() && in.Read(bytes.data(), bytes.size()) != bytes.size()) return FALSE;
    // Bytes past the length taken first (the file grew meanwhile) would make a copy that
    // is not the file's.
    char extra;
    if (in.Read(&extra, 1) != 0) return FALSE;
    in.Close();
    return WriteFileSafely(to, [&](CFile& out) {
        // An empty source writes nothing and still succeeds, which gives an empty copy.
        return bytes.empty() || out.Write(bytes.data(), bytes.size()) ? TRUE : FALSE;
    });
}

BOOL AnythingAt(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    // A missing name may come back as this error or as a plain not_found status, so both are
    // checked.
    if (error) return error != std::errc::no_such_file_or_directory;
    return status.type() != std::filesystem::file_type::not_found;
}

std::string FreeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged";
    std::string name = base;
    // With .damaged and .damaged.1 both present, n reaches 2 and .damaged.2 is returned.
    for (unsigned n = 1; AnythingAt(name); ++n) name = base + "." + std::to_string(n);
    return name;
}

BOOL KeepDamagedCopy(const std::string& path, std::string* pCopy) {
    const std::string copy = FreeDamagedName(path);
    // Set before the copy is tried, so the caller gets the name even on FALSE.
    if (pCopy) *pCopy = copy;
    return CopyFileSafely(path, copy);
}

BOOL MoveDamagedAside(const std::string& path, std::string* pMoved) {
    const std::string moved = FreeDamagedName(path);
    if (pMoved) *pMoved = moved;
    std::error_code error;
    // A rename within the same folder reads no content, so an unreadable file need not be opened.
    std::filesystem::rename(path, moved, error);
    return error ? FALSE : TRUE;
}
