// jxtp-host serve: the command in a browser on this machine. The module, the toolkit and the
// map live on this (the main) thread; the HTTP server runs on threads of its own, and a
// thread of its own waits for Ctrl-C (SIGINT) or SIGTERM to end the session.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "ServeEntry.h"
#include "ServeHttp.h"
#include "ServeSession.h"
#include "toolkit/files.h"

namespace {

const char* const kName = "jxtp-host serve";
const char* const kUsage = "usage: jxtp-host [--home DIR] serve [--port N]\n";

// The folder of the host's executable, as the module sees it.
std::string HomeFolder() {
    const std::string exe = StandInHostExePath();
    const size_t slash = exe.find_last_of('/');
    const std::string home = slash == std::string::npos ? "." : exe.substr(0, slash);
    char real[PATH_MAX];
    return realpath(home.c_str(), real) ? std::string(real) : home;
}

}  // namespace

int RunServeCommand(const std::vector<std::string>& args, const CommandModule& module) {
    int port = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--port" && i + 1 < args.size()) {
            char* end = nullptr;
            const long n = std::strtol(args[++i].c_str(), &end, 10);
            if (*end != '\0' || n < 0 || n > 65535) {
                std::fprintf(stderr, "%s: the port must be a number from 0 to 65535\n%s", kName,
                             kUsage);
                return 2;
            }
            port = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "%s: unknown argument '%s'\n%s", kName, args[i].c_str(), kUsage);
            return 2;
        }
    }
    const std::string home = HomeFolder();
    struct stat st;
    if (stat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "%s: the home folder %s does not exist\n", kName, home.c_str());
        return 2;
    }
    // The signals are taken by the waiting thread only, never in the middle of the module.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const std::string token = NewServeToken();
    if (token.empty()) {
        std::fprintf(stderr, "%s: cannot make a random token (/dev/urandom)\n", kName);
        return 1;
    }
    CServeChannel channel;
    CServeHttp http(channel, token);
    if (!http.Start(port)) {
        if (http.PortInUse())
            std::fprintf(stderr, "%s: 127.0.0.1:%d is in use by another program\n", kName, port);
        else
            std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%d\n", kName, port);
        return 1;
    }
    std::printf("jxtp-host serve: open %s\n", http.Address().c_str());
    std::printf("home: %s\n", home.c_str());
    std::fflush(stdout);

    std::thread waiter([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        channel.RequestStop();
    });
    {
        CServeSession session(module, channel, home);
        session.Run();
    }
    http.Stop();
    if (!channel.Stopping()) channel.RequestStop();
    pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter when it still waits
    waiter.join();
    std::printf("jxtp-host serve: session ended\n");
    return 0;
}
