// Files of the toolkit stand-in: the host executable's path, temporary files and the path
// separator.
//
// Implements: GetModuleFileName for the main executable (the module's own handle is not
// tracked: every handle answers the host's path), GetTempPath, GetTempFileName (creates the
// file), DeleteFile.
// Choices:
//  - The path separator is '/' ('\\' on Windows); a doubled separator is harmless.
//  - The host executable's path is the real one (/proc/self/exe; on Windows the process's
//    main module, GetModuleFileNameW) until the host program or a test sets another;
//    StandInSetHomeFolder(dir) makes it dir + separator + "jxtp-host" (".exe" on Windows).
//  - Temporary files go to $TMPDIR or /tmp (on Windows, GetTempPathW's folder), named
//    PREFIX + 4 hex digits + ".tmp".
#pragma once

#include <string>

#include "toolkit/types.h"

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// Copies the executable's path into the buffer; returns its length (0 on failure; the
// path is cut to nSize - 1 characters when the buffer is short).
DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize);
// The temporary folder with its trailing separator.
DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer);
// Makes a new empty file in the folder and copies its path into lpTempFileName (at least
// MAX_PATH bytes). Returns the unique number used, or 0 on failure.
UINT GetTempFileName(LPCTSTR lpPathName, LPCTSTR lpPrefixString, UINT uUnique,
                     LPTSTR lpTempFileName);
BOOL DeleteFile(LPCTSTR lpFileName);

// Stand-in control.
void StandInSetHostExePath(const std::string& path);
void StandInSetHomeFolder(const std::string& dir);
std::string StandInHostExePath();
