// The stand-in's files over the Windows API.
#include "archive/file_win32.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "text/wide_win32.h"

namespace {

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NO_UNICODE_TRANSLATION:
            return EILSEQ;
        default:
            return EIO;
    }
}

// Sets errno from the system's last error and returns it.
int LastErrno() {
    const int e = ErrnoOf(GetLastError());
    errno = e;
    return e;
}

bool Wide(const std::string& path, std::wstring* w) {
    if (win32::PathToWide(path, w)) return true;
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return false;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE OpenHandle(const std::string& path, DWORD access, DWORD disposition, DWORD flags) {
    std::wstring w;
    if (!Wide(path, &w)) return INVALID_HANDLE_VALUE;
    return CreateFileW(w.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
}

// A C stream over the handle, which it then owns; nullptr (the handle closed) on failure.
FILE* StreamOf(HANDLE h, int osFlags, const char* mode) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), osFlags | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return nullptr;
    }
    FILE* fp = _fdopen(fd, mode);
    if (!fp) _close(fd);
    return fp;
}

HANDLE HandleOf(FILE* fp) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(fp))); }

bool InfoOf(const std::string& path, DWORD flags, BY_HANDLE_FILE_INFORMATION* info) {
    const HANDLE h = OpenHandle(path, 0, OPEN_EXISTING, flags | FILE_FLAG_BACKUP_SEMANTICS);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = GetFileInformationByHandle(h, info) != 0;
    CloseHandle(h);
    return ok;
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

DWORD Attributes(const std::string& path) {
    std::wstring w;
    return Wide(path, &w) ? GetFileAttributesW(w.c_str()) : INVALID_FILE_ATTRIBUTES;
}

}  // namespace

namespace win32 {

FILE* OpenToWrite(const std::string& path, bool read, Disposition disposition, const char* mode,
                  int* pError) {
    const DWORD how = disposition == Disposition::createNew      ? CREATE_NEW
                      : disposition == Disposition::createAlways ? CREATE_ALWAYS
                                                                 : OPEN_EXISTING;
    const DWORD access = read ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE;
    const HANDLE h = OpenHandle(path, access, how, FILE_ATTRIBUTE_NORMAL);
    if (h == INVALID_HANDLE_VALUE) {
        *pError = LastErrno();
        return nullptr;
    }
    FILE* fp = StreamOf(h, read ? _O_RDWR : _O_WRONLY, mode);
    if (!fp) *pError = errno = EMFILE;
    return fp;
}

FILE* OpenToRead(const std::string& path, FileKind* pKind, int* pError) {
    *pKind = FileKind::regular;
    *pError = 0;
    // Backup semantics open a folder too, so that it is refused as a folder.
    const HANDLE h = OpenHandle(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (h == INVALID_HANDLE_VALUE) {
        *pError = LastErrno();
        return nullptr;
    }
    const DWORD type = GetFileType(h);
    BY_HANDLE_FILE_INFORMATION info{};
    if (type == FILE_TYPE_DISK) {
        if (!GetFileInformationByHandle(h, &info)) {
            *pError = LastErrno();
            CloseHandle(h);
            return nullptr;
        }
        if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) *pKind = FileKind::folder;
    } else {
        *pKind = type == FILE_TYPE_PIPE   ? FileKind::fifo
                 : type == FILE_TYPE_CHAR ? FileKind::device
                                          : FileKind::other;
    }
    if (*pKind != FileKind::regular) {
        CloseHandle(h);
        return nullptr;
    }
    FILE* fp = StreamOf(h, _O_RDONLY, "rb");
    if (!fp) *pError = errno = EMFILE;
    return fp;
}

bool SyncToDisk(FILE* fp) { return FlushFileBuffers(HandleOf(fp)) != 0; }

int64_t Length(FILE* fp) {
    LARGE_INTEGER size;
    return GetFileSizeEx(HandleOf(fp), &size) ? static_cast<int64_t>(size.QuadPart) : -1;
}

bool Seek(FILE* fp, int64_t offset, int whence) { return _fseeki64(fp, offset, whence) == 0; }

int64_t Position(FILE* fp) { return _ftelli64(fp); }

bool IsRegularFile(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION ia{}, ib{};
    return InfoOf(a, 0, &ia) && InfoOf(b, 0, &ib) && SameIdentity(ia, ib);
}

bool IsReadOnly(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0;
}

bool MoveReplacing(const std::string& from, const std::string& to) {
    std::wstring wf, wt;
    if (Wide(from, &wf) && Wide(to, &wt) &&
        MoveFileExW(wf.c_str(), wt.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    LastErrno();
    return false;
}

bool RemoveFile(const std::string& path) {
    std::wstring w;
    if (Wide(path, &w) && DeleteFileW(w.c_str())) return true;
    LastErrno();
    return false;
}

namespace {
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;  // far past any content
}

void* TakeLock(const std::string& path) {
    // A file the user may only write is opened for that; links are not followed.
    constexpr DWORD flags = FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE h = OpenHandle(path, GENERIC_READ, OPEN_EXISTING, flags);
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        h = OpenHandle(path, GENERIC_WRITE, OPEN_EXISTING, flags);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        CloseHandle(h);
        return nullptr;
    }
    return h;
}

bool LockNames(void* lock, const std::string& path) {
    BY_HANDLE_FILE_INFORMATION held{}, named{};
    if (!lock || !GetFileInformationByHandle(static_cast<HANDLE>(lock), &held)) return false;
    constexpr DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    return (held.dwFileAttributes & notPlain) == 0 &&
           InfoOf(path, FILE_FLAG_OPEN_REPARSE_POINT, &named) &&
           (named.dwFileAttributes & notPlain) == 0 && SameIdentity(held, named);
}

void ReleaseLock(void* lock) {
    // Closing the handle releases its lock.
    if (lock) CloseHandle(static_cast<HANDLE>(lock));
}

}  // namespace win32
