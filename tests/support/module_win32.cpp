// The test support's library loading on Win32 (no stand-in header here: <windows.h> and the
// toolkit's Windows-shaped names do not meet).
#include <windows.h>

#include <filesystem>
#include <string>

#include "support/portable.h"

namespace testport {

void* LoadModule(const char* path, std::string* pWhy) {
    HMODULE module = LoadLibraryW(std::filesystem::path(path).wstring().c_str());
    if (!module) *pWhy = "LoadLibraryW failed with error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(module);
}

void* ModuleSymbol(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void UnloadModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

}  // namespace testport
