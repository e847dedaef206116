// Files of the toolkit stand-in, over the C library's streams (opened through the Windows API
// on Windows: archive/file_win32.h).
#include "archive/file.h"

#ifdef _WIN32
#include "archive/file_win32.h"
#include "text/wide_win32.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// 2 << 20 is 2,097,152 bytes (2 MiB). It is a threshold and not a chunk size: one 10 MiB write
// passes it once and starts write-back once.
constexpr size_t kWriteBackStep = 2 << 20;
FileWriteFaultHook& WriteHook() {
    static FileWriteFaultHook hook;
    return hook;
}
int g_writes = 0;
FileSyncHook& SyncHook() {
    static FileSyncHook hook;
    return hook;
}
}  // namespace

void SetFileSyncHook(FileSyncHook hook) { SyncHook() = std::move(hook); }

void SetFileWriteFaultHook(FileWriteFaultHook hook) {
    WriteHook() = std::move(hook);
    // Numbering restarts with each hook that is set, so a hook that fails write 3 counts from its
    // own installation.
    g_writes = 0;
}

CFile::~CFile() { Close(); }

bool CFile::Open(const std::string& path, unsigned flags) {
    Close();
    m_nOpenError = 0;
    m_nRefusedMode = 0;
    m_nNotStarted = 0;
    if ((flags & (modeWrite | modeReadWrite | modeCreate)) == 0) return OpenToRead(path);
#ifdef _WIN32
    const bool create = flags & modeCreate;
    const bool read = (flags & modeReadWrite) || !create;  // as "r+b" or "w+b"
    const win32::Disposition how = create && (flags & modeCreateNew) ? win32::Disposition::createNew
                                   : create ? win32::Disposition::createAlways
                                            : win32::Disposition::openExisting;
    m_fp =
        win32::OpenToWrite(path, read, how, read ? (create ? "w+b" : "r+b") : "wb", &m_nOpenError);
    return m_fp != nullptr;
#else
    const char* mode = "rb";
    if ((flags & modeCreate) && (flags & modeCreateNew))
        mode = (flags & modeReadWrite) ? "w+bx" : "wbx";
    else if (flags & modeCreate)
        mode = (flags & modeReadWrite) ? "w+b" : "wb";
    else if (flags & modeReadWrite)
        mode = "r+b";
    else if (flags & modeWrite)
        mode = "r+b";
    m_fp = std::fopen(path.c_str(), mode);
    if (!m_fp) m_nOpenError = errno;
    return m_fp != nullptr;
#endif
}

#ifdef _WIN32

bool CFile::OpenToRead(const std::string& path) {
    win32::FileKind kind = win32::FileKind::regular;
    m_fp = win32::OpenToRead(path, &kind, &m_nOpenError);
    if (!m_fp && kind != win32::FileKind::regular) {
        m_nOpenError = kNotRegular;
        m_nRefusedMode = static_cast<unsigned>(kind);
    }
    return m_fp != nullptr;
}

std::string CFile::GetOpenErrorText() const {
    if (m_nOpenError == 0) return "";
    if (m_nOpenError != kNotRegular) return std::strerror(m_nOpenError);
    const auto kind = static_cast<win32::FileKind>(m_nRefusedMode);
    const char* what = kind == win32::FileKind::folder   ? "a folder"
                       : kind == win32::FileKind::fifo   ? "a FIFO"
                       : kind == win32::FileKind::device ? "a device"
                                                         : "of no known type";
    return std::string(kNotRegularText) + " (" + what + ")";
}

#else

// Opened without blocking, so that a FIFO without a writer cannot hang here, and kept only
// when it is a regular file; the reads then block as a file's reads do.
bool CFile::OpenToRead(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        m_nOpenError = errno;
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        m_nOpenError = errno;
        close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        m_nOpenError = kNotRegular;
        m_nRefusedMode = st.st_mode & S_IFMT;
        close(fd);
        return false;
    }
    const int fl = fcntl(fd, F_GETFL);
    if (fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0 || !(m_fp = fdopen(fd, "rb"))) {
        m_nOpenError = errno;
        close(fd);
        return false;
    }
    return true;
}

std::string CFile::GetOpenErrorText() const {
    if (m_nOpenError == 0) return "";
    if (m_nOpenError != kNotRegular) return std::strerror(m_nOpenError);
    const char* kind = S_ISDIR(m_nRefusedMode) ? "a folder"
                       : S_ISFIFO(m_nRefusedMode) ? "a FIFO"
                       : S_ISCHR(m_nRefusedMode) || S_ISBLK(m_nRefusedMode) ? "a device"
                       : S_ISSOCK(m_nRefusedMode) ? "a socket"
                                                  : "of no known type";
    return std::string(kNotRegularText) + " (" + kind + ")";
}

#endif

CFile::ReadAllStatus CFile::ReadAll(const std::string& path, uint64_t maxBytes, std::string* pBytes,
                                    std::string* pOpenErrorText) {
    pBytes->clear();
    CFile file;
    if (!file.Open(path, modeRead)) {
        if (pOpenErrorText) *pOpenErrorText = file.GetOpenErrorText();
        return ReadAllStatus::cannotOpen;
    }
    // Read in steps up to one byte past the bound: the size the file claims is never
    // trusted, since a file may grow while it is read.
    constexpr size_t kStep = size_t{1} << 20;
    const int64_t claimed = file.GetLength();
    if (claimed > 0 && static_cast<uint64_t>(claimed) <= maxBytes)
        pBytes->reserve(static_cast<size_t>(claimed));
    for (;;) {
        // One byte past the bound, without wrapping when there is no bound (UINT64_MAX).
        const uint64_t left = maxBytes - pBytes->size();
        const uint64_t room = left == UINT64_MAX ? left : left + 1;
        const size_t want = static_cast<size_t>(std::min<uint64_t>(kStep, room));
        const size_t old = pBytes->size();
        pBytes->resize(old + want);
        const size_t got = file.Read(pBytes->data() + old, want);
        pBytes->resize(old + got);
        if (pBytes->size() > maxBytes) {
            pBytes->clear();
            return ReadAllStatus::tooLarge;
        }
        if (got < want) break;
    }
    if (file.ReadFailed()) {
        pBytes->clear();
        return ReadAllStatus::readError;
    }
    return ReadAllStatus::ok;
}

bool CFile::Close() {
    if (!m_fp) return true;
    const bool ok = std::fclose(m_fp) == 0;
    // fclose gives up the stream even when it fails, so the pointer must go in both cases; a
    // second Close then returns true.
    m_fp = nullptr;
    return ok;
}

size_t CFile::Read(void* buffer, size_t count) {
    if (!m_fp || count == 0) return 0;
    return std::fread(buffer, 1, count, m_fp);
}

bool CFile::ReadFailed() const { return m_fp && std::ferror(m_fp) != 0; }

bool CFile::Write(const void* buffer, size_t count) {
    if (!m_fp) return false;
    // Counted before the hook and the empty-write check, so a write of 0 bytes uses up a number
    // too, while one on a closed file does not.
    ++g_writes;
    if (WriteHook() && !WriteHook()(g_writes)) return false;
    if (count == 0) return true;
    if (std::fwrite(buffer, 1, count, m_fp) != count) return false;
    m_nNotStarted += count;
    if (m_nNotStarted >= kWriteBackStep) StartWriteBack();
    return true;
}

// Hands the buffered bytes to the system and asks it to start writing the file's dirty
// pages to the disk, without waiting for them. Only a hint: its failures change nothing.
void CFile::StartWriteBack() {
    // Reset before the attempt, so a failed flush is not retried on every following write but only
    // after another full step.
    m_nNotStarted = 0;
#ifdef __linux__
    // The flush comes first because sync_file_range sees only pages the system already has. Offset
    // 0 with length 0 means the whole file.
    if (std::fflush(m_fp) == 0) sync_file_range(fileno(m_fp), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

bool CFile::Flush() { return m_fp && std::fflush(m_fp) == 0; }

#ifdef _WIN32

bool CFile::Seek(int64_t offset, SeekPosition from) {
    if (!m_fp) return false;
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    return win32::Seek(m_fp, offset, whence);
}

int64_t CFile::GetPosition() const { return m_fp ? win32::Position(m_fp) : -1; }

int64_t CFile::GetLength() const {
    if (!m_fp) return -1;
    std::fflush(m_fp);
    return win32::Length(m_fp);
}

bool CFile::Sync() {
    if (!Flush()) return false;
    if (SyncHook() && !SyncHook()(FileSyncKind::file)) return false;
    return win32::SyncToDisk(m_fp);
}

bool CFile::Exists(const std::string& path) { return win32::IsRegularFile(path); }

bool CFile::SameFile(const std::string& a, const std::string& b) { return win32::SameFile(a, b); }

bool CFile::IsReadOnly(const std::string& path) { return win32::IsReadOnly(path); }

// The move is written through to the disk, folder entry and all: there is no folder to sync.
bool CFile::Rename(const std::string& from, const std::string& to) {
    if (IsReadOnly(to)) return false;
    if (!win32::MoveReplacing(from, to)) return false;
    if (SyncHook()) SyncHook()(FileSyncKind::folder);
    return true;
}

bool CFile::Remove(const std::string& path) { return win32::RemoveFile(path); }

bool CFileLock::Take(const std::string& path) {
    Release();
    m_lock = win32::TakeLock(path);
    return m_lock != nullptr;
}

bool CFileLock::Names(const std::string& path) const { return win32::LockNames(m_lock, path); }

void CFileLock::Release() {
    win32::ReleaseLock(m_lock);
    m_lock = nullptr;
}

bool RemoveUnlockedFile(const std::string& path) {
    CFileLock lock;
    // Checked again under the lock: the name may have been removed and taken anew since.
    return lock.Take(path) && lock.Names(path) && win32::RemoveFile(path);
}

bool CopyOwnerAndMode(const std::string& from, const std::string&) {
    return win32::IsRegularFile(from);
}

std::filesystem::path FileSystemPath(const std::string& path) {
    std::wstring wide;
    win32::PathToWide(path, &wide);
    return std::filesystem::path(wide);
}

std::string FromFileSystemPath(const std::filesystem::path& path) {
    return win32::PathFromWide(path.native());
}

#else

bool CFile::Seek(int64_t offset, SeekPosition from) {
    if (!m_fp) return false;
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    return fseeko(m_fp, static_cast<off_t>(offset), whence) == 0;
}

int64_t CFile::GetPosition() const { return m_fp ? static_cast<int64_t>(ftello(m_fp)) : -1; }

int64_t CFile::GetLength() const {
    if (!m_fp) return -1;
    struct stat st;
    // fstat does not see bytes still in the stream's buffer; without the flush, a length taken
    // right after a small write could be too short.
    std::fflush(m_fp);
    return fstat(fileno(m_fp), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

bool CFile::Sync() {
    if (!Flush()) return false;
    if (SyncHook() && !SyncHook()(FileSyncKind::file)) return false;
    return fsync(fileno(m_fp)) == 0;
}

bool CFile::Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CFile::SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool CFile::IsReadOnly(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool CFile::Rename(const std::string& from, const std::string& to) {
    if (IsReadOnly(to)) return false;
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    // The new name is durable once the folder that holds it is synced.
    const size_t cut = to.find_last_of('/');
    const std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : to.substr(0, cut);
    if (SyncHook()) SyncHook()(FileSyncKind::folder);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        static_cast<void>(fsync(fd));  // its failure is ignored: see the header
        close(fd);
    }
    return true;
}

bool CFile::Remove(const std::string& path) { return std::remove(path.c_str()) == 0; }

// Writer-side helpers of the safe writer.

bool CFileLock::Take(const std::string& path) {
    Release();
    // Any open file can carry the lock; a file the user may only write is opened for that.
    const int flags = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    int fd = open(path.c_str(), O_RDONLY | flags);
    if (fd < 0 && errno == EACCES) fd = open(path.c_str(), O_WRONLY | flags);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool CFileLock::Names(const std::string& path) const {
    struct stat held, named;
    return m_fd >= 0 && fstat(m_fd, &held) == 0 && S_ISREG(held.st_mode) &&
           lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void CFileLock::Release() {
    if (m_fd < 0) return;
    close(m_fd);  // closing the only descriptor of the open file releases its lock
    m_fd = -1;
}

bool RemoveUnlockedFile(const std::string& path) {
    CFileLock lock;
    // Checked again under the lock: the name may have been removed and taken anew since.
    return lock.Take(path) && lock.Names(path) && unlink(path.c_str()) == 0;
}

bool CopyOwnerAndMode(const std::string& from, const std::string& to) {
    struct stat st;
    if (stat(from.c_str(), &st) != 0) return false;
    // The owner first: a change of owner may clear the set-user bits that chmod then sets.
    if (chown(to.c_str(), st.st_uid, st.st_gid) != 0 && errno == EPERM)
        static_cast<void>(chown(to.c_str(), static_cast<uid_t>(-1), st.st_gid) == 0);
    return chmod(to.c_str(), st.st_mode & 07777) == 0;
}

std::filesystem::path FileSystemPath(const std::string& path) { return path; }

std::string FromFileSystemPath(const std::filesystem::path& path) { return path.string(); }

#endif
