// A serve session in the test's process: the module loaded as the host loads it, the owner
// thread running the session on a fresh home folder, the HTTP server on a free port, and a
// client that talks to it as the page does.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json_fwd.hpp>  // the states; a test that reads them includes json.hpp
#include <string>
#include <thread>

#include "ModuleLoader.h"
#include "ServeChannel.h"
#include "ServeHttp.h"
#include "support/testsupport.h"

class ServeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path with the session's token added.
    std::string WithToken(const std::string& path) const;
    // The state newer than `since` (long poll), as {"version", "state"}.
    nlohmann::json State(uint64_t since = 0);
    // Waits until the state's mode is `mode` (and, for dialogs, the title is `title`);
    // fails the test after a few seconds.
    nlohmann::json WaitFor(const std::string& mode, const std::string& title = "");
    // Waits until everything posted before has been played; the state then.
    nlohmann::json Settle();
    // Posts input as the page does; true when it was taken (204).
    bool Input(const nlohmann::json& input);
    // The centre of a control (by its text) of the open dialog, in picture pixels.
    static bool Centre(const nlohmann::json& state, const std::string& text, int* pX, int* pY);
    // Mouse down and up at a pixel of the open dialog.
    void ClickAt(int x, int y);
    // Clicks at the centre of a caption bar's tool, or of a list's or grid's cell in view;
    // false when the state shows no such thing.
    bool ClickTool(const nlohmann::json& state, int barId, int tool);
    bool ClickCell(const nlohmann::json& state, int id, int row, int col);
    // A list's or grid's cell in view, or null.
    static const nlohmann::json* Cell(const nlohmann::json& state, int id, int row, int col);

    TempDir m_dir;
    std::string m_home;
    ModuleLoader m_loader;
    CServeChannel m_channel;
    std::unique_ptr<CServeHttp> m_pHttp;
    std::unique_ptr<httplib::Client> m_pClient;
    std::string m_token;
    std::thread m_owner;
    int m_nSync = 0;
};
