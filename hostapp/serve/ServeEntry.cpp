// The entry of libjxtp_serve.so: the serve subcommand behind a C function that jxtp-host finds
// with dlsym.
#include "ServeEntry.h"

#include <cstdio>
#include <exception>

extern "C" int JxtpServeMain(int argc, const char* const* argv, const CommandModule* module) {
    try {
        const std::vector<std::string> args(argv, argv + argc);
        return RunServeCommand(args, *module);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "jxtp-host serve: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "jxtp-host serve: the server failed\n");
    }
    return 1;
}
