// The Windows side of the module loader, as plain functions: <windows.h> stays in
// ModuleLoader_win32.cpp. Paths are GBK, read as code page 936.
#pragma once

#include <string>

namespace win32 {

// LoadLibraryW; nullptr with the system's reason in *why on failure.
void* LoadModule(const std::string& path, std::string* why);
// GetProcAddress by name; nullptr when the module has no such export.
void* FindExport(void* module, const char* name);
void UnloadModule(void* module);
// This executable's path (GetModuleFileNameW of no module), GBK; empty on failure.
std::string ExecutablePath();

}  // namespace win32
