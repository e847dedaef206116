// jxtp-host serve, as the host program runs it: loads the server's library from beside this
// executable and hands it the arguments and the module. Only this subcommand loads it, with
// the HTTP, TLS and compression libraries it needs; every other run starts without them.
#include <dlfcn.h>

#include <cstdio>

#include "Subcommands.h"
#include "serve/ServeEntry.h"

int RunServe(const std::vector<std::string>& args, const CommandModule& module) {
    const std::string path = ModuleLoader::BesideExecutable(kServeLibraryName);
    // Never unloaded: the process ends soon after the session, and the TLS library that comes
    // with the server is not made to be unloaded.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        std::fprintf(stderr, "jxtp-host: cannot load the server library %s: %s\n", path.c_str(),
                     why ? why : "unknown error");
        return 1;
    }
    const auto run = reinterpret_cast<JxtpServeMainFn>(dlsym(handle, kServeEntryName));
    if (!run) {
        std::fprintf(stderr, "jxtp-host: the server library %s does not export %s\n", path.c_str(),
                     kServeEntryName);
        return 1;
    }
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return run(static_cast<int>(args.size()), argv.data(), &module);
}
