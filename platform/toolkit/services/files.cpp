// Host executable path and temporary files of the toolkit stand-in.
#include "toolkit/files.h"

#ifdef _WIN32
#include "toolkit/services/files_win32.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

#ifdef _WIN32

constexpr const char* kHostName = "jxtp-host.exe";

std::string& HostPath() {
    static std::string path = win32::MainExecutablePath();
    return path;
}

std::string TempFolder() { return win32::TempFolder(); }

unsigned ProcessId() { return win32::ProcessId(); }

bool CreateNewFile(const std::string& path) { return win32::CreateNewFile(path); }

bool RemoveFile(const char* path) { return win32::DeleteNamedFile(path); }

#else

constexpr const char* kHostName = "jxtp-host";

std::string& HostPath() {
    static std::string path = [] {
        char buf[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }();
    return path;
}

std::string TempFolder() {
    const char* env = std::getenv("TMPDIR");
    return env && *env ? env : "/tmp";
}

unsigned ProcessId() { return static_cast<unsigned>(getpid()); }

bool CreateNewFile(const std::string& path) {
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool RemoveFile(const char* path) { return unlink(path) == 0; }

#endif

DWORD CopyOut(const std::string& s, LPTSTR buf, DWORD size) {
    if (!buf || size == 0) return 0;
    const size_t n = s.size() < size - 1 ? s.size() : size - 1;
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
    return static_cast<DWORD>(n);
}

}  // namespace

void StandInSetHostExePath(const std::string& path) { HostPath() = path; }

void StandInSetHomeFolder(const std::string& dir) {
    std::string d = dir;
    while (d.size() > 1 && d.back() == kPathSeparator) d.pop_back();
    HostPath() = d + kPathSeparator + kHostName;
}

std::string StandInHostExePath() { return HostPath(); }

DWORD GetModuleFileName(HMODULE, LPTSTR lpFilename, DWORD nSize) {
    return CopyOut(HostPath(), lpFilename, nSize);
}

DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer) {
    std::string dir = TempFolder();
    if (dir.back() != kPathSeparator) dir += kPathSeparator;
    return CopyOut(dir, lpBuffer, nBufferLength);
}

UINT GetTempFileName(LPCTSTR lpPathName, LPCTSTR lpPrefixString, UINT uUnique,
                     LPTSTR lpTempFileName) {
    if (!lpPathName || !lpTempFileName) return 0;
    std::string dir = lpPathName;
    if (!dir.empty() && dir.back() != kPathSeparator) dir += kPathSeparator;
    const std::string prefix = std::string(lpPrefixString ? lpPrefixString : "").substr(0, 3);
    static UINT counter = static_cast<UINT>(ProcessId()) & 0xffff;
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        const UINT n = uUnique ? uUnique : ((++counter & 0xffff) ? (counter & 0xffff) : 1);
        char name[32];
        std::snprintf(name, sizeof name, "%X.tmp", n);
        const std::string path = dir + prefix + name;
        if (uUnique) {
            CopyOut(path, lpTempFileName, MAX_PATH);
            return n;
        }
        if (CreateNewFile(path)) {
            CopyOut(path, lpTempFileName, MAX_PATH);
            return n;
        }
    }
    return 0;
}

BOOL DeleteFile(LPCTSTR lpFileName) { return lpFileName && RemoveFile(lpFileName); }
