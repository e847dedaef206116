// The Windows side of the stand-in's files (archive/file.h), as plain functions over C streams
// and paths: <windows.h> stays in file_win32.cpp. Paths are GBK, read as code page 936.
// Failures give a C library error number (ENOENT, EACCES, EEXIST, ...) mapped from the
// system's error, also left in errno.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace win32 {

// What a file opened to read turned out to be.
enum class FileKind { regular, folder, fifo, device, other };

// How a file is opened for writing: CREATE_NEW, CREATE_ALWAYS or OPEN_EXISTING.
enum class Disposition { createNew, createAlways, openExisting };

// Opens with CreateFileW and gives the handle as a C stream in binary mode `mode` ("wb",
// "r+b", ...); nullptr with *pError set on failure. Every handle shares reading, writing and
// deleting, so that a file can be renamed or removed while another handle has it open.
FILE* OpenToWrite(const std::string& path, bool read, Disposition disposition, const char* mode,
                  int* pError);
// Opens to read; a file that is not a regular file (a folder, pipe, device) is closed again
// and refused with *pKind saying what it was and *pError 0.
FILE* OpenToRead(const std::string& path, FileKind* pKind, int* pError);

// FlushFileBuffers on the stream's handle (the stream must be flushed first).
bool SyncToDisk(FILE* fp);
int64_t Length(FILE* fp);
bool Seek(FILE* fp, int64_t offset, int whence);
int64_t Position(FILE* fp);

bool IsRegularFile(const std::string& path);
bool SameFile(const std::string& a, const std::string& b);
// The read-only attribute.
bool IsReadOnly(const std::string& path);
// MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH: the move is on the
// disk when it returns.
bool MoveReplacing(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);

// The writer's lock (archive/file.h, CFileLock): an exclusive byte-range lock, taken without
// waiting, on one byte far past any content, so that it stops no read or write of the file.
// nullptr when the file cannot be opened or another handle holds the lock.
void* TakeLock(const std::string& path);
// True while `path` names the locked file itself (not a link, a folder, or another file).
bool LockNames(void* lock, const std::string& path);
void ReleaseLock(void* lock);
}  // namespace win32
