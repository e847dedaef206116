// The Windows side of the toolkit stand-in's files (toolkit/files.h), as plain functions:
// <windows.h> stays in files_win32.cpp. Paths are GBK, read as code page 936.
#pragma once

#include <string>

namespace win32 {

// The path of the process's main executable (GetModuleFileNameW of no module); empty on
// failure.
std::string MainExecutablePath();
// The temporary folder (GetTempPathW) with its trailing backslash.
std::string TempFolder();
unsigned ProcessId();
// Makes a new empty file; false when the name is taken or the file cannot be made.
bool CreateNewFile(const std::string& path);
bool DeleteNamedFile(const std::string& path);

}  // namespace win32
