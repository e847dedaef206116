// The subcommands that need libraries with no Windows build (libcsv, cpp-httplib), in a
// build that leaves them out: each says so and fails.
#include <cstdio>

#include "Subcommands.h"

namespace {

int LeftOut(const char* name, const char* library) {
    std::fprintf(stderr, "jxtp-host: %s is not in this build (it needs %s, which is Linux-only)\n",
                 name, library);
    return 2;
}

}  // namespace

int RunMakeRoadways(const std::vector<std::string>&, const CommandModule&) {
    return LeftOut("make-roadways", "libcsv");
}

int RunMakePlan(const std::vector<std::string>&, const CommandModule&) {
    return LeftOut("make-plan", "libcsv");
}

int RunServe(const std::vector<std::string>&, const CommandModule&) {
    return LeftOut("serve", "cpp-httplib");
}
