// The in-process serve session for the server's tests.
#include "serve_fixture.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "ServeSession.h"
#include "toolkit/files.h"

// The home folder is set before the module is loaded, and the session is built, run and destroyed
// on the owner thread. A failed ASSERT returns early and leaves the later members unset, which
// TearDown allows for.
void ServeFixture::SetUp() {
    m_home = m_dir.path();
    StandInSetHomeFolder(m_home);
    std::string error;
    ASSERT_TRUE(m_loader.Load(JXTP_MODULE_PATH, &error)) << error;
    m_owner = std::thread([this] {
        CServeSession session(m_loader.Exports(), m_channel, m_home);
        session.Run();
    });
    m_token = NewServeToken();
    ASSERT_EQ(m_token.size(), 32u);
    m_pHttp = std::make_unique<CServeHttp>(m_channel, m_token);
    // Port 0 lets the system choose a free port, so Port() is read only after the start.
    ASSERT_TRUE(m_pHttp->Start(0));
    m_pClient = std::make_unique<httplib::Client>("127.0.0.1", m_pHttp->Port());
    m_pClient->set_read_timeout(20, 0);
}

// The stop has to come before the join, which waits for Run to return. The thread is not joinable
// when loading failed or when a test has already joined it.
void ServeFixture::TearDown() {
    m_channel.RequestStop();
    if (m_owner.joinable()) m_owner.join();
    if (m_pHttp) m_pHttp->Stop();
}

std::string ServeFixture::WithToken(const std::string& path) const {
    return path + (path.find('?') == std::string::npos ? "?t=" : "&t=") + m_token;
}

nlohmann::json ServeFixture::State(uint64_t since) {
    auto res = m_pClient->Get(WithToken("/api/state?since=" + std::to_string(since)));
    if (!res || res->status != 200) return nlohmann::json::object();
    return nlohmann::json::parse(res->body);
}

// Starting from 0 gets the current state at once; passing on the version just seen makes the next
// poll wait for a newer one. The deadline is checked between polls, so a slow poll can overrun it.
nlohmann::json ServeFixture::WaitFor(const std::string& mode, const std::string& title) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    uint64_t since = 0;
    nlohmann::json last;
    while (std::chrono::steady_clock::now() < until) {
        nlohmann::json s = State(since);
        if (s.empty()) break;
        last = s;
        const nlohmann::json& st = s["state"];
        if (st.value("mode", "") == mode &&
            (title.empty() || (st.contains("dialog") && st["dialog"]["title"] == title)))
            return st;
        since = s["version"].get<uint64_t>();
    }
    ADD_FAILURE() << "no " << mode << " " << title << "; last state: " << last.dump();
    return nlohmann::json::object();
}

// The sync input is queued behind everything posted earlier and is never coalesced, so a state
// that carries its mark comes after all of that. Marks count up: the third call waits for 3 and
// passes over a state still showing 2.
nlohmann::json ServeFixture::Settle() {
    const int mark = ++m_nSync;
    Input({{"kind", "sync"}, {"x", mark}});
    uint64_t since = 0;
    for (int i = 0; i < 100; ++i) {
        nlohmann::json s = State(since);
        if (s.empty()) break;
        if (s["state"].value("sync", 0) == mark) return s["state"];
        since = s["version"].get<uint64_t>();
    }
    ADD_FAILURE() << "the sync mark " << mark << " was not played";
    return nlohmann::json::object();
}

bool ServeFixture::Input(const nlohmann::json& input) {
    auto res = m_pClient->Post(WithToken("/api/input"), input.dump(), "application/json");
    return res && res->status == 204;
}

// Takes the first control whose text matches exactly: x 10 and w 75 give 10 + 37 = 47. On false
// the outputs are untouched.
bool ServeFixture::Centre(const nlohmann::json& state, const std::string& text, int* pX, int* pY) {
    if (!state.contains("dialog")) return false;
    for (const nlohmann::json& c : state["dialog"]["controls"]) {
        if (c["text"] != text) continue;
        *pX = c["x"].get<int>() + c["w"].get<int>() / 2;
        *pY = c["y"].get<int>() + c["h"].get<int>() / 2;
        return true;
    }
    return false;
}

void ServeFixture::ClickAt(int x, int y) {
    Input({{"kind", "mouse"}, {"what", "down"}, {"x", x}, {"y", y}, {"button", true}});
    Input({{"kind", "mouse"}, {"what", "up"}, {"x", x}, {"y", y}});
}

namespace {

// The id alone is not enough, the control must also have the part asked for. The result points
// into state, which must outlive it.
const nlohmann::json* Control(const nlohmann::json& state, int id, const char* part) {
    if (!state.contains("dialog")) return nullptr;
    for (const nlohmann::json& c : state["dialog"]["controls"])
        if (c["id"] == id && c.contains(part)) return &c;
    return nullptr;
}

}  // namespace

// tool is matched against the tool's id, not its position. A rect is x, y, width, height, so [100,
// 5, 20, 16] is clicked at (110, 13).
bool ServeFixture::ClickTool(const nlohmann::json& state, int barId, int tool) {
    const nlohmann::json* bar = Control(state, barId, "tools");
    if (!bar) return false;
    for (const nlohmann::json& t : (*bar)["tools"]) {
        if (t["id"] != tool) continue;
        const nlohmann::json& r = t["rect"];
        ClickAt(r[0].get<int>() + r[2].get<int>() / 2, r[1].get<int>() + r[3].get<int>() / 2);
        return true;
    }
    return false;
}

const nlohmann::json* ServeFixture::Cell(const nlohmann::json& state, int id, int row, int col) {
    const nlohmann::json* list = Control(state, id, "cells");
    if (!list) return nullptr;
    for (const nlohmann::json& k : (*list)["cells"])
        if (k["row"] == row && k["col"] == col) return &k;
    return nullptr;
}

// The pixels come from the state given, so it must be recent: after a scroll or drag an older one
// would click elsewhere.
bool ServeFixture::ClickCell(const nlohmann::json& state, int id, int row, int col) {
    const nlohmann::json* k = Cell(state, id, row, col);
    if (!k) return false;
    const nlohmann::json& r = (*k)["rect"];
    ClickAt(r[0].get<int>() + r[2].get<int>() / 2, r[1].get<int>() + r[3].get<int>() / 2);
    return true;
}
