// Loads the command module with dlopen (LoadLibraryW on Windows: ModuleLoader_win32.h) and
// resolves its exports.
#include "ModuleLoader.h"

#ifdef _WIN32
#include "ModuleLoader_win32.h"
#else
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif

#ifdef _WIN32

namespace {

// Opens a shared library and fills a table of function pointers from its exports. Each half of the
// #ifdef defines the same helpers and constants, so the ModuleLoader methods after it are written
// once for both systems, and a helper whose signature changes must change in both halves. Load
// keeps the library handle and the destructor closes it, so pointers taken from Exports() must not
// be called once the loader is gone.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn* out, std::string* error) {
    void* sym = win32::FindExport(handle, name);
    if (!sym) {
        *error = std::string("the module does not export ") + name;
        return false;
    }
    *out = reinterpret_cast<Fn>(sym);
    return true;
}

void* OpenLibrary(const std::string& path, std::string* why) {
    return win32::LoadModule(path, why);
}

void CloseLibrary(void* handle) { win32::UnloadModule(handle); }

constexpr const char* kModuleName = "jxtp.dll";

std::string ExecutablePath() { return win32::ExecutablePath(); }

constexpr char kSeparator = '\\';

}  // namespace

#else

namespace {

// Fn is deduced from the field passed in, and the lookup goes by name alone. A field whose type
// differs from the exported function would still resolve and then be called wrongly.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn* out, std::string* error) {
    void* sym = dlsym(handle, name);
    if (!sym) {
        *error = std::string("the module does not export ") + name;
        return false;
    }
    *out = reinterpret_cast<Fn>(sym);
    return true;
}

void* OpenLibrary(const std::string& path, std::string* why) {
    // RTLD_NOW makes an unresolved function fail here, with a message, and not at its first call.
    // RTLD_LOCAL keeps the module's symbols out of the lookups of libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message once read, so it is called once and the result kept.
        const char* text = dlerror();
        *why = text ? text : "unknown error";
    }
    return handle;
}

void CloseLibrary(void* handle) { dlclose(handle); }

constexpr const char* kModuleName = "libjxtp.so";

std::string ExecutablePath() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failure gives an empty string, which BesideExecutable takes as the current folder.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

constexpr char kSeparator = '/';

}  // namespace

#endif

ModuleLoader::~ModuleLoader() {
    if (m_handle) CloseLibrary(m_handle);
}

bool ModuleLoader::Load(const std::string& path, std::string* error) {
    std::string why;
    m_handle = OpenLibrary(path, &why);
    if (!m_handle) {
        *error = "cannot load the module " + path + ": " + why;
        return false;
    }
    CommandModule& e = m_exports;
    // The chain stops at the first missing export, which is the one the message names; the fields
    // after it stay null. The library remains open until the destructor runs, even then.
    return Resolve(m_handle, "GetCommandName", &e.GetCommandName, error) &&
           Resolve(m_handle, "GetCommandTranslateName", &e.GetCommandTranslateName, error) &&
           Resolve(m_handle, "GetGroupName", &e.GetGroupName, error) &&
           Resolve(m_handle, "GetToolBarName", &e.GetToolBarName, error) &&
           Resolve(m_handle, "GetCommandType", &e.GetCommandType, error) &&
           Resolve(m_handle, "GetBmp", &e.GetBmp, error) &&
           Resolve(m_handle, "GetTheApp", &e.GetTheApp, error) &&
           Resolve(m_handle, "AttachQoMap", &e.AttachQoMap, error) &&
           Resolve(m_handle, "SetQoAction", &e.SetQoAction, error) &&
           Resolve(m_handle, "SetQoStatus", &e.SetQoStatus, error) &&
           Resolve(m_handle, "SetQoUserCmdID", &e.SetQoUserCmdID, error) &&
           Resolve(m_handle, "LaunchCommand", &e.LaunchCommand, error) &&
           Resolve(m_handle, "MouseStatus", &e.MouseStatus, error);
}

std::string ModuleLoader::DefaultPath() { return BesideExecutable(kModuleName); }

std::string ModuleLoader::BesideExecutable(const std::string& name) {
    const std::string exe = ExecutablePath();
    std::string dir = ".";
    // For /opt/bin/jxtp-host this keeps /opt/bin, and DefaultPath then gives /opt/bin/libjxtp.so.
    if (!exe.empty()) dir = exe.substr(0, exe.find_last_of(kSeparator));
    return dir + kSeparator + name;
}
