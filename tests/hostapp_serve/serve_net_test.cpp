// The server under load and abuse: connections that never finish their request, waiting
// state requests, chunked and large bodies, a second server on the same port, and Ctrl-C
// while all that is open. Time limits here are hang guards of several seconds, not speeds.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>

#include "serve_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGuardMs = 5000;

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Bytes that differ from place to place, so that a body put together wrongly shows.
std::string Pattern(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    return s;
}

// The body in chunks of `chunk` bytes with the last, empty chunk.
std::string Chunked(const std::string& body, size_t chunk) {
    std::string out;
    char size[32];
    for (size_t at = 0; at < body.size(); at += chunk) {
        const size_t n = std::min(chunk, body.size() - at);
        std::snprintf(size, sizeof size, "%zx\r\n", n);
        out.append(size).append(body, at, n).append("\r\n");
    }
    return out + "0\r\n\r\n";
}

// A connection of our own to the server, written and read byte by byte.
class CRaw {
public:
    explicit CRaw(int port) {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bConnected = connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~CRaw() { close(m_fd); }
    CRaw(const CRaw&) = delete;
    CRaw& operator=(const CRaw&) = delete;

    bool Connected() const { return m_bConnected; }
    // False once the server no longer takes what is sent.
    bool Send(const std::string& bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = send(m_fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<size_t>(n);
        }
        return true;
    }
    // One answer (head and Content-Length bytes), or what came until the server closed or
    // the guard passed.
    std::string Answer(int guardMs = kGuardMs) {
        const auto until = Clock::now() + std::chrono::milliseconds(guardMs);
        std::string in;
        for (;;) {
            const size_t head = in.find("\r\n\r\n");
            if (head != std::string::npos) {
                const size_t cl = in.find("Content-Length: ");
                const size_t length =
                    cl != std::string::npos && cl < head ? std::stoul(in.substr(cl + 16)) : 0;
                if (in.size() >= head + 4 + length) return in;
            }
            if (!Wait(until)) return in;
            char buf[65536];
            const ssize_t n = recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) return in;
            in.append(buf, static_cast<size_t>(n));
        }
    }
    // Whether the server closes the connection within the guard (what it sends is dropped).
    bool Closed(int guardMs = kGuardMs) {
        const auto until = Clock::now() + std::chrono::milliseconds(guardMs);
        for (;;) {
            if (!Wait(until)) return false;
            char buf[65536];
            const ssize_t n = recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) return true;
        }
    }
    // Whether the connection is still open now.
    bool Open() {
        char c;
        const ssize_t n = recv(m_fd, &c, 1, MSG_DONTWAIT | MSG_PEEK);
        return n < 0 && errno == EAGAIN;
    }

private:
    bool Wait(Clock::time_point until) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p = {m_fd, POLLIN, 0};
        return poll(&p, 1, static_cast<int>(left)) > 0;
    }
    int m_fd = -1;
    bool m_bConnected = false;
};

int StatusOf(const std::string& answer) {
    return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

// Connections that each send `start` and then one byte every `everyMs`, never ending the
// request, until the object goes.
class CTricklers {
public:
    CTricklers(int port, int count, std::string start, int everyMs = 200) {
        for (int i = 0; i < count; ++i) {
            m_conns.push_back(std::make_unique<CRaw>(port));
            m_conns.back()->Send(start);
        }
        m_thread = std::thread([this, everyMs] {
            while (!m_bStop) {
                for (auto& c : m_conns) c->Send("a");
                std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
            }
        });
    }
    ~CTricklers() {
        m_bStop = true;
        m_thread.join();
    }
    CRaw& operator[](size_t i) { return *m_conns[i]; }

private:
    std::vector<std::unique_ptr<CRaw>> m_conns;
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

class ServeNetTest : public ServeFixture {
protected:
    std::string Host() const {
        return "Host: 127.0.0.1:" + std::to_string(m_pHttp->Port()) + "\r\n";
    }
    // A client that gives up after the guard.
    std::unique_ptr<httplib::Client> Guarded() const {
        auto c = std::make_unique<httplib::Client>("127.0.0.1", m_pHttp->Port());
        c->set_connection_timeout(kGuardMs / 1000, 0);
        c->set_read_timeout(kGuardMs / 1000, 0);
        c->set_write_timeout(kGuardMs / 1000, 0);
        return c;
    }
};

// Without the token a connection can only wait; 200 that trickle their heads or send
// nothing leave the page's requests answered.
TEST_F(ServeNetTest, ThePageIsAnsweredWhileManyConnectionsNeverFinishTheirRequest) {
    const int port = m_pHttp->Port();
    CTricklers trickling(port, 100, "GET /api/state HTTP/1.1\r\n" + Host() + "X-Slow: ");
    std::vector<std::unique_ptr<CRaw>> idle;
    for (int i = 0; i < 100; ++i) idle.push_back(std::make_unique<CRaw>(port));
    auto client = Guarded();
    for (const char* path : {"/api/state?since=0", "/api/map.svg", "/"}) {
        SCOPED_TRACE(path);
        auto res = client->Get(WithToken(path));
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200);
    }
    auto in = client->Post(WithToken("/api/input"), R"({"kind":"launch"})", "application/json");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->status, 204);
    WaitFor("message");
}

// Waiting state requests each hold nothing the next request needs, and each is answered
// when the state changes.
TEST_F(ServeNetTest, WaitingStateRequestsLeaveTheOthersAnswered) {
    const uint64_t version = State()["version"].get<uint64_t>();
    std::vector<std::unique_ptr<CRaw>> polls;
    for (int i = 0; i < 100; ++i) {
        polls.push_back(std::make_unique<CRaw>(m_pHttp->Port()));
        ASSERT_TRUE(polls.back()->Send("GET " +
                                       WithToken("/api/state?since=" + std::to_string(version)) +
                                       " HTTP/1.1\r\n" + Host() + "\r\n"));
    }
    auto client = Guarded();
    auto map = client->Get(WithToken("/api/map.svg"));
    ASSERT_TRUE(map) << httplib::to_string(map.error());
    EXPECT_EQ(map->status, 200);
    auto in = client->Post(WithToken("/api/input"), R"({"kind":"launch"})", "application/json");
    ASSERT_TRUE(in) << httplib::to_string(in.error());
    EXPECT_EQ(in->status, 204);
    for (auto& p : polls) {
        const std::string answer = p->Answer();
        ASSERT_EQ(StatusOf(answer), 200) << answer;
        const nlohmann::json j = nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n") + 4));
        EXPECT_GT(j["version"].get<uint64_t>(), version);
    }
}

// Requests written byte for byte: chunked bodies are held to 16 MiB as any other, and what
// the server cannot read is refused; each is followed by a session that goes on.
TEST_F(ServeNetTest, ChunkedBodiesAreHeldToTheSameLimit) {
    const std::string full = Pattern(kMaxBody);
    const std::string upload = " HTTP/1.1\r\n" + Host();
    const std::string chunked = "Transfer-Encoding: chunked\r\n\r\n";
    auto post = [&](const std::string& name, bool token = true) {
        const std::string path = "/api/upload?name=" + name;
        return "POST " + (token ? WithToken(path) : path) + upload;
    };
    struct Case {
        const char* what;
        std::string request;
        int status;
        const char* name;  // the file it writes, or makes none
        std::string body;  // what the file then holds
    } cases[] = {
        {"16 MiB in chunks", post("full.lup") + chunked + Chunked(full, 1 << 20), 200, "full.lup",
         full},
        {"small chunks with extensions and a trailer",
         post("small.lup") + chunked + "3;x=y\r\nabc\r\n02\r\nde\r\n0\r\nT: v\r\n\r\n", 200,
         "small.lup", "abcde"},
        {"a byte more than 16 MiB in chunks",
         post("over.lup") + chunked + Chunked(full + "x", 1 << 20), 413, "over.lup", ""},
        {"64 MiB streamed on", post("stream.lup") + chunked + Chunked(Pattern(64u << 20), 1 << 20),
         413, "stream.lup", ""},
        {"a chunk size beyond any limit", post("huge.lup") + chunked + "ffffffffffffffffff\r\n",
         413, "huge.lup", ""},
        {"a length beyond the limit, before any body",
         post("long.lup") + "Content-Length: " + std::to_string(kMaxBody + 1) + "\r\n\r\n", 413,
         "long.lup", ""},
        {"no token", post("token.lup", false) + chunked + Chunked("abc", 3), 403, "token.lup", ""},
        {"a chunk size that is no number", post("bad.lup") + chunked + "zz\r\nabc\r\n0\r\n\r\n",
         400, "bad.lup", ""},
        {"a chunk without its line end", post("end.lup") + chunked + "3\r\nabcX\r\n0\r\n\r\n", 400,
         "end.lup", ""},
        {"both a length and chunks",
         post("both.lup") + "Content-Length: 3\r\n" + chunked + Chunked("abc", 3), 400, "both.lup",
         ""},
        {"another transfer coding", post("gzip.lup") + "Transfer-Encoding: gzip\r\n\r\n", 400,
         "gzip.lup", ""},
        {"a head above 64 KiB", "GET " + WithToken("/") + upload + "X: " + std::string(70000, 'x'),
         431, "", ""},
        {"no HTTP", "hello\r\n\r\n", 400, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRaw raw(m_pHttp->Port());
        ASSERT_TRUE(raw.Connected());
        // The answer may come while the request is still being written.
        std::string answer;
        std::thread reader([&] { answer = raw.Answer(); });
        raw.Send(c.request);
        reader.join();
        EXPECT_EQ(StatusOf(answer), c.status) << answer.substr(0, 200);
        if (*c.name) {
            const std::string path = m_home + "/" + c.name;
            EXPECT_EQ(std::filesystem::exists(path), !c.body.empty());
            EXPECT_TRUE(ReadFile(path) == c.body);
        }
        EXPECT_EQ(State()["state"]["mode"], "map");
    }
}

// Every content type is taken up to 16 MiB, byte for byte, and refused beyond.
TEST_F(ServeNetTest, EveryContentTypeHasTheSameLimit) {
    const std::string full = Pattern(kMaxBody);
    struct Case {
        const char* type;
        const char* name;
    } cases[] = {{"application/octet-stream", "octet.lup"},
                 {"application/x-www-form-urlencoded", "form.lup"},
                 {"multipart/form-data; boundary=b", "multipart.lup"},
                 {"text/plain", "text.lup"}};
    for (const auto& [type, fileName] : cases) {
        SCOPED_TRACE(type);
        const std::string name = fileName;
        auto res = m_pClient->Post(WithToken("/api/upload?name=" + name), full, type);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << res->body;
        EXPECT_TRUE(ReadFile(m_home + "/" + name) == full);
        auto over = m_pClient->Post(WithToken("/api/upload?name=over" + name), full + "x", type);
        ASSERT_TRUE(over);
        EXPECT_EQ(over->status, 413);
        EXPECT_FALSE(std::filesystem::exists(m_home + "/over" + name));
    }
}

// A second server cannot have the port the session listens on; the session goes on.
TEST_F(ServeNetTest, APortInUseCannotBeHadTwice) {
    const int port = m_pHttp->Port();
    CServeHttp second(m_channel, NewServeToken());
    EXPECT_FALSE(second.Start(port));
    EXPECT_TRUE(second.PortInUse());
    int status = -1;
    const std::string out =
        RunCommand("timeout 10 " + std::string(JXTP_HOST_PATH) + " --home " + m_home +
                       " serve --port " + std::to_string(port) + " 2>&1",
                   &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "jxtp-host serve: 127.0.0.1:" + std::to_string(port) +
                       " is in use by another program\n");
    EXPECT_EQ(State()["state"]["mode"], "map");
    // A free port is had (the first server's is free again once it has gone).
    m_pHttp->Stop();
    CServeHttp third(m_channel, NewServeToken());
    EXPECT_TRUE(third.Start(port));
    EXPECT_FALSE(third.PortInUse());
}

// Deadlines: a connection that waits, or trickles its head or body, is closed though it
// goes on sending; the session's server meanwhile answers.
TEST_F(ServeNetTest, ConnectionsThatNeverFinishAreClosedAtTheirDeadline) {
    CServeHttp quick(m_channel, m_token, {8, 300, 600});
    ASSERT_TRUE(quick.Start(0));
    const std::string host = "Host: 127.0.0.1:" + std::to_string(quick.Port()) + "\r\n";
    struct Case {
        const char* what;
        std::string start;  // then a byte at a time
    } cases[] = {
        {"an idle connection", ""},
        {"a head that never ends", "GET /api/state HTTP/1.1\r\n" + host + "X-Slow: "},
        {"a body that never ends", "POST " + WithToken("/api/upload?name=slow.lup") +
                                       " HTTP/1.1\r\n" + host + "Content-Length: 100000\r\n\r\n"},
        {"chunks that never end", "POST " + WithToken("/api/upload?name=slow.lup") +
                                      " HTTP/1.1\r\n" + host +
                                      "Transfer-Encoding: chunked\r\n\r\n100000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.start.empty()) {
            CRaw idle(quick.Port());
            EXPECT_TRUE(idle.Closed());
        } else {
            CTricklers trickling(quick.Port(), 1, c.start, 50);
            EXPECT_TRUE(trickling[0].Closed());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(m_home + "/slow.lup"));
    // A whole request within the deadlines is answered.
    CRaw raw(quick.Port());
    ASSERT_TRUE(raw.Send("GET " + WithToken("/api/map.svg") + " HTTP/1.1\r\n" + host + "\r\n"));
    EXPECT_EQ(StatusOf(raw.Answer()), 200);
}

// At the bound a new connection makes the one that has waited longest for its request go.
TEST_F(ServeNetTest, ANewConnectionAtTheBoundClosesTheOneWaitingLongest) {
    CServeHttp bounded(m_channel, m_token, {8, 60000, 60000});
    ASSERT_TRUE(bounded.Start(0));
    std::vector<std::unique_ptr<CRaw>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<CRaw>(bounded.Port()));
        ASSERT_TRUE(idle.back()->Connected());
    }
    CRaw page(bounded.Port());
    ASSERT_TRUE(page.Send("GET " + WithToken("/api/map.svg") + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                          std::to_string(bounded.Port()) + "\r\n\r\n"));
    EXPECT_EQ(StatusOf(page.Answer()), 200);
    EXPECT_TRUE(idle[0]->Closed());
    for (size_t i = 1; i < idle.size(); ++i) EXPECT_TRUE(idle[i]->Open()) << i;
}

// Ctrl-C ends jxtp-host serve at once though connections trickle their heads and a state
// request waits.
TEST(ServeNetCommand, CtrlCEndsTheSessionWhileConnectionsAreOpen) {
    const TempDir home;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        execl(JXTP_HOST_PATH, "jxtp-host", "--home", home.path().c_str(), "serve", nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string printed;
    char buf[4096];
    pollfd p = {out[0], POLLIN, 0};
    while (printed.find("home: ") == std::string::npos && poll(&p, 1, kGuardMs) > 0) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        printed.append(buf, static_cast<size_t>(n));
    }
    const size_t at = printed.find("http://127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << printed;
    const int port = std::atoi(printed.c_str() + at + 17);
    const std::string token = printed.substr(printed.find("?t=") + 3, 32);
    const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
    {
        CTricklers trickling(port, 50, "GET /api/state HTTP/1.1\r\n" + host + "X-Slow: ");
        CRaw waiting(port);
        ASSERT_TRUE(waiting.Send("GET /api/state?since=999999&t=" + token + " HTTP/1.1\r\n" + host +
                                 "\r\n"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(kill(pid, SIGINT), 0);
        int status = -1;
        const auto until = Clock::now() + std::chrono::milliseconds(kGuardMs);
        while (waitpid(pid, &status, WNOHANG) == 0 && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "jxtp-host serve did not end within the guard";
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
    }
    while (poll(&p, 1, kGuardMs) > 0) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        printed.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    EXPECT_NE(printed.find("jxtp-host serve: session ended\n"), std::string::npos) << printed;
}

}  // namespace
