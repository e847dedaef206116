// What the test support needs of the operating system beyond the standard library, for
// POSIX and Win32 alike.
#pragma once

#include <string>

namespace testport {

// Makes a new folder from `pattern`, a path ending in "XXXXXX" that becomes unique
// characters; false when none could be made.
bool MakeTempFolder(std::string* pattern);

// Sets or removes an environment variable of this process (and the programs it starts).
void SetEnv(const char* name, const char* value);
void UnsetEnv(const char* name);

}  // namespace testport

namespace testport {

// A loadable library opened by its path, as the host opens the module (dlopen,
// LoadLibraryW); null with the loader's reason in `pWhy` when it cannot be.
void* LoadModule(const char* path, std::string* pWhy);
// The address of an export; null when there is none.
void* ModuleSymbol(void* module, const char* name);
void UnloadModule(void* module);

}  // namespace testport
