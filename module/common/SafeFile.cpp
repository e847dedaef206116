// Whole-or-nothing writing of data files through a temporary file beside the target.
#include "common/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

thread_local std::string t_problem;

BOOL Refuse(std::string problem) {
    t_problem = std::move(problem);
    return FALSE;
}

// The reason of a failure from errno, when the failing step left one.
std::string WithReason(std::string what, int error) {
    if (error != 0) what += std::string(": ") + std::strerror(error);
    return what;
}

// Where this process's temporary names start: a random point, so that the names do not
// follow those that an earlier process, killed while it wrote, left behind.
unsigned NameBase() {
    try {
        return std::random_device()();
    } catch (...) {
        return static_cast<unsigned>(std::time(nullptr));
    }
}

// The file a save replaces: `path` itself, or the file at the end of its links. *pExists
// tells whether it is there. FALSE (with the problem set) for anything but a regular file
// or a free name.
BOOL FindTarget(const std::string& path, std::string* pTarget, bool* pExists) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(FileSystemPath(path), error);
    *pTarget = path;
    if (status.type() == fs::file_type::symlink) {
        const fs::path resolved = fs::canonical(FileSystemPath(path), error);
        if (error == std::errc::too_many_symbolic_link_levels)
            return Refuse("its links go round in a loop");
        if (error == std::errc::no_such_file_or_directory)
            return Refuse("it is a link to a file that does not exist");
        if (error) return Refuse("its link cannot be followed: " + error.message());
        *pTarget = FromFileSystemPath(resolved);
        status = fs::status(resolved, error);
    }
    *pExists = status.type() != fs::file_type::not_found;
    switch (status.type()) {
        case fs::file_type::regular:
        case fs::file_type::not_found:
            return TRUE;
        case fs::file_type::directory:
            return Refuse("it is a folder");
        case fs::file_type::none:
            return Refuse("it cannot be looked at: " + error.message());
        default:
            return Refuse("it is not a regular file");
    }
}

// The temporary name that `unique` gives beside `target`.
std::string TempName(const std::string& target, const char* unique) {
    return target + ".~" + unique + ".tmp";
}

// A new file beside the target that no other file has, created by opening it, and locked.
BOOL OpenNewTemp(const std::string& target, CFile* pFile, CFileLock* pLock, std::string* pTemp) {
    static unsigned s_nCounter = NameBase();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char unique[16];
        std::snprintf(unique, sizeof unique, "%x", ++s_nCounter);
        *pTemp = TempName(target, unique);
        errno = 0;
        if (!pFile->Open(*pTemp, CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite)) {
            if (CFile::Exists(*pTemp)) continue;  // a name taken
            return Refuse(WithReason("no new file can be made in its folder", errno));
        }
        // Another save's clean-up may have taken the file for a leftover between its making
        // and the lock: then it has been (or is being) removed, and another name is tried.
        if (pLock->Take(*pTemp) && pLock->Names(*pTemp)) return TRUE;
        pFile->Close();
        pLock->Release();
    }
    return Refuse("no free temporary name is left in its folder");
}

// Whether `name` is one of the temporary names of the file named `base`.
bool IsTempOf(std::string_view name, std::string_view base) {
    constexpr std::string_view head = ".~", tail = ".tmp";
    if (name.size() <= base.size() + head.size() + tail.size() || !name.starts_with(base) ||
        name.substr(base.size(), head.size()) != head || !name.ends_with(tail))
        return false;
    const std::string_view digits = name.substr(
        base.size() + head.size(), name.size() - base.size() - head.size() - tail.size());
    return digits.size() <= 8 && digits.find_first_not_of("0123456789abcdef") == digits.npos;
}

// Removes the temporary files of `target` that writers killed while they saved left behind:
// those whose lock can be taken. Any that cannot be removed stay; the save stands.
void RemoveLeftovers(const std::string& target) {
    const fs::path where = FileSystemPath(target);
    const std::string base = FromFileSystemPath(where.filename());
    const fs::path folder = where.has_parent_path() ? where.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (IsTempOf(FromFileSystemPath(it->path().filename()), base))
            RemoveUnlockedFile(FromFileSystemPath(it->path()));
    }
}

}  // namespace

const std::string& SafeFileProblem() { return t_problem; }

BOOL WriteFileSafely(const std::string& path, const std::function<BOOL(CFile&)>& write) {
    t_problem.clear();
    std::string target;
    bool exists = false;
    if (!FindTarget(path, &target, &exists)) return FALSE;
    if (CFile::IsReadOnly(target)) return Refuse("it is read-only");
    CFile file;
    CFileLock lock;
    std::string temp;
    if (!OpenNewTemp(target, &file, &lock, &temp)) return FALSE;
    // The old file's mode before any content, so that no one the old file kept out may read it.
    bool ok = !exists || CopyOwnerAndMode(target, temp);
    if (!ok) t_problem = "the new file cannot be given the old one's permissions";
    if (ok) {
        errno = 0;
        ok = write(file) && file.Sync();
        ok = file.Close() && ok;
        if (!ok) t_problem = WithReason("its content could not be written", errno);
    }
    if (ok) {
        errno = 0;
        ok = CFile::Rename(temp, target);
        if (!ok) t_problem = WithReason("it could not be replaced", errno);
    }
    if (!ok) {
        file.Close();
        CFile::Remove(temp);
        return FALSE;
    }
    lock.Release();
    RemoveLeftovers(target);
    // Writers that did not follow the links left theirs beside the link.
    if (target != path) RemoveLeftovers(path);
    return TRUE;
}
