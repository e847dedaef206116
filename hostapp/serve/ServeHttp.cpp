// The server's routes and its checks on every request.
#include "ServeHttp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <list>
#include <nlohmann/json.hpp>
#include <vector>

#include "ServePage.h"

namespace {

// Milliseconds that /api/state passes to the channel's Read as its wait; the picture and map
// routes pass 0. A route that blocks this long holds up only its own thread, since Dispatch gives
// every route one and the loop goes on serving the rest.
constexpr int kPollMs = 10000;

// Refused compares the request's token with m_token through this. The early return depends on the
// length alone; after it, every byte is visited.
bool SameBytes(const std::string& a, const std::string& b) {
    // Compared in time that does not depend on where they differ.
    if (a.size() != b.size()) return false;
    // Gathers the differing bits of all positions: one unequal pair, such as 'a' and 'b' (61 and
    // 62 hex, XOR 3), leaves it nonzero whatever follows.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// A missing field takes the default given here, but a field of the wrong type, such as a string
// for "x", makes value() throw. The caller must pass a JSON object and catch
// nlohmann::json::exception, as the /api/input route does.
CServeInput InputOf(const nlohmann::json& j) {
    CServeInput in;
    in.kind = j.value("kind", "");
    in.what = j.value("what", "");
    in.x = j.value("x", 0);
    in.y = j.value("y", 0);
    in.vk = j.value("vk", 0);
    in.ctrl = j.value("ctrl", false);
    in.shift = j.value("shift", false);
    in.button = j.value("button", false);
    in.amount = j.value("amount", 0.0);
    in.text = j.value("text", "");
    return in;
}

// The kinds that /api/input may put on the channel; others are dropped there without an error.
// "upload" and "download" are missing on purpose: they need a reply promise, which only their own
// routes attach. A new kind of input from the page has to be added here to get through.
bool Queueable(const std::string& kind) {
    for (const char* k : {"launch", "escape", "end", "resize", "move", "click", "pan", "zoom",
                          "mouse", "wheel", "key", "text", "answer", "filedialog", "sync"})
        if (kind == k) return true;
    return false;
}

// Percent-encoding of a UTF-8 file name for Content-Disposition.
std::string Encoded(const std::string& s) {
    static const char* const kDigits = "0123456789ABCDEF";
    std::string out;
    // The loop variable is unsigned so that bytes above 127 give a table index from 0 to 15 when
    // shifted. The two UTF-8 bytes of "é", C3 and A9, become "%C3%A9", and a space becomes "%20".
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
    }
    return out;
}

// The content type as it is sent: JSON and SVG carry their charset. Nothing is compressed
// (compressing the state of an editor with 200 rows took a fifth of a second; on the
// loopback the bytes go faster as they are).
std::string Uncompressed(const std::string& type) {
    if (type == "application/json" || type == "image/svg+xml") return type + "; charset=utf-8";
    return type;
}

// Turns a reply from the channel into an HTTP response. A reply without a type goes out as plain
// text, and the file name is sent only with status 200, so that an error's text is shown rather
// than saved as the file.
void Answer(httplib::Response& res, const CServeReply& r) {
    res.status = r.status;
    res.set_content(r.body, r.type.empty() ? "text/plain" : Uncompressed(r.type).c_str());
    if (r.status == 200 && !r.fileName.empty())
        res.set_header("Content-Disposition",
                       "attachment; filename*=UTF-8''" + Encoded(r.fileName));
}

using Clock = std::chrono::steady_clock;

// Also bounds what a connection may buffer before its head is complete; Advance answers 431 beyond
// it.
constexpr size_t kMaxHead = 64u * 1024u;           // request line and headers
constexpr size_t kMaxDrain = 32u * 1024u * 1024u;  // bytes read away after a refusal
constexpr int kWriteMs = 30000;                    // an answer's writing
constexpr int kDrainMs = 2000;                     // reading away after a refusal

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The request line and headers (up to the empty line) into req; false when they are not HTTP.
bool ParseHead(const std::string& head, httplib::Request* pReq) {
    // The caller passes the head with the line end of its last header but without the empty line,
    // so every line here ends in CRLF. The first one must hold exactly two spaces: "GET /?t=1
    // HTTP/1.1" splits into method, target and version, while a third space or a missing one
    // fails.
    size_t pos = head.find("\r\n");
    const std::string line = head.substr(0, pos);
    const size_t sp1 = line.find(' ');
    const size_t sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
    if (sp2 == std::string::npos || line.find(' ', sp2 + 1) != std::string::npos) return false;
    pReq->method = line.substr(0, sp1);
    pReq->target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    pReq->version = line.substr(sp2 + 1);
    if (pReq->method.empty() || pReq->target.empty() || pReq->target[0] != '/' ||
        (pReq->version != "HTTP/1.1" && pReq->version != "HTTP/1.0"))
        return false;
    const size_t q = pReq->target.find('?');
    // The path is decoded before the route lookup, so an encoded path finds the same route as a
    // plain one. The false leaves '+' as it is; the query is split off first, so an encoded '?'
    // stays part of the path.
    pReq->path = httplib::detail::decode_url(pReq->target.substr(0, q), false);
    if (q != std::string::npos)
        httplib::detail::parse_query_text(pReq->target.substr(q + 1), pReq->params);
    // pos stands on the CRLF before the next header. After the last header it stands on the final
    // CRLF, where pos + 2 equals the size and the loop ends.
    while (pos != std::string::npos && pos + 2 < head.size()) {
        const size_t next = head.find("\r\n", pos + 2);
        const std::string h =
            head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
        pos = next;
        if (h.empty()) break;
        const size_t colon = h.find(':');
        // A line without a colon, with an empty name, or starting with a blank (a folded
        // continuation of the header before) makes the whole head invalid.
        if (colon == std::string::npos || colon == 0 || h[0] == ' ' || h[0] == '\t') return false;
        pReq->headers.emplace(h.substr(0, colon), Trimmed(h.substr(colon + 1)));
    }
    return true;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 422:
            return "Unprocessable Entity";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return status < 400 ? "OK" : "Error";
    }
}

// Builds the complete answer as one string, which Write can then send in pieces. The framing
// headers are added here from the real body and bClose, so handlers must not set Content-Length or
// Connection themselves.
std::string Serialized(const httplib::Response& res, bool bClose) {
    // httplib's Response starts with status -1, so a handler that sets only its content is
    // answered with 200.
    const int status = res.status < 0 ? 200 : res.status;
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    for (const auto& [name, value] : res.headers) out += name + ": " + value + "\r\n";
    // 204 and 304 carry no body by the HTTP standard; sending one would be read as the start of
    // the next answer on a kept connection.
    const bool bBody = status >= 200 && status != 204 && status != 304;
    if (bBody) out += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
    out += bClose ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    if (bBody) out += res.body;
    return out;
}

// To be called once per response: httplib's set_header adds an entry instead of replacing one, so
// a second call would send each header twice. Plain calls it itself; Dispatch and Advance call it
// for what handlers and Refused fill in.
void SecurityHeaders(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("X-Frame-Options", "DENY");
    // The token is in the page's address: it must not travel on in a Referer.
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Content-Security-Policy",
                   "default-src 'self'; script-src 'self' 'unsafe-inline'; "
                   "style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
                   "frame-ancestors 'none'");
}

httplib::Response Plain(int status, const char* text) {
    httplib::Response res;
    res.status = status;
    res.set_content(text, "text/plain");
    SecurityHeaders(res);
    return res;
}

}  // namespace

// The connections and the thread that reads and writes them all.
class CServeHttp::CLoop {
public:
    // Takes over listenFd, which the destructor closes. When eventfd fails, m_wake stays negative
    // and Ready tells the caller not to start the loop.
    CLoop(CServeHttp& http, int listenFd) : m_http(http), m_listen(listenFd) {
        m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    // May run only after the loop's thread and all route threads have ended, since both use the
    // mutex and m_wake of this object.
    ~CLoop() {
        for (auto& [id, c] : m_conns)
            if (c.fd >= 0) close(c.fd);
        if (m_listen >= 0) close(m_listen);
        if (m_wake >= 0) close(m_wake);
    }
    bool Ready() const { return m_wake >= 0; }

    void Run();
    void Stop() {
        // Set before the wake, so that the loop finds it true when poll returns. Called from
        // another thread, hence the atomic.
        m_bStop = true;
        Wake();
    }
    // Waits for every route still answering (their answers go nowhere).
    void JoinRoutes() {
        // The list is emptied under the lock but joined outside it: a route still answering needs
        // m_mutex to hand over its result, and joining with the lock held would deadlock. The
        // loop's thread must have ended before, as it joins the same threads.
        std::list<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            threads.swap(m_threads);
        }
        for (std::thread& t : threads) t.join();
    }

private:
    // A request goes from kHead through kBody or kChunks to kRunning, while its route works, and
    // on to kWriting. From there the connection returns to kHead, or goes to kDrain when it is to
    // be closed. A refusal or an unknown path skips kRunning.
    enum class EState { kHead, kBody, kChunks, kRunning, kWriting, kDrain };
    // What is expected next in a chunked body: a size line, the chunk's bytes, the line end after
    // them, or the lines after the chunk of size 0.
    enum class EChunk { kSize, kData, kDataEnd, kTrailer };
    struct CConn {
        uint64_t id = 0;
        int fd = -1;
        EState state = EState::kHead;
        // Bytes received and not yet consumed. They may already hold the start of the next
        // request, so they survive StartWaiting.
        std::string in;
        std::string out;
        size_t written = 0;
        bool bClose = false;
        Clock::time_point waitStart;  // since when the connection waits for its request
        Clock::time_point deadline;
        httplib::Request req;
        // Bytes still to come of the whole body in kBody, of the current chunk in kChunks.
        size_t bodyLeft = 0;
        EChunk chunk = EChunk::kSize;
        size_t drained = 0;
    };
    // A route's finished answer on its way to the loop. It names the connection by id because the
    // connection may be gone by then, and carries the thread's place in m_threads so that the loop
    // can join and erase it.
    struct CDone {
        uint64_t id;
        std::string out;
        bool bClose;
        std::list<std::thread>::iterator thread;
    };

    // Called from route threads and from Stop as well as by the loop's owner. Several wakes add up
    // in the eventfd's counter and may be seen as one, so the loop takes everything in m_done each
    // time.
    void Wake() {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(m_wake, &one, sizeof one);
    }
    void Accept();
    void Read(CConn& c);
    void Write(CConn& c);
    // Takes what has been read as far as it goes: the head, the body, the next request.
    void Advance(CConn& c);
    void Refuse(CConn& c, const httplib::Response& res);
    void Answer(CConn& c, std::string out, bool bClose);
    void Dispatch(CConn& c);
    // Used for a new connection and again after each answer on a kept one, so an idle kept
    // connection is closed once headMs have passed.
    void StartWaiting(CConn& c) {
        c.state = EState::kHead;
        c.waitStart = Clock::now();
        c.deadline = c.waitStart + std::chrono::milliseconds(m_http.m_limits.headMs);
        c.req = httplib::Request();
    }

    CServeHttp& m_http;
    int m_listen = -1;
    int m_wake = -1;
    std::atomic<bool> m_bStop{false};
    uint64_t m_nextId = 1;
    // Touched by the loop's thread only, so it needs no lock. Ids are not reused, unlike
    // descriptor numbers: an answer that comes too late finds no entry instead of reaching a
    // stranger's connection.
    std::map<uint64_t, CConn> m_conns;  // by id, the order they came in
    std::mutex m_mutex;                 // guards what follows
    // A list because CDone and the route threads keep iterators into it, which must stay valid
    // while other threads are added and erased.
    std::list<std::thread> m_threads;
    std::vector<CDone> m_done;
};

void CServeHttp::CLoop::Run() {
    std::vector<pollfd> fds;
    std::vector<uint64_t> ids;
    while (!m_bStop) {
        fds.clear();
        ids.clear();
        fds.push_back({m_wake, POLLIN, 0});
        fds.push_back({m_listen, POLLIN, 0});
        // Caps the sleep at one second; the nearest deadline below may shorten it.
        Clock::time_point next = Clock::now() + std::chrono::seconds(1);
        for (auto& [id, c] : m_conns) {
            // While a route runs, the connection is neither read nor timed out. Polling it would
            // return at once, again and again, if the client had already sent its next request;
            // those bytes wait in the kernel until the answer is out.
            if (c.state == EState::kRunning) continue;
            fds.push_back(
                {c.fd, static_cast<short>(c.state == EState::kWriting ? POLLOUT : POLLIN), 0});
            ids.push_back(id);
            next = std::min(next, c.deadline);
        }
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
        // The cast cuts fractions, so 1 ms is added: with 0.4 ms left the wait would be 0 and the
        // loop would spin until the deadline. With 1 ms it wakes just after it.
        const int n =
            poll(fds.data(), fds.size(), std::max<int>(0, static_cast<int>(wait.count()) + 1));
        if (m_bStop) break;
        if (n < 0 && errno != EINTR) break;
        if (fds[0].revents) {
            uint64_t count = 0;
            // The counter is reset before m_done is taken. An answer added after the swap then
            // sets it again and wakes the next poll, so none is left lying.
            [[maybe_unused]] const ssize_t r = read(m_wake, &count, sizeof count);
            std::vector<CDone> done;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                done.swap(m_done);
            }
            for (CDone& d : done) {
                // Short, because the record is the last thing a route hands over; only its Wake is
                // left. The lock is taken for the erase alone, since Dispatch and the routes share
                // it.
                d.thread->join();
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_threads.erase(d.thread);
                }
                auto it = m_conns.find(d.id);
                if (it != m_conns.end()) Answer(it->second, std::move(d.out), d.bClose);
            }
        }
        for (size_t i = 2; i < fds.size(); ++i) {
            // The first two entries of fds are the wake and listening descriptors, so fds[2]
            // belongs to ids[0]. Errors and hang-ups are passed on too: recv or send then reports
            // them and closes the connection.
            auto it = m_conns.find(ids[i - 2]);
            if (it == m_conns.end() || !fds[i].revents) continue;
            if (it->second.state == EState::kWriting)
                Write(it->second);
            else
                Read(it->second);
        }
        // Deadlines and connections done with.
        const Clock::time_point now = Clock::now();
        // The one place, besides making room in Accept, where connections are erased. Read and
        // Write only close the descriptor and set fd to -1, because their callers may still hold a
        // reference to the connection.
        for (auto it = m_conns.begin(); it != m_conns.end();) {
            CConn& c = it->second;
            const bool bDone = c.fd < 0 || (c.state != EState::kRunning && now >= c.deadline);
            if (bDone) {
                if (c.fd >= 0) close(c.fd);
                it = m_conns.erase(it);
            } else {
                ++it;
            }
        }
        // Last in the round, so that connections just erased no longer count against the limit.
        if (fds[1].revents) Accept();
    }
}

void CServeHttp::CLoop::Accept() {
    // Takes all that are queued; the listening socket does not block, so accept4 fails once the
    // queue is empty.
    for (;;) {
        const int fd = accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (m_conns.size() >= static_cast<size_t>(m_http.m_limits.maxConnections)) {
            // The connection that has waited longest for its request makes room.
            auto oldest = m_conns.end();
            for (auto it = m_conns.begin(); it != m_conns.end(); ++it)
                if (it->second.state == EState::kHead &&
                    (oldest == m_conns.end() || it->second.waitStart < oldest->second.waitStart))
                    oldest = it;
            // Every connection is busy with a request or an answer, so the new one is turned away.
            if (oldest == m_conns.end()) {
                close(fd);
                continue;
            }
            close(oldest->second.fd);
            m_conns.erase(oldest);
        }
        // Small answers go out at once (the page waits on each).
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        CConn& c = m_conns[m_nextId];
        c.id = m_nextId++;
        c.fd = fd;
        StartWaiting(c);
    }
}

// One recv per call. Anything beyond the buffer makes poll report the socket again in the next
// round.
void CServeHttp::CLoop::Read(CConn& c) {
    char buf[65536];
    const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        close(c.fd);
        c.fd = -1;
        return;
    }
    if (n < 0) return;
    // The bytes are counted and thrown away. Draining ends when the client closes, when kMaxDrain
    // is passed or when the deadline set in Write runs out.
    if (c.state == EState::kDrain) {
        c.drained += static_cast<size_t>(n);
        if (c.drained > kMaxDrain) {
            close(c.fd);
            c.fd = -1;
        }
        return;
    }
    c.in.append(buf, static_cast<size_t>(n));
    Advance(c);
}

void CServeHttp::CLoop::Advance(CConn& c) {
    if (c.state == EState::kHead) {
        // Empty lines before a request line are let pass.
        size_t start = 0;
        while (c.in.compare(start, 2, "\r\n") == 0) start += 2;
        c.in.erase(0, start);
        const size_t end = c.in.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (c.in.size() > kMaxHead) Refuse(c, Plain(431, "the request's head is too large\n"));
            return;
        }
        // A head that arrives complete in one go never met the check above, so its length is
        // tested here too. The 4 is the empty line's CRLFCRLF.
        if (end + 4 > kMaxHead) return Refuse(c, Plain(431, "the request's head is too large\n"));
        if (!ParseHead(c.in.substr(0, end + 2), &c.req))
            return Refuse(c, Plain(400, "bad request\n"));
        c.in.erase(0, end + 4);
        httplib::Response res;
        // Checked on the head alone, before the body is taken in, so a refused upload is not
        // collected in memory.
        if (m_http.Refused(c.req, res)) {
            SecurityHeaders(res);
            return Refuse(c, res);
        }
        const std::string connection = Lower(c.req.get_header_value("Connection"));
        // HTTP/1.1 keeps the connection unless told to close it; HTTP/1.0 closes it unless asked
        // to keep it.
        c.bClose = c.req.version == "HTTP/1.0" ? connection != "keep-alive" : connection == "close";
        const bool bChunked = c.req.has_header("Transfer-Encoding");
        const bool bLength = c.req.has_header("Content-Length");
        size_t length = 0;
        // With both headers, or with a coding other than chunked, the end of the body would be
        // ambiguous, and the next request would be read from the wrong place.
        if (bChunked &&
            (bLength || Lower(c.req.get_header_value("Transfer-Encoding")) != "chunked"))
            return Refuse(c, Plain(400, "bad request\n"));
        if (bLength) {
            const std::string v = c.req.get_header_value("Content-Length");
            // Twelve digits at most, so the number fits 64 bits and stoull cannot overflow. Signs,
            // blanks, an empty value and a repeated header are refused as well.
            if (v.empty() || v.size() > 12 ||
                v.find_first_not_of("0123456789") != std::string::npos ||
                c.req.get_header_value_count("Content-Length") != 1)
                return Refuse(c, Plain(400, "bad request\n"));
            length = std::stoull(v);
        }
        if (length > kMaxBody) return Refuse(c, Plain(413, "the body is larger than 16 MiB\n"));
        // Such a client holds its body back until it sees this line or loses patience.
        if (Lower(c.req.get_header_value("Expect")) == "100-continue") {
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] const ssize_t n =
                send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
        }
        // Counted from waitStart, not from the end of the head: requestMs covers the whole
        // request, and bytes trickling in do not extend it.
        c.deadline = c.waitStart + std::chrono::milliseconds(m_http.m_limits.requestMs);
        // A request with neither header has length 0 and passes straight through kBody to
        // Dispatch.
        c.state = bChunked ? EState::kChunks : EState::kBody;
        c.chunk = EChunk::kSize;
        c.bodyLeft = length;
    }
    if (c.state == EState::kBody) {
        const size_t take = std::min(c.bodyLeft, c.in.size());
        c.req.body.append(c.in, 0, take);
        c.in.erase(0, take);
        c.bodyLeft -= take;
        if (c.bodyLeft == 0) Dispatch(c);
        return;
    }
    // Takes as many parts as are buffered and returns when one is incomplete, keeping its place in
    // chunk and bodyLeft. "4\r\nabcd\r\n0\r\n\r\n" goes through size 4, four bytes of data, the
    // empty line after them, size 0 and the empty line that ends the trailer.
    while (c.state == EState::kChunks) {
        if (c.chunk == EChunk::kData) {
            const size_t take = std::min(c.bodyLeft, c.in.size());
            c.req.body.append(c.in, 0, take);
            c.in.erase(0, take);
            c.bodyLeft -= take;
            if (c.bodyLeft > 0) return;
            c.chunk = EChunk::kDataEnd;
        }
        const size_t eol = c.in.find("\r\n");
        if (eol == std::string::npos) {
            // A size or trailer line has no business being this long, so the buffer is not left to
            // grow while waiting for its end.
            if (c.in.size() > 4096) Refuse(c, Plain(400, "bad request\n"));
            return;
        }
        const std::string line = c.in.substr(0, eol);
        c.in.erase(0, eol + 2);
        if (c.chunk == EChunk::kDataEnd) {
            if (!line.empty()) return Refuse(c, Plain(400, "bad request\n"));
            c.chunk = EChunk::kSize;
        } else if (c.chunk == EChunk::kTrailer) {
            // Trailer lines are read past and dropped; the empty one completes the request.
            if (line.empty()) return Dispatch(c);
        } else {
            const std::string digits = Trimmed(line.substr(0, line.find(';')));
            if (digits.empty() ||
                digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return Refuse(c, Plain(400, "bad request\n"));
            // Leading zeros are cut so that they do not count towards the eight digits allowed
            // below. "00a" leaves "a"; "000" leaves nothing, which the "0" put in front turns into
            // size 0.
            const std::string significant =
                digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
            const size_t size =
                significant.size() > 8 ? SIZE_MAX : std::stoull("0" + significant, nullptr, 16);
            // Written as a subtraction because adding SIZE_MAX, the mark for too many digits,
            // would wrap around. The body never exceeds kMaxBody, so the difference cannot go
            // below zero.
            if (size > kMaxBody - c.req.body.size())
                return Refuse(c, Plain(413, "the body is larger than 16 MiB\n"));
            c.bodyLeft = size;
            c.chunk = size == 0 ? EChunk::kTrailer : EChunk::kData;
        }
    }
}

void CServeHttp::CLoop::Refuse(CConn& c, const httplib::Response& res) {
    // What the client still sends of this request is read away after the answer, so that
    // it gets the answer rather than a reset.
    c.in.clear();
    Answer(c, Serialized(res, true), true);
}

// Writes at once what the socket takes; the loop sends the rest when poll reports room. On return
// the connection may be closed, waiting, or already busy with its next request, so callers must
// not go on with the old one.
void CServeHttp::CLoop::Answer(CConn& c, std::string out, bool bClose) {
    c.state = EState::kWriting;
    c.out = std::move(out);
    c.written = 0;
    c.bClose = bClose;
    c.deadline = Clock::now() + std::chrono::milliseconds(kWriteMs);
    Write(c);
}

void CServeHttp::CLoop::Write(CConn& c) {
    while (c.written < c.out.size()) {
        const ssize_t n =
            send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
        // The socket's buffer is full or a signal came; the state stays kWriting and written marks
        // where the next call goes on.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (n <= 0) {
            close(c.fd);
            c.fd = -1;
            return;
        }
        c.written += static_cast<size_t>(n);
    }
    c.out.clear();
    if (c.bClose) {
        // Ends only the sending side, so the client sees the end of the answer while its remaining
        // bytes are still read. Closing with unread data could reset the connection and lose the
        // answer.
        shutdown(c.fd, SHUT_WR);
        c.state = EState::kDrain;
        c.drained = 0;
        c.deadline = Clock::now() + std::chrono::milliseconds(kDrainMs);
        return;
    }
    StartWaiting(c);
    // The next request may have come along with this one.
    if (!c.in.empty()) Advance(c);
}

void CServeHttp::CLoop::Dispatch(CConn& c) {
    // HEAD is answered as GET is, without the body: the page asks it to learn that the
    // server is there.
    const bool bHead = c.req.method == "HEAD";
    auto it = m_http.m_routes.find({bHead ? std::string("GET") : c.req.method, c.req.path});
    if (it == m_http.m_routes.end())
        return Answer(c, Serialized(Plain(404, "not found\n"), c.bClose), c.bClose);
    // From here the loop leaves the connection alone until the route's CDone arrives.
    c.state = EState::kRunning;
    const bool bClose = c.bClose;
    // The route runs on a thread of its own; the loop joins it when it has answered. The
    // thread takes the lock only to hand its answer over, after its slot has been filled.
    std::lock_guard<std::mutex> lock(m_mutex);
    // The list entry is made before the thread so that the thread can carry its own iterator. The
    // handler is captured by reference, which holds because the routes are filled in by the
    // constructor and stay unchanged.
    const auto slot = m_threads.emplace(m_threads.end());
    *slot =
        std::thread([this, id = c.id, bClose, bHead, slot, &handler = it->second,
                     req = std::move(c.req)] {
            httplib::Response res;
            handler(req, res);
            SecurityHeaders(res);
            std::string out = Serialized(res, bClose);
            // Cuts everything after the headers but leaves the Content-Length that GET would have
            // sent.
            if (bHead) out.erase(out.find("\r\n\r\n") + 4);
            {
                std::lock_guard<std::mutex> doneLock(m_mutex);
                m_done.push_back({id, std::move(out), bClose, slot});
            }
            // After the answer is in m_done; a wake before that could find the list empty, and the
            // answer would wait for some other wake.
            Wake();
        });
}

// 16 random bytes give 32 hex digits, the length Start insists on. A failed open or a short read
// gives an empty string, never a partly filled token.
std::string NewServeToken() {
    unsigned char bytes[16] = {};
    FILE* f = std::fopen("/dev/urandom", "rb");
    const bool ok = f && std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes;
    if (f) std::fclose(f);
    if (!ok) return "";
    std::string hex;
    static const char* const kDigits = "0123456789abcdef";
    for (unsigned char b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

bool ServeHostAllowed(const std::string& host, int port) {
    std::string p(1, ':');
    p += std::to_string(port);
    return host == "127.0.0.1" + p || host == "localhost" + p;
}

bool ServeOriginAllowed(const std::string& origin, int port) {
    return origin.empty() ||
           ServeHostAllowed(origin.rfind("http://", 0) == 0 ? origin.substr(7) : "", port);
}

CServeHttp::CServeHttp(CServeChannel& channel, std::string token, CServeLimits limits)
    : m_channel(channel), m_token(std::move(token)), m_limits(limits) {
    Routes();
}

// Needed even without an explicit Stop: destroying a std::thread that is still joinable ends the
// program.
CServeHttp::~CServeHttp() { Stop(); }

// Port 0 lets the kernel pick a free one, which getsockname then reports. Returns false while the
// server is already running; after a failure m_pLoop is empty, so another call may try again.
bool CServeHttp::Start(int port) {
    m_bPortInUse = false;
    if (m_token.size() != 32 || m_pLoop) return false;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A port left in TIME_WAIT by a session before may be had again at once; one another
    // socket listens on may not (no SO_REUSEPORT: the kernel would share its connections).
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd, SOMAXCONN) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // errno is read before close, which may change it.
        m_bPortInUse = errno == EADDRINUSE;
        close(fd);
        return false;
    }
    // Set before the loop's thread starts, as Refused reads it there without a lock.
    m_nPort = ntohs(addr.sin_port);
    // The loop owns the descriptor from here on, so the failure below closes it through reset and
    // not by hand.
    m_pLoop = std::make_unique<CLoop>(*this, fd);
    if (!m_pLoop->Ready()) {
        m_pLoop.reset();
        return false;
    }
    m_thread = std::thread([this] { m_pLoop->Run(); });
    return true;
}

// The order matters: the loop ends first so that no new routes start, then the running routes are
// waited for, and only then is the object they use destroyed. It blocks as long as the slowest
// route takes. A second call does nothing.
void CServeHttp::Stop() {
    if (!m_pLoop) return;
    m_pLoop->Stop();
    if (m_thread.joinable()) m_thread.join();
    m_pLoop->JoinRoutes();
    m_pLoop.reset();
}

// Meaningful only after Start has succeeded, since the port is known from then on.
std::string CServeHttp::Address() const {
    return "http://127.0.0.1:" + std::to_string(m_nPort) + "/?t=" + m_token;
}

// True means refused, with res filled in. Runs on the loop's thread for every parsed head, so it
// must not block; m_pageMutex is shared with the claim route, which holds it only to store an id.
bool CServeHttp::Refused(const httplib::Request& req, httplib::Response& res) {
    const bool ok = SameBytes(req.get_param_value("t"), m_token) &&
                    ServeHostAllowed(req.get_header_value("Host"), m_nPort) &&
                    ServeOriginAllowed(req.get_header_value("Origin"), m_nPort);
    if (!ok) {
        res.status = 403;
        res.set_content("forbidden\n", "text/plain");
        return true;
    }
    // A request without a page id is not checked, nor is anything before the first claim. A claim
    // itself must get through with a new id, or no second page could ever take over.
    if (req.has_param("p") && req.path != "/api/claim") {
        std::lock_guard<std::mutex> lock(m_pageMutex);
        if (!m_page.empty() && req.get_param_value("p") != m_page) {
            res.status = 409;
            res.set_content("another page has taken this session over\n", "text/plain");
            return true;
        }
    }
    return false;
}

void CServeHttp::Routes() {
    struct CAdd {
        CServeHttp* self;
        const char* method;
        void operator()(const char* path, Handler h) const {
            // The key is the exact pair of method and path that Dispatch looks up; there are no
            // patterns, and HEAD requests find the GET entry.
            self->m_routes[{method, path}] = std::move(h);
        }
    };
    const CAdd get{this, "GET"}, post{this, "POST"};
    get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(ServePageHtml(), "text/html; charset=utf-8");
    });
    get("/api/state", [this](const httplib::Request& req, httplib::Response& res) {
        // Stays 0 when the parameter is missing or not a number, as stoull throws for both.
        uint64_t since = 0;
        try {
            since = std::stoull(req.get_param_value("since"));
        } catch (...) {
        }
        const CServeSnapshot snap = m_channel.Read(since, kPollMs);
        // The open dialog's picture comes along, saving the page a request per input.
        std::string body = "{\"version\":";
        // The state is already JSON text and goes in as it is, while the picture is SVG text and
        // needs dump() to quote and escape it. The result looks like
        // {"version":7,"state":{},"picture":"<svg ..."}; without a picture the last member is left
        // out.
        body.append(std::to_string(snap.version)).append(",\"state\":");
        body.append(snap.state.empty() ? "{}" : snap.state);
        if (snap.picture) body.append(",\"picture\":").append(nlohmann::json(*snap.picture).dump());
        body.append("}");
        res.set_content(body, Uncompressed("application/json").c_str());
    });
    get("/api/picture.svg", [this](const httplib::Request&, httplib::Response& res) {
        const CServeSnapshot snap = m_channel.Read(UINT64_MAX, 0);
        if (!snap.picture) {
            res.status = 404;
            return;
        }
        res.set_content(*snap.picture, Uncompressed("image/svg+xml").c_str());
    });
    get("/api/map.svg", [this](const httplib::Request&, httplib::Response& res) {
        // Unlike the picture, a missing map is answered with an empty SVG and status 200 rather
        // than 404.
        const CServeSnapshot snap = m_channel.Read(UINT64_MAX, 0);
        res.set_content(
            snap.map ? *snap.map : std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"),
            Uncompressed("image/svg+xml").c_str());
    });
    post("/api/claim", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string page = req.get_param_value("p");
        if (page.empty() || page.size() > 64) {
            res.status = 400;
            res.set_content("a page id is needed\n", "text/plain");
            return;
        }
        std::lock_guard<std::mutex> lock(m_pageMutex);
        // From now on, requests that carry another page's id get 409 from Refused.
        m_page = page;
        res.status = 204;
    });
    post("/api/input", [this](const httplib::Request& req, httplib::Response& res) {
        // With false as the last argument a syntax error gives a discarded value instead of an
        // exception. That is neither object nor array, so it ends in the 400 below.
        nlohmann::json j = nlohmann::json::parse(req.body, nullptr, false);
        if (j.is_object()) j = nlohmann::json::array({j});
        if (!j.is_array()) {
            res.status = 400;
            res.set_content("the input is not JSON\n", "text/plain");
            return;
        }
        // Events are pushed in the order of the array. An unusable one is skipped without stopping
        // the others, and the answer is 204 even if none was queued.
        for (const nlohmann::json& e : j) {
            if (!e.is_object()) continue;
            CServeInput in;
            try {
                in = InputOf(e);
            } catch (const nlohmann::json::exception&) {
                continue;
            }
            if (Queueable(in.kind)) m_channel.Push(std::move(in));
        }
        res.status = 204;
    });
    // Sends an input that expects a reply and blocks the route's thread until the promise is
    // fulfilled. Whoever takes the input off the channel must therefore settle it, or Stop would
    // wait for this thread without end. The routes below copy the lambda, as this local one is
    // gone when Routes returns.
    auto ask = [this](CServeInput in, httplib::Response& res) {
        auto promise = std::make_shared<std::promise<CServeReply>>();
        std::future<CServeReply> answer = promise->get_future();
        in.reply = promise;
        m_channel.Push(std::move(in));
        Answer(res, answer.get());
    };
    post("/api/upload", [ask](const httplib::Request& req, httplib::Response& res) {
        CServeInput in;
        in.kind = "upload";
        in.what = req.get_param_value("folder");
        in.text = req.get_param_value("name");
        // The numeric field carries the replace flag here; only the exact value "1" sets it.
        in.x = req.get_param_value("replace") == "1" ? 1 : 0;
        in.body = req.body;
        ask(std::move(in), res);
    });
    get("/api/download", [ask](const httplib::Request& req, httplib::Response& res) {
        CServeInput in;
        in.kind = "download";
        in.what = req.get_param_value("what");
        in.text = req.get_param_value("name");
        ask(std::move(in), res);
    });
}
