// jxtp-host info: what the module says of its command.
#include <cstdio>

#include "Subcommands.h"
#include "text/gbk.h"

int RunInfo(const std::vector<std::string>& args, const CommandModule& m) {
    if (!args.empty()) {
        std::fprintf(stderr, "jxtp-host info: unexpected argument '%s'\n", args[0].c_str());
        return 2;
    }
    char buf[256];
    // The buffer's first byte is zeroed before each call, so a getter that writes nothing gives an
    // empty string, not the previous getter's text. A getter gets no size: its text and terminator
    // must fit in the 256 bytes.
    auto text = [&](void (*fn)(char*)) {
        buf[0] = '\0';
        fn(buf);
        return GbkToUtf8Lossy(buf);
    };
    std::printf("name: %s\n", text(m.GetCommandName).c_str());
    std::printf("short name: %s\n", text(m.GetCommandTranslateName).c_str());
    std::printf("group: %s\n", text(m.GetGroupName).c_str());
    std::printf("toolbar name: %s\n", text(m.GetToolBarName).c_str());
    std::printf("type: %d\n", m.GetCommandType());
    std::printf("bitmap: %u\n", m.GetBmp());
    return 0;
}
