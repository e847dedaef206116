// Loads the command module with dlopen and resolves its exports.
#include "ModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace {

// Fn is deduced from the CommandModule field passed in, so the header's declaration alone fixes
// each export's type; dlsym returns a bare address and nothing checks the signature.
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

}  // namespace

ModuleLoader::~ModuleLoader() {
    // Pointers copied from Exports() lead into the module, so they must not be called once the
    // loader is gone.
    if (m_handle) dlclose(m_handle);
}

bool ModuleLoader::Load(const std::string& path, std::string* error) {
    // RTLD_NOW binds the module's undefined functions here, so an unresolved one fails Load, not a
    // later call.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        *error = "cannot load the module " + path + ": " + (why ? why : "unknown error");
        return false;
    }
    CommandModule& e = m_exports;
    // The chain stops at the first missing export, the one *error names; the module then stays
    // open until the destructor.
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

std::string ModuleLoader::DefaultPath() { return BesideExecutable("libjxtp.so"); }

std::string ModuleLoader::BesideExecutable(const std::string& name) {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string dir = ".";
    if (n > 0) {
        std::string exe(buf, static_cast<size_t>(n));
        dir = exe.substr(0, exe.find_last_of('/'));
    }
    return dir + "/" + name;
}
