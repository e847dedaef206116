// The HTTP side of jxtp-host serve: a server on 127.0.0.1 that serves the page and turns
// requests into input for the owner thread and answers from its published state.
//
// Every request must carry the session's token (the query parameter t); its Host must be
// this server's address (127.0.0.1:PORT or localhost:PORT) and its Origin, when there is
// one, this server's origin; otherwise 403 and nothing happens. These are checked on the
// request's head, before its body is read. Bodies are limited to kMaxBody bytes however they
// are sent (Content-Length or chunked) and whatever their content type (413 beyond).
//
// One thread accepts the connections and reads every request's head and body without
// blocking, each within a deadline (CServeLimits: one for the head, one for head and body
// together), and holds a bounded number of connections, closing the one that has waited
// longest for its request when a new one comes. Only whole requests reach the routes, each on
// a thread of its own, so that a waiting state request holds nothing another request needs.
// The port is this process's alone: a port another server listens on cannot be had.
//
// Routes: GET / (the page), GET /api/state?since=V (long poll: the state newer than V, as
// {"version":N,"state":{...}}, with "picture":"<svg...>" while a dialog is open),
// GET /api/picture.svg, GET /api/map.svg, POST /api/input (a
// JSON object or array of input), POST /api/upload?folder=F&name=N[&replace=1] (the
// file's bytes; 409 when the file is there and replace=1 is not given),
// GET /api/download?what=dump|svg|png|dxf|file[&name=F/N], POST /api/claim?p=ID.
//
// One page drives the session: a page claims it with an id of its own (POST /api/claim),
// and from then on a request that carries another page's id (p=ID) gets 409, so that the
// page of an older tab learns it has been replaced. Requests without p (tools, tests) are
// not held to it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ServeChannel.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

constexpr size_t kMaxBody = 16u * 1024u * 1024u;

// What a connection may hold; the defaults are the session's.
struct CServeLimits {
    int maxConnections = 512;
    int headMs = 5000;      // an idle connection, or a request's head, at most this long
    int requestMs = 30000;  // a request's head and body together
};

// A fresh random token of 128 bits as 32 hexadecimal digits.
std::string NewServeToken();
// Whether a request's Host and Origin headers name this server (port) and nothing else.
bool ServeHostAllowed(const std::string& host, int port);
bool ServeOriginAllowed(const std::string& origin, int port);

class CServeHttp {
public:
    CServeHttp(CServeChannel& channel, std::string token, CServeLimits limits = {});
    ~CServeHttp();

    // Binds 127.0.0.1 at the port (0: any free one) and serves on a thread of its own.
    // False when the port cannot be had; PortInUse() then says whether another socket
    // listens there.
    bool Start(int port);
    // Closes every connection at once and waits for the routes still answering (a waiting
    // state request ends as soon as the channel stops).
    void Stop();
    int Port() const { return m_nPort; }
    bool PortInUse() const { return m_bPortInUse; }
    // The address to open, with the token.
    std::string Address() const;

    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

private:
    class CLoop;
    void Routes();
    // The checks on a request's head; true (with the answer in res) when it is refused.
    bool Refused(const httplib::Request& req, httplib::Response& res);
    CServeChannel& m_channel;
    std::string m_token;
    CServeLimits m_limits;
    int m_nPort = 0;
    bool m_bPortInUse = false;
    std::map<std::pair<std::string, std::string>, Handler> m_routes;  // (method, path)
    std::mutex m_pageMutex;
    std::string m_page;  // the id of the page that claimed the session last
    std::unique_ptr<CLoop> m_pLoop;
    std::thread m_thread;
};
