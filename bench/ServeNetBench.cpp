// jxtp-host serve's server under connections that never finish their request: how long the
// page's state request takes with 200 of them open, and how long the server takes to stop.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "ServeChannel.h"
#include "ServeHttp.h"

namespace {

// Connections that send a request line and then a header byte every 200 ms (half of them)
// or nothing at all (the other half).
class CSlowClients {
public:
    CSlowClients(int port, int count) {
        const std::string start =
            "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nX-Slow: ";
        for (int i = 0; i < count; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in addr = {};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(static_cast<uint16_t>(port));
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
                close(fd);
                continue;
            }
            if (i % 2 == 0) {
                send(fd, start.data(), start.size(), MSG_NOSIGNAL);
                m_trickling.push_back(fd);
            } else {
                m_idle.push_back(fd);
            }
        }
        m_thread = std::thread([this] {
            while (!m_bStop) {
                for (int fd : m_trickling) send(fd, "a", 1, MSG_NOSIGNAL);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    }
    ~CSlowClients() {
        m_bStop = true;
        m_thread.join();
        for (int fd : m_trickling) close(fd);
        for (int fd : m_idle) close(fd);
    }

private:
    std::vector<int> m_trickling, m_idle;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// The page's state request (a new connection each, as after an idle one was closed) while
// 200 slow connections are open.
void BM_ServeStateWhileSlowConnectionsWait(benchmark::State& state) {
    CServeChannel channel;
    channel.Publish("{\"mode\":\"map\"}", nullptr, nullptr, false);
    const std::string token = NewServeToken();
    CServeHttp http(channel, token);
    if (!http.Start(0)) {
        state.SkipWithError("the server did not start");
        return;
    }
    const CSlowClients slow(http.Port(), static_cast<int>(state.range(0)));
    const std::string path = "/api/state?since=0&t=" + token;
    for (auto _ : state) {
        httplib::Client client("127.0.0.1", http.Port());
        client.set_read_timeout(5, 0);
        auto res = client.Get(path);
        if (!res || res->status != 200) {
            state.SkipWithError("the state request was not answered");
            break;
        }
        benchmark::DoNotOptimize(res->body.data());
    }
    channel.RequestStop();
}
BENCHMARK(BM_ServeStateWhileSlowConnectionsWait)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

// From the stop (as Ctrl-C asks for it) to the server gone, with 200 slow connections and a
// waiting state request open.
void BM_ServeStopWhileSlowConnectionsWait(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CServeChannel channel;
        channel.Publish("{\"mode\":\"map\"}", nullptr, nullptr, false);
        const std::string token = NewServeToken();
        auto http = std::make_unique<CServeHttp>(channel, token);
        if (!http->Start(0)) {
            state.SkipWithError("the server did not start");
            break;
        }
        auto slow = std::make_unique<CSlowClients>(http->Port(), static_cast<int>(state.range(0)));
        std::thread poll([&] {
            httplib::Client client("127.0.0.1", http->Port());
            client.set_read_timeout(20, 0);
            client.Get("/api/state?since=1&t=" + token);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state.ResumeTiming();
        channel.RequestStop();
        http->Stop();
        state.PauseTiming();
        poll.join();
        slow.reset();
        http.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ServeStopWhileSlowConnectionsWait)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
