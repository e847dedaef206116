/*
 * Wraps the few system calls the test support needs, with a Windows or POSIX body chosen at
 * compile time. The Windows branch has no library loading, which module_win32.cpp defines there.
 */
#include "support/portable.h"

#include <stdlib.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif

#ifdef _WIN32
#include <filesystem>
#include <random>
#include <system_error>
#endif

namespace testport {

#ifdef _WIN32
bool MakeTempFolder(std::string* pattern) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Without this guard, size() - 6 below would wrap around for a shorter pattern.
    if (pattern->size() < 6) return false;
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (size_t i = pattern->size() - 6; i < pattern->size(); ++i)
            (*pattern)[i] = kChars[random() % (sizeof kChars - 1)];
        std::error_code ec;
        // A name already taken by a folder gives false with no error, so another is tried; a real
        // error ends the loop at once.
        if (std::filesystem::create_directory(*pattern, ec)) return true;
        if (ec) return false;
    }
    return false;
}

void SetEnv(const char* name, const char* value) { _putenv_s(name, value); }

// An empty value makes _putenv_s remove the variable.
void UnsetEnv(const char* name) { _putenv_s(name, ""); }
#else
bool MakeTempFolder(std::string* pattern) { return mkdtemp(pattern->data()) != nullptr; }

void SetEnv(const char* name, const char* value) { setenv(name, value, 1); }

void UnsetEnv(const char* name) { unsetenv(name); }

void* LoadModule(const char* path, std::string* pWhy) {
    // RTLD_NOW makes an unresolved function fail here, not at a later call.
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        *pWhy = why ? why : path;
    }
    return module;
}

void* ModuleSymbol(void* module, const char* name) { return dlsym(module, name); }

void UnloadModule(void* module) { dlclose(module); }
#endif

}  // namespace testport
