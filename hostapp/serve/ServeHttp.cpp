// The server's routes and its checks on every request.
#include "ServeHttp.h"

#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "ServePage.h"

namespace {

// The longest time in milliseconds that /api/state holds a request when nothing new is published.
// The answer then carries the unchanged version.
constexpr int kPollMs = 10000;

bool SameBytes(const std::string& a, const std::string& b) {
    // Compared in time that does not depend on where they differ.
    if (a.size() != b.size()) return false;
    // Each differing bit stays set in diff, and the loop has no early exit, so diff is zero only
    // when all bytes agree.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// A missing field takes its default, but one of the wrong type, such as "x":"5", makes value
// throw; the input route catches that. The body and reply fields are not read from JSON.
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

// The kinds upload and download are absent because they need a promise for their answer, which
// only their own routes attach.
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
    // The bytes must be unsigned: as a signed char, 0xE4 would be negative and give a negative
    // index into the digits. Here it becomes %E4, and a space becomes %20.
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

// The content type as it is sent. The library compresses answers of exactly
// "application/json" and "image/svg+xml" when the browser accepts it, and its brotli takes
// a fifth of a second for the state of an editor with 200 rows; on the loopback the bytes
// go faster as they are, so these types carry their charset, which the library lets pass.
std::string Uncompressed(const std::string& type) {
    if (type == "application/json" || type == "image/svg+xml") return type + "; charset=utf-8";
    return type;
}

void Answer(httplib::Response& res, const CServeReply& r) {
    res.status = r.status;
    res.set_content(r.body, r.type.empty() ? "text/plain" : Uncompressed(r.type).c_str());
    // Only a successful answer is offered as a file, so an error message is not saved under the
    // name of the download.
    if (r.status == 200 && !r.fileName.empty())
        res.set_header("Content-Disposition",
                       "attachment; filename*=UTF-8''" + Encoded(r.fileName));
}

}  // namespace

std::string NewServeToken() {
    unsigned char bytes[16] = {};
    FILE* f = std::fopen("/dev/urandom", "rb");
    // A short read counts as failure, so a token is never made from bytes left at zero. The caller
    // sees the empty string and does not start the server.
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

CServeHttp::CServeHttp(CServeChannel& channel, std::string token)
    : m_channel(channel),
      m_token(std::move(token)),
      m_pServer(std::make_unique<httplib::Server>()) {
    Routes();
}

// Destroying a thread that is still joinable ends the program, so it is joined first. The
// destructor is defined here because the header only declares httplib::Server, and the unique_ptr
// needs the full type to delete it.
CServeHttp::~CServeHttp() { Stop(); }

bool CServeHttp::Start(int port) {
    // An empty token would equal the missing t of a request without one, so the server refuses to
    // start unless the token has its 32 digits.
    if (m_token.size() != 32) return false;
    m_pServer->set_payload_max_length(kMaxBody);
    // Small answers go out at once (the page waits on each).
    m_pServer->set_tcp_nodelay(true);
    if (port == 0) {
        m_nPort = m_pServer->bind_to_any_port("127.0.0.1");
        if (m_nPort <= 0) return false;
    } else {
        if (!m_pServer->bind_to_port("127.0.0.1", port)) return false;
        m_nPort = port;
    }
    // Binding is done before the thread starts, so that Start can report a port it did not get and
    // m_nPort is set before a handler reads it.
    m_thread = std::thread([this] { m_pServer->listen_after_bind(); });
    return true;
}

void CServeHttp::Stop() {
    // Stopping makes the listening call return, and the join waits for that. A second call, as
    // from the destructor, finds nothing to join and does nothing.
    if (m_thread.joinable()) {
        m_pServer->stop();
        m_thread.join();
    }
}

std::string CServeHttp::Address() const {
    // The port is known only after Start has succeeded; before that it is 0.
    return "http://127.0.0.1:" + std::to_string(m_nPort) + "/?t=" + m_token;
}

void CServeHttp::Routes() {
    httplib::Server& s = *m_pServer;
    // Runs before the routes, so the handlers below make no checks of their own. Handled ends the
    // request here, and Unhandled passes it on to its route.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const bool ok = SameBytes(req.get_param_value("t"), m_token) &&
                        ServeHostAllowed(req.get_header_value("Host"), m_nPort) &&
                        ServeOriginAllowed(req.get_header_value("Origin"), m_nPort);
        if (!ok) {
            res.status = 403;
            res.set_content("forbidden\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        // The claim itself is exempt, or a new page could never take over from the one holding the
        // session. Until the first claim m_page is empty and any id passes.
        if (req.has_param("p") && req.path != "/api/claim") {
            std::lock_guard<std::mutex> lock(m_pageMutex);
            if (!m_page.empty() && req.get_param_value("p") != m_page) {
                res.status = 409;
                res.set_content("another page has taken this session over\n", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("X-Frame-Options", "DENY");
        // The token is in the page's address: it must not travel on in a Referer.
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("Content-Security-Policy",
                       "default-src 'self'; script-src 'self' 'unsafe-inline'; "
                       "style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
                       "frame-ancestors 'none'");
    });
    s.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(ServePageHtml(), "text/html; charset=utf-8");
    });
    s.Get("/api/state", [this](const httplib::Request& req, httplib::Response& res) {
        uint64_t since = 0;
        // A since that is missing or not a number throws and leaves 0, so the reader gets the
        // current snapshot as soon as one has been published.
        try {
            since = std::stoull(req.get_param_value("since"));
        } catch (...) {
        }
        // This holds a server thread until a newer version, a stop or the end of the poll time.
        const CServeSnapshot snap = m_channel.Read(since, kPollMs);
        // The open dialog's picture comes along, saving the page a request per input.
        std::string body = "{\"version\":";
        body.append(std::to_string(snap.version)).append(",\"state\":");
        // The state is already JSON and goes in as it is, with {} standing in before the first
        // publish. The picture is SVG text, so it must be quoted and escaped as a JSON string.
        body.append(snap.state.empty() ? "{}" : snap.state);
        if (snap.picture) body.append(",\"picture\":").append(nlohmann::json(*snap.picture).dump());
        body.append("}");
        res.set_content(body, Uncompressed("application/json").c_str());
    });
    s.Get("/api/picture.svg", [this](const httplib::Request&, httplib::Response& res) {
        // No version can exceed UINT64_MAX, so with a timeout of 0 this reads the current snapshot
        // without waiting.
        const CServeSnapshot snap = m_channel.Read(UINT64_MAX, 0);
        if (!snap.picture) {
            res.status = 404;
            return;
        }
        res.set_content(*snap.picture, Uncompressed("image/svg+xml").c_str());
    });
    s.Get("/api/map.svg", [this](const httplib::Request&, httplib::Response& res) {
        const CServeSnapshot snap = m_channel.Read(UINT64_MAX, 0);
        // Before the first map is published an empty SVG is sent, so the request still gets a
        // valid image, where the picture route answers 404.
        res.set_content(
            snap.map ? *snap.map : std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"),
            Uncompressed("image/svg+xml").c_str());
    });
    s.Post("/api/claim", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string page = req.get_param_value("p");
        // An empty id must be refused, because an empty m_page means that no page has claimed the
        // session and would switch the check off.
        if (page.empty() || page.size() > 64) {
            res.status = 400;
            res.set_content("a page id is needed\n", "text/plain");
            return;
        }
        std::lock_guard<std::mutex> lock(m_pageMutex);
        m_page = page;
        res.status = 204;
    });
    s.Post("/api/input", [this](const httplib::Request& req, httplib::Response& res) {
        // With exceptions turned off, a body that does not parse gives a discarded value, which is
        // neither object nor array and so ends in the 400 below.
        nlohmann::json j = nlohmann::json::parse(req.body, nullptr, false);
        if (j.is_object()) j = nlohmann::json::array({j});
        if (!j.is_array()) {
            res.status = 400;
            res.set_content("the input is not JSON\n", "text/plain");
            return;
        }
        // Elements are judged one by one: an unusable one is skipped and the others are still
        // queued in order. The 204 therefore means that the body was read, not that the input was
        // played.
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
    // Turns a queued input into a blocking call: the HTTP thread waits on the future until the
    // owner answers or a stop gives 503. The owner must set the value on every path, because the
    // promise held here keeps the future from failing by itself.
    auto ask = [this](CServeInput in, httplib::Response& res) {
        auto promise = std::make_shared<std::promise<CServeReply>>();
        std::future<CServeReply> answer = promise->get_future();
        in.reply = promise;
        m_channel.Push(std::move(in));
        Answer(res, answer.get());
    };
    // The helper is captured by value, since it is a local of Routes and is gone by the time a
    // request arrives.
    s.Post("/api/upload", [ask](const httplib::Request& req, httplib::Response& res) {
        CServeInput in;
        in.kind = "upload";
        in.what = req.get_param_value("folder");
        in.text = req.get_param_value("name");
        in.body = req.body;
        ask(std::move(in), res);
    });
    s.Get("/api/download", [ask](const httplib::Request& req, httplib::Response& res) {
        CServeInput in;
        in.kind = "download";
        in.what = req.get_param_value("what");
        in.text = req.get_param_value("name");
        ask(std::move(in), res);
    });
}
