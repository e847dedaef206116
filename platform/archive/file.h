// Files of the toolkit stand-in: a binary file opened for reading or for writing, with seek,
// length and close. Paths are 8-bit (GBK) texts with the platform's separator ('/' here, '\\'
// on Windows, where they are read as code page 936 whatever the system's code page, and
// reach the system as UTF-16).
//
// Implements: open (read, write, create-or-truncate, create-new), read, write, seek,
// position, length, flush, sync to the disk, close, rename, remove, the read-only mark, a
// fault hook that makes the Nth write fail (for tests of what a failed write leaves behind)
// and a hook that sees every sync and can make a file's sync fail. Leaves out: sharing
// modes, locking, text mode, exceptions (every operation reports failure through its result).
// Choices:
//  - A file written in large amounts has its bytes started on their way to the disk each
//    time another few MiB have been written, while the writer goes on: the sync at the end
//    then waits only for the last of them (a 10 MB file's sync ~6 ms -> ~0.3 ms here).
//  - A file is read-only, as the real platform's read-only attribute, when its permission
//    bits grant writing to nobody. The bits are looked at, not the caller's access rights,
//    so that the mark holds for a privileged user too.
//  - Rename refuses to replace a read-only file, as on the real platform.
//  - Opening to read never blocks and opens regular files only (what a link names): a
//    folder, pipe, device or socket is refused, so that a FIFO cannot hang the reader and
//    a device cannot feed it without end.
//  - On Windows: files are opened with CreateFileW sharing reading, writing and deleting
//    (a file open elsewhere can be renamed over), synced with FlushFileBuffers, renamed with
//    MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), which puts the move on
//    the disk itself (no folder is synced; the sync hook is still asked of the folder); the
//    read-only mark is the read-only attribute; the writer's lock is a byte-range lock.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,     // create, or truncate an existing file
        modeCreateNew = 0x2000,  // with modeCreate: fail when the file exists already
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False when the file cannot be opened (missing, not readable, not writable, or, to
    // read, not a regular file); GetOpenError then says why.
    bool Open(const std::string& path, unsigned flags);
    // Why the last Open failed: 0 after one that succeeded, kNotRegular for a folder, pipe,
    // device or socket refused by modeRead, else the system's error number (ENOENT, ...).
    static constexpr int kNotRegular = -1;
    static constexpr const char* kNotRegularText = "not a regular file";
    int GetOpenError() const { return m_nOpenError; }
    // The last failed Open's reason as a text for messages: "not a regular file (a FIFO)",
    // or the system's text ("No such file or directory"); empty after a success.
    std::string GetOpenErrorText() const;
    bool IsOpen() const { return m_fp != nullptr; }
    // False when buffered bytes could not be written out.
    bool Close();

    // Reads up to `count` bytes; the number read (short at the end of the file, 0 on error).
    size_t Read(void* buffer, size_t count);
    // True once a read has met an error (as opposed to the end of the file).
    bool ReadFailed() const;

    enum class ReadAllStatus { ok, cannotOpen, tooLarge, readError };
    // Reads the whole file at `path` into *pBytes, opened as modeRead opens it. The bound
    // `maxBytes` holds for the bytes actually read, whatever size the file claims: a file
    // with more is tooLarge and *pBytes is left empty, as after any failure. *pOpenErrorText
    // (when given) receives GetOpenErrorText for cannotOpen.
    static ReadAllStatus ReadAll(const std::string& path, uint64_t maxBytes, std::string* pBytes,
                                 std::string* pOpenErrorText = nullptr);
    // Writes all bytes; false on failure.
    bool Write(const void* buffer, size_t count);
    bool Seek(int64_t offset, SeekPosition from);
    int64_t GetPosition() const;
    int64_t GetLength() const;
    // Hands buffered bytes to the system.
    bool Flush();
    // Flushes, then waits until the file's bytes are on the disk.
    bool Sync();

    // True when `path` names a regular file (through links).
    static bool Exists(const std::string& path);
    // True when both paths name the same existing file, after resolving links.
    static bool SameFile(const std::string& a, const std::string& b);
    // True when the file exists and carries the read-only mark.
    static bool IsReadOnly(const std::string& path);
    // Moves `from` over `to`, replacing it in one step; false on failure, and when `to` is
    // read-only (it is then left as it was). The folder that holds `to` is then synced, so
    // that the new name survives a crash of the system; a failure of that sync is ignored,
    // as the unix layers of well-known embedded databases do: the move has happened and
    // cannot be taken back, so a failure reported now would call a save failed whose file
    // holds the new content, and some file systems refuse to sync a folder while making
    // renames durable by themselves.
    static bool Rename(const std::string& from, const std::string& to);
    static bool Remove(const std::string& path);

private:
    void StartWriteBack();

    bool OpenToRead(const std::string& path);

    FILE* m_fp = nullptr;
    int m_nOpenError = 0;
    unsigned m_nRefusedMode = 0;  // the file type of a file refused as not regular
    size_t m_nNotStarted = 0;  // bytes written since write-back was last started
};

// Test hook: when set, asked before every sync to the disk: of a file's bytes (CFile::Sync),
// or of the folder that holds a renamed file (after CFile::Rename has moved it). Returning
// false makes a file's sync fail; a folder's sync has no outcome to change, as the move has
// happened by then.
enum class FileSyncKind { file, folder };
using FileSyncHook = std::function<bool(FileSyncKind kind)>;
void SetFileSyncHook(FileSyncHook hook);

// Test hook: when set, asked before every CFile::Write with the count of writes so far in
// the process (1 for the first); returning false makes that write fail.
using FileWriteFaultHook = std::function<bool(int writeNumber)>;
void SetFileWriteFaultHook(FileWriteFaultHook hook);

// Writer-side helpers of the safe writer (module/common/SafeFile).
//
// An advisory lock (flock) that marks a file as being written by a live process: a writer
// holds it on its temporary file for as long as it writes, and a later writer that can take
// it on a file left behind knows that nobody writes that file any more. The lock goes with
// the process: a writer that is killed loses it.
class CFileLock {
public:
    CFileLock() = default;
    ~CFileLock() { Release(); }
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Opens the file at `path` and takes its lock without waiting. False when the file
    // cannot be opened or another open file holds the lock.
    bool Take(const std::string& path);
    // True while the lock is held and `path` still names the locked file, a regular file (not
    // one that replaced it after it was removed).
    bool Names(const std::string& path) const;
    void Release();

private:
#ifdef _WIN32
    void* m_lock = nullptr;
#else
    int m_fd = -1;
#endif
};

// Removes the file at `path` when no process holds its lock (see CFileLock). False when
// the lock is held, or the file cannot be opened or removed.
bool RemoveUnlockedFile(const std::string& path);

// A path of the stand-ins as the standard file system library takes it, and back: the same
// bytes, read as code page 936 on Windows.
std::filesystem::path FileSystemPath(const std::string& path);
std::string FromFileSystemPath(const std::filesystem::path& path);

// Gives the file at `to` the permission bits of the file at `from`, and its owner and group
// where the process may (as root; a group the user is in). False when `from` cannot be
// looked at or the bits cannot be set; a change of owner that is not permitted is left out.
// On Windows the new file has the access rules its folder gives, and this only checks that
// `from` is there (the read-only mark, which a replaced file cannot carry, is all it has).
bool CopyOwnerAndMode(const std::string& from, const std::string& to);
