// The HTTP side of jxtp-host serve: a cpp-httplib server on 127.0.0.1 that serves the page
// and turns requests into input for the owner thread and answers from its published state.
//
// Every request must carry the session's token (the query parameter t); its Host must be
// this server's address (127.0.0.1:PORT or localhost:PORT) and its Origin, when there is
// one, this server's origin; otherwise 403 and nothing happens. Bodies are limited to
// kMaxBody bytes (413 beyond).
//
// Routes: GET / (the page), GET /api/state?since=V (long poll: the state newer than V, as
// {"version":N,"state":{...}}, with "picture":"<svg...>" while a dialog is open),
// GET /api/picture.svg, GET /api/map.svg, POST /api/input (a
// JSON object or array of input), POST /api/upload?folder=F&name=N (the file's bytes),
// GET /api/download?what=dump|svg|png|dxf|file[&name=F/N], POST /api/claim?p=ID.
//
// One page drives the session: a page claims it with an id of its own (POST /api/claim),
// and from then on a request that carries another page's id (p=ID) gets 409, so that the
// page of an older tab learns it has been replaced. Requests without p (tools, tests) are
// not held to it.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ServeChannel.h"

namespace httplib {
class Server;
}

constexpr size_t kMaxBody = 16u * 1024u * 1024u;

// A fresh random token of 128 bits as 32 hexadecimal digits.
std::string NewServeToken();
// Whether a request's Host and Origin headers name this server (port) and nothing else.
bool ServeHostAllowed(const std::string& host, int port);
bool ServeOriginAllowed(const std::string& origin, int port);

class CServeHttp {
public:
    CServeHttp(CServeChannel& channel, std::string token);
    ~CServeHttp();

    // Binds 127.0.0.1 at the port (0: any free one) and serves on a thread of its own.
    // False when the port cannot be had.
    bool Start(int port);
    void Stop();
    int Port() const { return m_nPort; }
    // The address to open, with the token.
    std::string Address() const;

private:
    void Routes();
    CServeChannel& m_channel;
    std::string m_token;
    int m_nPort = 0;
    std::unique_ptr<httplib::Server> m_pServer;
    std::mutex m_pageMutex;
    std::string m_page;  // the id of the page that claimed the session last
    std::thread m_thread;
};
